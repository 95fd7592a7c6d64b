/*
 * Builds every control of the bar once, in the constructor, and afterwards only shows, hides and
 * restyles them to match the last input. A click does not by itself change what the bar shows: a
 * toggle changes a copy of the options and hands it to onOptionsChanged, the size buttons send a
 * command, and the new state appears when it comes back through setInput. showInput is where
 * m_input becomes widget state, so a new control has to be set there as well.
 */
#include "app/panels/tool_options_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "app/theme/theme.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/plain_label.h"

namespace mosalint {
namespace {

constexpr int kMargin = 8;
constexpr int kGroupGap = 16;
constexpr int kLabelPixelSize = 12;
constexpr int kSizeLabelWidth = 48;

// A row of the bar's controls that shows or hides as one.
QWidget* makeGroup(QWidget* parent, QHBoxLayout* row) {
  auto* group = new QWidget(parent);
  auto* layout = new QHBoxLayout(group);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  row->addWidget(group);
  return group;
}

// Needs a record whose info is set; showInput checks that first. A label "Undo" with the key
// "Ctrl+Z" gives "Undo (Ctrl+Z)", without a key just "Undo".
QString withKey(const CommandRecord& record) {
  const QString key = record.shortcutText();
  return key.isEmpty() ? record.info->label
                       : record.info->label + QStringLiteral(" (") + key + QStringLiteral(")");
}

}  // namespace

ToolOptionsBar::ToolOptionsBar(const Theme& theme, ToolOptionsBarActions actions, QWidget* parent)
    : QWidget(parent), m_theme(theme), m_actions(std::move(actions)) {
  setObjectName("toolOptionsBar");
  setFixedHeight(kHeight);
  // The row never holds the window wide: the arrangement must follow the window's width down
  // past the desktop's breakpoint, where the canvas area is narrowest.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  // The bottom pixel is kept free for the divider that paintEvent draws.
  row->setContentsMargins(kMargin, 0, kMargin, 1);
  row->setSpacing(kGroupGap);

  m_brushGroup = makeGroup(this, row);
  // No tooltip yet: it comes from the command's record, which showInput reads.
  m_smaller = new IconButton(theme, "remove", kIconSize, QString(), m_brushGroup);
  m_smaller->setObjectName("toolOptions.smaller");
  m_sizeLabel = plainLabel(sizeText(1), theme.font(kLabelPixelSize, QFont::Medium),
                           theme.onSurface(), m_brushGroup);
  m_sizeLabel->setObjectName("toolOptions.size");
  m_sizeLabel->setAlignment(Qt::AlignCenter);
  // Keeps the larger button from shifting when the text gains a digit, as long as the text fits in
  // this width.
  m_sizeLabel->setMinimumWidth(kSizeLabelWidth);
  m_sizeLabel->setToolTip(QStringLiteral("Brush Size"));
  m_larger = new IconButton(theme, "add", kIconSize, QString(), m_brushGroup);
  m_larger->setObjectName("toolOptions.larger");
  for (IconButton* button : {m_smaller, m_larger}) {
    button->setBoxSize(QSize(kButtonBox, kButtonBox));
    button->setFocusPolicy(Qt::TabFocus);
  }
  // Sends a command in place of a changed size; the label follows with the next input.
  connect(m_smaller, &QAbstractButton::clicked, this, [this] {
    if (m_actions.onCommand) m_actions.onCommand(CommandId::SmallerBrush);
  });
  connect(m_larger, &QAbstractButton::clicked, this, [this] {
    if (m_actions.onCommand) m_actions.onCommand(CommandId::LargerBrush);
  });
  m_brushGroup->layout()->addWidget(m_smaller);
  m_brushGroup->layout()->addWidget(m_sizeLabel);
  m_brushGroup->layout()->addWidget(m_larger);
  // makeToggle parents the button to the bar; adding it to the group's layout moves it into the
  // group, so that it hides with the group.
  m_square = makeToggle("toolOptions.square", "square", QStringLiteral("Square Brush"),
                        [](ToolOptions& o) { o.brushShape = BrushShape::Square; });
  m_round = makeToggle("toolOptions.round", "circle", QStringLiteral("Round Brush"),
                       [](ToolOptions& o) { o.brushShape = BrushShape::Round; });
  m_brushGroup->layout()->addWidget(m_square);
  m_brushGroup->layout()->addWidget(m_round);

  m_fillGroup = makeGroup(this, row);
  m_outline = makeToggle("toolOptions.outline", "check_box_outline_blank",
                         QStringLiteral("Outline"), [](ToolOptions& o) { o.filled = false; });
  m_filled = makeToggle("toolOptions.filled", "stop", QStringLiteral("Filled"),
                        [](ToolOptions& o) { o.filled = true; });
  m_fillGroup->layout()->addWidget(m_outline);
  m_fillGroup->layout()->addWidget(m_filled);

  // Unlike the pairs above, this one flips its option, so each click makes a change. It stands in
  // the row without a group, so only its own visibility hides it.
  m_pixelPerfect =
      makeToggle("toolOptions.pixelPerfect", "auto_fix_high", QStringLiteral("Pixel Perfect"),
                 [](ToolOptions& o) { o.pixelPerfect = !o.pixelPerfect; });
  row->addWidget(m_pixelPerfect);

  m_mirrorGroup = makeGroup(this, row);
  m_mirrorVertical =
      makeToggle("toolOptions.mirrorVertical", "flip", QStringLiteral("Mirror Left and Right"),
                 [](ToolOptions& o) { o.mirrorVertical = !o.mirrorVertical; });
  m_mirrorHorizontal = makeToggle("toolOptions.mirrorHorizontal", "swap_vert",
                                  QStringLiteral("Mirror Top and Bottom"),
                                  [](ToolOptions& o) { o.mirrorHorizontal = !o.mirrorHorizontal; });
  m_mirrorGroup->layout()->addWidget(m_mirrorVertical);
  m_mirrorGroup->layout()->addWidget(m_mirrorHorizontal);

  m_emptyLabel = plainLabel(QStringLiteral("No options for this tool"),
                            theme.font(kLabelPixelSize, QFont::Normal), theme.mutedText(), this);
  m_emptyLabel->setObjectName("toolOptions.none");
  row->addWidget(m_emptyLabel);
  row->addStretch(1);
  // Runs on the default m_input, so the controls agree with each other before the first setInput.
  showInput();
}

QString ToolOptionsBar::sizeText(int size) {
  return QStringLiteral("Size %1").arg(size);
}

IconButton* ToolOptionsBar::makeToggle(const char* name, std::string_view icon,
                                       const QString& toolTip,
                                       std::function<void(ToolOptions&)> change) {
  auto* button = new IconButton(m_theme, icon, kIconSize, toolTip, this);
  button->setObjectName(name);
  button->setBoxSize(QSize(kButtonBox, kButtonBox));
  button->setCornerRadius(8);
  button->setFocusPolicy(Qt::TabFocus);
  button->setCheckable(true);
  connect(button, &QAbstractButton::clicked, this, [this, button, change = std::move(change)] {
    // The bar shows what the input says, not what the click toggled.
    button->setChecked(!button->isChecked());
    // Starts from the input as it is at the click, not when the button was made, so the other
    // options keep their present values.
    ToolOptions options = m_input.options;
    change(options);
    // The options stay equal when the chosen half of a pair, such as Square, is pressed again;
    // that is not reported.
    if (options != m_input.options && m_actions.onOptionsChanged)
      m_actions.onOptionsChanged(options);
  });
  return button;
}

void ToolOptionsBar::setInput(const ToolOptionsBarInput& input) {
  if (m_shown && input == m_input) return;
  m_input = input;
  showInput();
}

// setChecked does not emit clicked, so setting the state here cannot run a toggle's handler and
// report a change.
void ToolOptionsBar::show(IconButton* button, bool visible, bool on) {
  button->setVisible(visible);
  button->setChecked(on);
  button->setVariant(on ? IconButton::Variant::Tonal : IconButton::Variant::Standard);
}

void ToolOptionsBar::showInput() {
  m_shown = true;
  const ToolOptions& options = m_input.options;
  const ToolOptionKinds& shown = m_input.shown;
  // A hidden group takes no room in the row, and what follows it moves left.
  m_brushGroup->setVisible(shown.brush);
  m_sizeLabel->setText(sizeText(options.brushSize));
  // A record without info leaves the button's tooltip and enabled state as they were; withKey
  // would read through the null pointer.
  if (m_input.smallerBrush.info) {
    m_smaller->setToolTip(withKey(m_input.smallerBrush));
    m_smaller->setEnabled(m_input.smallerBrush.enabled);
  }
  if (m_input.largerBrush.info) {
    m_larger->setToolTip(withKey(m_input.largerBrush));
    m_larger->setEnabled(m_input.largerBrush.enabled);
  }
  show(m_square, shown.brush, options.brushShape == BrushShape::Square);
  show(m_round, shown.brush, options.brushShape == BrushShape::Round);
  m_fillGroup->setVisible(shown.fill);
  show(m_outline, shown.fill, !options.filled);
  show(m_filled, shown.fill, options.filled);
  show(m_pixelPerfect, shown.pixelPerfect, options.pixelPerfect);
  m_mirrorGroup->setVisible(shown.mirror);
  show(m_mirrorVertical, shown.mirror, options.mirrorVertical);
  show(m_mirrorHorizontal, shown.mirror, options.mirrorHorizontal);
  // Compared as a whole with a default record, not flag by flag like the controls above.
  m_emptyLabel->setVisible(shown == ToolOptionKinds{});
}

void ToolOptionsBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The surface goes first, as it covers the whole bar, the divider's pixel row included.
  painter.fillRect(rect(), m_theme.surface());
  painter.fillRect(QRect(0, height() - 1, width(), 1), m_theme.outlineVariant());
}

}  // namespace mosalint
