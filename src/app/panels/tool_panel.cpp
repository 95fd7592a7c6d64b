/*
 * Turns each ToolPanelInput into widgets: setInput compares the new input with the last one and
 * either patches the chips, buttons and badges that differ or has build() make the head and the
 * strip anew. Clicks leave through the ToolPanelActions callbacks, and no handler here alters the
 * panel's own state, so a click shows its effect once the owner hands in a new input. The
 * sidebar's width follows one number, the collapse amount from 0 (72 wide) to 1 (48 wide), which
 * the animation feeds into applyCollapse. The undo and redo buttons, the separator and the chips
 * exist only after the first setInput.
 */
#include "app/panels/tool_panel.h"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/theme/theme.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/scroll_strip.h"
#include "app/widgets/tool_chip.h"

namespace mosalint {
namespace {

constexpr int kActionBox = 40;
constexpr int kCollapsedActionBox = 36;
constexpr int kActionRadius = 8;
constexpr qreal kDisabledActionOpacity = 0.30;
constexpr int kCollapseButtonBox = 32;
constexpr int kEdgeInset = 8;

// A 1-unit line in the outline-variant colour.
QWidget* makeSeparator(const Theme& theme, QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setObjectName("toolPanel.separator");
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, theme.outlineVariant());
  line->setPalette(palette);
  return line;
}

}  // namespace

ToolPanel::ToolPanel(const Theme& theme, ToolPanelActions actions, QWidget* parent)
    : QWidget(parent), m_theme(theme), m_actions(std::move(actions)) {
  setObjectName("toolPanel");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_collapseAnimation.setDuration(kAnimationMs);
  m_collapseAnimation.setEasingCurve(QEasingCurve::OutCubic);
  // The animated value is the collapse amount itself, so a tick and a direct jump to an end take
  // the same path.
  connect(&m_collapseAnimation, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { applyCollapse(value.toReal()); });
}

ToolPanel::~ToolPanel() = default;

QString ToolPanel::toolTipFor(const CommandRecord& tool) {
  return tool.info->label + QStringLiteral(" (") + tool.shortcutText() + QStringLiteral(")");
}

ToolChip* ToolPanel::chip(CommandId command) const {
  // Chips and tools share their index, because build() makes one chip per tool in the same order.
  for (size_t i = 0; i < m_chips.size() && i < m_input.tools.size(); ++i) {
    if (m_input.tools[i].id() == command) return m_chips[i];
  }
  return nullptr;
}

namespace {

// The tool list without the current tool: a change of it alone is a change of selection.
bool sameTools(const std::vector<CommandRecord>& a, const std::vector<CommandRecord>& b) {
  if (a.size() != b.size()) return false;
  // The info records are compared by address, so both lists must point at the same CommandInfo
  // objects to count as equal. The checked flag is left out on purpose: setInput handles it chip
  // by chip.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].info != b[i].info || a[i].enabled != b[i].enabled) return false;
  return true;
}

}  // namespace

void ToolPanel::setInput(const ToolPanelInput& input) {
  // The m_built test matters for the first call: an input equal to a default-constructed one would
  // otherwise return here and leave the panel without children.
  if (m_built && input == m_input) return;
  // The old input is copied before m_input changes, since build() and showCollapseButton() read
  // m_input and must already see the new values.
  const ToolPanelInput old = m_input;
  m_input = input;
  if (!m_built || old.axis != input.axis || !sameTools(old.tools, input.tools) ||
      old.collapsible != input.collapsible) {
    build();
    return;
  }
  // Past the rebuild test, the old tools, the new tools and the chips have the same length and
  // order, so one index fits all three.
  for (size_t i = 0; i < m_chips.size(); ++i) {
    if (old.tools[i].checked == input.tools[i].checked) continue;
    m_chips[i]->setSelected(input.tools[i].checked);
    // A tool chosen by its key may sit beyond the strip's end: it scrolls into sight.
    if (input.tools[i].checked) m_strip->ensureWidgetVisible(m_chips[i], 0, 0);
  }
  if (old.canUndo != input.canUndo) m_undo->setEnabled(input.canUndo);
  if (old.canRedo != input.canRedo) m_redo->setEnabled(input.canRedo);
  if (old.undoCount != input.undoCount) m_undo->setBadgeCount(input.undoCount);
  if (old.redoCount != input.redoCount) m_redo->setBadgeCount(input.redoCount);
  if (input.axis == Qt::Vertical && old.isCollapsed != input.isCollapsed) {
    showCollapseButton();
    m_collapseAnimation.stop();
    // Starting from the amount now shown avoids a jump when the direction turns midway: at 0.4 on
    // the way to 1, a new input runs from 0.4 back to 0.
    m_collapseAnimation.setStartValue(m_collapseAmount);
    m_collapseAnimation.setEndValue(input.isCollapsed ? 1.0 : 0.0);
    if (isVisible())
      m_collapseAnimation.start();
    else
      applyCollapse(input.isCollapsed ? 1.0 : 0.0);
  }
}

