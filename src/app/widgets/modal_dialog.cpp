#include "app/widgets/modal_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "app/theme/theme.h"
#include "app/widgets/filled_button.h"
#include "app/widgets/focus_return.h"
#include "app/widgets/icon_view.h"
#include "app/widgets/label_button.h"
#include "app/widgets/material_paint.h"
#include "app/widgets/plain_label.h"
#include "app/widgets/text_button.h"

namespace mosalint {
namespace {

constexpr int kIconGap = 16;
constexpr int kTitleGap = 16;
constexpr int kActionsGap = 24;
constexpr int kActionSpacing = 8;

bool takesTabFocus(const QWidget* widget) {
  return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled() &&
         widget->isVisible() && !widget->focusProxy();
}

ModalDialog* openDialogAround(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* dialog = dynamic_cast<ModalDialog*>(w); dialog && dialog->isOpen()) return dialog;
  }
  return nullptr;
}

}  // namespace

// The rounded surface. It takes the clicks that land on it, so only clicks beside it reach the
// scrim.
class ModalDialog::Surface : public QWidget {
 public:
  Surface(const Theme& theme, QWidget* parent) : QWidget(parent), m_theme(theme) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    material::fillRoundedRect(painter, QRectF(rect()), kCornerRadius,
                              m_theme.surfaceContainerHigh());
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
  void wheelEvent(QWheelEvent* event) override { event->accept(); }

 private:
  const Theme& m_theme;
};

ModalDialog::ModalDialog(const Theme& theme, QWidget* owner)
    : CoverLayer(owner ? owner->window() : nullptr),
      m_theme(theme),
      m_owner(owner),
      m_window(owner ? owner->window() : nullptr) {
  setAttribute(Qt::WA_NoMousePropagation);
  setFocusPolicy(Qt::NoFocus);

  m_surface = new Surface(theme, this);
  m_title = new QLabel(m_surface);
  m_title->setObjectName("dialogTitle");
  m_title->setTextFormat(Qt::PlainText);
  m_title->setWordWrap(true);
  m_title->setFont(theme.font(kTitleSize));
  QPalette titlePalette = m_title->palette();
  titlePalette.setColor(QPalette::WindowText, theme.onSurface());
  m_title->setPalette(titlePalette);
  m_title->hide();

  m_scroll = new QScrollArea(m_surface);
  m_scroll->setFrameShape(QFrame::NoFrame);
  // The dialog sizes its content itself (height for width), so the scroll area only scrolls.
  m_scroll->setWidgetResizable(false);
  m_scroll->setFocusPolicy(Qt::NoFocus);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_scroll->viewport()->setAutoFillBackground(false);

  m_actions = new QWidget(m_surface);
  auto* actions = new QHBoxLayout(m_actions);
  actions->setContentsMargins(0, 0, 0, 0);
  actions->setSpacing(kActionSpacing);
  actions->addStretch(1);
  m_actions->hide();

  if (owner) connect(owner, &QObject::destroyed, this, [this] { abandon(); });
  m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                         [this](QWidget*, QWidget* now) { keepFocusInside(now); });
}

ModalDialog::~ModalDialog() {
  // Focus moves while the widget part of the dialog tears its children down; by then the dialog
  // part is gone and must hear nothing.
  disconnect(m_focusWatch);
}

void ModalDialog::setTitle(const QString& title) {
  m_title->setText(title);
  m_title->setVisible(!title.isEmpty());
  relayout();
}

void ModalDialog::setIcon(std::string_view name, int size, const QColor& color) {
  delete m_icon;
  m_icon = new IconView(name, size, color, m_surface);
  m_icon->show();
  m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  relayout();
}

void ModalDialog::setText(const QString& text) {
  QLabel* label = makeText(m_theme, text);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setContent(label);
}

