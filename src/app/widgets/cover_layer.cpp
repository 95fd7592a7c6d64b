/*
 * Keeps the layer's geometry equal to its parent's rect through an event filter on the parent,
 * whether the layer is shown or hidden.
 */
#include "app/widgets/cover_layer.h"

#include <QEvent>

namespace mosalint {

CoverLayer::CoverLayer(QWidget* covered) : QWidget(covered) {
  hide();
  if (!covered) return;
  covered->installEventFilter(this);
  setGeometry(covered->rect());
}

void CoverLayer::cover() {
  QWidget* covered = parentWidget();
  if (!covered) return;
  setGeometry(covered->rect());
  raise();
  show();
}

bool CoverLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    // Runs after the new geometry is set, so an override can read the layer's own size.
    coveredResized();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace mosalint
