/*
 * Shows the two checkerboard colours in a small preview and in two clickable rows, and lets each
 * be changed through a colour picker. A click on a row calls edit, which opens the picker; its
 * answer goes to apply, which stores the colour, updates the row and the preview and then reports
 * both colours. The dialog's own m_color1 and m_color2 are the values that count, and the widgets
 * hold copies for painting, so a colour should change through apply to keep them in step.
 */
#include "app/dialogs/checker_settings_dialog.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/dialogs/color_picker_dialog.h"
#include "app/dialogs/dialog_parts.h"
#include "app/theme/material_icons.h"
#include "app/theme/theme.h"
#include "app/widgets/color_swatch.h"
#include "app/widgets/material_button.h"
#include "app/widgets/material_paint.h"

namespace mosalint {
namespace {

constexpr int kRowHeight = 56;
constexpr int kRowRadius = 12;
constexpr int kRowInset = 12;
constexpr int kRowTextGap = 16;
constexpr int kEditIconSize = 20;
constexpr int kPreviewGap = 16;

}  // namespace

// The pattern itself: 4 x 4 equal cells, the top-left one in the first colour, inside a border in
// the outline colour: the default light grey and white cells are hardly told from the dialog's
// surface, and the border shows where the pattern ends whatever its colours.
class CheckerSettingsDialog::Preview : public QWidget {
 public:
  Preview(const Theme& theme, std::uint32_t color1, std::uint32_t color2, QWidget* parent)
      : QWidget(parent), m_theme(theme), m_color1(color1), m_color2(color2) {
    setObjectName("checkerSettings.preview");
    setFixedSize(kPreviewSide, kPreviewSide);
  }

  // Repaints only when a colour differs from the one shown.
  void setColors(std::uint32_t color1, std::uint32_t color2) {
    if (color1 == m_color1 && color2 == m_color2) return;
    m_color1 = color1;
    m_color2 = color2;
    update();
  }

 protected:
  // Cells come from the widget's size: 64 pixels over 4 cells makes each 16 wide and high. The
  // cell at row 1, column 2 has the odd sum 3, so it takes the second colour and starts at x 32, y
  // 16.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRectF box(rect());
    const qreal cellWidth = box.width() / kPreviewCells;
    const qreal cellHeight = box.height() / kPreviewCells;
    for (int row = 0; row < kPreviewCells; ++row) {
      for (int col = 0; col < kPreviewCells; ++col) {
        const std::uint32_t color = (row + col) % 2 == 0 ? m_color1 : m_color2;
        // fromRgba keeps the alpha byte, so a translucent colour blends with what lies behind the
        // preview.
        painter.fillRect(QRectF(col * cellWidth, row * cellHeight, cellWidth, cellHeight),
                         QColor::fromRgba(color));
      }
    }
    // Drawn after the cells, which would otherwise cover it.
    material::strokeRoundedRect(painter, box, 0, m_theme.outline());
  }

 private:
  // Held by reference, so the theme must outlive the widget.
  const Theme& m_theme;
  std::uint32_t m_color1;
  std::uint32_t m_color2;
};

