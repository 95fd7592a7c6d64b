/*
 * Builds a modal dialog around one slider and keeps a whole-number percentage in step with it. The
 * constructor clamps the starting value, fills the controls from it and only then listens to the
 * slider. A slider move is rounded, compared with the stored percentage, and on a real change
 * stored, shown in the label and passed to the callback, in that order. Nothing waits for the
 * closing button, which just dismisses the dialog.
 */
#include "app/dialogs/interface_scale_dialog.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/dialogs/dialog_parts.h"
#include "app/settings/interface_scale.h"
#include "app/settings/setting_keys.h"
#include "app/theme/theme.h"
#include "app/widgets/slider.h"

namespace mosalint {
namespace {

constexpr int kValueSize = 22;
constexpr int kSliderHeight = 48;
constexpr int kGap = 8;

}  // namespace

// Clamping only bounds the value: 300 becomes 200, while 110, which lies between two steps, is
// stored as 110.
InterfaceScaleDialog::InterfaceScaleDialog(const Theme& theme, QWidget* owner, int percent,
                                           OnChanged onChanged)
    : ModalDialog(theme, owner),
      m_percent(std::clamp(percent, settings::kMinInterfaceScale, settings::kMaxInterfaceScale)),
      m_onChanged(std::move(onChanged)) {
  setObjectName("interfaceScale");
  setTitle(QStringLiteral("Interface Scale"));

  const auto [content, column] = dialogColumn(kGap);
  content->setFixedWidth(kContentWidth);
  m_value =
      dialogLine(percentText(m_percent), theme.font(kValueSize, QFont::Medium), theme.onSurface());
  m_value->setObjectName("interfaceScale.value");
  column->addWidget(m_value, 0, Qt::AlignHCenter);

  m_slider = new Slider(theme, content);
  m_slider->setObjectName("interfaceScale.slider");
  m_slider->setAccessibleName(QStringLiteral("Interface Scale"));
  m_slider->setRange(settings::kMinInterfaceScale, settings::kMaxInterfaceScale);
  // The count of steps, not of stops: (200 - 75) / 25 gives 5 divisions and so six sizes.
  m_slider->setDivisions((settings::kMaxInterfaceScale - settings::kMinInterfaceScale) /
                         InterfaceScale::kStep);
  m_slider->setValue(m_percent);
  m_slider->setFixedHeight(kSliderHeight);
  m_slider->setLabelFormatter(
      [](double value) { return percentText(static_cast<int>(std::lround(value))); });
  column->addWidget(m_slider);

  QLabel* note = makeText(theme, QStringLiteral("Applies the next time Mosalint starts."));
  column->addWidget(note);
  setContent(content);

  // Connected after setValue, so filling in the starting size cannot reach the callback.
  connect(m_slider, &Slider::valueChanged, this, [this](double value) {
    const int chosen = static_cast<int>(std::lround(value));
    // Slider values that round to the stored percentage end here: 124.8 followed by 125.2 reports
    // 125 once.
    if (chosen == m_percent) return;
    m_percent = chosen;
    m_value->setText(percentText(chosen));
    // The stored value is already new here, so a callback that reads percent() gets the size it
    // was passed. The test allows an empty callback, which would throw if called.
    if (m_onChanged) m_onChanged(chosen);
  });
  addButton(QStringLiteral("Done"), ButtonKind::Filled, [this] { dismiss(); });
}

QString InterfaceScaleDialog::percentText(int percent) {
  return QStringLiteral("%1 %").arg(percent);
}

InterfaceScaleDialog* showInterfaceScaleDialog(const Theme& theme, QWidget* owner, int percent,
                                               InterfaceScaleDialog::OnChanged onChanged) {
  auto* dialog = new InterfaceScaleDialog(theme, owner, percent, std::move(onChanged));
  dialog->open();
  return dialog;
}

}  // namespace mosalint
