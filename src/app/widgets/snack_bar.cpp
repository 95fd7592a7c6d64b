#include "app/widgets/snack_bar.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "app/theme/theme.h"
#include "app/widgets/accessible_role.h"
#include "app/widgets/material_paint.h"

namespace mosalint {
namespace {

constexpr int kRadius = 4;
constexpr int kPaddingX = 16;
constexpr int kPaddingY = 14;

}  // namespace

SnackBar::SnackBar(const Theme& theme, QWidget* host) : QWidget(host), m_theme(theme) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Shown, an alert is read out by screen readers without taking the focus.
  setAccessibleRole(this, QAccessible::AlertMessage);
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

void SnackBar::setArea(QWidget* area) {
  if (m_area) m_area->removeEventFilter(this);
  m_area = area;
  if (m_area) m_area->installEventFilter(this);
  if (!isHidden()) place();
}

void SnackBar::showMessage(const QString& text) {
  m_label->setText(text);
  setAccessibleName(text);
  place();
  show();
  raise();
  // Also for a message that replaces one still shown, which shows nothing new.
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
  m_timer.start();
}

QString SnackBar::text() const {
  return isHidden() ? QString() : m_label->text();
}

void SnackBar::dismiss() {
  m_timer.stop();
  hide();
  m_label->clear();
  setAccessibleName(QString());
}

void SnackBar::place() {
  QWidget* host = parentWidget();
  if (!host) return;
  // The area in the host's coordinates; a hidden area (or none) leaves the whole host.
  QRect area = host->rect();
  if (m_area && m_area->isVisible() && host->isAncestorOf(m_area))
    area = QRect(m_area->mapTo(host, QPoint(0, 0)), m_area->size());
  const int room = std::max(0, area.width() - 2 * kMargin);
  const int textWidth = m_label->fontMetrics().horizontalAdvance(m_label->text());
  const int width = std::min({std::max(kMinWidth, textWidth + 2 * kPaddingX + 2), kMaxWidth, room});
  const int labelWidth = std::max(0, width - 2 * kPaddingX);
  const int height = m_label->heightForWidth(labelWidth) + 2 * kPaddingY;
  setGeometry(area.left() + (area.width() - width) / 2, area.bottom() + 1 - kMargin - height, width,
              height);
}

bool SnackBar::eventFilter(QObject* watched, QEvent* event) {
  // The area moves within the host when the panels around it change (the strip hidden, the
  // sidebar collapsed, the narrow arrangement).
  const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
  if ((watched == parentWidget() || watched == m_area) && moved && !isHidden()) place();
  return QWidget::eventFilter(watched, event);
}

void SnackBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  material::fillRoundedRect(painter, QRectF(rect()), kRadius, m_theme.inverseSurface());
}

}  // namespace mosalint
