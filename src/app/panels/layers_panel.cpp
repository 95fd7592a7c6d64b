/*
 * Shows the layers either as a side column (vertical axis) or as a section that folds. setInput
 * drives everything: it lets build recreate the child widgets when the axis, the fold state or the
 * number of layers or buttons changes, and then showRows and showControls fill them in. That order
 * is needed because build creates rows without an index or content. The thumbnail cache also gets
 * showRows as its callback, so rows can be refilled between inputs. User actions leave through
 * m_actions and do not alter m_input.
 */
#include "app/panels/layers_panel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <cmath>
#include <unordered_set>

#include "app/theme/theme.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/plain_label.h"
#include "app/widgets/scroll_strip.h"
#include "app/widgets/slider.h"

namespace mosalint {
namespace {

constexpr int kButtonSpacing = 4;
constexpr int kRowSpacing = 2;
constexpr int kLabelGap = 6;
constexpr int kSliderHeight = 28;
constexpr qreal kSliderOverlayRadius = 14;
constexpr int kValueWidth = 36;
constexpr int kHeaderHeight = 44;

// Out-of-range opacities are clamped first, so 1.2 gives 100; halves round up, so 0.125 gives 13.
// Rows, slider and label all use this, which keeps their numbers the same.
int percentOf(double opacity) {
  return static_cast<int>(std::lround(std::clamp(opacity, 0.0, 1.0) * 100));
}

}  // namespace

QString LayersPanel::opacityText(double opacity) {
  return QStringLiteral("%1%").arg(percentOf(opacity));
}

LayersPanel::LayersPanel(const Theme& theme, LayersPanelActions actions, QWidget* parent)
    : QWidget(parent),
      m_theme(theme),
      m_actions(std::move(actions)),
      m_thumbnails([this] { showRows(); }) {
  setObjectName("layersPanel");
  // build casts layout() to QBoxLayout without a check, so this has to stay a box layout.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

LayersPanel::~LayersPanel() = default;

void LayersPanel::setInput(const LayersPanelInput& input) {
  // m_built lets the first input through even when it equals the default one; without it the panel
  // would stay empty.
  if (m_built && input == m_input) return;
  // m_input is replaced before anything else runs, as build and the show methods read it; the old
  // value is only needed for the comparison below.
  const LayersPanelInput old = std::exchange(m_input, input);
  // Only the number of layers counts here. Renaming or reordering three layers refills the
  // existing rows, while adding a fourth rebuilds them.
  if (!m_built || old.axis != input.axis || old.unfolded != input.unfolded ||
      old.layers.size() != input.layers.size() || old.buttons.size() != input.buttons.size()) {
    build();
  }
  // Pictures of cels no longer shown go.
  std::unordered_set<std::uint64_t> shown;
  // A layer without a cel adds no id. The pruning comes before showRows, which looks up the
  // pictures still in use.
  for (const LayerShown& layer : m_input.layers) {
    if (layer.cel) shown.insert(layer.cel->id());
  }
  m_thumbnails.prune([&](std::uint64_t id) { return shown.contains(id); });
  showRows();
  showControls();
}

// Rows are matched by the index they were last given, not by their place in m_rows, which runs the
// other way. A folded section has no rows, so the result is null.
LayerRow* LayersPanel::row(int layerIndex) const {
  for (LayerRow* shown : m_rows) {
    if (shown->layerIndex() == layerIndex) return shown;
  }
  return nullptr;
}

// m_buttons and m_input.buttons run in parallel, since makeButtons appends one widget per record
// in order.
IconButton* LayersPanel::button(CommandId command) const {
  for (std::size_t i = 0; i < m_buttons.size() && i < m_input.buttons.size(); ++i) {
    if (m_input.buttons[i].id() == command) return m_buttons[i];
  }
  return nullptr;
}

QString LayersPanel::opacityLabelText() const {
  // The label does not exist while the section is folded.
  return m_opacityLabel ? m_opacityLabel->text() : QString();
}

// Starts from nothing each time: deletes the old widgets, sets the size limits and margins for the
// axis, and creates the new ones. Names, pictures, values and enabled states are left to showRows
// and showControls.
void LayersPanel::build() {
  // Direct children only, because deleting one also deletes what is inside it; a list with
  // grandchildren would lead to double deletes. findChildren returns a finished list, so deleting
  // during the walk does not disturb it.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    delete child;
  // These pointed into the deleted widgets. Null also tells the other methods that a part is not
  // there, as when the section is folded.
  m_scroll = nullptr;
  m_rowsArea = nullptr;
  m_rows.clear();
  m_buttons.clear();
  m_opacity = nullptr;
  m_opacityLabel = nullptr;
  m_opacityRow = nullptr;
  m_fold = nullptr;
  m_currentName = nullptr;
  m_built = true;
  auto* column = static_cast<QBoxLayout*>(layout());
  const bool wide = m_input.axis == Qt::Vertical;
  // The column shows its rows whatever unfolded says; folding applies to the section alone.
  const bool rowsShown = wide || m_input.unfolded;

  const QFont labelFont = m_theme.font(kLabelPixelSize, QFont::Bold);
  if (wide) {
    // Lifts the fixed height fitSectionHeight set while the panel was a section; otherwise the
    // column could not stretch.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    setFixedWidth(kColumnWidth);
    // The divider on the left edge stays clear of the content.
    column->setContentsMargins(1, kMargin + 4, 0, kMargin);
    auto* heading = plainLabel(QStringLiteral("Layers"), labelFont, m_theme.mutedText(), this);
    heading->setContentsMargins(kMargin, 0, kMargin, 0);
    column->addWidget(heading);
    column->addSpacing(kLabelGap);
  } else {
    // Likewise lifts the column's fixed width.
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    // The bottom pixel is left for the divider paintEvent draws there.
    column->setContentsMargins(0, 0, 0, 1);
    auto* header = new QWidget(this);
    header->setFixedHeight(kHeaderHeight);
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(kMargin / 2, 0, kMargin, 0);
    line->setSpacing(kButtonSpacing);
    m_fold = new IconButton(m_theme, m_input.unfolded ? "expand_less" : "expand_more",
                            kButtonIconSize + 2,
                            m_input.unfolded ? QStringLiteral("Fold Layers")
                                             : QStringLiteral("Unfold Layers"),
                            header);
    m_fold->setObjectName("layersPanel.fold");
    m_fold->setBoxSize(QSize(36, 36));
    m_fold->setFocusPolicy(Qt::TabFocus);
    connect(m_fold, &QAbstractButton::clicked, this, [this] {
      if (m_actions.onToggleFolded) m_actions.onToggleFolded();
    });
    line->addWidget(m_fold);
    line->addWidget(plainLabel(QStringLiteral("Layers"), labelFont, m_theme.mutedText(), header));
    line->addSpacing(kLabelGap);
    m_currentName = plainLabel(QString(), m_theme.font(LayerRow::kNameTextSize, QFont::DemiBold),
                               m_theme.onSurface(), header);
    m_currentName->setObjectName("layersPanel.current");
    m_currentName->setMinimumWidth(0);
    // Ignored keeps a long layer name from widening the panel; the label takes whatever width the
    // stretch gives it.
    m_currentName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(m_currentName, 1);
    line->addWidget(makeButtons(header));
    column->addWidget(header);
  }

  if (rowsShown) {
    m_scroll = new ScrollStrip(Qt::Vertical, m_theme.surface(), this);
    m_scroll->setObjectName("layersPanel.rows");
    QBoxLayout* rows = m_scroll->row();
    rows->setContentsMargins(kMargin / 2, 0, kMargin / 2, 0);
    rows->setSpacing(kRowSpacing);
    m_rowsArea = m_scroll->contents();
    // Every row gets the same actions and supplies its own index. They go through this to
    // m_actions, so an action that was left empty is skipped.
    const LayerRowActions actions{
        [this](int index) {
          if (m_actions.onLayerSelected) m_actions.onLayerSelected(index);
        },
        [this](int index) {
          if (m_actions.onVisibilityToggled) m_actions.onVisibilityToggled(index);
        },
        [this](int index) {
          if (m_actions.onLockToggled) m_actions.onLockToggled(index);
        },
        [this](int index) {
          if (m_actions.onRename) m_actions.onRename(index);
        }};
    // The top layer first.
    for (int i = static_cast<int>(m_input.layers.size()) - 1; i >= 0; --i) {
      auto* shown = new LayerRow(m_theme, actions, m_rowsArea);
      rows->addWidget(shown);
      m_rows.push_back(shown);
    }
    rows->addStretch(1);
    // In the column the list takes the spare height. In the section it takes none, since
    // fitSectionHeight fixes its height.
    column->addWidget(m_scroll, wide ? 1 : 0);
    m_opacityRow = makeOpacityRow(this);
    column->addWidget(m_opacityRow);
  }
  if (wide) {
    column->addSpacing(kLabelGap);
    auto* buttons = makeButtons(this);
    column->addWidget(buttons, 0, Qt::AlignHCenter);
  } else {
    // Has to come after the opacity row is made, whose size hint is part of the sum.
    fitSectionHeight();
  }
  // Qt keeps a child hidden when it is added to a parent that is already visible, as happens on a
  // rebuild.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    child->show();
}

// Used by both forms: the section places the buttons in its header, the column at its bottom. Call
// it once per build, because it appends to m_buttons.
QWidget* LayersPanel::makeButtons(QWidget* parent) {
  auto* buttons = new QWidget(parent);
  buttons->setObjectName("layersPanel.buttons");
  auto* line = new QHBoxLayout(buttons);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(kButtonSpacing);
  for (const CommandRecord& record : m_input.buttons) {
    // The tooltip adds the shortcut in brackets when there is one, as in "Add (Ctrl+N)".
    auto* shown = new IconButton(m_theme, record.info->icon.toStdString(), kButtonIconSize,
                                 record.shortcutText().isEmpty()
                                     ? record.info->label
                                     : record.info->label + QStringLiteral(" (") +
                                           record.shortcutText() + QStringLiteral(")"),
                                 buttons);
    shown->setObjectName(QStringLiteral("layersPanel.") + record.info->name);
    shown->setBoxSize(QSize(kButtonSize, kButtonSize));
    shown->setFocusPolicy(Qt::TabFocus);
    // Copied by value: record refers into m_input.buttons, which a later setInput replaces while
    // the button may live on.
    const CommandId command = record.id();
    connect(shown, &QAbstractButton::clicked, this, [this, command] {
      if (m_actions.onCommand) m_actions.onCommand(command);
    });
    line->addWidget(shown);
    m_buttons.push_back(shown);
  }
  return buttons;
}

// The slider counts in percent, 0 to 100, while the actions are given opacities from 0 to 1.
QWidget* LayersPanel::makeOpacityRow(QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName("layersPanel.opacity");
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(kMargin, 4, kMargin, 0);
  line->setSpacing(4);
  line->addWidget(plainLabel(QStringLiteral("Opacity"), m_theme.font(kValueTextSize),
                             m_theme.mutedText(), row));
  m_opacity = new Slider(m_theme, row);
  m_opacity->setObjectName("layersPanel.opacitySlider");
  m_opacity->setRange(0, 100);
  m_opacity->setDivisions(100);
  m_opacity->setFixedHeight(kSliderHeight);
  m_opacity->setOverlayRadius(kSliderOverlayRadius);
  m_opacity->setLabelFormatter([](double value) { return QStringLiteral("%1%").arg(std::lround(value)); });
  m_opacity->setToolTip(QStringLiteral("Layer Opacity"));
  m_opacity->setAccessibleName(QStringLiteral("Layer opacity"));
  line->addWidget(m_opacity, 1);
  m_opacityLabel =
      plainLabel(QString(), m_theme.monospaceFont(kValueTextSize), m_theme.onSurface(), row);
  m_opacityLabel->setFixedWidth(kValueWidth);
  m_opacityLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  line->addWidget(m_opacityLabel);
  // At 35 the label shows "35%" and the action gets 0.35, with a flag telling whether the drag is
  // still going on. The label is set here because showControls leaves it alone during a drag.
  connect(m_opacity, &Slider::valueChanged, this, [this](double value) {
    m_opacityLabel->setText(opacityText(value / 100));
    if (m_actions.onOpacityChanged) m_actions.onOpacityChanged(value / 100, m_opacity->isDragging());
  });
  // Only the end of a drag is reported, not its start.
  connect(m_opacity, &Slider::draggingChanged, this, [this](bool dragging) {
    if (!dragging && m_actions.onOpacityDragEnded) m_actions.onOpacityDragEnded();
  });
  return row;
}

// Sums up the section's fixed height. Folded it is the header and the divider, 44 + 1. Unfolded,
// two rows take 2 * 44 + 2 = 90, and layers beyond kRowsInSection are reached by scrolling. The
// max keeps the gaps at 0 when there are no layers.
void LayersPanel::fitSectionHeight() {
  int height = kHeaderHeight + 1;
  if (m_scroll) {
    const int count = std::min<int>(static_cast<int>(m_input.layers.size()), kRowsInSection);
    const int rows = count * LayerRow::kHeight + std::max(0, count - 1) * kRowSpacing;
    m_scroll->setFixedHeight(rows);
    height += rows + m_opacityRow->sizeHint().height() + 4;
  }
  setFixedHeight(height);
}

// Collects what one row shows. layerIndex must be a valid index into m_input.layers, as it is not
// checked here.
LayerRowInput LayersPanel::rowInput(int layerIndex) {
  const LayerShown& layer = m_input.layers[static_cast<std::size_t>(layerIndex)];
  LayerRowInput shown;
  shown.name = layer.name;
  shown.visible = layer.visible;
  shown.locked = layer.locked;
  shown.opacityPercent = percentOf(layer.opacity);
  shown.current = layerIndex == m_input.currentIndex;
  shown.thumbnail = m_thumbnails.lookUp(layer.cel);
  shown.gridWidth = m_input.gridWidth;
  shown.gridHeight = m_input.gridHeight;
  return shown;
}

// Turns widget order into layer order: with three layers, m_rows[0] gets index 2 and m_rows[2]
// gets index 0. Calling it often is cheap for rows whose input is the same, since
// LayerRow::setInput returns early.
void LayersPanel::showRows() {
  const int count = static_cast<int>(m_input.layers.size());
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const int index = count - 1 - static_cast<int>(i);
    m_rows[i]->setInput(index, rowInput(index));
    m_rows[i]->visibilityButton()->setEnabled(m_input.canChange);
    m_rows[i]->lockButton()->setEnabled(m_input.canChange);
  }
}

void LayersPanel::showControls() {
  for (std::size_t i = 0; i < m_buttons.size() && i < m_input.buttons.size(); ++i)
    m_buttons[i]->setEnabled(m_input.buttons[i].enabled);
  const int current = m_input.currentIndex;
  // The current index may match no layer, so it is checked before being used.
  const bool valid = current >= 0 && current < static_cast<int>(m_input.layers.size());
  const LayerShown* layer = valid ? &m_input.layers[static_cast<std::size_t>(current)] : nullptr;
  if (m_opacity) {
    m_opacity->setEnabled(m_input.canChange);
    // During a drag the slider leads; writing the input's value back would move the handle under
    // the user's pointer.
    if (layer && !m_opacity->isDragging()) {
      m_opacity->setValue(percentOf(layer->opacity));
      m_opacityLabel->setText(opacityText(layer->opacity));
    }
  }
  if (m_currentName && layer) m_currentName->setText(layer->name);
}

// The divider is on the left edge of the column or the bottom edge of the section, in the
// one-pixel margin build keeps free.
void LayersPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_theme.surface());
  if (m_input.axis == Qt::Vertical)
    painter.fillRect(QRect(0, 0, 1, height()), m_theme.outlineVariant());
  else
    painter.fillRect(QRect(0, height() - 1, width(), 1), m_theme.outlineVariant());
}

}  // namespace mosalint
