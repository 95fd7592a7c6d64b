/*
 * Adds a loop count to the export dialog it derives from and turns the two number fields into
 * export options. The constructor lays out the output line, the loop field and its hint, then has
 * the field watched and finishes the dialog. The overrides read the fields afresh on each call, so
 * no copy of their values is kept here.
 */
#include "app/dialogs/animation_export_dialog.h"

#include "app/theme/theme.h"

namespace mosalint {

AnimationExportDialog::AnimationExportDialog(const Theme& theme, QWidget* owner,
                                             const QString& title, int width, int height,
                                             Completion completion)
    : ExportDialog<AnimationExportOptions>(theme, owner, title, std::move(completion)),
      m_width(width),
      m_height(height) {
  setObjectName("animationExportDialog");
  column()->addSpacing(4);
  column()->addWidget(outputLine());
  column()->addSpacing(16);
  m_loops = new NumberField(theme, QStringLiteral("Loop Count"), theme.surfaceContainerHigh(),
                            kForever, AnimationExportOptions::kMaxPlays, kForever);
  column()->addWidget(m_loops);
  column()->addSpacing(4);
  column()->addWidget(dialogLine(QStringLiteral("Times it plays in all; 0 plays it forever"),
                                 theme.font(Theme::kBodySmall), theme.onSurfaceVariant()));
  watch(m_loops);
  finish();
}

// Gives nothing unless both fields hold a value. Scale 4 with loop count 3 gives plays 3; with
// loop count 0, plays is left at its default, which therefore has to mean endless play.
std::optional<AnimationExportOptions> AnimationExportDialog::choice() const {
  const std::optional<int> scale = scaleField()->value();
  const std::optional<int> loops = m_loops->value();
  if (!scale || !loops) return std::nullopt;
  AnimationExportOptions options;
  options.scale = *scale;
  if (*loops != kForever) options.plays = *loops;
  return options;
}

// Leaves the loop count out, so the size is still known while that field has no value. A 16 x 8
// canvas at scale 4 gives 64 x 32.
std::optional<QSize> AnimationExportDialog::outputSize() const {
  const std::optional<int> scale = scaleField()->value();
  if (!scale) return std::nullopt;
  return QSize(m_width * *scale, m_height * *scale);
}

AnimationExportDialog* showAnimationExportDialog(const Theme& theme, QWidget* owner,
                                                 const QString& title, int width, int height,
                                                 AnimationExportDialog::Completion done) {
  auto* dialog = new AnimationExportDialog(theme, owner, title, width, height, std::move(done));
  dialog->open();
  focusField(dialog->scaleField());
  return dialog;
}

}  // namespace mosalint
