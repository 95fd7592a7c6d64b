#include "app/panels/palette_panel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/theme/theme.h"
#include "app/widgets/color_pair.h"
#include "app/widgets/color_swatch.h"
#include "app/widgets/flow_layout.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/plain_label.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/scroll_strip.h"

namespace mosalint {
namespace {

// Between a label and the swatches under it, and between the palette and the recent colours.
constexpr int kLabelGap = 6;
constexpr int kSectionGap = 14;
constexpr int kStripRowGap = 6;
constexpr int kStripLabelGap = 8;
// The column's rows of three palette swatches sit centred between the divider and the right
// edge; the recent swatches keep to the same columns.
constexpr int kColumnRow = 3 * PalettePanel::kColumnSwatchSize + 2 * PalettePanel::kSpacing;
constexpr int kColumnInset = (PalettePanel::kColumnWidth - 1 - kColumnRow) / 2;
constexpr int kColumnRecentSpacing =
    PalettePanel::kColumnSwatchSize + PalettePanel::kSpacing - PalettePanel::kRecentSwatchSize;
// The bar that shows where a dragged swatch goes.
constexpr int kDropMarkerWidth = 2;

}  // namespace

PalettePanel::ColumnGrid PalettePanel::columnGrid(int count) {
  // Every grid fills the same row: 3 x 28 + 2 x 4 = 4 x 20 + 3 x 4 = 5 x 16 + 4 x 3 = 92.
  if (count <= kFullSizeColors) return {kColumnSwatchSize, kSpacing, 3};
  if (count <= kMiddleSizeColors) return {20, kSpacing, 4};
  return {16, 3, 5};
}

bool PalettePanel::stripWraps() const {
  return m_input.axis == Qt::Horizontal &&
         static_cast<int>(m_input.colors.size()) > kFullSizeColors;
}

int PalettePanel::paletteSide() const {
  if (stripWraps()) return kStripRowsSwatchSize;
  if (m_input.axis == Qt::Horizontal) return kStripSwatchSize;
  return columnGrid(static_cast<int>(m_input.colors.size())).side;
}

PalettePanel::PalettePanel(const Theme& theme, PalettePanelActions actions, QWidget* parent)
    : QWidget(parent), m_theme(theme), m_actions(std::move(actions)) {
  setObjectName("palettePanel");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

PalettePanel::~PalettePanel() = default;

void PalettePanel::setInput(const PalettePanelInput& input) {
  if (m_built && input == m_input) return;
  const PalettePanelInput old = m_input;
  m_input = input;
  // The column's grid, or the strip's form (one row or wrapped rows), follows the count.
  const bool newGrid = columnGrid(static_cast<int>(old.colors.size())) !=
                       columnGrid(static_cast<int>(input.colors.size()));
  if (!m_built || old.axis != input.axis || newGrid) {
    build();
    return;
  }
  if (old.colors != input.colors) fillPalette();
  showColorPair();
  if (old.recent != input.recent) fillRecent();
  updateMarks();
  if (old.recent.empty() != input.recent.empty()) showRecentSection();
}

QLabel* PalettePanel::makeLabel(const QString& text, bool bold, QWidget* parent) const {
  return plainLabel(text, m_theme.font(kLabelPixelSize, bold ? QFont::Bold : QFont::Normal),
                    m_theme.mutedText(), parent);
}

ColorSwatch* PalettePanel::makeSwatch(std::uint32_t color, int side, QWidget* parent) {
  auto* swatch = new ColorSwatch(m_theme, color, side, parent);
  connect(swatch, &QAbstractButton::clicked, this, [this, swatch] {
    if (m_actions.onColorSelected) m_actions.onColorSelected(swatch->color());
  });
  // Its menu and, for a palette swatch, its drag.
  swatch->installEventFilter(this);
  // A right click picks the secondary colour; with Shift it opens the swatch's menu instead.
  swatch->setOnRightClick([this, swatch] {
    if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) return;
    if (m_actions.onSecondaryColorSelected) m_actions.onSecondaryColorSelected(swatch->color());
  });
  return swatch;
}

void PalettePanel::makeColorPair(int side, QWidget* parent) {
  m_colorPair = new ColorPair(m_theme, side, parent);
  m_colorPair->setObjectName("palettePanel.colorPair");
  m_colorPair->setFocusPolicy(Qt::TabFocus);
  connect(m_colorPair, &QAbstractButton::clicked, this, [this] {
    if (m_actions.onSwapColors) m_actions.onSwapColors();
  });
}

void PalettePanel::build() {
  endDrag();
  if (m_menu) m_menu->dismiss();
  // The recent section may sit inside the scroll strip: it goes first.
  delete m_dropMarker;
  m_dropMarker = nullptr;
  delete m_recentSection;
  delete m_scroll;
  delete m_stripHead;
  m_stripHead = nullptr;
  m_scroll = nullptr;
  m_recentScroll = nullptr;
  m_recentSection = nullptr;
  m_paletteArea = nullptr;
  m_colorsLabel = nullptr;
  m_recentLabel = nullptr;
  m_addButton = nullptr;
  m_colorPair = nullptr;
  m_paletteLayout = nullptr;
  m_recentLayout = nullptr;
  m_paletteSwatches.clear();
  m_recentSwatches.clear();
  m_built = true;

  if (m_input.axis == Qt::Vertical)
    buildColumn();
  else
    buildStrip();

  const int side = paletteSide();
  m_addButton = new IconButton(m_theme, "add", static_cast<int>(std::lround(kAddIconShare * side)),
                               QStringLiteral("Pick Color"), m_paletteArea);
  m_addButton->setObjectName("palettePanel.add");
  m_addButton->setVariant(IconButton::Variant::Outlined);
  m_addButton->setBoxSize(QSize(side, side));
  m_addButton->setCornerRadius(ColorSwatch::kCornerRadius);
  m_addButton->setFocusPolicy(Qt::TabFocus);
  connect(m_addButton, &QAbstractButton::clicked, this, [this] {
    if (m_actions.onAddColor) m_actions.onAddColor();
  });
  if (auto* flow = dynamic_cast<FlowLayout*>(m_paletteLayout))
    flow->addWidget(m_addButton);
  else
    static_cast<QBoxLayout*>(m_paletteLayout)->insertWidget(0, m_addButton);

  fillPalette();
  fillRecent();
  updateMarks();
  showColorPair();
  showRecentSection();
  m_scroll->show();
  if (m_stripHead) m_stripHead->show();
}

void PalettePanel::buildColumn() {
  setMinimumHeight(0);
  setMaximumHeight(QWIDGETSIZE_MAX);
  setFixedWidth(kColumnWidth);
  // The divider on the left edge stays clear of the content.
  layout()->setContentsMargins(1, 0, 0, 0);
  layout()->setSpacing(0);

  m_scroll = new ScrollStrip(Qt::Vertical, m_theme.surface(), this);
  layout()->addWidget(m_scroll);
  QBoxLayout* column = m_scroll->row();
  column->setContentsMargins(kColumnInset, kMargin + 4,
                             kColumnWidth - 1 - kColumnRow - kColumnInset, kMargin);
  QWidget* contents = m_scroll->contents();

  makeColorPair(kColumnPairSize, contents);
  column->addWidget(m_colorPair);
  column->addSpacing(kSectionGap);
  m_colorsLabel = makeLabel(QStringLiteral("Colors"), true, contents);
  column->addWidget(m_colorsLabel);
  column->addSpacing(kLabelGap);
  m_paletteArea = new QWidget(contents);
  m_paletteArea->setObjectName("palettePanel.palette");
  m_paletteLayout =
      new FlowLayout(columnGrid(static_cast<int>(m_input.colors.size())).spacing, m_paletteArea);
  column->addWidget(m_paletteArea);

  m_recentSection = new QWidget(contents);
  m_recentSection->setObjectName("palettePanel.recent");
  auto* recent = new QVBoxLayout(m_recentSection);
  recent->setContentsMargins(0, kSectionGap, 0, 0);
  recent->setSpacing(kLabelGap);
  m_recentLabel = makeLabel(QStringLiteral("Recent"), true, m_recentSection);
  recent->addWidget(m_recentLabel);
  auto* recentArea = new QWidget(m_recentSection);
  m_recentLayout = new FlowLayout(kColumnRecentSpacing, recentArea);
  recent->addWidget(recentArea);
  column->addWidget(m_recentSection);
  column->addStretch(1);
}

void PalettePanel::buildStrip() {
  setMinimumWidth(0);
  setMaximumWidth(QWIDGETSIZE_MAX);
  // The divider on the bottom edge stays clear of the content.
  layout()->setContentsMargins(0, kMargin, 0, kMargin + 1);
  layout()->setSpacing(kStripRowGap);

  // The colour pair, then the palette, which scrolls.
  m_stripHead = new QWidget(this);
  auto* head = new QHBoxLayout(m_stripHead);
  head->setContentsMargins(kMargin, 0, 0, 0);
  head->setSpacing(0);
  makeColorPair(kStripSwatchSize, m_stripHead);
  head->addWidget(m_colorPair, 0, Qt::AlignTop);
  layout()->addWidget(m_stripHead);
  if (stripWraps()) {
    // Rows across the strip's width, a few of them in sight, scrolling up and down.
    m_scroll = new ScrollStrip(Qt::Vertical, m_theme.surface(), m_stripHead);
    head->addWidget(m_scroll, 1);
    m_scroll->row()->setContentsMargins(kMargin, 0, kMargin, 0);
    m_paletteArea = new QWidget(m_scroll->contents());
    m_paletteArea->setObjectName("palettePanel.palette");
    m_paletteLayout = new FlowLayout(kSpacing, m_paletteArea);
    m_scroll->row()->addWidget(m_paletteArea);
    m_scroll->row()->addStretch(1);
  } else {
    m_scroll = new ScrollStrip(Qt::Horizontal, m_theme.surface(), m_stripHead);
    m_scroll->setFixedHeight(kStripSwatchSize);
    head->addWidget(m_scroll, 1);
    m_paletteArea = m_scroll->contents();
    m_paletteArea->setObjectName("palettePanel.palette");
    QBoxLayout* row = m_scroll->row();
    row->setContentsMargins(kMargin, 0, kMargin, 0);
    row->setSpacing(kSpacing);
    row->addStretch(1);
    m_paletteLayout = row;
  }

  m_recentSection = new QWidget(this);
  m_recentSection->setObjectName("palettePanel.recent");
  auto* recent = new QHBoxLayout(m_recentSection);
  recent->setContentsMargins(kMargin, 0, 0, 0);
  recent->setSpacing(kStripLabelGap);
  m_recentLabel = makeLabel(QStringLiteral("Recent:"), false, m_recentSection);
  recent->addWidget(m_recentLabel);
  m_recentScroll = new ScrollStrip(Qt::Horizontal, m_theme.surface(), m_recentSection);
  m_recentScroll->setFixedHeight(kRecentSwatchSize);
  m_recentScroll->row()->setContentsMargins(0, 0, kMargin, 0);
  m_recentScroll->row()->setSpacing(kSpacing);
  m_recentScroll->row()->addStretch(1);
  recent->addWidget(m_recentScroll, 1);
  m_recentLayout = m_recentScroll->row();
  layout()->addWidget(m_recentSection);
}

void PalettePanel::fillPalette() {
  // A drag in progress holds swatches that are about to go.
  if (m_paletteSwatches.size() != m_input.colors.size()) endDrag();
  const bool made = fillSwatches(m_paletteSwatches, m_input.colors, paletteSide(), m_paletteLayout,
                                 QStringLiteral("palettePanel.color."));
  // Tab runs through the swatches in order, then the add button.
  if (made && !m_paletteSwatches.empty())
    QWidget::setTabOrder(m_paletteSwatches.back(), m_addButton);
}

void PalettePanel::fillRecent() {
  fillSwatches(m_recentSwatches, m_input.recent, kRecentSwatchSize, m_recentLayout,
               QStringLiteral("palettePanel.recent."));
}

bool PalettePanel::fillSwatches(std::vector<ColorSwatch*>& swatches,
                                const std::vector<std::uint32_t>& colors, int side, QLayout* layout,
                                const QString& namePrefix) {
  if (swatches.size() == colors.size()) {
    for (std::size_t i = 0; i < colors.size(); ++i)
      swatches[i]->setColor(colors[i]);
    return false;
  }
  for (ColorSwatch* swatch : swatches)
    delete swatch;
  swatches.clear();
  for (std::size_t i = 0; i < colors.size(); ++i) {
    ColorSwatch* swatch = makeSwatch(colors[i], side, layout->parentWidget());
    swatch->setObjectName(namePrefix + QString::number(i));
    // At its place in the list, so the palette's add button stays last.
    if (auto* flow = dynamic_cast<FlowLayout*>(layout))
      flow->insertWidget(static_cast<int>(i), swatch);
    else
      static_cast<QBoxLayout*>(layout)->insertWidget(static_cast<int>(i), swatch);
    swatch->show();
    swatches.push_back(swatch);
  }
  return true;
}

void PalettePanel::updateMarks() {
  for (ColorSwatch* swatch : m_paletteSwatches)
    swatch->setMarked(swatch->color() == m_input.currentColor);
  for (ColorSwatch* swatch : m_recentSwatches)
    swatch->setMarked(swatch->color() == m_input.currentColor);
}

void PalettePanel::showColorPair() {
  m_colorPair->setColors(m_input.currentColor, m_input.secondaryColor);
  m_colorPair->setToolTip(m_input.swapToolTip);
}

void PalettePanel::showRecentSection() {
  m_recentSection->setVisible(!m_input.recent.empty());
  if (m_input.axis == Qt::Horizontal) fitStripHeight();
}

void PalettePanel::fitStripHeight() {
  int palette = kStripSwatchSize;
  if (stripWraps()) {
    // As many rows as the width beside the colour pair needs, up to the most that stay in sight.
    const int pair = m_colorPair ? m_colorPair->sizeHint().width() : 0;
    const int width = std::max(1, this->width() - 3 * kMargin - pair);
    const int perRow = std::max(1, static_cast<FlowLayout*>(m_paletteLayout)->itemsPerRow(width));
    const int items = static_cast<int>(m_input.colors.size()) + 1;
    const int rows = std::min((items + perRow - 1) / perRow, kStripRowsInSight);
    palette = rows * (kStripRowsSwatchSize + kSpacing) - kSpacing;
    m_scroll->setFixedHeight(palette);
  }
  int height = kMargin + palette + kMargin + 1;
  if (!m_input.recent.empty()) height += kStripRowGap + kRecentSwatchSize;
  setFixedHeight(height);
}

void PalettePanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Wrapped rows: a new width may take another number of them.
  if (m_built && stripWraps()) fitStripHeight();
}

void PalettePanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_theme.surface());
  if (m_input.axis == Qt::Vertical)
    painter.fillRect(QRect(0, 0, 1, height()), m_theme.outlineVariant());
  else
    painter.fillRect(QRect(0, height() - 1, width(), 1), m_theme.outlineVariant());
}

}  // namespace mosalint

namespace mosalint {

int PalettePanel::paletteIndexOf(const QObject* swatch) const {
  const auto found = std::find(m_paletteSwatches.begin(), m_paletteSwatches.end(), swatch);
  return found == m_paletteSwatches.end() ? -1
                                          : static_cast<int>(found - m_paletteSwatches.begin());
}

int PalettePanel::dropIndexAt(QPoint inPalette) const {
  // The swatch whose centre is nearest.
  int nearest = -1;
  int best = 0;
  for (std::size_t i = 0; i < m_paletteSwatches.size(); ++i) {
    const QPoint offset = m_paletteSwatches[i]->geometry().center() - inPalette;
    const int distance = offset.x() * offset.x() + offset.y() * offset.y();
    if (nearest < 0 || distance < best) {
      nearest = static_cast<int>(i);
      best = distance;
    }
  }
  return nearest;
}

void PalettePanel::showDropMarker(int from, int to) {
  if (!m_dropMarker) {
    m_dropMarker = new QWidget(m_paletteArea);
    m_dropMarker->setObjectName("palettePanel.dropMarker");
    m_dropMarker->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dropMarker->setAutoFillBackground(true);
    QPalette colors = m_dropMarker->palette();
    colors.setColor(QPalette::Window, m_theme.primary());
    m_dropMarker->setPalette(colors);
  }
  if (to < 0 || to == from) {
    m_dropMarker->hide();
    return;
  }
  // Moved forwards the swatch goes after the target, backwards before it.
  const QRect target = m_paletteSwatches[static_cast<std::size_t>(to)]->geometry();
  const int gap = m_input.axis == Qt::Vertical
                      ? columnGrid(static_cast<int>(m_input.colors.size())).spacing
                      : kSpacing;
  const int x = to > from ? target.right() + 1 + (gap - kDropMarkerWidth) / 2
                          : target.left() - gap + (gap - kDropMarkerWidth) / 2;
  m_dropMarker->setGeometry(x, target.top(), kDropMarkerWidth, target.height());
  m_dropMarker->raise();
  m_dropMarker->show();
}

void PalettePanel::endDrag() {
  m_dragFrom = -1;
  m_dragging = false;
  if (m_dropMarker) m_dropMarker->hide();
}

bool PalettePanel::eventFilter(QObject* watched, QEvent* event) {
  auto* swatch = dynamic_cast<ColorSwatch*>(watched);
  if (!swatch) return QWidget::eventFilter(watched, event);
  const int index = paletteIndexOf(swatch);
  switch (event->type()) {
    case QEvent::ContextMenu: {
      const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
      // A plain right click is the secondary colour's; the menu key or Shift opens the menu.
      if (menuEvent->reason() == QContextMenuEvent::Mouse &&
          !(menuEvent->modifiers() & Qt::ShiftModifier)) {
        return true;
      }
      openSwatchMenu(swatch, index < 0, menuEvent->reason() == QContextMenuEvent::Keyboard);
      return true;
    }
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (index >= 0 && mouse->button() == Qt::LeftButton) {
        m_dragFrom = index;
        m_pressAt = mouse->position().toPoint();
        m_dragging = false;
      }
      break;
    }
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (m_dragFrom < 0 || index != m_dragFrom || !(mouse->buttons() & Qt::LeftButton)) break;
      if (!m_dragging && (mouse->position().toPoint() - m_pressAt).manhattanLength() <
                             QApplication::startDragDistance()) {
        break;
      }
      m_dragging = true;
      showDropMarker(m_dragFrom,
                     dropIndexAt(swatch->mapTo(m_paletteArea, mouse->position().toPoint())));
      // The swatch keeps the pointer, but no click comes of it.
      return true;
    }
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (!m_dragging || index != m_dragFrom || mouse->button() != Qt::LeftButton) {
        endDrag();
        break;
      }
      const int from = m_dragFrom;
      const int to = dropIndexAt(swatch->mapTo(m_paletteArea, mouse->position().toPoint()));
      endDrag();
      swatch->setDown(false);
      if (to >= 0 && to != from && m_actions.onMoveColor) m_actions.onMoveColor(from, to);
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void PalettePanel::openSwatchMenu(ColorSwatch* swatch, bool recent, bool fromKeyboard) {
  if (m_menu) m_menu->dismiss();
  const std::uint32_t color = swatch->color();
  const bool differs = color != m_input.currentColor;
  const std::vector<std::uint32_t>& palette = m_input.colors;
  const bool inPalette = std::find(palette.begin(), palette.end(), color) != palette.end();
  std::vector<PopupMenu::Entry> entries = {
      {QStringLiteral("Replace in Frame"), {}, "find_replace", differs},
      {QStringLiteral("Replace in All Frames"), {}, "find_replace", differs},
  };
  if (recent) {
    entries.push_back({QStringLiteral("Add to Palette"),
                       {},
                       "add",
                       !inPalette && static_cast<int>(palette.size()) < kMaxColors});
  } else {
    entries.push_back({QStringLiteral("Remove from Palette"), {}, "delete", palette.size() > 1});
  }
  const int index = recent ? -1 : paletteIndexOf(swatch);
  m_menu = new PopupMenu(m_theme, swatch, std::move(entries));
  m_menu->setObjectName("palettePanel.menu");
  connect(m_menu, &QObject::destroyed, this, [this] { m_menu = nullptr; });
  m_menu->setOnChosen([this, color, recent, index](int chosen) {
    if (chosen == 0 || chosen == 1) {
      if (m_actions.onReplaceColor) m_actions.onReplaceColor(color, chosen == 1);
    } else if (recent) {
      if (m_actions.onAddToPalette) m_actions.onAddToPalette(color);
    } else if (m_actions.onRemoveColor) {
      m_actions.onRemoveColor(index);
    }
  });
  m_menu->open(fromKeyboard);
}

}  // namespace mosalint
