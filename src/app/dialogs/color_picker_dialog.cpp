/*
 * Lets the user build an opaque colour with three sliders or a typed hex code. One HSL value,
 * m_hsl, is the state behind it all: slider moves and valid codes both end in setHsl(), which
 * stores the value, renews the tracks that depend on the hue and refreshes the preview and the
 * code field. The packed colour is computed from m_hsl when asked for, so dragging the saturation
 * to 0 does not lose the hue. The constructor fills the sliders before connecting their signals,
 * so building the dialog starts no updates.
 */
#include "app/dialogs/color_picker_dialog.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

#include "app/dialogs/dialog_parts.h"
#include "app/theme/theme.h"
#include "app/widgets/color_swatch.h"
#include "app/widgets/plain_label.h"
#include "app/widgets/slider.h"

namespace mosalint {
namespace {

constexpr int kPreviewRadius = 12;
constexpr int kPreviewGap = 20;
constexpr int kSliderGap = 4;
constexpr int kCodeGap = 16;
constexpr int kCodeFieldWidth = 104;

// Spreads the colours evenly from the left to the right edge of the track. It needs at least two,
// since positions divide by the count minus one: of the 13 hue colours, index 6 sits at 6 / 12 =
// 0.5.
void paintGradient(QPainter& painter, const QRectF& track,
                   const std::vector<std::uint32_t>& colors) {
  QLinearGradient gradient(track.topLeft(), track.topRight());
  const double last = static_cast<double>(colors.size() - 1);
  for (std::size_t i = 0; i < colors.size(); ++i)
    gradient.setColorAt(static_cast<double>(i) / last, QColor::fromRgba(colors[i]));
  // One shape for the whole track, ends rounded as Material's tracks are; the colour under the
  // thumb's centre is the colour of its value.
  const qreal radius = track.height() / 2.0;
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawRoundedRect(track, radius, radius);
}

}  // namespace

// The chosen colour, as wide as the content, with a thin border.
class ColorPickerDialog::Preview : public QWidget {
 public:
  Preview(const Theme& theme, std::uint32_t color, QWidget* parent)
      : QWidget(parent), m_theme(theme), m_color(color) {
    setObjectName("colorPicker.preview");
    setFixedHeight(kPreviewHeight);
  }

  // An equal colour is dropped, so a refresh that changes nothing costs no repaint.
  void setColor(std::uint32_t color) {
    if (color == m_color) return;
    m_color = color;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    ColorSwatch::paint(painter, QRectF(rect()), m_color, m_theme.outlineVariant(), 1,
                       kPreviewRadius);
  }

