/*
 * Holds the table that says how each colour role gets its tone, and the interpolation that reads a
 * contrast curve. The helpers build rules in layers: foreground serves what is drawn on something
 * else, surface serves backgrounds, and accent extends surface with a contrast need and a partner.
 * roleRule picks one of them for each role. No tone is settled here: a rule names its backdrop and
 * partner by role only and does not look up their rules.
 */
#include "app/theme/color_roles.h"

namespace mosalint {
namespace {

// Gives a curve that does not react to the contrast level.
constexpr ContrastCurve fixed(double value) {
  return {value, value, value, value};
}

// Text, icons and lines: a starting tone, moved until it contrasts enough with its backdrop.
RoleRule foreground(PaletteKind palette, double light, double dark, Backdrop backdrop,
                    ColorRole backdropRole, ContrastCurve contrast) {
  // isBackground stays false and pair stays empty, so such a role moves for contrast alone.
  RoleRule rule;
  rule.palette = palette;
  rule.lightTone = fixed(light);
  rule.darkTone = fixed(dark);
  rule.backdrop = backdrop;
  rule.backdropRole = backdropRole;
  rule.contrast = contrast;
  return rule;
}

// Backdrop::highestSurface picks the surface by brightness; ColorRole::surface only fills the
// parameter and equals the field's default.
RoleRule onSurfaces(PaletteKind palette, double light, double dark, ContrastCurve contrast) {
  return foreground(palette, light, dark, Backdrop::highestSurface, ColorRole::surface, contrast);
}

// For content on one particular fill, where the contrast is measured against that role and not
// against the surfaces.
RoleRule on(ColorRole backdrop, PaletteKind palette, double light, double dark,
            ContrastCurve contrast) {
  return foreground(palette, light, dark, Backdrop::role, backdrop, contrast);
}

// A surface the other roles are drawn on; its tone is fixed for each brightness.
RoleRule surface(PaletteKind palette, ContrastCurve light, ContrastCurve dark) {
  // backdrop stays none, so a plain surface has no contrast to reach; its tone changes with the
  // contrast level only through its two curves.
  RoleRule rule;
  rule.palette = palette;
  rule.lightTone = light;
  rule.darkTone = dark;
  rule.isBackground = true;
  return rule;
}

RoleRule surface(PaletteKind palette, double light, double dark) {
  return surface(palette, fixed(light), fixed(dark));
}

// An accent fill (primary or its container, ...), kept 10 tones from its partner.
RoleRule accent(PaletteKind palette, double light, double dark, ContrastCurve contrast,
                ColorRole container, ColorRole accentRole) {
  // Starting from surface sets isBackground: an accent is drawn on and must itself stand out from
  // the surfaces.
  RoleRule rule = surface(palette, light, dark);
  rule.backdrop = Backdrop::highestSurface;
  rule.contrast = contrast;
  // Both partners pass the same two roles in the same order, so their rules carry an identical
  // pair with the container as the nearer one. They start 50 tones apart (40 and 90 in light
  // schemes, 80 and 30 in dark), so the 10 matters once contrast has moved them.
  rule.pair = ToneDeltaPair{container, accentRole, 10, false};
  return rule;
}

constexpr ContrastCurve kAccentContrast = {3, 4.5, 7, 7};
// A ratio of 1 asks for nothing, as two equal colours already have it; containers need to stand
// out only above the standard level.
constexpr ContrastCurve kContainerContrast = {1, 1, 3, 4.5};
// 21 is the largest ratio there is, black against white.
constexpr ContrastCurve kTextContrast = {4.5, 7, 11, 21};
constexpr ContrastCurve kContainerTextContrast = {3, 4.5, 7, 11};

}  // namespace

// Levels beyond -1 and 1 are held at the end values. Each branch turns the level into a share of
// its own segment, hence the differing divisors: for kTextContrast, -0.5 gives 5.75 (halfway from
// 4.5 to 7), 0.25 gives 9 and 0.75 gives 16.
double ContrastCurve::at(double contrastLevel) const {
  const auto lerp = [](double start, double stop, double amount) {
    return (1.0 - amount) * start + amount * stop;
  };
  if (contrastLevel <= -1.0) return low;
  if (contrastLevel < 0.0) return lerp(low, normal, (contrastLevel - (-1)) / 1);
  if (contrastLevel < 0.5) return lerp(normal, medium, (contrastLevel - 0) / 0.5);
  if (contrastLevel < 1.0) return lerp(medium, high, (contrastLevel - 0.5) / 0.5);
  return high;
}

// Inside, a bare name such as primary is a palette and R::primary is a role; the two enums share
// several names.
RoleRule roleRule(ColorRole role) {
  using enum PaletteKind;
  using R = ColorRole;
  // There is no default label, so a compiler can warn when a new ColorRole has no case.
  switch (role) {
    case R::surface:
      return surface(neutral, 98, 6);
    case R::surfaceDim:
      // This is the highest surface of light schemes, so changing its light curve shifts what the
      // onSurfaces and accent roles must contrast with. surfaceBright's dark curve plays the same
      // part in dark schemes.
      return surface(neutral, {87, 87, 80, 75}, fixed(6));
    case R::surfaceBright:
      return surface(neutral, fixed(98), {24, 24, 29, 34});
    // From lowest to highest the five containers darken in light schemes (100, 96, 94, 92, 90 at
    // standard contrast) and lighten in dark ones (4, 10, 12, 17, 22). The steps widen as contrast
    // rises.
    case R::surfaceContainerLowest:
      return surface(neutral, fixed(100), {4, 4, 2, 0});
    case R::surfaceContainerLow:
      return surface(neutral, {96, 96, 96, 95}, {10, 10, 11, 12});
    case R::surfaceContainer:
      return surface(neutral, {94, 94, 92, 90}, {12, 12, 16, 20});
    case R::surfaceContainerHigh:
      return surface(neutral, {92, 92, 88, 85}, {17, 17, 21, 25});
    case R::surfaceContainerHighest:
      return surface(neutral, {90, 90, 84, 80}, {22, 22, 26, 30});
    case R::onSurface:
      return onSurfaces(neutral, 10, 90, kTextContrast);
    case R::surfaceVariant:
      return surface(neutralVariant, 90, 30);
    case R::onSurfaceVariant:
      return onSurfaces(neutralVariant, 30, 80, kContainerTextContrast);
    // The tones are swapped against the scheme, dark 20 in a light one. inverseOnSurface and
    // inversePrimary therefore name this role as their backdrop.
    case R::inverseSurface:
      return surface(neutral, 20, 90);
    case R::inverseOnSurface:
      return on(R::inverseSurface, neutral, 95, 20, kTextContrast);
    case R::outline:
      return onSurfaces(neutralVariant, 50, 60, {1.5, 3, 4.5, 7});
    case R::outlineVariant:
      return onSurfaces(neutralVariant, 80, 30, {1, 1, 3, 4.5});
    // Tone 0 is black whatever the palette, and without a backdrop nothing moves it.
    case R::shadow:
    case R::scrim:
      return foreground(neutral, 0, 0, Backdrop::none, ColorRole::surface, {});
    // Starts from primary's tones but has no backdrop or pair, so it stays put where primary may
    // move.
    case R::surfaceTint:
      return surface(primary, 40, 80);

    case R::primary:
      return accent(primary, 40, 80, kAccentContrast, R::primaryContainer, R::primary);
    case R::onPrimary:
      return on(R::primary, primary, 100, 20, kTextContrast);
    case R::primaryContainer:
      return accent(primary, 90, 30, kContainerContrast, R::primaryContainer, R::primary);
    case R::onPrimaryContainer:
      return on(R::primaryContainer, primary, 30, 90, kContainerTextContrast);
    case R::inversePrimary:
      return on(R::inverseSurface, primary, 80, 40, kAccentContrast);

    // The secondary, tertiary and error groups repeat primary's tones and curves; only the palette
    // and the roles named differ.
    case R::secondary:
      return accent(secondary, 40, 80, kAccentContrast, R::secondaryContainer, R::secondary);
    case R::onSecondary:
      return on(R::secondary, secondary, 100, 20, kTextContrast);
    case R::secondaryContainer:
      return accent(secondary, 90, 30, kContainerContrast, R::secondaryContainer, R::secondary);
    case R::onSecondaryContainer:
      return on(R::secondaryContainer, secondary, 30, 90, kContainerTextContrast);

    case R::tertiary:
      return accent(tertiary, 40, 80, kAccentContrast, R::tertiaryContainer, R::tertiary);
    case R::onTertiary:
      return on(R::tertiary, tertiary, 100, 20, kTextContrast);
    case R::tertiaryContainer:
      return accent(tertiary, 90, 30, kContainerContrast, R::tertiaryContainer, R::tertiary);
    case R::onTertiaryContainer:
      return on(R::tertiaryContainer, tertiary, 30, 90, kContainerTextContrast);

    case R::error:
      return accent(error, 40, 80, kAccentContrast, R::errorContainer, R::error);
    case R::onError:
      return on(R::error, error, 100, 20, kTextContrast);
    case R::errorContainer:
      return accent(error, 90, 30, kContainerContrast, R::errorContainer, R::error);
    case R::onErrorContainer:
      return on(R::errorContainer, error, 30, 90, kContainerTextContrast);
  }
  // Reached only by a value outside the enum; it gives a neutral rule with tone 0.
  return RoleRule{};
}

}  // namespace mosalint
