#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

#include "app/theme/color_scheme.h"

class QApplication;
class QPalette;

namespace mosalint {

/// The Material 3 type roles.
enum class TypeRole {
  displayLarge,
  displayMedium,
  displaySmall,
  headlineLarge,
  headlineMedium,
  headlineSmall,
  titleLarge,
  titleMedium,
  titleSmall,
  bodyLarge,
  bodyMedium,
  bodySmall,
  labelLarge,
  labelMedium,
  labelSmall,
};

/// One step of the type scale, in pixels.
struct TypeStyle {
  int pixelSize;
  int lineHeight;
  QFont::Weight weight;
  double letterSpacing;
};

/// The editor's look: the colour roles of its Material 3 scheme and its type sizes. One Theme is
/// made at start and passed down to every panel and widget, which paint themselves from it.
class Theme {
 public:
  /// Material blue grey, the seed of the editor's scheme.
  static constexpr std::uint32_t kSeedColor = 0xFF607D8B;

  // Type scale (pixel sizes) of the Material 3 roles; typeStyle() has weights and spacing.
  static constexpr int kDisplayLarge = 57;
  static constexpr int kDisplayMedium = 45;
  static constexpr int kDisplaySmall = 36;
  static constexpr int kHeadlineLarge = 32;
  static constexpr int kHeadlineMedium = 28;
  static constexpr int kHeadlineSmall = 24;
  static constexpr int kTitleLarge = 22;
  static constexpr int kTitleMedium = 16;
  static constexpr int kTitleSmall = 14;
  static constexpr int kBodyLarge = 16;
  static constexpr int kBodyMedium = 14;
  static constexpr int kBodySmall = 12;
  static constexpr int kLabelLarge = 14;
  static constexpr int kLabelMedium = 12;
  static constexpr int kLabelSmall = 11;

  // Opacities of Material's state layers and disabled content.
  static constexpr double kHoverOpacity = 0.08;
  static constexpr double kPressedOpacity = 0.10;
  static constexpr double kDisabledContentOpacity = 0.38;
  static constexpr double kDisabledContainerOpacity = 0.12;

  explicit Theme(const ColorScheme& scheme);

  /// The editor's theme: the light scheme of kSeedColor, made at build time.
  static Theme standard();

  const ColorScheme& scheme() const { return m_scheme; }

  QColor primary() const { return color(m_scheme.primary); }
  QColor onPrimary() const { return color(m_scheme.onPrimary); }
  QColor primaryContainer() const { return color(m_scheme.primaryContainer); }
  QColor onPrimaryContainer() const { return color(m_scheme.onPrimaryContainer); }
  QColor secondary() const { return color(m_scheme.secondary); }
  QColor onSecondary() const { return color(m_scheme.onSecondary); }
  QColor secondaryContainer() const { return color(m_scheme.secondaryContainer); }
  QColor onSecondaryContainer() const { return color(m_scheme.onSecondaryContainer); }
  QColor tertiary() const { return color(m_scheme.tertiary); }
  QColor onTertiary() const { return color(m_scheme.onTertiary); }
  QColor tertiaryContainer() const { return color(m_scheme.tertiaryContainer); }
  QColor onTertiaryContainer() const { return color(m_scheme.onTertiaryContainer); }
  QColor error() const { return color(m_scheme.error); }
  QColor onError() const { return color(m_scheme.onError); }
  QColor errorContainer() const { return color(m_scheme.errorContainer); }
  QColor onErrorContainer() const { return color(m_scheme.onErrorContainer); }
  QColor surface() const { return color(m_scheme.surface); }
  QColor onSurface() const { return color(m_scheme.onSurface); }
  QColor surfaceVariant() const { return color(m_scheme.surfaceVariant); }
  QColor onSurfaceVariant() const { return color(m_scheme.onSurfaceVariant); }
  QColor surfaceDim() const { return color(m_scheme.surfaceDim); }
  QColor surfaceBright() const { return color(m_scheme.surfaceBright); }
  QColor surfaceContainerLowest() const { return color(m_scheme.surfaceContainerLowest); }
  QColor surfaceContainerLow() const { return color(m_scheme.surfaceContainerLow); }
  QColor surfaceContainer() const { return color(m_scheme.surfaceContainer); }
  QColor surfaceContainerHigh() const { return color(m_scheme.surfaceContainerHigh); }
  QColor surfaceContainerHighest() const { return color(m_scheme.surfaceContainerHighest); }
  QColor surfaceTint() const { return color(m_scheme.surfaceTint); }
  QColor outline() const { return color(m_scheme.outline); }
  QColor outlineVariant() const { return color(m_scheme.outlineVariant); }
  QColor inverseSurface() const { return color(m_scheme.inverseSurface); }
  QColor inverseOnSurface() const { return color(m_scheme.inverseOnSurface); }
  QColor inversePrimary() const { return color(m_scheme.inversePrimary); }
  QColor shadow() const { return color(m_scheme.shadow); }
  QColor scrim() const { return color(m_scheme.scrim); }
  /// Secondary text and icons (info bar, captions).
  QColor mutedText() const { return onSurfaceVariant(); }
  /// Text and icons of a disabled control: on-surface at 38%.
  QColor disabledContent() const { return withOpacity(onSurface(), kDisabledContentOpacity); }
  /// The fill of a disabled control: on-surface at 12%.
  QColor disabledContainer() const { return withOpacity(onSurface(), kDisabledContainerOpacity); }

  /// `color` with its alpha set to `opacity` (0..1).
  static QColor withOpacity(const QColor& color, double opacity);
  /// A state layer: `layer` at `opacity` composited over the opaque `base` (hover, press).
  static QColor overlay(const QColor& base, const QColor& layer, double opacity);

  /// The text face (Roboto when installed, else the system font) at a pixel size.
  QFont font(int pixelSize, QFont::Weight weight = QFont::Normal) const;
  /// The text face at a Material type role: size, weight and letter spacing.
  QFont font(TypeRole role) const;
  static TypeStyle typeStyle(TypeRole role);
  /// The monospace face at a pixel size.
  QFont monospaceFont(int pixelSize, QFont::Weight weight = QFont::Normal) const;

  /// Makes the standard Qt widgets (text fields, check boxes, scroll bars, tooltips, menus, the
  /// file dialog) agree with the theme: style, palette, style sheet and font.
  void applyTo(QApplication& application) const;
  QPalette palette() const;
  QString styleSheet() const;

 private:
  static QColor color(std::uint32_t argb) { return QColor::fromRgba(argb); }

  ColorScheme m_scheme;
};

}  // namespace mosalint
