/*
 * Shows canvas facts in one row of icons and labels, fed in two ways. Hover and zoom are pulled: a
 * listener fires, and the matching show method rereads the source and formats it through a static
 * text function. Canvas size and the current tool are pushed in through setInput, so those labels
 * stay as they are until it is called again. The listeners live from the constructor to the
 * destructor.
 */
#include "app/views/info_bar.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <cmath>

#include "app/theme/app_colors.h"
#include "app/widgets/icon_view.h"

namespace mosalint {
namespace {

// The size is set in pixels, replacing the system font's own. With a fixed-width font, a label's
// width changes only with its number of characters, not with which digits it shows.
QLabel* makeLabel(bool monospace, QWidget* parent) {
  auto* label = new QLabel(parent);
  QFont font = monospace ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : label->font();
  font.setPixelSize(InfoBar::kTextSize);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, AppColors::mutedText());
  label->setPalette(palette);
  return label;
}

}  // namespace

InfoBar::InfoBar(Observable<int>& hoverCol, Observable<int>& hoverRow,
                 TransformController& transformationController, QWidget* parent)
    : QWidget(parent),
      m_hoverCol(hoverCol),
      m_hoverRow(hoverRow),
      m_transformationController(transformationController) {
  setFixedHeight(kHeight);
  // Without this, Qt does not fill a child widget with its palette's Window colour, and the
  // surface colour set below would not show.
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, AppColors::surface());
  setPalette(background);

  const QColor muted = AppColors::mutedText();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 1, 12, 0);
  layout->setSpacing(4);
  const auto addIcon = [&](std::string_view name) {
    auto* icon = new IconView(name, kIconSize, muted, this);
    layout->addWidget(icon);
    return icon;
  };
  addIcon("my_location");
  m_hoverLabel = makeLabel(true, this);
  m_hoverLabel->setObjectName("hoverLabel");
  layout->addWidget(m_hoverLabel);
  layout->addSpacing(12);
  addIcon("grid_on");
  m_sizeLabel = makeLabel(true, this);
  m_sizeLabel->setObjectName("sizeLabel");
  layout->addWidget(m_sizeLabel);
  layout->addSpacing(12);
  addIcon("zoom_in");
  m_zoomLabel = makeLabel(true, this);
  m_zoomLabel->setObjectName("zoomLabel");
  layout->addWidget(m_zoomLabel);
  // The stretch takes the spare width, which pushes the tool's icon and name to the right edge.
  layout->addStretch(1);
  m_toolIcon = addIcon("");
  m_toolLabel = makeLabel(false, this);
  m_toolLabel->setObjectName("toolLabel");
  layout->addWidget(m_toolLabel);

  // The text needs both coordinates, so a change of either one rereads the pair.
  m_hoverColListener = m_hoverCol.listen([this](const int&) { showHover(); });
  m_hoverRowListener = m_hoverRow.listen([this](const int&) { showHover(); });
  m_transformListener =
      m_transformationController.listen([this](const QTransform&) { showZoom(); });
  showHover();
  showZoom();
}

// The callbacks capture this and the observables outlive the bar, so a listener left behind would
// call into a destroyed widget.
InfoBar::~InfoBar() {
  m_hoverCol.unlisten(m_hoverColListener);
  m_hoverRow.unlisten(m_hoverRowListener);
  m_transformationController.unlisten(m_transformListener);
}

void InfoBar::setInput(const InfoBarInput& input) {
  m_sizeLabel->setText(sizeText(input.canvasWidth, input.canvasHeight));
  // A string_view need not end in a null, so its length is passed along.
  m_toolLabel->setText(
      QString::fromUtf8(input.toolName.data(), static_cast<qsizetype>(input.toolName.size())));
  m_toolIcon->setIcon(input.toolIcon);
}

// Zero is a valid cell: (0, 0) is shown as such, while a column of -1 gives the dash whatever the
// row.
QString InfoBar::hoverText(int col, int row) {
  if (col < 0 || row < 0) return QStringLiteral("\u2014");
  return QStringLiteral("(%1, %2)").arg(col).arg(row);
}

QString InfoBar::sizeText(int width, int height) {
  return QStringLiteral("%1\u00D7%2").arg(width).arg(height);
}

// A scale of 0.125 is 12.5 percent and shows as 13%.
QString InfoBar::zoomText(double scale) {
  // lround rounds halves away from zero.
  return QStringLiteral("%1%").arg(std::lround(scale * 100.0));
}

void InfoBar::showHover() {
  m_hoverLabel->setText(hoverText(m_hoverCol.value(), m_hoverRow.value()));
}

void InfoBar::showZoom() {
  m_zoomLabel->setText(zoomText(m_transformationController.scale()));
}

QString InfoBar::hoverLabelText() const {
  return m_hoverLabel->text();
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
  painter.setPen(AppColors::outlineVariant());
  // The line takes the top pixel row, which the layout's top margin of 1 keeps free of child
  // widgets.
  painter.drawLine(0, 0, width(), 0);
}

}  // namespace mosalint
