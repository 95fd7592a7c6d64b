#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/dialogs/new_canvas_dialog.h"
#include "app/widgets/result_dialog.h"
#include "core/image/resample.h"
#include "interchange/picture_decoder.h"

class QAbstractButton;
class QCheckBox;
class QLabel;

namespace mosalint {

class ChoiceChip;
class SegmentedButton;
class TextField;

/// The import dialog's answer: the size of the grid the picture is resized onto, and how.
struct ImportImageChoice {
  int width = 0;
  int height = 0;
  ResampleFilter filter = ResampleFilter::Nearest;
  friend bool operator==(const ImportImageChoice&, const ImportImageChoice&) = default;
};

/// The "Import Image to Pixel Art" dialog for one decoded picture. It shows the picture with its
/// size, lets the user choose a target size (a preset, or a custom one) and the resampling
/// ("Nearest" or "Linear"), and "Import" answers with them. A picture that could not be decoded
/// shows "Error decoding image: " and why, and "Import" stays disabled. For an animation
/// ("Import Animation to Pixel Art") the picture is its first frame, and the line under it gives
/// the frame count too; every frame is resized alike.
class ImportImageDialog : public ResultDialog<ImportImageChoice> {
 public:
  static constexpr int kWidth = 400;
  static constexpr int kPreviewSize = 128;
  static constexpr std::array<CanvasSize, 6> kPresets = NewCanvasDialog::kPresets;

  /// animationFrames: nothing for a picture, else the animation's frame count.
  ImportImageDialog(const Theme& theme, QWidget* owner, DecodedPicture picture,
                    Completion completion, std::optional<int> animationFrames = std::nullopt);

  const std::optional<QString>& error() const { return m_error; }
  const QImage& decodedImage() const { return m_decoded; }
  CanvasSize target() const { return m_target; }
  bool usesCustomSize() const { return m_useCustomSize; }
  bool usesNearestNeighbor() const { return m_useNearestNeighbor; }

  void applyPreset(CanvasSize size);
  void setUseCustomSize(bool useCustom);
  /// Takes both fields as the target when both are integers 1 to 2048; keeps the target
  /// otherwise.
  void updateCustomSize();
  /// What "Import" does.
  void import();

  // The dialog's parts, for tests; those of the decoded form are null until it shows.
  QAbstractButton* importButton() const { return m_import; }
  QLabel* errorLine() const { return m_errorLine; }
  QLabel* originalLine() const { return m_originalLine; }
  QLabel* outputLine() const { return m_outputLine; }
  ChoiceChip* presetChip(int index) const { return m_chips.at(static_cast<std::size_t>(index)); }
  QCheckBox* customCheckBox() const { return m_customCheck; }
  TextField* widthField() const { return m_widthField; }
  TextField* heightField() const { return m_heightField; }
  QWidget* customFields() const { return m_customFields; }
  SegmentedButton* filterButton() const { return m_filter; }

 private:
  void showDecoded(QImage image);
  void showFailure(const QString& reason);
  void showTarget();
  QWidget* buildForm();

  const Theme& m_theme;
  std::optional<int> m_animationFrames;
  std::optional<QString> m_error;
  QImage m_decoded;
  CanvasSize m_target{32, 32};
  bool m_useCustomSize = false;
  bool m_useNearestNeighbor = true;

  QAbstractButton* m_import = nullptr;
  QLabel* m_errorLine = nullptr;
  QLabel* m_originalLine = nullptr;
  QLabel* m_outputLine = nullptr;
  std::vector<ChoiceChip*> m_chips;
  QCheckBox* m_customCheck = nullptr;
  QWidget* m_customFields = nullptr;
  TextField* m_widthField = nullptr;
  TextField* m_heightField = nullptr;
  SegmentedButton* m_filter = nullptr;
};

/// Opens the import dialog for picture over owner's window; done gets the choice, or nothing
/// when the dialog was cancelled or dismissed.
ImportImageDialog* showImportImageDialog(const Theme& theme, QWidget* owner, DecodedPicture picture,
                                         ImportImageDialog::Completion done);

/// The same dialog for an animation of frameCount frames whose first frame is firstFrame (a
/// failure: why the animation cannot be imported).
ImportImageDialog* showImportAnimationDialog(const Theme& theme, QWidget* owner,
                                             DecodedPicture firstFrame, int frameCount,
                                             ImportImageDialog::Completion done);

}  // namespace mosalint
