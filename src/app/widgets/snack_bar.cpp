#include "app/widgets/snack_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "app/theme/theme.h"
#include "app/widgets/material_paint.h"

namespace mosalint {
namespace {

constexpr int kRadius = 4;
constexpr int kPaddingX = 16;
constexpr int kPaddingY = 14;

}  // namespace

SnackBar::SnackBar(const Theme& theme, QWidget* host) : QWidget(host), m_theme(theme) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  m_label = new QLabel(this);
  m_label->setObjectName("snackText");
  m_label->setTextFormat(Qt::PlainText);
  m_label->setWordWrap(true);
  m_label->setFont(theme.font(Theme::kBodyMedium));
  QPalette palette = m_label->palette();
  palette.setColor(QPalette::WindowText, theme.inverseOnSurface());
  m_label->setPalette(palette);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(kPaddingX, kPaddingY, kPaddingX, kPaddingY);
  layout->addWidget(m_label);

  m_timer.setSingleShot(true);
  m_timer.setTimerType(Qt::PreciseTimer);
  m_timer.setInterval(kDurationMs);
  connect(&m_timer, &QTimer::timeout, this, [this] { dismiss(); });
  if (host) host->installEventFilter(this);
  hide();
}

void SnackBar::showMessage(const QString& text) {
  m_label->setText(text);
  place();
  show();
  raise();
  m_timer.start();
}

QString SnackBar::text() const {
  return isHidden() ? QString() : m_label->text();
}

void SnackBar::dismiss() {
  m_timer.stop();
  hide();
  m_label->clear();
}

void SnackBar::place() {
  QWidget* host = parentWidget();
  if (!host) return;
  const int room = std::max(0, host->width() - 2 * kMargin);
  const int textWidth = m_label->fontMetrics().horizontalAdvance(m_label->text());
  const int width = std::min({std::max(kMinWidth, textWidth + 2 * kPaddingX + 2), kMaxWidth, room});
  const int labelWidth = std::max(0, width - 2 * kPaddingX);
  const int height = m_label->heightForWidth(labelWidth) + 2 * kPaddingY;
  setGeometry((host->width() - width) / 2, host->height() - kMargin - height, width, height);
}

bool SnackBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden()) place();
  return QWidget::eventFilter(watched, event);
}

void SnackBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  material::fillRoundedRect(painter, QRectF(rect()), kRadius, m_theme.inverseSurface());
}

}  // namespace mosalint