// A list row: the cell colour's swatch, the title and an edit icon; a click edits the colour.
class CheckerSettingsDialog::CellRow : public MaterialButton {
 public:
  CellRow(const Theme& theme, const QString& title, std::uint32_t color, QWidget* parent)
      : MaterialButton(theme, parent), m_color(color) {
    setText(title);
    setAccessibleName(title);
    setFixedHeight(kRowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(theme.font(TypeRole::bodyLarge));
  }

  std::uint32_t color() const { return m_color; }
  void setColor(std::uint32_t color) {
    if (color == m_color) return;
    m_color = color;
    update();
  }

  QSize sizeHint() const override { return QSize(kContentWidth, kRowHeight); }

 protected:
  // Paints the whole row itself, without the base class's painting: the state layer first, so that
  // hover and press tints lie under the swatch, icon and text, and the focus ring last.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const Theme& look = theme();
    material::paintStateLayer(painter, box, kRowRadius, look.onSurface(), stateOpacity());
    // The swatch and the icon are centred by height and set in from opposite edges. In a row 280
    // wide and 56 high the swatch spans x 12 to 44 and starts at y 12, and the icon starts at x
    // 248.
    const QRectF swatch(kRowInset, (height() - kRowSwatchSide) / 2.0, kRowSwatchSide,
                        kRowSwatchSide);
    ColorSwatch::paint(painter, swatch, m_color, QColor::fromRgba(ColorSwatch::kBorderColor),
                       ColorSwatch::kBorderWidth, ColorSwatch::kCornerRadius);
    const QRectF icon(width() - kRowInset - kEditIconSize, (height() - kEditIconSize) / 2.0,
                      kEditIconSize, kEditIconSize);
    MaterialIcons::draw(painter, icon, "edit", kEditIconSize, look.onSurfaceVariant());
    // The text gets what is left between swatch and icon, less a gap on both sides: from x 60 to
    // 232 in a row 280 wide.
    const qreal textLeft = swatch.right() + kRowTextGap;
    painter.setPen(look.onSurface());
    painter.setFont(font());
    painter.drawText(QRectF(textLeft, 0, icon.left() - kRowTextGap - textLeft, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasVisibleFocus()) material::paintFocusRing(painter, box, kRowRadius, look.secondary());
  }

 private:
  std::uint32_t m_color;
};

// The first colour goes to the light row and the second to the dark one, the same pairing that
// edit and apply use; all three must agree.
CheckerSettingsDialog::CheckerSettingsDialog(const Theme& theme, QWidget* owner,
                                             std::uint32_t color1, std::uint32_t color2,
                                             OnChanged onChanged)
    : ModalDialog(theme, owner),
      m_theme(theme),
      m_color1(color1),
      m_color2(color2),
      m_onChanged(std::move(onChanged)) {
  setObjectName("checkerSettings");
  setTitle(QStringLiteral("Checkerboard Colors"));

  const auto [content, column] = dialogColumn();
  content->setFixedWidth(kContentWidth);
  m_preview = new Preview(theme, color1, color2, content);
  column->addWidget(m_preview, 0, Qt::AlignHCenter);
  column->addSpacing(kPreviewGap);
  m_lightRow = new CellRow(theme, QStringLiteral("Light Cell"), color1, content);
  m_lightRow->setObjectName("checkerSettings.lightCell");
  column->addWidget(m_lightRow);
  m_darkRow = new CellRow(theme, QStringLiteral("Dark Cell"), color2, content);
  m_darkRow->setObjectName("checkerSettings.darkCell");
  column->addWidget(m_darkRow);
  connect(m_lightRow, &QAbstractButton::clicked, this, [this] { edit(Cell::Light); });
  connect(m_darkRow, &QAbstractButton::clicked, this, [this] { edit(Cell::Dark); });

  setContent(content);
  addButton(QStringLiteral("Done"), ButtonKind::Filled, [this] { dismiss(); });
}

QWidget* CheckerSettingsDialog::preview() const {
  return m_preview;
}

QAbstractButton* CheckerSettingsDialog::row(Cell cell) const {
  if (cell == Cell::Light) return m_lightRow;
  return m_darkRow;
}

// One picker serves both rows: while it is open, a request for the other cell returns the open one
// unchanged. The isOpen test also covers a picker that has closed but is not yet destroyed, when
// the QPointer is still set. Once this dialog has closed, the result is nullptr.
ColorPickerDialog* CheckerSettingsDialog::edit(Cell cell) {
  if (m_picker && m_picker->isOpen()) return m_picker;
  if (!isOpen()) return nullptr;
  const std::uint32_t current = cell == Cell::Light ? m_color1 : m_color2;
  // Owned by this dialog's content: the picker stacks over this dialog and goes with it, so its
  // completion never outlives this object.
  m_picker = showColorPickerDialog(m_theme, content(), current,
                                   [this, cell](std::optional<std::uint32_t> chosen) {
                                     // An empty answer means no colour was chosen and leaves
                                     // everything as it was.
                                     if (chosen) apply(cell, *chosen);
                                   });
  return m_picker;
}

void CheckerSettingsDialog::apply(Cell cell, std::uint32_t color) {
  // The editor screen may have gone while the picker was open.
  if (!isOpen() || !owner()) return;
  if (cell == Cell::Light) {
    m_color1 = color;
    m_lightRow->setColor(color);
  } else {
    m_color2 = color;
    m_darkRow->setColor(color);
  }
  m_preview->setColors(m_color1, m_color2);
  // Called last, when the members, the row and the preview already agree, so a callback that reads
  // color1 or color2 sees the new values. It also runs when the chosen colour equals the old one,
  // though the widgets then skip their repaint.
  if (m_onChanged) m_onChanged(m_color1, m_color2);
}

CheckerSettingsDialog* showCheckerSettingsDialog(const Theme& theme, QWidget* owner,
                                                 std::uint32_t color1, std::uint32_t color2,
                                                 CheckerSettingsDialog::OnChanged onChanged,
                                                 std::function<void()> onClosed) {
  auto* dialog = new CheckerSettingsDialog(theme, owner, color1, color2, std::move(onChanged));
  // Set before open, so that the handler is in place for however the dialog closes.
  dialog->setOnClosed(std::move(onClosed));
  dialog->open();
  return dialog;
}

}  // namespace mosalint
