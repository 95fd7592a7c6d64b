/*
 * Asks whether to keep or discard a recovery copy, describing the copy by its age and contents.
 * Two free functions turn the copy's record into text, one relative to a time passed in, the other
 * skipping facts that are not known. The texts go onto a small painted card inside a result
 * dialog, whose two buttons each carry one answer to the caller's callback.
 */
#include "app/dialogs/recover_dialog.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include "app/dialogs/dialog_parts.h"
#include "app/theme/theme.h"
#include "app/widgets/material_paint.h"
#include "app/widgets/result_dialog.h"
#include "interchange/recovery_store.h"

namespace mosalint {
namespace {

constexpr int kIconSize = 40;
constexpr int kPreferredWidth = 360;
constexpr int kCardRadius = 12;

// The copy's facts on a card of their own, apart from the question around them.
class CopyCard : public QWidget {
 public:
  // The card keeps a reference to the theme for painting, so the theme must outlive it. The texts
  // are used only here to make the labels.
  CopyCard(const Theme& theme, const QString& time, const QString& size) : m_theme(theme) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(2);
    QLabel* timeLine =
        dialogLine(time, theme.font(Theme::kTitleSmall, QFont::Medium), theme.onSurface());
    timeLine->setObjectName("recoveryTime");
    column->addWidget(timeLine);
    QLabel* sizeLine = dialogLine(size, theme.font(Theme::kBodyMedium), theme.onSurfaceVariant());
    sizeLine->setObjectName("recoverySize");
    column->addWidget(sizeLine);
  }

 protected:
  // Qt paints a parent before its children, so this rounded background ends up behind the two
  // labels.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    material::fillRoundedRect(painter, QRectF(rect()), kCardRadius,
                              m_theme.surfaceContainerLowest());
  }

 private:
  const Theme& m_theme;
};

}  // namespace

// The current time is a parameter, so the result depends on the arguments and the default locale,
// not on a clock read here.
QString recoveryTimeText(const QDateTime& written, const QDateTime& now) {
  const QLocale locale;
  const QString time = locale.toString(written.time(), QStringLiteral("h:mm AP"));
  // Counts calendar days, not spans of 24 hours: a copy written at 11:50 PM and offered at 12:10
  // AM is "Yesterday" after twenty minutes. A date later than now gives a negative count and falls
  // through to the full date.
  const qint64 daysAgo = written.date().daysTo(now.date());
  if (daysAgo == 0) return QStringLiteral("Today, ") + time;
  if (daysAgo == 1) return QStringLiteral("Yesterday, ") + time;
  return locale.toString(written.date(), QStringLiteral("MMM d, yyyy")) + QStringLiteral(", ") +
         time;
}

// Parts are collected first and joined last, so a missing one leaves no stray separator. A copy
// with no known size or frame count shows just its file size.
QString recoverySizeText(const RecoveryCopy& copy) {
  QStringList parts;
  // Both sides must be known; a width without a height is left out altogether.
  if (copy.width > 0 && copy.height > 0)
    parts << QStringLiteral("%1 \u00D7 %2").arg(copy.width).arg(copy.height);
  if (copy.frameCount > 0) {
    parts << (copy.frameCount == 1 ? QStringLiteral("1 frame")
                                   : QStringLiteral("%1 frames").arg(copy.frameCount));
  }
  // SI format counts in thousands: 1,200,000 bytes becomes 1.2 MB, with the decimal sign of the
  // default locale.
  parts << QLocale().formattedDataSize(copy.fileSize, 1, QLocale::DataSizeSIFormat);
  return parts.join(QStringLiteral(" \u00B7 "));
}

ResultDialog<RecoverChoice>* showRecoverDialog(
    const Theme& theme, QWidget* owner, const RecoveryCopy& copy, const QDateTime& now,
    std::function<void(std::optional<RecoverChoice>)> done) {
  // The callback moves into the dialog, which reports the answer through it; the pointer returned
  // below is not the answer.
  auto* dialog = new ResultDialog<RecoverChoice>(theme, owner, std::move(done));
  dialog->setObjectName("recoverDialog");
  dialog->setIcon("restore", kIconSize, theme.primary());
  dialog->setTitle(QStringLiteral("Recover unsaved work?"));

  const auto [content, column] = dialogColumn(16);
  column->addWidget(ModalDialog::makeText(
      theme,
      QStringLiteral("Mosalint closed unexpectedly. A copy of your unsaved work was kept:")));
  column->addWidget(
      new CopyCard(theme, recoveryTimeText(copy.written, now), recoverySizeText(copy)));
  dialog->setContent(withPreferredWidth(content, kPreferredWidth));
  dialog->addResultButton(QStringLiteral("Discard"), ModalDialog::ButtonKind::Text,
                          RecoverChoice::Discard);
  // The filled action takes the first focus: Enter or Space at once keeps the work; throwing it
  // away takes a deliberate choice.
  dialog->addResultButton(QStringLiteral("Recover"), ModalDialog::ButtonKind::Filled,
                          RecoverChoice::Recover);
  dialog->open();
  return dialog;
}

}  // namespace mosalint
