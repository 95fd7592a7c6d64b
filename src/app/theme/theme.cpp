/*
 * Turns a colour scheme into fonts, colours, a palette and a style sheet, and installs them on the
 * application. applyTo() ties these together: it sets a MaterialStyle, then the palette, the font
 * and the filled sheet, with the colours all from one scheme. The style sheet is a template whose
 * @names are replaced by colours, including hover blends worked out here. The two font families
 * are looked up on first use and kept for the whole process, so a QGuiApplication must exist by
 * then.
 */
#include "app/theme/theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <algorithm>
#include <iterator>
#include <utility>

#include "app/theme/material_style.h"
#include "app/theme/standard_color_scheme.h"

namespace mosalint {
namespace {

// The generated header records the seed it was built from, so a scheme made from another seed
// stops the build here instead of showing wrong colours.
static_assert(kStandardSchemeSeed == Theme::kSeedColor,
              "MOSALINT_THEME_SEED in theme.cmake must be Theme::kSeedColor");

// Looked up once per process: the font database does not change while the editor runs.
const QString& textFamily() {
  static const QString family =
      QFontDatabase::hasFamily(QStringLiteral("Roboto"))
          ? QStringLiteral("Roboto")
          : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  return family;
}

const QString& monospaceFamily() {
  static const QString family = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  return family;
}

QString css(const QColor& color) {
  // Alpha is written as 0..255, not as a fraction: disabled content at 0.38 comes out as 97.
  // Opaque colours use the plain #rrggbb form, which has no room for alpha.
  if (color.alpha() == 255) return color.name(QColor::HexRgb);
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(color.alpha());
}

}  // namespace

Theme::Theme(const ColorScheme& scheme) : m_scheme(scheme) {}

Theme Theme::standard() {
  return Theme(kStandardColorScheme);
}

// Replaces the alpha instead of scaling it, so a colour that is already translucent does not get
// fainter.
QColor Theme::withOpacity(const QColor& color, double opacity) {
  QColor result = color;
  result.setAlphaF(float(opacity));
  return result;
}

QColor Theme::overlay(const QColor& base, const QColor& layer, double opacity) {
  const auto mix = [opacity](int under, int over) {
    // Adding 0.5 before the cut to int rounds to the nearest step for opacities of 0..1. From 200
    // towards 0 at 0.08: 200 - 16 + 0.5 = 184.5, so 184.
    return int(under + (over - under) * opacity + 0.5);
  };
  // The result is opaque; the alphas of both inputs are ignored.
  return QColor(mix(base.red(), layer.red()), mix(base.green(), layer.green()),
                mix(base.blue(), layer.blue()));
}

TypeStyle Theme::typeStyle(TypeRole role) {
  // Material 3 type scale: size, line height, weight, tracking.
  switch (role) {
    case TypeRole::displayLarge:
      return {kDisplayLarge, 64, QFont::Normal, -0.25};
    case TypeRole::displayMedium:
      return {kDisplayMedium, 52, QFont::Normal, 0};
    case TypeRole::displaySmall:
      return {kDisplaySmall, 44, QFont::Normal, 0};
    case TypeRole::headlineLarge:
      return {kHeadlineLarge, 40, QFont::Normal, 0};
    case TypeRole::headlineMedium:
      return {kHeadlineMedium, 36, QFont::Normal, 0};
    case TypeRole::headlineSmall:
      return {kHeadlineSmall, 32, QFont::Normal, 0};
    case TypeRole::titleLarge:
      return {kTitleLarge, 28, QFont::Normal, 0};
    case TypeRole::titleMedium:
      return {kTitleMedium, 24, QFont::Medium, 0.15};
    case TypeRole::titleSmall:
      return {kTitleSmall, 20, QFont::Medium, 0.1};
    case TypeRole::bodyLarge:
      return {kBodyLarge, 24, QFont::Normal, 0.5};
    case TypeRole::bodyMedium:
      return {kBodyMedium, 20, QFont::Normal, 0.25};
    case TypeRole::bodySmall:
      return {kBodySmall, 16, QFont::Normal, 0.4};
    case TypeRole::labelLarge:
      return {kLabelLarge, 20, QFont::Medium, 0.1};
    case TypeRole::labelMedium:
      return {kLabelMedium, 16, QFont::Medium, 0.5};
    case TypeRole::labelSmall:
      return {kLabelSmall, 16, QFont::Medium, 0.5};
  }
  // Reached only by a value outside the enum, which gets the bodyMedium style. With no default
  // label above, compilers can warn when a new role lacks a case.
  return {kBodyMedium, 20, QFont::Normal, 0.25};
}

QFont Theme::font(int pixelSize, QFont::Weight weight) const {
  QFont font(textFamily());
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

QFont Theme::font(TypeRole role) const {
  const TypeStyle style = typeStyle(role);
  // The local variable hides the method of the same name, hence this->.
  QFont font = this->font(style.pixelSize, style.weight);
  if (style.letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
  return font;
}

QFont Theme::monospaceFont(int pixelSize, QFont::Weight weight) const {
  QFont font(monospaceFamily());
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

QPalette Theme::palette() const {
  QPalette p;
  // Every group first; the disabled group then takes Material's faded content.
  p.setColor(QPalette::Window, surface());
  p.setColor(QPalette::WindowText, onSurface());
  // Base is also the fill of spin boxes in MaterialStyle and equals @surfaceLowest in the sheet,
  // so text fields and spin boxes match.
  p.setColor(QPalette::Base, surfaceContainerLowest());
  p.setColor(QPalette::AlternateBase, surfaceContainerLow());
  p.setColor(QPalette::Text, onSurface());
  p.setColor(QPalette::BrightText, inverseOnSurface());
  p.setColor(QPalette::Button, surfaceContainerLow());
  p.setColor(QPalette::ButtonText, onSurface());
  p.setColor(QPalette::Light, surfaceContainerLowest());
  p.setColor(QPalette::Midlight, surfaceContainerHigh());
  p.setColor(QPalette::Mid, outlineVariant());
  p.setColor(QPalette::Dark, outline());
  p.setColor(QPalette::Shadow, shadow());
  p.setColor(QPalette::Highlight, primary());
  p.setColor(QPalette::HighlightedText, onPrimary());
  p.setColor(QPalette::Link, primary());
  p.setColor(QPalette::LinkVisited, tertiary());
  p.setColor(QPalette::ToolTipBase, inverseSurface());
  p.setColor(QPalette::ToolTipText, inverseOnSurface());
  p.setColor(QPalette::PlaceholderText, onSurfaceVariant());

  // The calls below name the Disabled group and replace just that group's entry. They must stay
  // after the calls above, which write all groups and would wipe them out.
  const QColor content = disabledContent();
  for (QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText,
        QPalette::PlaceholderText, QPalette::Link, QPalette::LinkVisited, QPalette::BrightText}) {
    p.setColor(QPalette::Disabled, role, content);
  }
  p.setColor(QPalette::Disabled, QPalette::Button, disabledContainer());
  p.setColor(QPalette::Disabled, QPalette::Highlight, disabledContainer());
  return p;
}

// Scans the template once and swaps each @name for its colour. In the template, a focused
// QLineEdit gains 1px of border and loses 1px of padding (1 + 5 = 2 + 4), so its text does not
// shift. Spin boxes get no border here because MaterialStyle draws it, and their inner QLineEdit
// is stripped of its own.
QString Theme::styleSheet() const {
  // Only standard widget classes are named: the editor's own widgets paint from the Theme and
  // must not be touched by the sheet.
  const QString sheet = QStringLiteral(R"(
QLineEdit {
  background-color: @surfaceLowest; color: @onSurface;
  border: 1px solid @outline; border-radius: 4px; padding: 5px 8px;
  selection-background-color: @primary; selection-color: @onPrimary;
}
QLineEdit:hover { border-color: @onSurface; }
QLineEdit:focus { border: 2px solid @primary; padding: 4px 7px; }
QLineEdit:disabled { color: @disabledContent; border-color: @disabledContainer; }
QAbstractSpinBox {
  color: @onSurface; min-height: 28px;
  selection-background-color: @primary; selection-color: @onPrimary;
}
QAbstractSpinBox:disabled { color: @disabledContent; }
QAbstractSpinBox > QLineEdit, QAbstractSpinBox > QLineEdit:hover, QAbstractSpinBox > QLineEdit:focus,
QAbstractSpinBox > QLineEdit:disabled {
  border: none; padding: 0 0 0 5px; background: transparent;
}
QAbstractScrollArea::corner { background: transparent; border: none; }
QCheckBox { color: @onSurface; spacing: 8px; }
QCheckBox:disabled { color: @disabledContent; }
QScrollBar { background: transparent; border: none; margin: 0; }
QScrollBar:vertical { width: 10px; }
QScrollBar:horizontal { height: 10px; }
QScrollBar::handle { background: @outlineVariant; border-radius: 3px; margin: 2px; }
QScrollBar::handle:vertical { min-height: 32px; }
QScrollBar::handle:horizontal { min-width: 32px; }
QScrollBar::handle:hover { background: @outline; }
QScrollBar::handle:pressed { background: @onSurfaceVariant; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QToolTip {
  background-color: @inverseSurface; color: @inverseOnSurface;
  border: 1px solid @inverseSurface; border-radius: 4px; padding: 4px 8px;
}
QMenu {
  background-color: @surfaceContainer; color: @onSurface;
  border: 1px solid @outlineVariant; border-radius: 4px; padding: 4px 0;
}
QMenu::item { padding: 6px 24px 6px 12px; background: transparent; }
QMenu::item:selected { background-color: @menuHover; }
QMenu::item:disabled { color: @disabledContent; }
QMenu::separator { height: 1px; background: @outlineVariant; margin: 4px 0; }
QFileDialog QAbstractItemView {
  background-color: @surfaceLowest; border: 1px solid @outlineVariant; border-radius: 4px;
  selection-background-color: @secondaryContainer; selection-color: @onSecondaryContainer;
}
QFileDialog QPushButton {
  background-color: transparent; color: @primary;
  border: 1px solid @outline; border-radius: 16px; padding: 7px 20px; min-width: 48px;
}
QFileDialog QPushButton:default { background-color: @primary; color: @onPrimary; border-color: @primary; }
QFileDialog QPushButton:hover { background-color: @buttonHover; }
QFileDialog QPushButton:default:hover { background-color: @defaultButtonHover; }
QFileDialog QPushButton:disabled {
  background-color: transparent; color: @disabledContent; border-color: @disabledContainer;
}
)");
  // Names are compared whole, so the order is free even where one begins another, as onSurface
  // does onSurfaceVariant. The menu and default button hovers are blended to opaque colours over a
  // known fill; buttonHover stays translucent because that button has no fill of its own.
  const std::pair<QLatin1String, QColor> values[] = {
      {QLatin1String("surfaceLowest"), surfaceContainerLowest()},
      {QLatin1String("onSurfaceVariant"), onSurfaceVariant()},
      {QLatin1String("onSurface"), onSurface()},
      {QLatin1String("outlineVariant"), outlineVariant()},
      {QLatin1String("outline"), outline()},
      {QLatin1String("onPrimary"), onPrimary()},
      {QLatin1String("primary"), primary()},
      {QLatin1String("disabledContent"), disabledContent()},
      {QLatin1String("disabledContainer"), disabledContainer()},
      {QLatin1String("inverseSurface"), inverseSurface()},
      {QLatin1String("inverseOnSurface"), inverseOnSurface()},
      {QLatin1String("surfaceContainer"), surfaceContainer()},
      {QLatin1String("menuHover"), overlay(surfaceContainer(), onSurface(), kHoverOpacity)},
      {QLatin1String("onSecondaryContainer"), onSecondaryContainer()},
      {QLatin1String("secondaryContainer"), secondaryContainer()},
      {QLatin1String("buttonHover"), withOpacity(primary(), kHoverOpacity)},
      {QLatin1String("defaultButtonHover"), overlay(primary(), onPrimary(), kHoverOpacity)},
  };
  QString filled;
  filled.reserve(sheet.size() + 512);
  for (qsizetype at = 0; at < sheet.size();) {
    if (sheet[at] != u'@') {
      filled += sheet[at++];
      continue;
    }
    // A name is the run of letters after the @, so names cannot hold digits, dashes or
    // underscores. For "@primary;" end stops at the semicolon and name is primary.
    qsizetype end = at + 1;
    while (end < sheet.size() && sheet[end].isLetter())
      ++end;
    const QStringView name = QStringView(sheet).mid(at + 1, end - at - 1);
    const auto found = std::find_if(std::begin(values), std::end(values),
                                    [name](const auto& value) { return name == value.first; });
    // A debug build stops on a name missing from the table; a release build drops it and leaves
    // the property without that value.
    Q_ASSERT(found != std::end(values));
    if (found != std::end(values)) filled += css(found->second);
    // Goes on at the character that ended the name, which is then handled like any other. Inserted
    // colours are not scanned again.
    at = end;
  }
  return filled.trimmed();
}

// Needs a constructed QApplication, which takes ownership of the style. The style holds its own
// copy of the scheme, so this Theme may be a temporary.
void Theme::applyTo(QApplication& application) const {
  // The style first: setting one resets the application palette.
  application.setStyle(new MaterialStyle(m_scheme));
  application.setPalette(palette());
  // The pixel-size overload, so the application font has no letter spacing, unlike
  // font(TypeRole::bodyMedium) with its 0.25.
  application.setFont(font(kBodyMedium));
  application.setStyleSheet(styleSheet());
}

}  // namespace mosalint
