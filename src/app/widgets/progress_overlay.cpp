#include "app/widgets/progress_overlay.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/theme/theme.h"
#include "app/widgets/circular_progress.h"

namespace mosalint {

ProgressOverlay::ProgressOverlay(const Theme& theme, QWidget* host)
    : QWidget(host), m_indicator(new CircularProgress(theme, this)), m_label(new QLabel(this)) {
  setAttribute(Qt::WA_NoSystemBackground);
  m_indicator->setColor(Qt::white);
  m_label->setTextFormat(Qt::PlainText);
  m_label->setAlignment(Qt::AlignCenter);
  m_label->setFont(theme.font(kTextSize, QFont::Medium));
  QPalette palette = m_label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  m_label->setPalette(palette);

  auto* column = new QVBoxLayout(this);
  column->addStretch(1);
  column->addWidget(m_indicator, 0, Qt::AlignHCenter);
  column->addSpacing(16);
  column->addWidget(m_label, 0, Qt::AlignHCenter);
  column->addStretch(1);

  host->installEventFilter(this);
  setGeometry(host->rect());
  hide();
}

void ProgressOverlay::showProgress(const QString& text, double fraction) {
  m_label->setText(text);
  if (fraction > 0) {
    m_indicator->setValue(fraction);
  } else {
    m_indicator->setIndeterminate();
  }
  if (isHidden()) {
    setGeometry(parentWidget()->rect());
    raise();
    show();
  }
}

void ProgressOverlay::hideProgress() {
  hide();
}

QString ProgressOverlay::text() const {
  return m_label->text();
}

bool ProgressOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
  }
  return QWidget::eventFilter(watched, event);
}

void ProgressOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgba(kLayerColor));
}

void ProgressOverlay::mousePressEvent(QMouseEvent* event) {
  event->accept();
}

void ProgressOverlay::wheelEvent(QWheelEvent* event) {
  event->accept();
}

}  // namespace mosalint
