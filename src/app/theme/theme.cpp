#include "app/theme/theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>

#include "app/theme/tonal_spot_scheme.h"

namespace mosalint {
namespace {

QString textFamily() {
  const QStringList families = QFontDatabase::families();
  return families.contains(QStringLiteral("Roboto")) ? QStringLiteral("Roboto") : QString();
}

}  // namespace

Theme::Theme(const ColorScheme& scheme) : m_scheme(scheme), m_textFamily(textFamily()) {}

Theme Theme::standard() {
  return Theme(tonalSpotLightScheme(kSeedColor));
}

QFont Theme::font(int pixelSize, QFont::Weight weight) const {
  QFont font = m_textFamily.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                                      : QFont(m_textFamily);
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

QFont Theme::monospaceFont(int pixelSize, QFont::Weight weight) const {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

QPalette Theme::palette() const {
  QPalette p;
  p.setColor(QPalette::Window, surface());
  p.setColor(QPalette::WindowText, onSurface());
  p.setColor(QPalette::Base, surfaceContainerLowest());
  p.setColor(QPalette::AlternateBase, surfaceContainerLow());
  p.setColor(QPalette::Text, onSurface());
  p.setColor(QPalette::Button, surfaceContainerLow());
  p.setColor(QPalette::ButtonText, primary());
  p.setColor(QPalette::Highlight, primary());
  p.setColor(QPalette::HighlightedText, onPrimary());
  p.setColor(QPalette::ToolTipBase, inverseSurface());
  p.setColor(QPalette::ToolTipText, inverseOnSurface());
  p.setColor(QPalette::PlaceholderText, onSurfaceVariant());
  return p;
}

QString Theme::styleSheet() const {
  return QString();
}

void Theme::applyTo(QApplication& application) const {
  application.setPalette(palette());
  application.setFont(font(kBodyMedium));
  application.setStyleSheet(styleSheet());
}

}  // namespace mosalint
