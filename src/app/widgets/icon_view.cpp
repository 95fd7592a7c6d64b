/*
 * Draws one icon through MaterialIcons and repaints only when the name really changes; the
 * widget's size is fixed in the constructor, so swapping icons does not disturb the layout around
 * it.
 */
#include "app/widgets/icon_view.h"

#include <QPainter>

#include "app/theme/material_icons.h"

namespace mosalint {

IconView::IconView(std::string_view name, int size, const QColor& color, QWidget* parent)
    : QWidget(parent), m_name(name), m_size(size), m_color(color) {
  setFixedSize(size, size);
}

void IconView::setIcon(std::string_view name) {
  if (m_name == name) return;
  m_name = std::string(name);
  update();
}

void IconView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  MaterialIcons::draw(painter, QRectF(rect()), m_name, m_size, m_color);
}

}  // namespace mosalint
