/*
 * Lays four given panels out in one box layout, whose direction and order follow a desktop flag.
 * The constructor takes the panels in as children and arranges them once; later only a flip of the
 * flag arranges them again.
 */
#include "app/screens/adaptive_layout.h"

#include <QBoxLayout>

namespace mosalint {

AdaptiveLayout::AdaptiveLayout(QWidget* toolPanel, QWidget* palettePanel, QWidget* layersPanel,
                               QWidget* canvasArea, QWidget* parent)
    : QWidget(parent),
      m_toolPanel(toolPanel),
      m_palettePanel(palettePanel),
      m_layersPanel(layersPanel),
      m_canvasArea(canvasArea),
      m_box(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
  m_box->setContentsMargins(0, 0, 0, 0);
  m_box->setSpacing(0);
  for (QWidget* part : {m_toolPanel, m_palettePanel, m_layersPanel, m_canvasArea})
    part->setParent(this);
  arrange();
}

void AdaptiveLayout::setDesktop(bool desktop) {
  if (desktop == m_desktop) return;
  m_desktop = desktop;
  arrange();
}

void AdaptiveLayout::arrange() {
  // addWidget appends, so the panels come out first and go back in the new order: the canvas is
  // second in the row but last in the column. Its stretch of 1 gives it the spare space.
  for (QWidget* part : {m_toolPanel, m_palettePanel, m_layersPanel, m_canvasArea})
    m_box->removeWidget(part);
  if (m_desktop) {
    m_box->setDirection(QBoxLayout::LeftToRight);
    m_box->addWidget(m_toolPanel);
    m_box->addWidget(m_canvasArea, 1);
    m_box->addWidget(m_layersPanel);
    m_box->addWidget(m_palettePanel);
  } else {
    m_box->setDirection(QBoxLayout::TopToBottom);
    m_box->addWidget(m_toolPanel);
    m_box->addWidget(m_palettePanel);
    m_box->addWidget(m_layersPanel);
    m_box->addWidget(m_canvasArea, 1);
  }
}

}  // namespace mosalint
