/*
 * Draws rounded fills, borders, state layers, focus rings and soft shadows with the caller's
 * QPainter, and computes the colours they need. State layers go through the fill helper and focus
 * rings through the stroke helper, so both share the radius clamping and the early returns for
 * nothing to draw. A shadow takes a longer path: a rounded mask is blurred in integer buffers,
 * tinted, kept in QPixmapCache and then drawn. That cache is the only state that outlives a call.
 */
#include "app/widgets/material_paint.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <algorithm>
#include <cmath>
#include <vector>

namespace mosalint::material {
namespace {

// A 100x40 box asked for radius 999 gets 20, a pill. The sides must not be negative, since
// std::clamp needs an upper bound of at least 0; callers return early on empty boxes.
qreal clampedRadius(const QRectF& rect, qreal radius) {
  return std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2.0);
}

// One pass of a box blur of odd width over rows (or columns, with the strides swapped).
void boxBlurPass(std::vector<int>& from, std::vector<int>& to, int count, int length, int step,
                 int lineStep, int half) {
  const int window = 2 * half + 1;
  for (int line = 0; line < count; ++line) {
    const int base = line * lineStep;
    int sum = 0;
    // Values outside the line count as 0 (the picture has a transparent margin).
    for (int i = 0; i <= half && i < length; ++i)
      sum += from[base + i * step];
    for (int i = 0; i < length; ++i) {
      to[base + i * step] = sum / window;
      const int entering = i + half + 1;
      const int leaving = i - half;
      if (entering < length) sum += from[base + entering * step];
      if (leaving >= 0) sum -= from[base + leaving * step];
    }
  }
}

QPixmap shadowPixmap(QSize body, qreal radius, qreal blur, const QColor& color, qreal dpr) {
  // The key holds every input that shapes the picture, alpha included; the vertical offset is
  // absent because it only moves the finished pixmap.
  const QString key = QStringLiteral("mosalint.shadow:%1x%2:%3:%4:%5:%6")
                          .arg(body.width())
                          .arg(body.height())
                          .arg(radius)
                          .arg(blur)
                          .arg(color.rgba())
                          .arg(dpr);
  QPixmap cached;
  if (QPixmapCache::find(key, &cached)) return cached;

  // Three box passes approximate a Gaussian whose sigma follows the blur radius.
  const qreal sigma = blur * 0.57735 + 0.5;
  // For blur 4 at dpr 1, sigma is about 2.81, so margin is 9 and half is 3: three passes reaching
  // 3 pixels each just fill the margin.
  const int margin = static_cast<int>(std::ceil(3.0 * sigma * dpr));
  const int half =
      std::max(0, static_cast<int>(std::round(std::sqrt(4.0 * sigma * sigma + 1.0) * dpr / 2.0)));
  const int width = static_cast<int>(std::ceil(body.width() * dpr)) + 2 * margin;
  const int height = static_cast<int>(std::ceil(body.height() * dpr)) + 2 * margin;

  QImage mask(width, height, QImage::Format_Alpha8);
  mask.fill(0);
  {
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QRectF box(margin, margin, body.width() * dpr, body.height() * dpr);
    const qreal r = clampedRadius(box, radius * dpr);
    p.drawRoundedRect(box, r, r);
  }
  std::vector<int> a(static_cast<size_t>(width) * height);
  std::vector<int> b(a.size());
  for (int y = 0; y < height; ++y) {
    // Read row by row, since QImage may pad its rows while the vectors are packed at width.
    const uchar* line = mask.constScanLine(y);
    for (int x = 0; x < width; ++x)
      a[static_cast<size_t>(y) * width + x] = line[x];
  }
  for (int pass = 0; pass < 3; ++pass) {
    boxBlurPass(a, b, height, width, 1, width, half);
    // Swapped counts and strides blur the columns, and the result lands back in a for the next
    // pass.
    boxBlurPass(b, a, width, height, width, 1, half);
  }
  for (int y = 0; y < height; ++y) {
    uchar* line = mask.scanLine(y);
    for (int x = 0; x < width; ++x)
      line[x] = static_cast<uchar>(a[static_cast<size_t>(y) * width + x]);
  }

  QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
  shadow.fill(color);
  {
    QPainter p(&shadow);
    // Keeps the flat colour only in proportion to the mask's alpha, so the colour's own alpha
    // still counts.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, mask);
  }
  QPixmap pixmap = QPixmap::fromImage(std::move(shadow));
  pixmap.setDevicePixelRatio(dpr);
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

}  // namespace

QColor withOpacity(QColor color, qreal opacity) {
  color.setAlphaF(std::clamp(static_cast<float>(color.alphaF() * opacity), 0.0f, 1.0f));
  return color;
}

qreal stateLayerOpacity(bool hovered, bool pressed, bool focused) {
  // One state wins rather than adding up: hovered and focused gives 0.10, not 0.18.
  if (pressed) return kPressedOpacity;
  if (focused) return kFocusOpacity;
  if (hovered) return kHoverOpacity;
  return 0.0;
}

void fillRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color) {
  if (color.alpha() == 0 || rect.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  const qreal r = clampedRadius(rect, radius);
  painter.drawRoundedRect(rect, r, r);
  painter.restore();
}

void strokeRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color,
                       qreal width) {
  if (color.alpha() == 0 || rect.isEmpty() || width <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(color, width);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // A pen straddles its path, so the path moves in by half the width. Width 2 and radius 8 give a
  // path radius of 7, whose outer edge curves at 8 again.
  const qreal inset = width / 2.0;
  const QRectF box = rect.adjusted(inset, inset, -inset, -inset);
  const qreal r = std::max(0.0, clampedRadius(rect, radius) - inset);
  painter.drawRoundedRect(box, r, r);
  painter.restore();
}

void paintStateLayer(QPainter& painter, const QRectF& shape, qreal radius, const QColor& content,
                     qreal opacity) {
  if (opacity <= 0) return;
  fillRoundedRect(painter, shape, radius, withOpacity(content, opacity));
}

void paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color) {
  strokeRoundedRect(painter, shape, radius, color, kFocusRingWidth);
}

void paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color,
                    const QColor& gap) {
  const qreal inset = kFocusRingWidth;
  // The ring covers the outer 2 units and the gap line the next 1.5, from 2 to 3.5 inside the
  // shape.
  strokeRoundedRect(painter, shape.adjusted(inset, inset, -inset, -inset),
                    std::max(0.0, radius - inset), gap, kFocusGapWidth);
  paintFocusRing(painter, shape, radius, color);
}

void paintShadow(QPainter& painter, const QRectF& body, qreal radius, qreal blur, qreal offsetY,
                 const QColor& color) {
  if (color.alpha() == 0 || body.isEmpty()) return;
  const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QSize size(qRound(body.width()), qRound(body.height()));
  const QPixmap pixmap = shadowPixmap(size, radius, blur, color, dpr);
  // Recovers the margin in logical units: a 100 wide body with blur 4 at dpr 2 gives a 234 pixel
  // pixmap, so (117 - 100) / 2 = 8.5.
  const qreal margin = (pixmap.width() / dpr - size.width()) / 2.0;
  painter.drawPixmap(QPointF(body.left() - margin, body.top() + offsetY - margin), pixmap);
}

QColor mix(const QColor& from, const QColor& to, qreal t) {
  t = std::clamp(t, 0.0, 1.0);
  const auto lerp = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
  return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()),
                          lerp(from.blueF(), to.blueF()), lerp(from.alphaF(), to.alphaF()));
}

}  // namespace mosalint::material
