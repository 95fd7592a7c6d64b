/*
 * Turns two typed numbers into a SheetGrid, read either as counts or as a cell size. Each edit and
 * each mode change runs showGrid(), which works out the grid afresh and updates the summary line
 * and the "Next" button together. No grid is stored: next() computes it again from the same
 * fields. Each mode has its own row of fields, and only the current mode's row is shown.
 */
#include "app/dialogs/sprite_sheet_dialog.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/dialogs/dialog_parts.h"
#include "app/theme/theme.h"
#include "app/widgets/plain_label.h"
#include "app/widgets/segmented_button.h"
#include "app/widgets/text_field.h"
#include "core/model/animation_data.h"

namespace mosalint {
namespace {

constexpr int kSmallSize = 11;
constexpr int kSummarySize = 12;
constexpr int kTimesSize = 18;
constexpr int kSectionGap = 16;

// The ok flag tells a typed 0 from text that is no number. Empty text and values too large for an
// int both give nothing, while " 12 " gives 12.
std::optional<int> fieldNumber(const TextField* field) {
  bool ok = false;
  const int value = field->text().trimmed().toInt(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

}  // namespace

// The theme is kept by reference, because showGrid() takes colours from it long after
// construction; it has to outlive the dialog.
SpriteSheetDialog::SpriteSheetDialog(const Theme& theme, QWidget* owner, QSize picture,
                                     Completion completion)
    : ResultDialog<SheetGrid>(theme, owner, std::move(completion)),
      m_theme(theme),
      m_picture(picture) {
  setObjectName("spriteSheetDialog");
  setTitle(QStringLiteral("Sprite Sheet"));
  const auto [content, column] = dialogColumn();
  content->setFixedWidth(kWidth);

  QLabel* pictureLine =
      dialogLine(QStringLiteral("Picture: ") + sizeText(picture.width(), picture.height()),
                 theme.monospaceFont(kSmallSize), theme.onSurfaceVariant());
  pictureLine->setObjectName("sheetPicture");
  column->addWidget(pictureLine);
  column->addSpacing(kSectionGap);
  column->addWidget(dialogCaption(theme, QStringLiteral("Cut By"), Theme::kTitleSmall));
  column->addSpacing(8);
  m_modeButton = new SegmentedButton(
      theme, {QStringLiteral("Columns and Rows"), QStringLiteral("Cell Size")}, 0);
  connect(m_modeButton, &SegmentedButton::selectionChanged, this,
          [this](int index) { setMode(index == 0 ? Mode::ColumnsAndRows : Mode::CellSize); });
  column->addWidget(m_modeButton, 0, Qt::AlignLeft);
  column->addSpacing(12);

  // Both pairs of fields start from this one guess, so switching modes before typing describes the
  // same cut in other terms.
  const SheetGrid guess =
      SheetGrid::guess(picture.width(), picture.height(), AnimationData::kMaxFrames);
  const QColor around = theme.surfaceContainerHigh();
  const std::array<std::array<QString, 2>, 2> labels = {
      {{QStringLiteral("Columns"), QStringLiteral("Rows")},
       {QStringLiteral("Cell Width"), QStringLiteral("Cell Height")}}};
  const std::array<std::array<int, 2>, 2> starts = {
      {{guess.columns, guess.rows}, {guess.cellWidth, guess.cellHeight}}};
  // The outer index matches the values of Mode and the inner one the order of the arguments in
  // grid(). Labels, starting numbers, fields and rows all rely on that.
  for (std::size_t mode = 0; mode < 2; ++mode) {
    auto* row = new QWidget;
    auto* fields = new QHBoxLayout(row);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(8);
    for (std::size_t index = 0; index < 2; ++index) {
      auto* field = new TextField(theme, labels[mode][index], around);
      if (mode == 1) field->setSuffix(QStringLiteral("px"));
      // Digits only; the range is checked as the user types, so that any value can be typed.
      field->edit()->setValidator(new QIntValidator(0, 99999999, field->edit()));
      field->setText(QString::number(starts[mode][index]));
      // textEdited reports changes by the user, not those made with setText, so filling in the
      // starting numbers does not call showGrid() while m_summary and m_next are still null.
      connect(field->edit(), &QLineEdit::textEdited, this, [this] { showGrid(); });
      m_fields[mode][index] = field;
      fields->addWidget(field, 1);
      if (index == 0) {
        fields->addWidget(
            dialogLine(QStringLiteral("\u00D7"), theme.font(kTimesSize), theme.onSurface()), 0,
            Qt::AlignVCenter);
      }
    }
    m_fieldRows[mode] = row;
    column->addWidget(row);
  }
  // Index 1 is the cell size row. Hiding it agrees with the initial m_mode and with segment 0
  // being selected above.
  m_fieldRows[1]->hide();

  column->addSpacing(kSectionGap);
  m_summary =
      dialogLine(QString(), theme.monospaceFont(kSummarySize, QFont::Bold), theme.primary());
  m_summary->setObjectName("sheetSummary");
  m_summary->setWordWrap(true);
  column->addWidget(m_summary);
  setContent(content);

  addCancelButton(QStringLiteral("Cancel"));
  m_next = addButton(QStringLiteral("Next"), ButtonKind::Filled, [this] { next(); });
  // Comes last because showGrid() writes to both m_summary and m_next. It sets the first summary
  // and decides whether "Next" starts enabled.
  showGrid();
}

// Also selects the segment, so a call from code leaves the button and the fields in agreement just
// as a click does. The other row is found as 1 - index, which works for exactly two modes. Its
// fields are only hidden, and the closing showGrid() is needed because a different pair now
// counts.
void SpriteSheetDialog::setMode(Mode mode) {
  m_mode = mode;
  const auto index = static_cast<std::size_t>(mode);
  m_modeButton->setSelectedIndex(static_cast<int>(index));
  m_fieldRows[index]->show();
  m_fieldRows[1 - index]->hide();
  showGrid();
}

// Reads only the current mode's fields. Whether the numbers suit the picture is left to SheetGrid,
// whose result may be empty. The frame limit is not applied here, so a grid with too many frames
// is still returned and callers test for that themselves.
std::optional<SheetGrid> SpriteSheetDialog::grid() const {
  const std::optional<int> first = fieldNumber(field(m_mode, 0));
  const std::optional<int> second = fieldNumber(field(m_mode, 1));
  if (!first || !second) return std::nullopt;
  const int width = m_picture.width();
  const int height = m_picture.height();
  return m_mode == Mode::ColumnsAndRows ? SheetGrid::byCount(width, height, *first, *second)
                                        : SheetGrid::byCellSize(width, height, *first, *second);
}

// Tells three cases apart: no grid, where the text gives the allowed ranges; a grid refused for
// its frame count, where the text is the refusal; and a usable grid, where the text describes it.
// Only the last one enables "Next".
void SpriteSheetDialog::showGrid() {
  const std::optional<SheetGrid> cut = grid();
  std::optional<std::string> refusal;
  QString text;
  if (!cut) {
    // The picture's sides are the upper bounds in both modes, since a cell is at least one pixel
    // and at most the whole picture. A 128 x 64 picture gives columns from 1 to 128 and rows from
    // 1 to 64.
    const QString widthText = QString::number(m_picture.width());
    const QString heightText = QString::number(m_picture.height());
    text = m_mode == Mode::ColumnsAndRows
               ? QStringLiteral("Enter columns from 1 to %1 and rows from 1 to %2.")
               : QStringLiteral("Enter a cell width from 1 to %1 and a cell height from 1 to %2.");
    text = text.arg(widthText, heightText);
  } else if ((refusal = frameCountRefusal(cut->frameCount(), AnimationData::kMaxFrames))) {
    text = QString::fromStdString(*refusal);
  } else {
    text = frameCountText(cut->frameCount()) + QStringLiteral(" of ") +
           sizeText(cut->cellWidth, cut->cellHeight);
  }
  const bool valid = cut && !refusal;
  m_summary->setText(text);
  // The colour is set on every call, in both directions, so the line returns to the primary colour
  // once the numbers are usable again.
  QPalette colours = m_summary->palette();
  colours.setColor(QPalette::WindowText, valid ? m_theme.primary() : m_theme.error());
  m_summary->setPalette(colours);
  m_next->setEnabled(valid);
}

// Repeats the tests of showGrid() because this method is public and can be called while the button
// is disabled.
void SpriteSheetDialog::next() {
  const std::optional<SheetGrid> cut = grid();
  if (!cut || frameCountRefusal(cut->frameCount(), AnimationData::kMaxFrames)) return;
  complete(*cut);
}

SpriteSheetDialog* showSpriteSheetDialog(const Theme& theme, QWidget* owner, QSize picture,
                                         SpriteSheetDialog::Completion done) {
  auto* dialog = new SpriteSheetDialog(theme, owner, picture, std::move(done));
  dialog->open();
  // Typing replaces the first number at once; Enter presses "Next".
  QLineEdit* first = dialog->field(SpriteSheetDialog::Mode::ColumnsAndRows, 0)->edit();
  first->setFocus(Qt::OtherFocusReason);
  first->selectAll();
  return dialog;
}

}  // namespace mosalint