// Replaces all children. The collapse button, undo, redo and the separator are deleted with the
// head that owns them, and the chips with the strip, so pointers kept from an earlier build are
// dead afterwards. Only m_collapse is cleared by hand, because not every form makes one; the
// others are assigned again in each build.
void ToolPanel::build() {
  // A running collapse would go on towards its old target and overwrite the amount set at the end
  // of this build.
  m_collapseAnimation.stop();
  delete m_head;
  m_head = nullptr;
  delete m_strip;
  m_collapse = nullptr;
  m_chips.clear();
  m_built = true;

  const bool vertical = m_input.axis == Qt::Vertical;
  // The collapse button, undo and redo stay in sight before the tools, which scroll when the
  // window is too short (or, in the narrow strip, too narrow) for all of them.
  static_cast<QBoxLayout*>(layout())->setDirection(vertical ? QBoxLayout::TopToBottom
                                                            : QBoxLayout::LeftToRight);
  m_head = new QWidget(this);
  m_head->setObjectName("toolPanel.head");
  QBoxLayout* row = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(m_head))
                             : static_cast<QBoxLayout*>(new QHBoxLayout(m_head));
  row->setContentsMargins(vertical ? 0 : kEdgeInset, vertical ? kEdgeInset : 0, 0, 0);
  row->setSpacing(0);
  layout()->addWidget(m_head);
  m_strip = new ScrollStrip(m_input.axis, m_theme.surface(), this);
  layout()->addWidget(m_strip);
  // Keep the edge line clear of the strip.
  layout()->setContentsMargins(0, 0, vertical ? 1 : 0, vertical ? 0 : 1);
  QWidget* contents = m_head;
  const Qt::Alignment across = vertical ? Qt::AlignHCenter : Qt::AlignVCenter;
  if (vertical) {
    m_strip->row()->setContentsMargins(0, 0, 0, kEdgeInset);
    // Lifts the fixed height that an earlier horizontal build may have set. The width is fixed
    // later, in applyCollapse.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
  } else {
    m_strip->row()->setContentsMargins(0, 0, kEdgeInset, 0);
    // Lifts the fixed width that applyCollapse gave an earlier sidebar.
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    setFixedHeight(kStripHeight);
  }

  if (vertical && m_input.collapsible) {
    m_collapse = new IconButton(m_theme, "chevron_left", kIconSize, QString(), contents);
    m_collapse->setObjectName("toolPanel.collapse");
    m_collapse->setFocusPolicy(Qt::TabFocus);
    m_collapse->setBoxSize(QSize(kCollapseButtonBox, kCollapseButtonBox));
    connect(m_collapse, &QAbstractButton::clicked, this, [this] {
      if (m_actions.onToggleCollapse) m_actions.onToggleCollapse();
    });
    row->addWidget(m_collapse, 0, across);
    row->addSpacing(8);
    showCollapseButton();
  }

  // The lambda captures row and contents by reference and uses what they hold when it is called,
  // so its calls must come before both are pointed at the strip further down.
  const auto makeAction = [&](CommandId command, const char* name, bool enabled, int count) {
    const CommandInfo& info = commandInfo(command);
    auto* button =
        new IconButton(m_theme, info.icon.toStdString(), kIconSize, info.label, contents);
    button->setObjectName(name);
    // Clicks leave the keyboard where it was (the canvas); Tab still reaches the panel.
    button->setFocusPolicy(Qt::TabFocus);
    button->setVariant(IconButton::Variant::Outlined);
    button->setCornerRadius(kActionRadius);
    button->setDisabledOpacity(kDisabledActionOpacity);
    button->setBoxSize(QSize(kActionBox, kActionBox));
    button->setEnabled(enabled);
    row->addWidget(button, 0, across);
    button->setBadgeCount(count);
    return button;
  };
  m_undo = makeAction(CommandId::Undo, "toolPanel.undo", m_input.canUndo, m_input.undoCount);
  connect(m_undo, &QAbstractButton::clicked, this, [this] {
    if (m_actions.onUndo) m_actions.onUndo();
  });
  row->addSpacing(vertical ? 8 : 4);
  m_redo = makeAction(CommandId::Redo, "toolPanel.redo", m_input.canRedo, m_input.redoCount);
  connect(m_redo, &QAbstractButton::clicked, this, [this] {
    if (m_actions.onRedo) m_actions.onRedo();
  });

  row->addSpacing(8);
  m_separator = makeSeparator(m_theme, contents);
  if (vertical)
    m_separator->setFixedSize(kSidebarWidth - 1 - 2 * kEdgeInset, 1);
  else
    m_separator->setFixedSize(1, 32);
  row->addWidget(m_separator, 0, across);
  row->addSpacing(4);

  // The tools, in the strip.
  row = m_strip->row();
  contents = m_strip->contents();
  const ToolChip::Form form = vertical ? ToolChip::Form::Vertical : ToolChip::Form::Horizontal;
  for (const CommandRecord& tool : m_input.tools) {
    auto* chip =
        new ToolChip(m_theme, tool.info->icon.toStdString(), tool.info->label, form, contents);
    chip->setObjectName(QStringLiteral("toolPanel.tool.") + tool.info->label);
    chip->setToolTip(toolTipFor(tool));
    chip->setFocusPolicy(Qt::TabFocus);
    chip->setSelected(tool.checked, false);
    // The id is copied for the click handler, which outlives this loop: the record it comes from
    // sits in m_input and is overwritten by the next setInput.
    const CommandId command = tool.id();
    connect(chip, &QAbstractButton::clicked, this, [this, command] {
      if (m_actions.onToolSelected) m_actions.onToolSelected(command);
    });
    row->addWidget(chip, 0, across);
    m_chips.push_back(chip);
  }
  row->addStretch(1);

  // No real amount is negative, so applyCollapse cannot take this for an unchanged value and
  // return early; the new buttons, separator and chips would then miss their sizes.
  m_collapseAmount = -1.0;
  applyCollapse(vertical && m_input.isCollapsed ? 1.0 : 0.0);
  // Children made while the panel is already on screen start out hidden.
  m_head->show();
  m_strip->show();
}

