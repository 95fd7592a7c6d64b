/*
 * Asks for a canvas size and an anchor, and completes with both once the two sides parse. The
 * button group holds the anchor choice: a click, selectAnchor() and the arrow keys all end in
 * checking a button, and the group's idToggled handler then updates the look, the Tab stop and
 * m_anchor. Arrow keys reach that path through eventFilter() and moveAnchor(). The size is not
 * tracked while typing; resize() reads the fields when it is called.
 */
#include "app/dialogs/resize_canvas_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialogs/dialog_parts.h"
#include "app/theme/theme.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/text_field.h"

namespace mosalint {
namespace {

constexpr int kCaptionSize = 12;
constexpr int kAnchorIconSize = 20;
constexpr int kAnchorBox = 40;

struct AnchorLook {
  const char* name;
  const char* icon;
};
// In the order of CanvasAnchor: reading order, row by row.
constexpr AnchorLook kAnchorLooks[] = {
    {"Top Left", "north_west"},     {"Top", "north"},
    {"Top Right", "north_east"},    {"Left", "west"},
    {"Center", "adjust"},           {"Right", "east"},
    {"Bottom Left", "south_west"},  {"Bottom", "south"},
    {"Bottom Right", "south_east"},
};

}  // namespace

// The value of anchor is used directly as the table index, so it has to be one of the nine
// positions.
QString ResizeCanvasDialog::anchorName(CanvasAnchor anchor) {
  return QString::fromLatin1(kAnchorLooks[static_cast<int>(anchor)].name);
}

ResizeCanvasDialog::ResizeCanvasDialog(const Theme& theme, QWidget* owner, int width, int height,
                                       Completion completion)
    : ResultDialog<CanvasResizeChoice>(theme, owner, std::move(completion)) {
  setObjectName("resizeCanvasDialog");
  setTitle(QStringLiteral("Resize Canvas"));

  const auto [content, column] = dialogColumn();
  content->setFixedWidth(kWidth);

  column->addWidget(dialogCaption(theme, QStringLiteral("Size"), kCaptionSize));
  column->addSpacing(8);
  const CanvasSizeFields fields = addCanvasSizeFields(theme, column);
  m_widthField = fields.width;
  m_heightField = fields.height;
  m_widthField->setText(QString::number(width));
  m_heightField->setText(QString::number(height));

  column->addSpacing(16);
  column->addWidget(dialogCaption(theme, QStringLiteral("Anchor"), kCaptionSize));
  column->addSpacing(8);
  auto* square = new QWidget;
  auto* grid = new QGridLayout(square);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(4);
  // One exclusive group, which Tab enters at the chosen button; the arrow keys move the choice.
  m_anchorGroup = new QButtonGroup(this);
  m_anchorGroup->setExclusive(true);
  // One index serves as enum value, table row, button id, array slot and grid place, so all of
  // these must keep the same order. Index 5, for example, is "Right" and lands in row 1, column 2.
  for (int index = 0; index < 9; ++index) {
    const auto anchor = static_cast<CanvasAnchor>(index);
    auto* button = new IconButton(theme, kAnchorLooks[index].icon, kAnchorIconSize,
                                  anchorName(anchor), square);
    button->setBoxSize(QSize(kAnchorBox, kAnchorBox));
    button->setCornerRadius(8);
    button->setCheckable(true);
    // Enter in the square confirms the dialog, as it does on a chip.
    button->setPressedByEnter(false);
    // The filter sees a key press before the button does, which lets the dialog apply its own
    // arrow key movement.
    button->installEventFilter(this);
    m_anchorGroup->addButton(button, index);
    grid->addWidget(button, index / 3, index % 3);
    m_anchors[static_cast<std::size_t>(index)] = button;
  }
  // A change of choice toggles two buttons, the one losing the check and the one gaining it, and
  // this runs for both. Only the checked one writes m_anchor, so the result does not depend on
  // which signal comes first.
  connect(m_anchorGroup, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
    IconButton* button = m_anchors[static_cast<std::size_t>(index)];
    button->setVariant(checked ? IconButton::Variant::Filled : IconButton::Variant::Outlined);
    button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    if (checked) m_anchor = static_cast<CanvasAnchor>(index);
  });
  auto* row = new QHBoxLayout;
  row->addWidget(square);
  row->addStretch(1);
  column->addLayout(row);
  setContent(content);

  addCancelButton(QStringLiteral("Cancel"));
  m_resize = addButton(QStringLiteral("Resize"), ButtonKind::Filled, [this] { resize(); });
  // No button has been toggled yet, so the handler above has not styled them. This loop gives all
  // nine the unchosen state, and it must run before selectAnchor(), or it would undo the look and
  // Tab stop of the centre button.
  for (IconButton* button : m_anchors) {
    button->setVariant(IconButton::Variant::Outlined);
    button->setFocusPolicy(Qt::ClickFocus);
  }
  selectAnchor(CanvasAnchor::Center);
}

// Checking the button is enough: the group unchecks the previous one and the idToggled handler
// stores the anchor. If the button is already checked, no signal follows and nothing changes.
void ResizeCanvasDialog::selectAnchor(CanvasAnchor anchor) {
  anchorButton(anchor)->setChecked(true);
}

// Splits the index into column and row, shifts each and clamps it to the square, so a move never
// wraps. From "Center" (4), one row down gives row 2, column 1, index 7, "Bottom". From "Right"
// (5), one column right stays at column 2 and index 5.
void ResizeCanvasDialog::moveAnchor(int columns, int rows) {
  const int index = static_cast<int>(m_anchor);
  const int column = std::clamp(index % 3 + columns, 0, 2);
  const int row = std::clamp(index / 3 + rows, 0, 2);
  const auto anchor = static_cast<CanvasAnchor>(row * 3 + column);
  selectAnchor(anchor);
  anchorButton(anchor)->setFocus(Qt::TabFocusReason);
}

// Handles arrow keys pressed on an anchor button and reports them as consumed even at the edge of
// the square, where the choice stays put. Other keys and other watched objects go on to the base
// class.
bool ResizeCanvasDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      std::find(m_anchors.begin(), m_anchors.end(), watched) != m_anchors.end()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const int columns = key->key() == Qt::Key_Left ? -1 : key->key() == Qt::Key_Right ? 1 : 0;
    const int rows = key->key() == Qt::Key_Up ? -1 : key->key() == Qt::Key_Down ? 1 : 0;
    if (columns != 0 || rows != 0) {
      moveAnchor(columns, rows);
      return true;
    }
  }
  return ResultDialog<CanvasResizeChoice>::eventFilter(watched, event);
}

// Both sides must parse before anything is answered; if either does not, complete() is not called
// and the fields stay as they are for correction.
void ResizeCanvasDialog::resize() {
  const std::optional<int> width = parseCanvasSide(m_widthField->text());
  const std::optional<int> height = parseCanvasSide(m_heightField->text());
  if (!width || !height) return;
  complete(CanvasResizeChoice{*width, *height, m_anchor});
}

ResizeCanvasDialog* showResizeCanvasDialog(const Theme& theme, QWidget* owner, int width,
                                           int height, ResizeCanvasDialog::Completion done) {
  auto* dialog = new ResizeCanvasDialog(theme, owner, width, height, std::move(done));
  dialog->open();
  return dialog;
}

}  // namespace mosalint
