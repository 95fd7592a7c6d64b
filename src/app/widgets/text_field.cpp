/*
 * Builds an outlined field from a line edit, a label laid over its top border and a suffix label
 * that is the edit's child. Each text lives in its own child widget, and the accessors forward to
 * it. The parts are positioned by hand in placeParts, which runs at construction, on a resize and
 * when the suffix changes, while an event filter on the edit recolours the label as focus comes
 * and goes.
 */
#include "app/widgets/text_field.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "app/theme/theme.h"

namespace mosalint {
namespace {

constexpr int kLabelInset = 8;
constexpr int kLabelPadding = 4;
constexpr int kSuffixGap = 4;

}  // namespace

TextField::TextField(const Theme& theme, const QString& label, const QColor& background,
                     QWidget* parent)
    : QWidget(parent),
      m_theme(theme),
      m_edit(new QLineEdit(this)),
      m_label(new QLabel(label, this)),
      m_suffix(new QLabel(m_edit)) {
  setFocusProxy(m_edit);
  m_edit->setObjectName(label);
  // The label is painted in the border, not beside the edit: screen readers take its text here.
  m_edit->setAccessibleName(label);
  // The box shows the surface around it, so the label's gap in the border is seamless.
  m_edit->setStyleSheet(QStringLiteral("QLineEdit { background-color: transparent; }"));
  m_edit->setFont(theme.font(Theme::kBodyLarge));
  // Focus lands on the edit, not on this widget, so its focus events have to be watched from
  // outside.
  m_edit->installEventFilter(this);

  m_label->setTextFormat(Qt::PlainText);
  m_label->setFont(theme.font(kLabelSize));
  m_label->setContentsMargins(kLabelPadding, 0, kLabelPadding, 0);
  // The filled background hides the stretch of border behind the label and so makes the gap, which
  // the padding widens by 4 on each side.
  m_label->setAutoFillBackground(true);
  QPalette labelPalette = m_label->palette();
  labelPalette.setColor(QPalette::Window, background);
  m_label->setPalette(labelPalette);
  colourLabel(false);

  m_suffix->setTextFormat(Qt::PlainText);
  m_suffix->setFont(theme.font(Theme::kBodyLarge));
  QPalette suffixPalette = m_suffix->palette();
  suffixPalette.setColor(QPalette::WindowText, theme.onSurfaceVariant());
  m_suffix->setPalette(suffixPalette);
  // Hidden explicitly, so that showing the field does not show an empty suffix with it.
  m_suffix->hide();
  placeParts();
}

QString TextField::label() const {
  return m_label->text();
}

QString TextField::text() const {
  return m_edit->text();
}

void TextField::setText(const QString& text) {
  m_edit->setText(text);
}

void TextField::setSuffix(const QString& suffix) {
  m_suffix->setText(suffix);
  // Must come before placeParts, which reserves room only for a suffix that is not hidden. An
  // empty suffix gives the text its full width back.
  m_suffix->setVisible(!suffix.isEmpty());
  placeParts();
}

QString TextField::suffix() const {
  return m_suffix->text();
}

QSize TextField::sizeHint() const {
  const QSize edit = m_edit->sizeHint();
  // Adds the half label that placeParts leaves above the edit, so that at this height the edit
  // still gets its own full hint.
  return QSize(edit.width(), edit.height() + m_label->sizeHint().height() / 2);
}

QSize TextField::minimumSizeHint() const {
  const QSize edit = m_edit->minimumSizeHint();
  return QSize(edit.width(), edit.height() + m_label->sizeHint().height() / 2);
}

bool TextField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_edit) {
    if (event->type() == QEvent::FocusIn) colourLabel(true);
    if (event->type() == QEvent::FocusOut) colourLabel(false);
  }
  // The event is only observed; passing it on lets the edit handle its focus change as usual.
  return QWidget::eventFilter(watched, event);
}

void TextField::resizeEvent(QResizeEvent*) {
  placeParts();
}

void TextField::placeParts() {
  const QSize label = m_label->sizeHint();
  // The edit starts half a label down, so the label's middle lies on the top border: a label 16
  // high puts the edit at y = 8.
  const int top = label.height() / 2;
  m_edit->setGeometry(0, top, width(), std::max(0, height() - top));
  m_label->setGeometry(kLabelInset, 0, label.width(), label.height());
  m_label->raise();
  if (!m_suffix->isHidden()) {  // its own flag: the field may be placed while hidden
    const QSize suffix = m_suffix->sizeHint();
    // With an edit 200 wide and a suffix 20 wide, the suffix starts at 200 - 12 - 20 = 168, and
    // the right text margin of 20 + 4 = 24 keeps typed text from running under it.
    const int right = kLabelInset + kSuffixGap;
    m_suffix->setGeometry(m_edit->width() - right - suffix.width(),
                          (m_edit->height() - suffix.height()) / 2, suffix.width(),
                          suffix.height());
    m_edit->setTextMargins(0, 0, suffix.width() + kSuffixGap, 0);
  } else {
    m_edit->setTextMargins(0, 0, 0, 0);
  }
}

void TextField::colourLabel(bool focused) {
  // Starts from the label's current palette, so the background colour set at construction is kept.
  QPalette palette = m_label->palette();
  palette.setColor(QPalette::WindowText, focused ? m_theme.primary() : m_theme.onSurfaceVariant());
  m_label->setPalette(palette);
}

}  // namespace mosalint
