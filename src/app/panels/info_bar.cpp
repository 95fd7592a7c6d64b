/*
 * Fills a row of icon and label pairs from two sources. Canvas size and tool come through
 * setInput, while the cell and the zoom come from observables the constructor subscribes to, so
 * they change without a setInput call. Both cell observables lead to showCell, which reads their
 * current values and decides which one is shown. The constructor calls showCell and showZoom once
 * at its end, because the listeners only cover later changes.
 */
#include "app/panels/info_bar.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <cmath>

#include "app/theme/theme.h"
#include "app/widgets/icon_view.h"
#include "app/widgets/plain_label.h"

namespace mosalint {
namespace {

// The constructor asks for the monospace font for the cell, size and zoom, so their width follows
// from the number of characters and not from which digits they hold.
QLabel* makeLabel(const Theme& theme, bool monospace, QWidget* parent) {
  return plainLabel(
      QString(),
      monospace ? theme.monospaceFont(InfoBar::kTextSize) : theme.font(InfoBar::kTextSize),
      theme.mutedText(), parent);
}

}  // namespace

// References to hoverCell and cellCursor are kept and read again on each change, so both must
// outlive the bar. The transform's listener is handed the new value, so no reference to that
// controller is kept.
InfoBar::InfoBar(const Theme& theme, InfoBarObservables observables, QWidget* parent)
    : QWidget(parent),
      m_lineColor(theme.outlineVariant()),
      m_hoverCell(observables.hoverCell),
      m_cellCursor(observables.cellCursor) {
  setFixedHeight(kHeight);
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, theme.surface());
  setPalette(background);

  const QColor muted = theme.mutedText();
  auto* layout = new QHBoxLayout(this);
  // The top margin of 1 keeps the content off the pixel row where paintEvent draws the line.
  layout->setContentsMargins(12, 1, 12, 0);
  layout->setSpacing(4);
  const auto addIcon = [&](std::string_view name) {
    auto* icon = new IconView(name, kIconSize, muted, this);
    layout->addWidget(icon);
    return icon;
  };
  m_hoverIcon = addIcon("my_location");
  m_hoverLabel = makeLabel(theme, true, this);
  m_hoverLabel->setObjectName("hoverLabel");
  m_hoverLabel->setAccessibleDescription(QStringLiteral("Cell under the pointer"));
  layout->addWidget(m_hoverLabel);
  layout->addSpacing(12);
  addIcon("grid_on");
  m_sizeLabel = makeLabel(theme, true, this);
  m_sizeLabel->setObjectName("sizeLabel");
  m_sizeLabel->setAccessibleDescription(QStringLiteral("Canvas size"));
  layout->addWidget(m_sizeLabel);
  layout->addSpacing(12);
  addIcon("zoom_in");
  m_zoomLabel = makeLabel(theme, true, this);
  m_zoomLabel->setObjectName("zoomLabel");
  m_zoomLabel->setAccessibleDescription(QStringLiteral("Zoom"));
  layout->addWidget(m_zoomLabel);
  // Takes the spare width, which puts the tool's icon and name at the right end.
  layout->addStretch(1);
  m_toolIcon = addIcon("");
  m_toolLabel = makeLabel(theme, false, this);
  m_toolLabel->setObjectName("toolLabel");
  m_toolLabel->setAccessibleDescription(QStringLiteral("Current tool"));
  layout->addWidget(m_toolLabel);

  // The listeners ignore the cell they are given: which one is shown depends on both observables.
  m_hoverSubscription = m_hoverCell.listen([this](const std::optional<Cell>&) { showCell(); });
  m_cellCursorSubscription =
      m_cellCursor.listen([this](const std::optional<Cell>&) { showCell(); });
  m_transformSubscription = observables.transformationController.listen(
      [this](const QTransform& transform) { showZoom(transform); });
  showCell();
  showZoom(observables.transformationController.value());
}

void InfoBar::setInput(const InfoBarInput& input) {
  m_sizeLabel->setText(sizeText(input.canvasWidth, input.canvasHeight));
  // A string_view need not end in a null character, so its size is passed along.
  m_toolLabel->setText(
      QString::fromUtf8(input.toolName.data(), static_cast<qsizetype>(input.toolName.size())));
  m_toolIcon->setIcon(input.toolIcon);
}

// A negative column or row counts as no cell: (3, 0) is shown as it is, (-1, 0) as the dash.
QString InfoBar::hoverText(std::optional<Cell> cell) {
  if (!cell || cell->col < 0 || cell->row < 0) return QStringLiteral("\u2014");
  return QStringLiteral("(%1, %2)").arg(cell->col).arg(cell->row);
}

// 1.5 gives "150%", and 0.125, which is 12.5 percent, gives "13%".
QString InfoBar::zoomText(double scale) {
  // lround rounds halves away from zero.
  return QStringLiteral("%1%").arg(std::lround(scale * 100.0));
}

// The cell cursor wins whenever it holds a value, even while the pointer is over another cell;
// icon and text are chosen by the same test so that they agree.
void InfoBar::showCell() {
  const std::optional<Cell> cursor = m_cellCursor.value();
  m_hoverIcon->setIcon(cursor ? "keyboard" : "my_location");
  m_hoverLabel->setText(hoverText(cursor ? cursor : m_hoverCell.value()));
}

// m11 equals the horizontal scale as long as the transform does not rotate.
void InfoBar::showZoom(const QTransform& transform) {
  m_zoomLabel->setText(zoomText(transform.m11()));
}

QString InfoBar::hoverLabelText() const {
  return m_hoverLabel->text();
}
QString InfoBar::hoverIconName() const {
  return QString::fromStdString(m_hoverIcon->iconName());
}
QString InfoBar::sizeLabelText() const {
  return m_sizeLabel->text();
}
QString InfoBar::zoomLabelText() const {
  return m_zoomLabel->text();
}
QString InfoBar::toolLabelText() const {
  return m_toolLabel->text();
}
QString InfoBar::toolIconName() const {
  return QString::fromStdString(m_toolIcon->iconName());
}

void InfoBar::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  painter.setPen(m_lineColor);
  painter.drawLine(0, 0, width(), 0);
}

}  // namespace mosalint