 private:
  // Held by reference and read at each paint, so the theme must outlive the widget.
  const Theme& m_theme;
  std::uint32_t m_color;
};

ColorPickerDialog::ColorPickerDialog(const Theme& theme, QWidget* owner, std::uint32_t initialColor,
                                     Completion completion)
    : ResultDialog<std::uint32_t>(theme, owner, std::move(completion)),
      m_theme(theme),
      m_hsl(colorToHsl(initialColor)) {
  setObjectName("colorPicker");
  setTitle(QStringLiteral("Pick Color"));

  // Named, not bound, so that the rows' lambda below may use them.
  const DialogColumn parts = dialogColumn();
  QWidget* content = parts.content;
  QVBoxLayout* column = parts.column;
  content->setFixedWidth(kContentWidth);

  m_preview = new Preview(theme, color(), content);
  column->addWidget(m_preview);
  column->addSpacing(kPreviewGap);

  // Adds a label, a slider and a trailing gap to the column. The name also ends the slider's
  // object name, as in colorPicker.Hue, so changing a label changes what a lookup by object name
  // finds.
  const auto addRow = [&](const QString& name, double maximum, double value) {
    column->addWidget(plainLabel(name, theme.font(kLabelPixelSize, QFont::Medium),
                                 theme.onSurfaceVariant(), content));
    auto* slider = new Slider(theme, content);
    slider->setObjectName(QStringLiteral("colorPicker.") + name);
    slider->setAccessibleName(name);
    slider->setRange(0, maximum);
    slider->setValue(value);
    slider->setTrackHeight(kTrackHeight);
    slider->setOverlayRadius(kOverlayRadius);
    slider->setFixedHeight(kSliderHeight);
    column->addWidget(slider);
    column->addSpacing(kSliderGap);
    return slider;
  };
  m_hue = addRow(QStringLiteral("Hue"), 360, m_hsl.hue);
  m_saturation = addRow(QStringLiteral("Saturation"), 1, m_hsl.saturation);
  m_lightness = addRow(QStringLiteral("Lightness"), 1, m_hsl.lightness);
  m_hue->setLabelFormatter(
      [](double value) { return QStringLiteral("%1\u00B0").arg(std::lround(value)); });
  // Saturation and lightness run from 0 to 1, so 0.256 is shown as 26%.
  const auto percent = [](double value) {
    return QStringLiteral("%1%").arg(std::lround(value * 100));
  };
  m_saturation->setLabelFormatter(percent);
  m_lightness->setLabelFormatter(percent);
  // The hue strip looks the same for every colour, so its version stays 1 while the other two
  // tracks carry m_trackVersion.
  m_hue->setTrack(
      [](QPainter& painter, const QRectF& track) { paintGradient(painter, track, hueTrack()); }, 1);

  // The last row already ended with a gap of 4, so 12 more make the 16 wanted above the field.
  column->addSpacing(kCodeGap - kSliderGap);
  m_code = new QLineEdit(content);
  m_code->setObjectName("colorPicker.code");
  m_code->setAccessibleName(QStringLiteral("Hex color code"));
  m_code->setFont(theme.monospaceFont(kCodePixelSize));
  m_code->setFixedWidth(kCodeFieldWidth);
  m_code->setText(code());
  column->addWidget(m_code, 0, Qt::AlignLeft);

  // Each handler replaces one component and takes the other two from m_hsl, not from the sliders.
  connect(m_hue, &Slider::valueChanged, this, [this](double value) {
    setHsl(Hsl{value, m_hsl.saturation, m_hsl.lightness});
  });
  connect(m_saturation, &Slider::valueChanged, this, [this](double value) {
    setHsl(Hsl{m_hsl.hue, value, m_hsl.lightness});
  });
  connect(m_lightness, &Slider::valueChanged, this, [this](double value) {
    setHsl(Hsl{m_hsl.hue, m_hsl.saturation, value});
  });
  // A code counts as soon as it is valid: the sliders and the preview follow while the field keeps
  // the text as typed, and Enter (which the field passes on) presses "Select".
  connect(m_code, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (const std::optional<std::uint32_t> parsed = parseCode(text)) showParsedColor(*parsed);
  });
  m_code->installEventFilter(this);

  // Gives the saturation and lightness sliders their first gradients, since setHsl() does so only
  // when the hue changes; both sliders must exist by now.
  showTracks();
  setContent(content);
  addCancelButton(QStringLiteral("Cancel"));
  addButton(QStringLiteral("Select"), ButtonKind::Filled, [this] { complete(color()); });
}

// setText() does not emit textEdited, so restoring the code is not taken for typing and starts no
// new parse. The event itself is still passed on to the base class.
bool ColorPickerDialog::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the field shows the colour's code again, also after text that was refused.
  if (watched == m_code && event->type() == QEvent::FocusOut) m_code->setText(code());
  return ResultDialog<std::uint32_t>::eventFilter(watched, event);
}

QWidget* ColorPickerDialog::preview() const {
  return m_preview;
}