QLabel* ModalDialog::makeText(const Theme& theme, const QString& text) {
  QLabel* label = plainLabel(text, theme.font(Theme::kBodyMedium), theme.onSurfaceVariant());
  label->setObjectName("dialogText");
  label->setWordWrap(true);
  return label;
}

void ModalDialog::setContent(QWidget* content) {
  if (m_content) {
    m_content->removeEventFilter(this);
    delete m_scroll->takeWidget();
  }
  m_content = content;
  if (m_content) {
    m_scroll->setWidget(m_content);
    // setWidget turns filling on; the content shows the surface.
    m_content->setAutoFillBackground(false);
    m_content->installEventFilter(this);
  }
  relayout();
}

QAbstractButton* ModalDialog::addButton(const QString& label, ButtonKind kind,
                                        std::function<void()> onPressed, std::string_view icon) {
  QAbstractButton* button = nullptr;
  if (kind == ButtonKind::Filled)
    button = new FilledButton(m_theme, label, icon, m_actions);
  else
    button = new TextButton(m_theme, label, icon, m_actions);
  connect(button, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
    if (onPressed) onPressed();
  });
  if (kind == ButtonKind::Filled && !m_defaultButton) setDefaultButton(button);
  m_actions->layout()->addWidget(button);
  m_actions->show();
  relayout();
  return button;
}

QAbstractButton* ModalDialog::defaultButton() const {
  return m_defaultButton;
}

void ModalDialog::setDefaultButton(QAbstractButton* button) {
  if (m_defaultButton) m_defaultButton->removeEventFilter(this);
  m_defaultButton = button;
  // Heard for its EnabledChange: a default enabled late ("Import" once the picture is decoded)
  // takes the keyboard then.
  if (m_defaultButton) m_defaultButton->installEventFilter(this);
}

void ModalDialog::setOnClosed(std::function<void()> onClosed) {
  m_onClosed = std::move(onClosed);
}

void ModalDialog::open() {
  if (m_open || m_finished || !m_window) return;
  m_open = true;
  // The window's focus widget, also when another window is active for the moment.
  m_previousFocus = m_window->focusWidget();
  cover();
  relayout();
  focusFirst();
}

void ModalDialog::focusFirst() {
  QWidget* first = defaultButton();
  if (first && !first->isEnabled()) {
    // The default is not ready yet: the dialog holds the keyboard (Escape works, Enter waits)
    // until the default is enabled, rather than leaving it on another action.
    setFocus(Qt::OtherFocusReason);
    return;
  }
  if (!first || !m_surface->isAncestorOf(first) || !takesTabFocus(first))
    first = firstFocusable(true);
  // The dialog places the keyboard as Tab would, so the ring shows where Enter and Space act.
  if (first)
    first->setFocus(Qt::TabFocusReason);
  else
    setFocus(Qt::OtherFocusReason);
}

void ModalDialog::dismiss() {
  finish([this] { deliverNoResult(); });
}

void ModalDialog::finish(std::function<void()> deliver) {
  if (m_finished) return;
  m_finished = true;
  const bool wasOpen = m_open;
  m_open = false;
  // Focus goes back before the dialog hides, so hiding does not pass it on to whatever widget
  // follows in the window (a top-bar button, where Space would press it). Returning as from a
  // popup, a widget shows the focus look it had.
  if (wasOpen) {
    if (QWidget* back = focusReturnTarget(m_window, m_previousFocus, m_owner, this)) {
      back->setFocus(Qt::PopupFocusReason);
    } else if (QWidget* focus = m_window ? m_window->focusWidget() : nullptr;
               focus && isAncestorOf(focus)) {
      focus->clearFocus();
    }
  }
  hide();
  deleteLater();
  // The callbacks may delete the window and this dialog with it: nothing of this object is used
  // after they start.
  const QPointer<QWidget> owner = m_owner;
  std::function<void()> onClosed = std::move(m_onClosed);
  if (!owner) return;
  if (deliver) deliver();
  if (onClosed && owner) onClosed();
}

