/*
 * Edits two linked settings, a frame count and an opacity, held together in one choice value. The
 * segmented button and the slider each build a complete new choice from their own input and the
 * stored other half, then hand it to change(). That method is the one place after construction
 * where the choice is replaced, the opacity label refreshed and the callback run. Closing the
 * dialog therefore has nothing left to save.
 */
#include "app/dialogs/onion_skin_dialog.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/dialogs/dialog_parts.h"
#include "app/dialogs/interface_scale_dialog.h"
#include "app/settings/setting_keys.h"
#include "app/theme/theme.h"
#include "app/widgets/segmented_button.h"
#include "app/widgets/slider.h"

namespace mosalint {
namespace {

constexpr int kSliderHeight = 48;
constexpr int kGap = 8;
constexpr int kSectionGap = 16;
constexpr int kValueSize = 14;

}  // namespace

// Each half is clamped by itself before any control is built, so 7 frames at 0 % starts as 3
// frames at 10 %. The controls below read the clamped values, not the argument.
OnionSkinDialog::OnionSkinDialog(const Theme& theme, QWidget* owner, const OnionSkinChoice& choice,
                                 OnChanged onChanged)
    : ModalDialog(theme, owner),
      m_choice{std::clamp(choice.framesEachWay, settings::kMinOnionSkinFrames,
                          settings::kMaxOnionSkinFrames),
               std::clamp(choice.opacityPercent, settings::kMinOnionSkinOpacity,
                          settings::kMaxOnionSkinOpacity)},
      m_onChanged(std::move(onChanged)) {
  setObjectName("onionSkinSettings");
  setTitle(QStringLiteral("Onion Skin Settings"));

  const auto [content, column] = dialogColumn(kGap);
  content->setFixedWidth(kContentWidth);
  column->addWidget(dialogCaption(theme, QStringLiteral("Frames Each Way"), Theme::kTitleSmall));
  QStringList counts;
  // Both ends are included, giving the labels "1", "2" and "3" in the order the segment indexes
  // follow.
  for (int count = settings::kMinOnionSkinFrames; count <= settings::kMaxOnionSkinFrames; ++count)
    counts.push_back(QString::number(count));
  // Segments count from zero while frames count from one: 2 frames selects index 1, and the
  // handler below turns index 1 back into 1 + 1 = 2 frames.
  m_frames = new SegmentedButton(theme, counts, m_choice.framesEachWay - 1, content);
  m_frames->setObjectName("onionSkinSettings.frames");
  m_frames->setAccessibleName(QStringLiteral("Frames Each Way"));
  connect(m_frames, &SegmentedButton::selectionChanged, this, [this](int index) {
    change(OnionSkinChoice{settings::kMinOnionSkinFrames + index, m_choice.opacityPercent});
  });
  column->addWidget(m_frames, 0, Qt::AlignLeft);

  column->addSpacing(kSectionGap);
  column->addWidget(dialogCaption(theme, QStringLiteral("Opacity"), Theme::kTitleSmall));
  m_opacityLabel = dialogLine(InterfaceScaleDialog::percentText(m_choice.opacityPercent),
                              theme.font(kValueSize, QFont::Medium), theme.onSurface());
  m_opacityLabel->setObjectName("onionSkinSettings.opacityValue");
  column->addWidget(m_opacityLabel);
  m_opacity = new Slider(theme, content);
  m_opacity->setObjectName("onionSkinSettings.opacity");
  m_opacity->setAccessibleName(QStringLiteral("Opacity"));
  m_opacity->setRange(settings::kMinOnionSkinOpacity, settings::kMaxOnionSkinOpacity);
  // (90 - 10) / 10 gives 8 divisions, that is nine opacities with both ends counted.
  m_opacity->setDivisions((settings::kMaxOnionSkinOpacity - settings::kMinOnionSkinOpacity) /
                          kOpacityStep);
  m_opacity->setValue(m_choice.opacityPercent);
  m_opacity->setFixedHeight(kSliderHeight);
  m_opacity->setLabelFormatter([](double value) {
    return InterfaceScaleDialog::percentText(static_cast<int>(std::lround(value)));
  });
  // Connected after the starting value is set, so building the dialog does not call change().
  // Rounding makes the slider's double a whole percentage before it is compared.
  connect(m_opacity, &Slider::valueChanged, this, [this](double value) {
    change(OnionSkinChoice{m_choice.framesEachWay, static_cast<int>(std::lround(value))});
  });
  column->addWidget(m_opacity);
  setContent(content);
  addButton(QStringLiteral("Done"), ButtonKind::Filled, [this] { dismiss(); });
}

// Compares both halves at once, so picking the current segment again, or a slider value that
// rounds to the current opacity, reports nothing. The choice is stored before the callback runs,
// so code called from there sees the new one in choice(). An empty callback is allowed.
void OnionSkinDialog::change(const OnionSkinChoice& choice) {
  if (choice == m_choice) return;
  m_choice = choice;
  m_opacityLabel->setText(InterfaceScaleDialog::percentText(choice.opacityPercent));
  if (m_onChanged) m_onChanged(choice);
}

OnionSkinDialog* showOnionSkinDialog(const Theme& theme, QWidget* owner,
                                     const OnionSkinChoice& choice,
                                     OnionSkinDialog::OnChanged onChanged) {
  // The constructor leaves the dialog closed; it is opened here once its controls are complete.
  auto* dialog = new OnionSkinDialog(theme, owner, choice, std::move(onChanged));
  dialog->open();
  return dialog;
}

}  // namespace mosalint
