#include "app/widgets/busy_layer.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/theme/theme.h"
#include "app/widgets/circular_progress.h"
#include "app/widgets/focus_return.h"
#include "app/widgets/material_paint.h"
#include "app/widgets/progress_overlay.h"
#include "app/widgets/text_button.h"

namespace mosalint {

namespace {

constexpr int kPlatePadding = 24;
constexpr int kPlateMinWidth = 168;
constexpr int kPlateRadius = 16;
constexpr double kPlateOpacity = 0.85;

}  // namespace

BusyLayer::BusyLayer(const Theme& theme, QWidget* host)
    : CoverLayer(host), m_theme(theme), m_overlay(new ProgressOverlay(theme, this)) {
  setObjectName("busyLayer");
  setAttribute(Qt::WA_AcceptTouchEvents);
  setFocusPolicy(Qt::StrongFocus);
  m_delay.setSingleShot(true);
  m_delay.setInterval(kOverlayDelayMs);
  connect(&m_delay, &QTimer::timeout, this, [this] { showOverlay(); });
  m_refresh.setInterval(kRefreshMs);
  connect(&m_refresh, &QTimer::timeout, this, [this] { refresh(); });
}

QString BusyLayer::progressText(const QString& text, double progress) {
  const int percent = static_cast<int>(std::floor(std::clamp(progress, 0.0, 1.0) * 100));
  if (percent <= 0) return text;
  return text + QLatin1Char(' ') + QString::number(percent) + QLatin1Char('%');
}

void BusyLayer::begin(const QString& text, std::function<double()> progress,
                      std::function<void()> cancel) {
  m_text = text;
  m_progress = std::move(progress);
  m_cancel = std::move(cancel);
  m_overlay->setOnCancel(m_cancel);
  if (m_busy) {
    if (m_overlay->isShowing()) refresh();
    return;
  }
  m_busy = true;
  // The window's focus widget, also while another window (a file dialog just closing) is active.
  QWidget* focus = window()->focusWidget();
  m_previousFocus = focus != this ? focus : nullptr;
  cover();
  setFocus(Qt::OtherFocusReason);
  m_delay.start();
}

void BusyLayer::end() {
  if (!m_busy) return;
  m_busy = false;
  m_delay.stop();
  m_refresh.stop();
  m_overlay->hideProgress();
  m_overlay->setOnCancel(nullptr);
  m_progress = nullptr;
  m_cancel = nullptr;
  // Focus goes back before the layer hides, also when the window is not active: hiding the
  // widget that holds the window's focus hands it to the next in the chain (a top-bar button,
  // where Space would press it). Where it was has gone, the host's focus holder (its focus
  // proxy) takes it.
  if (window()->focusWidget() == this) {
    if (QWidget* back = focusReturnTarget(window(), m_previousFocus, parentWidget(), this))
      back->setFocus(Qt::PopupFocusReason);
    else
      clearFocus();
  }
  hide();
  m_previousFocus = nullptr;
}

void BusyLayer::showOverlay() {
  if (!m_busy) return;
  refresh();
  m_refresh.start();
}

void BusyLayer::refresh() {
  const double progress = m_progress ? m_progress() : 0.0;
  m_overlay->showProgress(progressText(m_text, progress), progress);
  update();
}

QRect BusyLayer::plateRect() const {
  // Around the overlay's indicator and the line below it, which sit centred in the host.
  const QFontMetrics metrics(m_theme.font(ProgressOverlay::kTextSize, QFont::Medium));
  const QSize indicator = m_overlay->indicator()->sizeHint();
  int contentHeight = indicator.height() + 16 + metrics.height();
  int contentWidth = metrics.horizontalAdvance(progressText(m_text, 1.0));
  if (m_cancel) {
    const QSize button = m_overlay->cancelButton()->sizeHint();
    contentHeight += ProgressOverlay::kCancelSpacing + button.height();
    contentWidth = std::max(contentWidth, button.width());
  }
  const int width = std::max(kPlateMinWidth, contentWidth + 2 * kPlatePadding);
  const int height = contentHeight + 2 * kPlatePadding;
  return QRect((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void BusyLayer::paintEvent(QPaintEvent*) {
  if (!m_overlay->isShowing()) return;
  // A dark plate behind the white indicator and text keeps them readable over light pixel art;
  // the overlay's own layer dims the rest.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  material::fillRoundedRect(painter, QRectF(plateRect()), kPlateRadius,
                            Theme::withOpacity(m_theme.inverseSurface(), kPlateOpacity));
}

bool BusyLayer::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress && m_cancel &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    m_cancel();
    event->accept();
    return true;
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::ContextMenu:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
      // Accepted here, so neither the widgets below nor a shortcut of the window see it.
      event->accept();
      return true;
    default:
      return QWidget::event(event);
  }
}

bool BusyLayer::focusNextPrevChild(bool) {
  return true;  // Tab stays here while busy
}

}  // namespace mosalint