void ModalDialog::abandon() {
  if (m_finished) return;
  m_finished = true;
  m_open = false;
  m_onClosed = nullptr;
  // The owner is going away: focus is dropped rather than handed to a widget that may be going
  // with it.
  if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
    focus->clearFocus();
  hide();
  deleteLater();
}

QWidget* ModalDialog::firstFocusable(bool forward) const {
  QWidget* best = nullptr;
  for (QWidget* w = m_surface->nextInFocusChain(); w && w != m_surface; w = w->nextInFocusChain()) {
    if (!m_surface->isAncestorOf(w) || !takesTabFocus(w)) continue;
    if (forward) return w;
    best = w;
  }
  return best;
}

bool ModalDialog::focusNextPrevChild(bool next) {
  if (!m_open) return QWidget::focusNextPrevChild(next);
  QWidget* current = QApplication::focusWidget();
  if (!current || !m_surface->isAncestorOf(current)) {
    if (QWidget* first = firstFocusable(next))
      first->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  // Walk the window's focus chain from the focused widget, keeping to this dialog's widgets and
  // wrapping around at its ends.
  QWidget* w = current;
  do {
    w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    if (w != current && m_surface->isAncestorOf(w) && takesTabFocus(w)) {
      w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  } while (w && w != current);
  return true;
}

bool ModalDialog::isTopmost() const {
  if (!m_window) return false;
  const QObjectList& siblings = m_window->children();
  for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
    if (auto* dialog = dynamic_cast<ModalDialog*>(*it); dialog && dialog->isOpen())
      return dialog == this;
  }
  return false;
}

void ModalDialog::keepFocusInside(QWidget* now) {
  // Focus moved by code (a rebuild focusing the canvas, a click before the scrim rose) is taken
  // back by the dialog on top, so the window's shortcuts stay off while any dialog is open.
  if (!m_open || !now || now->window() != m_window || openDialogAround(now) || !isTopmost()) return;
  focusFirst();
}

bool ModalDialog::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && m_open) {
    // Keys pressed inside the dialog go to its widgets, never to a shortcut of the window.
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

bool ModalDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_defaultButton && event->type() == QEvent::EnabledChange && m_open &&
      m_defaultButton->isEnabled() && m_window && m_window->focusWidget() == this) {
    focusFirst();
  } else if (watched == m_content && event->type() == QEvent::LayoutRequest && !m_relayoutPending) {
    // The content's size changed (a spinner gave way to the loaded form): size the surface
    // again once its layout has settled.
    m_relayoutPending = true;
    QTimer::singleShot(0, this, [this] {
      m_relayoutPending = false;
      relayout();
    });
  }
  return CoverLayer::eventFilter(watched, event);
}

void ModalDialog::coveredResized() {
  if (m_open) relayout();
}

