/*
 * Draws icons as glyphs of a bundled font, looked up by name in a table of code points. The font
 * is registered on first use, and draw() and pixmap() both go through that one cached family name.
 * An unknown name or a font that failed to load leaves the target unpainted.
 */
#include "app/theme/material_icons.h"

#include <QFontDatabase>
#include <QPainter>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <iterator>

namespace mosalint {
namespace {

struct IconCodepoint {
  std::string_view name;
  char32_t codepoint;
};

// Entries must be sorted by name in byte order, because codepoint() does a binary search.
constexpr IconCodepoint kCodepoints[] = {
#include "app/theme/material_icon_codepoints.inc"
};

QString loadedFamily() {
  // Runs once; a failure is remembered too, so the warning appears once and loading is not tried
  // again.
  static const QString family = [] {
    const int id = QFontDatabase::addApplicationFont(":/mosalint/fonts/MaterialIcons-Regular.ttf");
    if (id < 0) {
      qWarning("Material Icons font could not be loaded; icons are not shown.");
      return QString();
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
  }();
  return family;
}

}  // namespace

QFont MaterialIcons::font(int pixelSize) {
  QFont font(loadedFamily());
  font.setPixelSize(std::max(1, pixelSize));
  // Keeps Qt from taking a missing glyph from some other font.
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

bool MaterialIcons::isAvailable() {
  return !loadedFamily().isEmpty();
}

char32_t MaterialIcons::codepoint(std::string_view name) {
  const auto found = std::lower_bound(
      std::begin(kCodepoints), std::end(kCodepoints), name,
      [](const IconCodepoint& entry, std::string_view key) { return entry.name < key; });
  // lower_bound() gives the first name not less than the key, so equality still has to be checked.
  return found != std::end(kCodepoints) && found->name == name ? found->codepoint : 0;
}

void MaterialIcons::draw(QPainter& painter, const QRectF& rect, std::string_view name, int size,
                         const QColor& color) {
  const char32_t code = codepoint(name);
  if (code == 0 || !isAvailable()) return;
  painter.save();
  painter.setFont(font(size));
  painter.setPen(color);
  painter.drawText(rect, Qt::AlignCenter, QString::fromUcs4(&code, 1));
  painter.restore();
}

QPixmap MaterialIcons::pixmap(std::string_view name, int size, const QColor& color,
                              qreal devicePixelRatio) {
  // Rounded up so that the icon is not cut off: 18 at ratio 1.25 is 22.5, giving 23 device pixels.
  // Drawing below stays in logical units.
  const int side = qCeil(size * devicePixelRatio);
  QPixmap pixmap(side, side);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::TextAntialiasing);
  draw(painter, QRectF(0, 0, size, size), name, size, color);
  return pixmap;
}

}  // namespace mosalint
