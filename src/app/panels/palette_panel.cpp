/*
 * Shows the palette, the add button and the recent colours from one input record and reports
 * clicks through callbacks, changing no colour itself. setInput compares the new input with the
 * last one: a new axis rebuilds every widget, anything else refills just the lists that differ and
 * then sets the marks. build tears down the old widgets and lets buildColumn or buildStrip make
 * the containers and layouts, which fillPalette and fillRecent fill through fillSwatches. The part
 * pointers are null until the first setInput, so no fill, mark or height step may run before
 * build.
 */
#include "app/panels/palette_panel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <cmath>

#include "app/theme/theme.h"
#include "app/widgets/color_swatch.h"
#include "app/widgets/flow_layout.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/plain_label.h"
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
// Pixel 0 belongs to the divider, hence the - 1. A row is 3 * 28 + 2 * 4 = 92 wide, so the inset
// is (120 - 1 - 92) / 2 = 13 in integer division; buildColumn gives the odd pixel to the right
// margin, 14.
constexpr int kColumnInset = (PalettePanel::kColumnWidth - 1 - kColumnRow) / 2;
// 28 + 4 - 24 = 8: a recent swatch 24 wide and this gap take 32, the same step as a palette swatch
// with its spacing, so the left edges line up.
constexpr int kColumnRecentSpacing =
    PalettePanel::kColumnSwatchSize + PalettePanel::kSpacing - PalettePanel::kRecentSwatchSize;

}  // namespace

PalettePanel::PalettePanel(const Theme& theme, PalettePanelActions actions, QWidget* parent)
    : QWidget(parent), m_theme(theme), m_actions(std::move(actions)) {
  setObjectName("palettePanel");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

PalettePanel::~PalettePanel() = default;

void PalettePanel::setInput(const PalettePanelInput& input) {
  // The m_built test lets the first input through even when it equals the default m_input; without
  // it the panel would stay empty.
  if (m_built && input == m_input) return;
  const PalettePanelInput old = m_input;
  m_input = input;
  if (!m_built || old.axis != input.axis) {
    build();
    return;
  }
  if (old.colors != input.colors) fillPalette();
  if (old.recent != input.recent) fillRecent();
  // After the fills, as a swatch is marked by the colour it holds now; this also covers a change
  // of currentColor alone.
  updateMarks();
  // Only the step between no recent colours and some changes the section's visibility and the
  // strip's height; going from 3 to 5 does neither.
  if (old.recent.empty() != input.recent.empty()) showRecentSection();
}

QLabel* PalettePanel::makeLabel(const QString& text, bool bold, QWidget* parent) const {
  return plainLabel(text, m_theme.font(kLabelPixelSize, bold ? QFont::Bold : QFont::Normal),
                    m_theme.mutedText(), parent);
}

ColorSwatch* PalettePanel::makeSwatch(std::uint32_t color, int side, QWidget* parent) {
  auto* swatch = new ColorSwatch(m_theme, color, side, parent);
  // Reads the colour at the click instead of capturing it here, because fillSwatches gives living
  // swatches new colours.
  connect(swatch, &QAbstractButton::clicked, this, [this, swatch] {
    if (m_actions.onColorSelected) m_actions.onColorSelected(swatch->color());
  });
  return swatch;
}

void PalettePanel::build() {
  // The recent section may sit inside the scroll strip: it goes first.
  delete m_recentSection;
  // In the column the section is a descendant of this strip, so the opposite order would leave
  // m_recentSection dangling for its own delete. Swatches, labels and the add button go with their
  // parents, which is why the pointers and lists are reset before anything is filled.
  delete m_scroll;
  m_scroll = nullptr;
  m_recentScroll = nullptr;
  m_recentSection = nullptr;
  m_paletteArea = nullptr;
  m_colorsLabel = nullptr;
  m_recentLabel = nullptr;
  m_addButton = nullptr;
  m_paletteLayout = nullptr;
  m_recentLayout = nullptr;
  m_paletteSwatches.clear();
  m_recentSwatches.clear();
  m_built = true;

  if (m_input.axis == Qt::Vertical)
    buildColumn();
  else
    buildStrip();

  const int side = m_input.axis == Qt::Vertical ? kColumnSwatchSize : kStripSwatchSize;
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
  // The strip's row already ends in a stretch, so the button is inserted at 0, ahead of it.
  // fillPalette then puts the swatches in front of the button.
  if (auto* flow = dynamic_cast<FlowLayout*>(m_paletteLayout))
    flow->addWidget(m_addButton);
  else
    static_cast<QBoxLayout*>(m_paletteLayout)->insertWidget(0, m_addButton);

  fillPalette();
  fillRecent();
  updateMarks();
  showRecentSection();
  // A child made after its parent is on screen stays hidden until it is shown, as happens on a
  // change of axis.
  m_scroll->show();
}

void PalettePanel::buildColumn() {
  // Lifts the fixed height that fitStripHeight set if the panel was a strip before; buildStrip
  // does the same for the column's fixed width.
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

  m_colorsLabel = makeLabel(QStringLiteral("Colors"), true, contents);
  column->addWidget(m_colorsLabel);
  column->addSpacing(kLabelGap);
  m_paletteArea = new QWidget(contents);
  m_paletteArea->setObjectName("palettePanel.palette");
  m_paletteLayout = new FlowLayout(kSpacing, m_paletteArea);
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

  m_scroll = new ScrollStrip(Qt::Horizontal, m_theme.surface(), this);
  m_scroll->setFixedHeight(kStripSwatchSize);
  layout()->addWidget(m_scroll);
  m_paletteArea = m_scroll->contents();
  m_paletteArea->setObjectName("palettePanel.palette");
  QBoxLayout* row = m_scroll->row();
  row->setContentsMargins(kMargin, 0, kMargin, 0);
  row->setSpacing(kSpacing);
  row->addStretch(1);
  m_paletteLayout = row;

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
  const int side = m_input.axis == Qt::Vertical ? kColumnSwatchSize : kStripSwatchSize;
  // New widgets join the end of the focus chain, behind the older add button, so the order needs
  // mending only when swatches were made anew.
  const bool made = fillSwatches(m_paletteSwatches, m_input.colors, side, m_paletteLayout,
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
  // Equal lengths, two empty lists included, keep the widgets and with them their focus, object
  // names and places.
  if (swatches.size() == colors.size()) {
    for (std::size_t i = 0; i < colors.size(); ++i)
      swatches[i]->setColor(colors[i]);
    return false;
  }
  for (ColorSwatch* swatch : swatches)
    delete swatch;
  swatches.clear();
  // With the old swatches gone the palette's layout has the add button at 0; inserting three
  // swatches at 0, 1 and 2 pushes it to 3, with the strip's stretch behind it.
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

void PalettePanel::showRecentSection() {
  m_recentSection->setVisible(!m_input.recent.empty());
  if (m_input.axis == Qt::Horizontal) fitStripHeight();
}

void PalettePanel::fitStripHeight() {
  // Must agree with the margins and spacing of buildStrip: 8 + 32 + 8 + 1 = 49, and 49 + 6 + 24 =
  // 79 with the recent row.
  int height = kMargin + kStripSwatchSize + kMargin + 1;
  if (!m_input.recent.empty()) height += kStripRowGap + kRecentSwatchSize;
  setFixedHeight(height);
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
