/*
 * Offers a canvas size from either a row of preset chips or two text fields, with one flag
 * recording which of them counts. Choosing a chip stores its size, clears the flag and rewrites
 * the fields; typing in a field sets the flag and deselects the chips. Confirming reads the stored
 * preset or parses the fields according to that flag. Both paths redraw the chips through the same
 * method, so the highlight follows the flag.
 */
#include "app/dialogs/new_canvas_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/dialogs/dialog_parts.h"
#include "app/theme/theme.h"
#include "app/widgets/choice_chip.h"
#include "app/widgets/flow_layout.h"
#include "app/widgets/plain_label.h"
#include "app/widgets/text_field.h"

namespace mosalint {
namespace {

constexpr int kCaptionSize = 12;
constexpr int kChipGap = 8;

}  // namespace

NewCanvasDialog::NewCanvasDialog(const Theme& theme, QWidget* owner, Completion completion)
    : ResultDialog<CanvasSize>(theme, owner, std::move(completion)) {
  setObjectName("newCanvasDialog");
  setTitle(QStringLiteral("New Canvas"));

  const auto [content, column] = dialogColumn();
  content->setFixedWidth(kWidth);

  column->addWidget(dialogCaption(theme, QStringLiteral("Preset Sizes"), kCaptionSize));
  column->addSpacing(8);
  auto* chips = new QWidget;
  auto* wrap = new FlowLayout(kChipGap, chips);
  for (const CanvasSize preset : kPresets) {
    auto* chip = new ChoiceChip(theme, sizeText(preset.width, preset.height));
    // The preset is captured by value because the loop variable is gone by the time a chip is
    // clicked.
    connect(chip, &QAbstractButton::clicked, this, [this, preset] { selectPreset(preset); });
    wrap->addWidget(chip);
    // Chips are stored in the order of kPresets; showSelection() relies on equal indexes to match
    // a chip with its size.
    m_chips.push_back(chip);
  }
  column->addWidget(chips);

  column->addSpacing(16);
  column->addWidget(dialogCaption(theme, QStringLiteral("Custom Size"), kCaptionSize));
  column->addSpacing(8);
  const CanvasSizeFields fields = addCanvasSizeFields(theme, column);
  m_widthField = fields.width;
  m_heightField = fields.height;

  for (TextField* field : {m_widthField, m_heightField}) {
    // Typing chooses the custom size; text set by a preset does not.
    // Enter in a field reaches the dialog, which presses "Create".
    connect(field->edit(), &QLineEdit::textEdited, this, [this] { customEdited(); });
  }
  setContent(content);

  addCancelButton(QStringLiteral("Cancel"));
  m_create = addButton(QStringLiteral("Create"), ButtonKind::Filled, [this] { create(); });
  // Must come after the chips and fields exist, since it writes to them. With the initial 16 by 16
  // it fills both fields with "16" and selects the second chip.
  selectPreset(CanvasSize{m_selectedWidth, m_selectedHeight});
}

// The size is not checked against kPresets: 20 by 20 would be stored and shown in the fields, with
// no chip selected.
void NewCanvasDialog::selectPreset(CanvasSize size) {
  m_selectedWidth = size.width;
  m_selectedHeight = size.height;
  m_useCustom = false;
  m_widthField->setText(QString::number(size.width));
  m_heightField->setText(QString::number(size.height));
  showSelection();
}

// Needs both sides to parse: "64" with an empty height gives nothing rather than half a size.
std::optional<CanvasSize> NewCanvasDialog::customSize() const {
  const std::optional<int> width = parseCanvasSide(m_widthField->text());
  const std::optional<int> height = parseCanvasSide(m_heightField->text());
  if (!width || !height) return std::nullopt;
  return CanvasSize{*width, *height};
}

// A preset is answered from the stored numbers without parsing the fields. A custom size that does
// not parse skips complete(), so the dialog stays open for the user to correct it.
void NewCanvasDialog::create() {
  if (!m_useCustom) {
    complete(CanvasSize{m_selectedWidth, m_selectedHeight});
    return;
  }
  if (const std::optional<CanvasSize> size = customSize()) complete(*size);
}

// The last preset's numbers stay stored, so selectedPreset() still returns them while a custom
// size is in use.
void NewCanvasDialog::customEdited() {
  m_useCustom = true;
  showSelection();
}

void NewCanvasDialog::showSelection() {
  for (std::size_t i = 0; i < m_chips.size(); ++i) {
    // The flag is tested first, so typing 32 and 32 by hand selects no chip although a preset has
    // that size.
    m_chips[i]->setSelected(!m_useCustom &&
                            kPresets[i] == CanvasSize{m_selectedWidth, m_selectedHeight});
  }
}

NewCanvasDialog* showNewCanvasDialog(const Theme& theme, QWidget* owner,
                                     NewCanvasDialog::Completion done) {
  auto* dialog = new NewCanvasDialog(theme, owner, std::move(done));
  dialog->open();
  return dialog;
}

}  // namespace mosalint
