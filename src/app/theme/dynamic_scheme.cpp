#include "app/theme/dynamic_scheme.h"

#include <algorithm>
#include <cmath>

#include "app/theme/contrast.h"

namespace mosalint {
namespace {

// Rounds halves up, as the rule's breakpoints are defined.
double roundHalfUp(double value) {
  const double below = std::floor(value);
  return value - below >= 0.5 ? below + 1.0 : below;
}

// Text is preferred light on tones below 60 (and the darker ones of those can have it).
bool prefersLightForeground(double tone) {
  return roundHalfUp(tone) < 60.0;
}

// The tone nearest to `ratio` against bgTone, light or dark as the background suits.
double foregroundTone(double bgTone, double ratio) {
  const double lighterTone = contrast::lighterUnsafe(bgTone, ratio);
  const double darkerTone = contrast::darkerUnsafe(bgTone, ratio);
  const double lighterRatio = contrast::ratioOfTones(lighterTone, bgTone);
  const double darkerRatio = contrast::ratioOfTones(darkerTone, bgTone);
  if (prefersLightForeground(bgTone)) {
    // When neither reaches the ratio and they are about equal, stay light rather than flip.
    const bool negligibleDifference =
        std::abs(lighterRatio - darkerRatio) < 0.1 && lighterRatio < ratio && darkerRatio < ratio;
    return lighterRatio >= ratio || lighterRatio >= darkerRatio || negligibleDifference
               ? lighterTone
               : darkerTone;
  }
  return darkerRatio >= ratio || darkerRatio >= lighterRatio ? darkerTone : lighterTone;
}

}  // namespace

DynamicScheme::DynamicScheme(const SchemePalettes& palettes, bool isDark, double contrastLevel)
    : m_palettes(palettes), m_isDark(isDark), m_contrastLevel(contrastLevel) {}

const TonalPalette& DynamicScheme::palette(PaletteKind kind) const {
  switch (kind) {
    case PaletteKind::primary:
      return m_palettes.primary;
    case PaletteKind::secondary:
      return m_palettes.secondary;
    case PaletteKind::tertiary:
      return m_palettes.tertiary;
    case PaletteKind::neutral:
      return m_palettes.neutral;
    case PaletteKind::neutralVariant:
      return m_palettes.neutralVariant;
    case PaletteKind::error:
      return m_palettes.error;
  }
  return m_palettes.neutral;
}

double DynamicScheme::initialTone(const RoleRule& rule) const {
  return (m_isDark ? rule.darkTone : rule.lightTone).at(m_contrastLevel);
}

double DynamicScheme::backdropTone(const RoleRule& rule) const {
  switch (rule.backdrop) {
    case Backdrop::none:
      break;
    case Backdrop::highestSurface:
      return tone(m_isDark ? ColorRole::surfaceBright : ColorRole::surfaceDim);
    case Backdrop::role:
      return tone(rule.backdropRole);
  }
  return 0;
}

double DynamicScheme::pairTone(ColorRole role, const RoleRule& rule) const {
  const ToneDeltaPair& pair = *rule.pair;
  const RoleRule nearer = roleRule(pair.nearer);
  const RoleRule farther = roleRule(pair.farther);
  const double delta = pair.delta;
  // Tones move away from the background: down in light schemes, up in dark ones.
  const double expansion = m_isDark ? 1 : -1;
  double nTone = initialTone(nearer);
  double fTone = initialTone(farther);

  // First each on its own reaches its contrast with the backdrop.
  if (rule.backdrop != Backdrop::none && nearer.backdrop != Backdrop::none &&
      farther.backdrop != Backdrop::none) {
    const double bgTone = backdropTone(rule);
    const double nContrast = nearer.contrast.at(m_contrastLevel);
    const double fContrast = farther.contrast.at(m_contrastLevel);
    if (contrast::ratioOfTones(bgTone, nTone) < nContrast) {
      nTone = foregroundTone(bgTone, nContrast);
    }
    if (contrast::ratioOfTones(bgTone, fTone) < fContrast) {
      fTone = foregroundTone(bgTone, fContrast);
    }
    if (m_contrastLevel < 0) {
      // Reduced contrast: just enough, no more.
      nTone = foregroundTone(bgTone, nContrast);
      fTone = foregroundTone(bgTone, fContrast);
    }
  }

  // Then the farther one moves out to keep the distance, and the nearer one back when it cannot.
  if ((fTone - nTone) * expansion < delta) {
    fTone = std::clamp(nTone + delta * expansion, 0.0, 100.0);
    if ((fTone - nTone) * expansion < delta) {
      nTone = std::clamp(fTone - delta * expansion, 0.0, 100.0);
    }
  }

  // Last, neither stays in 50..59.
  if (50 <= nTone && nTone < 60) {
    if (expansion > 0) {
      nTone = 60;
      fTone = std::max(fTone, nTone + delta * expansion);
    } else {
      nTone = 49;
      fTone = std::min(fTone, nTone + delta * expansion);
    }
  } else if (50 <= fTone && fTone < 60) {
    if (pair.stayTogether) {
      if (expansion > 0) {
        nTone = 60;
        fTone = std::max(fTone, nTone + delta * expansion);
      } else {
        nTone = 49;
        fTone = std::min(fTone, nTone + delta * expansion);
      }
    } else {
      fTone = expansion > 0 ? 60 : 49;
    }
  }
  return role == pair.nearer ? nTone : fTone;
}

double DynamicScheme::tone(ColorRole role) const {
  const RoleRule rule = roleRule(role);
  if (rule.pair) return pairTone(role, rule);

  double answer = initialTone(rule);
  if (rule.backdrop == Backdrop::none) return answer;
  const double bgTone = backdropTone(rule);
  const double desiredRatio = rule.contrast.at(m_contrastLevel);
  if (contrast::ratioOfTones(bgTone, answer) < desiredRatio || m_contrastLevel < 0) {
    answer = foregroundTone(bgTone, desiredRatio);
  }
  if (rule.isBackground && 50 <= answer && answer < 60) {
    answer = contrast::ratioOfTones(49, bgTone) >= desiredRatio ? 49 : 60;
  }
  return answer;
}

std::uint32_t DynamicScheme::argb(ColorRole role) const {
  return palette(roleRule(role).palette).tone(tone(role));
}

ColorScheme DynamicScheme::colorScheme() const {
  ColorScheme scheme;
  for (int i = 0; i < kColorRoleCount; ++i) {
    scheme.*kColorSchemeFields[i].member = argb(ColorRole(i));
  }
  return scheme;
}

}  // namespace mosalint