// The mask drops the alpha byte and the padding keeps leading zeros: 0xFF00AB0C gives #00AB0C.
QString ColorPickerDialog::code() const {
  return QLatin1Char('#') +
         QStringLiteral("%1").arg(color() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// The # is optional but the digit count is not: ab12cd gives 0xFFAB12CD, while #fff is refused.
std::optional<std::uint32_t> ColorPickerDialog::parseCode(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
  const QRegularExpressionMatch match = pattern.match(text.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  return 0xFF000000u | match.captured(1).toUInt(nullptr, 16);
}

// Unlike typing, this rewrites the field even while it has the focus, which showColor() would not
// do.
bool ColorPickerDialog::applyCode(const QString& text) {
  const std::optional<std::uint32_t> parsed = parseCode(text);
  if (!parsed) return false;
  showParsedColor(*parsed);
  // The field shows the code in its own spelling, also when the colour did not change.
  m_code->setText(code());
  return true;
}

// The closing setHsl() stores all three parts together, so the result is the parsed colour
// whatever the sliders reported on the way. If m_hsl is already there, it returns at once.
void ColorPickerDialog::showParsedColor(std::uint32_t color) {
  const Hsl hsl = colorToHsl(color);
  m_hue->setValue(hsl.hue);
  m_saturation->setValue(hsl.saturation);
  m_lightness->setValue(hsl.lightness);
  setHsl(hsl);
}

// A straight RGB blend between these stops is exact enough: at full saturation and half lightness
// the hue circle bends only at multiples of 60 degrees, and those are all among them.
std::vector<std::uint32_t> ColorPickerDialog::hueTrack() {
  std::vector<std::uint32_t> colors;
  for (int i = 0; i < kHueStops; ++i)
    colors.push_back(hslToColor(i * 30.0, 1, 0.5));
  return colors;
}

// Drawn at half lightness whatever the current lightness is. Two stops are enough, since RGB
// changes linearly with saturation.
std::vector<std::uint32_t> ColorPickerDialog::saturationTrack(double hue) {
  return {hslToColor(hue, 0, 0.5), hslToColor(hue, 1, 0.5)};
}

// The middle stop is needed because a blend from black to white alone would show only greys.
std::vector<std::uint32_t> ColorPickerDialog::lightnessTrack(double hue) {
  return {hslToColor(hue, 1, 0), hslToColor(hue, 1, 0.5), hslToColor(hue, 1, 1)};
}

// Handles colour changes from the sliders and from codes alike. m_hsl must be stored before
// showTracks() and showColor() run, because both read it.
void ColorPickerDialog::setHsl(const Hsl& hsl) {
  if (hsl == m_hsl) return;
  const bool hueChanged = hsl.hue != m_hsl.hue;
  m_hsl = hsl;
  if (hueChanged) {
    // Must move before showTracks() passes it on, or the new gradients would arrive under the old
    // version.
    ++m_trackVersion;
    showTracks();
  }
  showColor();
}

// The painters capture their colours by value because they are called long after this method has
// returned.
void ColorPickerDialog::showTracks() {
  const double hue = m_hsl.hue;
  // The tracks are drawn again only when the version moved, that is when the hue changed.
  m_saturation->setTrack(
      [colors = saturationTrack(hue)](QPainter& painter, const QRectF& track) {
        paintGradient(painter, track, colors);
      },
      m_trackVersion);
  m_lightness->setTrack(
      [colors = lightnessTrack(hue)](QPainter& painter, const QRectF& track) {
        paintGradient(painter, track, colors);
      },
      m_trackVersion);
}

void ColorPickerDialog::showColor() {
  m_preview->setColor(color());
  // A focused field is left to the user: a typed ab12cd stays without # and capitals until the
  // focus leaves.
  if (!m_code->hasFocus()) m_code->setText(code());
}

ColorPickerDialog* showColorPickerDialog(
    const Theme& theme, QWidget* owner, std::uint32_t initialColor,
    std::function<void(std::optional<std::uint32_t> color)> completion) {
  auto* dialog = new ColorPickerDialog(theme, owner, initialColor, std::move(completion));
  dialog->open();
  return dialog;
}

}  // namespace mosalint
