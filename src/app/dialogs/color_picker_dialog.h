#pragma once

// The colour picker: an opaque colour built from hue, saturation and lightness with three
// sliders, shown in a preview swatch and as its "#RRGGBB" code, which can also be typed (a typed
// code counts as soon as it is valid). "Select" and Enter yield the colour (alpha always 0xFF);
// "Cancel", Escape and a click outside yield nothing.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/widgets/result_dialog.h"
#include "core/color/hsl.h"

class QLabel;
class QLineEdit;

namespace mosalint {

class Slider;

class ColorPickerDialog : public ResultDialog<std::uint32_t> {
 public:
  static constexpr int kContentWidth = 300;
  static constexpr int kPreviewHeight = 48;
  static constexpr qreal kTrackHeight = 16;
  static constexpr qreal kOverlayRadius = 16;
  /// The sliders' rows are as high as the thumb's highlight, so it is never cut off.
  static constexpr int kSliderHeight = 32;
  static constexpr int kLabelPixelSize = 12;
  static constexpr int kCodePixelSize = 12;
  /// The hue track's colours: hues 0, 30, ..., 360 at full saturation and half lightness.
  static constexpr int kHueStops = 13;

  /// A picker over owner's window starting at initialColor (alpha ignored), not yet open.
  ColorPickerDialog(const Theme& theme, QWidget* owner, std::uint32_t initialColor,
                    Completion completion);

  /// The colour the preview shows and "Select" yields.
  std::uint32_t color() const { return hslToColor(m_hsl); }
  const Hsl& hsl() const { return m_hsl; }
  /// "#" and the six upper-case hexadecimal digits of color().
  QString code() const;

  /// Moves the sliders and the preview to the colour of text: six hexadecimal digits, with or
  /// without a leading "#", spaces around them allowed. Anything else changes nothing: false.
  bool applyCode(const QString& text);
  static std::optional<std::uint32_t> parseCode(const QString& text);

  // The dialog's parts, for tests and benchmarks.
  Slider* hueSlider() const { return m_hue; }
  Slider* saturationSlider() const { return m_saturation; }
  Slider* lightnessSlider() const { return m_lightness; }
  QLineEdit* codeField() const { return m_code; }
  QWidget* preview() const;
  /// Advances whenever the hue changes: the saturation and lightness tracks depend on it alone.
  std::uint64_t trackVersion() const { return m_trackVersion; }

  /// The gradient colours of the saturation track (two) and of the lightness track (three).
  static std::vector<std::uint32_t> saturationTrack(double hue);
  static std::vector<std::uint32_t> lightnessTrack(double hue);
  static std::vector<std::uint32_t> hueTrack();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Preview;

  Slider* addSlider(const QString& label, double maximum, double value);
  void setHsl(const Hsl& hsl);
  /// Moves the sliders and the preview to color, leaving the code field as it is.
  void showParsedColor(std::uint32_t color);
  void showTracks();
  void showColor();

  const Theme& m_theme;
  Hsl m_hsl;
  std::uint64_t m_trackVersion = 1;
  Preview* m_preview = nullptr;
  Slider* m_hue = nullptr;
  Slider* m_saturation = nullptr;
  Slider* m_lightness = nullptr;
  QLineEdit* m_code = nullptr;
};

/// Opens the picker over owner (the screen, or a widget of a dialog below) with initialColor.
/// completion receives the chosen opaque colour, or nothing when the picker was cancelled or
/// dismissed; it never runs once owner has gone.
ColorPickerDialog* showColorPickerDialog(
    const Theme& theme, QWidget* owner, std::uint32_t initialColor,
    std::function<void(std::optional<std::uint32_t> color)> completion);

}  // namespace mosalint
