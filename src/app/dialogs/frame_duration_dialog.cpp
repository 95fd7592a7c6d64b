/*
 * Asks for a frame's duration in milliseconds and whether it goes to one frame or to all. Both
 * answering buttons go through set(), which treats an empty field as a valid answer and a number
 * out of range as none.
 */
#include "app/dialogs/frame_duration_dialog.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/theme/theme.h"
#include "app/widgets/text_field.h"
#include "core/model/animation_data.h"

namespace mosalint {

FrameDurationDialog::FrameDurationDialog(const Theme& theme, QWidget* owner,
                                         std::optional<int> durationMs, Completion completion)
    : ResultDialog<FrameDurationChoice>(theme, owner, std::move(completion)) {
  setObjectName("frameDurationDialog");
  setTitle(QStringLiteral("Frame Duration"));
  auto* content = new QWidget;
  content->setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  m_duration = new TextField(theme, QStringLiteral("Duration"), theme.surfaceContainerHigh());
  m_duration->setSuffix(QStringLiteral("ms"));
  // Digits only; the range is checked on "Set", so that a value can be typed through 0 or more
  // digits than it ends with.
  m_duration->edit()->setValidator(new QIntValidator(0, 99999, m_duration->edit()));
  // Without a duration the field stays empty, which set() reads back as no duration.
  if (durationMs) m_duration->setText(QString::number(*durationMs));
  column->addWidget(m_duration);
  setContent(content);
  addCancelButton(QStringLiteral("Cancel"));
  m_setAll =
      addButton(QStringLiteral("Set for All Frames"), ButtonKind::Text, [this] { set(true); });
  m_set = addButton(QStringLiteral("Set"), ButtonKind::Filled, [this] { set(false); });
}

// Emptiness is tested first because toInt() would fail on it just as on bad input. A refused
// number returns without calling complete(), so no answer is sent: 70000 passes the five-digit
// validator but lies above the dialog's limit of 65535.
void FrameDurationDialog::set(bool allFrames) {
  const QString text = m_duration->text().trimmed();
  if (text.isEmpty()) {
    complete(FrameDurationChoice{std::nullopt, allFrames});
    return;
  }
  bool ok = false;
  const int durationMs = text.toInt(&ok);
  if (!ok || !AnimationData::isFrameDuration(durationMs)) return;
  complete(FrameDurationChoice{durationMs, allFrames});
}

// The focus is set after open() because a Qt widget can take the keyboard only once it is visible.
FrameDurationDialog* showFrameDurationDialog(const Theme& theme, QWidget* owner,
                                             std::optional<int> durationMs,
                                             FrameDurationDialog::Completion done) {
  auto* dialog = new FrameDurationDialog(theme, owner, durationMs, std::move(done));
  dialog->open();
  // Typing replaces the duration at once; Enter presses "Set".
  dialog->durationField()->edit()->setFocus(Qt::OtherFocusReason);
  dialog->durationField()->edit()->selectAll();
  return dialog;
}

}  // namespace mosalint