void ToolPanel::showCollapseButton() {
  if (!m_collapse) return;
  const bool collapsed = m_input.isCollapsed;
  m_collapse->setIconName(collapsed ? "chevron_right" : "chevron_left");
  const QString toolTip =
      collapsed ? QStringLiteral("Expand sidebar") : QStringLiteral("Collapse sidebar");
  m_collapse->setToolTip(toolTip);
}

// Sizes the sidebar for one amount. At 0.5 the width is 60, halfway from 72 to 48, the undo and
// redo boxes are 38, and the separator is 60 - 1 - 16 = 43 long.
void ToolPanel::applyCollapse(qreal amount) {
  // The horizontal strip does not collapse; storing 0 also replaces the -1 left by build().
  if (m_input.axis != Qt::Vertical) {
    m_collapseAmount = 0.0;
    return;
  }
  if (amount == m_collapseAmount) return;
  m_collapseAmount = amount;
  const int width = qRound(std::lerp(qreal{kSidebarWidth}, qreal{kCollapsedWidth}, amount));
  setFixedWidth(width);
  const int box = qRound(std::lerp(qreal{kActionBox}, qreal{kCollapsedActionBox}, amount));
  m_undo->setBoxSize(QSize(box, box));
  m_redo->setBoxSize(QSize(box, box));
  m_separator->setFixedWidth(width - 1 - 2 * kEdgeInset);
  for (ToolChip* chip : m_chips)
    chip->setCollapseAmount(amount);
}

void ToolPanel::finishAnimations() {
  // Stopping an animation leaves the last amount it reached, so the end state is applied by hand.
  if (m_collapseAnimation.state() == QAbstractAnimation::Running) {
    m_collapseAnimation.stop();
    applyCollapse(m_input.isCollapsed && m_input.axis == Qt::Vertical ? 1.0 : 0.0);
  }
  for (ToolChip* chip : m_chips)
    chip->finishAnimation();
}

// The edge line takes the last column of the sidebar or the last row of the strip, the one unit
// that build() keeps free with the layout's margins.
void ToolPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_theme.surface());
  if (m_input.axis == Qt::Vertical)
    painter.fillRect(QRect(width() - 1, 0, 1, height()), m_theme.outlineVariant());
  else
    painter.fillRect(QRect(0, height() - 1, width(), 1), m_theme.outlineVariant());
}

}  // namespace mosalint