void ModalDialog::relayout() {
  if (!m_window) return;
  const QSize area = m_window->size();
  const int widest = std::min(kMaxWidth, area.width() - 2 * kWindowMargin);
  const int narrowest = std::min(kMinWidth, widest);
  // The content's own limits (a fixed width, a layout's minimum) win over its size hint.
  QSize contentMin(0, 0);
  QSize contentHint(0, 0);
  if (m_content) {
    // Heights come from height-for-width: a wrapping label's minimum height is that of its
    // narrowest shape, which is no limit here.
    contentMin = QSize(std::max(m_content->minimumWidth(), m_content->minimumSizeHint().width()),
                       m_content->minimumHeight());
    contentHint = m_content->sizeHint().expandedTo(contentMin).boundedTo(m_content->maximumSize());
  }
  // The actions row holds a stretch before its buttons.
  const bool hasActions = m_actions->layout()->count() > 1;
  const int actionsWidth = hasActions ? m_actions->sizeHint().width() : 0;
  const int innerWidth =
      std::max(0, std::clamp(std::max(contentHint.width(), actionsWidth) + 2 * kPadding, narrowest,
                             std::max(narrowest, widest)) -
                      2 * kPadding);

  int iconHeight = 0;
  if (m_icon) iconHeight = m_icon->sizeHint().height() + kIconGap;
  int titleHeight = 0;
  if (!m_title->isHidden()) titleHeight = m_title->heightForWidth(innerWidth) + kTitleGap;
  const auto contentHeightFor = [&](int width) {
    if (!m_content) return 0;
    const int forWidth = m_content->hasHeightForWidth() ? m_content->heightForWidth(width) : -1;
    return std::max(forWidth >= 0 ? forWidth : contentHint.height(), contentMin.height());
  };
  const int contentHeight = contentHeightFor(innerWidth);
  const int actionsHeight = hasActions ? LabelButton::kHeight + kActionsGap : 0;
  const int fixedHeight = 2 * kPadding + iconHeight + titleHeight + actionsHeight;
  const int tallest = std::max(fixedHeight, area.height() - 2 * kWindowMargin);
  const int shownContent = std::clamp(contentHeight, 0, tallest - fixedHeight);
  const int surfaceWidth = innerWidth + 2 * kPadding;
  const int surfaceHeight = fixedHeight + shownContent;
  m_surface->setGeometry((area.width() - surfaceWidth) / 2, (area.height() - surfaceHeight) / 2,
                         surfaceWidth, surfaceHeight);

  int y = kPadding;
  if (m_icon) {
    const QSize iconSize = m_icon->sizeHint();
    m_icon->setGeometry((surfaceWidth - iconSize.width()) / 2, y, iconSize.width(),
                        iconSize.height());
    y += iconHeight;
  }
  if (!m_title->isHidden()) {
    m_title->setGeometry(kPadding, y, innerWidth, titleHeight - kTitleGap);
    y += titleHeight;
  }
  m_scroll->setVisible(m_content != nullptr);
  m_scroll->setGeometry(kPadding, y, innerWidth, shownContent);
  if (m_content) {
    // Content wider than a narrow window scrolls sideways rather than being cut off.
    const auto placeContent = [&](int width) {
      width = std::max(width, contentMin.width());
      m_content->setGeometry(0, 0, width, contentHeightFor(width));
    };
    if (contentHeight <= shownContent) {
      m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      placeContent(innerWidth);
    } else {
      // Too tall for the window: the content scrolls, beside a scroll bar.
      m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      placeContent(std::max(0, innerWidth - m_scroll->verticalScrollBar()->sizeHint().width()));
    }
  }
  y += shownContent;
  m_actions->setVisible(hasActions);
  if (hasActions)
    m_actions->setGeometry(kPadding, y + kActionsGap, innerWidth, LabelButton::kHeight);
}

void ModalDialog::keyPressEvent(QKeyEvent* event) {
  if (m_open && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    dismiss();
  } else if (m_open && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
             (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
             !event->isAutoRepeat()) {
    // Enter that no widget inside took (a field, a chip, a slider, a button focused by a click).
    if (QAbstractButton* button = defaultButton(); button && button->isEnabled()) button->click();
  }
  // No key leaves the dialog for the window below it.
  event->accept();
}

void ModalDialog::mousePressEvent(QMouseEvent* event) {
  m_pressOnScrim = !m_surface->geometry().contains(event->position().toPoint());
  event->accept();
}

void ModalDialog::mouseReleaseEvent(QMouseEvent* event) {
  const bool onScrim = !m_surface->geometry().contains(event->position().toPoint());
  // Only a click that both starts and ends beside the surface closes the dialog, so a drag out
  // of a text field does not.
  if (m_pressOnScrim && onScrim && event->button() == Qt::LeftButton) dismiss();
  m_pressOnScrim = false;
  event->accept();
}

void ModalDialog::wheelEvent(QWheelEvent* event) {
  event->accept();
}

void ModalDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), material::withOpacity(m_theme.scrim(), kScrimOpacity));
}

}  // namespace mosalint
