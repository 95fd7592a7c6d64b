#include "app/dialogs/animation_export_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/dialogs/dialog_parts.h"
#include "app/theme/theme.h"
#include "app/widgets/number_field.h"

namespace mosalint {

AnimationExportDialog::AnimationExportDialog(const Theme& theme, QWidget* owner,
                                             const QString& title, int width, int height,
                                             Completion completion)
    : ResultDialog<AnimationExportOptions>(theme, owner, std::move(completion)),
      m_width(width),
      m_height(height) {
  setObjectName("animationExportDialog");
  setTitle(title);
  const auto [content, column] = dialogColumn();
  content->setFixedWidth(kWidth);
  const QColor around = theme.surfaceContainerHigh();
  m_scale = exportScaleField(theme);
  column->addWidget(m_scale);
  column->addSpacing(4);
  m_output = exportSizeLine(theme);
  column->addWidget(m_output);
  column->addSpacing(16);
  m_loops = new NumberField(theme, QStringLiteral("Loop Count"), around, kForever,
                            AnimationExportOptions::kMaxPlays, kForever);
  column->addWidget(m_loops);
  column->addSpacing(4);
  column->addWidget(dialogLine(QStringLiteral("Times it plays in all; 0 plays it forever"),
                               theme.font(Theme::kBodySmall), theme.onSurfaceVariant()));
  for (NumberField* field : {m_scale, m_loops})
    connect(field->edit(), &QLineEdit::textChanged, this, [this] { showChoice(); });
  setContent(content);
  addCancelButton(QStringLiteral("Cancel"));
  m_export = addButton(QStringLiteral("Export"), ButtonKind::Filled, [this] { exportAnimation(); });
  showChoice();
}

void AnimationExportDialog::exportAnimation() {
  const std::optional<int> scale = m_scale->value();
  const std::optional<int> loops = m_loops->value();
  if (!scale || !loops) return;
  AnimationExportOptions options;
  options.scale = *scale;
  if (*loops != kForever) options.plays = *loops;
  complete(options);
}

void AnimationExportDialog::showChoice() {
  const std::optional<int> scale = m_scale->value();
  showExportSize(m_output,
                 scale ? std::optional(QSize(m_width * *scale, m_height * *scale)) : std::nullopt);
  m_export->setEnabled(scale && m_loops->value());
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
