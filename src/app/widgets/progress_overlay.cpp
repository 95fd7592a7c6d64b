/*
 * Covers a host with a filled layer that shows an indicator, a line of text and, while there is a
 * callback to run, a Cancel button. showProgress() both shows the layer and updates it, so it can
 * be called repeatedly as work advances. Presses and wheel turns that reach the layer stop there.
 */
#include "app/widgets/progress_overlay.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/theme/theme.h"
#include "app/widgets/circular_progress.h"
#include "app/widgets/text_button.h"

namespace mosalint {

ProgressOverlay::ProgressOverlay(const Theme& theme, QWidget* host)
    : CoverLayer(host),
      m_indicator(new CircularProgress(theme, this)),
      m_label(new QLabel(this)),
      m_cancel(new TextButton(theme, QStringLiteral("Cancel"), {}, this)),
      m_cancelGap(new QWidget(this)) {
  // paintEvent() fills the whole layer itself, so Qt need not paint a background first.
  setAttribute(Qt::WA_NoSystemBackground);
  m_indicator->setColor(Qt::white);
  m_label->setTextFormat(Qt::PlainText);
  m_label->setAlignment(Qt::AlignCenter);
  m_label->setFont(theme.font(kTextSize, QFont::Medium));
  QPalette palette = m_label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  m_label->setPalette(palette);

  auto* column = new QVBoxLayout(this);
  // This stretch and the equal one at the end keep the column centred vertically.
  column->addStretch(1);
  column->addWidget(m_indicator, 0, Qt::AlignHCenter);
  column->addSpacing(16);
  column->addWidget(m_label, 0, Qt::AlignHCenter);
  // The gap is a widget rather than layout spacing so that it can be hidden with the button and
  // then takes no room.
  m_cancelGap->setFixedHeight(kCancelSpacing);
  column->addWidget(m_cancelGap);
  column->addWidget(m_cancel, 0, Qt::AlignHCenter);
  column->addStretch(1);

  // Clicked, never focused: the keyboard stays with the layer the overlay belongs to, where
  // Escape does the same.
  m_cancel->setObjectName("progressCancel");
  m_cancel->setOnInverseSurface(true);
  m_cancel->setFocusPolicy(Qt::NoFocus);
  m_cancel->hide();
  m_cancelGap->hide();
  connect(m_cancel, &QAbstractButton::clicked, this, [this] {
    if (m_onCancel) m_onCancel();
  });
}

void ProgressOverlay::showProgress(const QString& text, double fraction) {
  m_label->setText(text);
  // A fraction of 0 or less means that the amount done is unknown: 0.4 shows a value, 0 the
  // indeterminate indicator.
  if (fraction > 0) {
    m_indicator->setValue(fraction);
  } else {
    m_indicator->setIndeterminate();
  }
  // Covers only when hidden, so that later updates just change the text and the indicator.
  if (isHidden()) cover();
}

void ProgressOverlay::hideProgress() {
  hide();
}

void ProgressOverlay::setOnCancel(std::function<void()> cancel) {
  // Replaces an earlier callback; an empty function takes away the button and its gap.
  m_onCancel = std::move(cancel);
  m_cancel->setVisible(static_cast<bool>(m_onCancel));
  m_cancelGap->setVisible(static_cast<bool>(m_onCancel));
}

QString ProgressOverlay::text() const {
  return m_label->text();
}

void ProgressOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgba(kLayerColor));
}

void ProgressOverlay::mousePressEvent(QMouseEvent* event) {
  // An accepted press is not passed on to the host underneath.
  event->accept();
}

void ProgressOverlay::wheelEvent(QWheelEvent* event) {
  event->accept();
}

}  // namespace mosalint
