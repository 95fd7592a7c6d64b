#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/dialogs/new_canvas_dialog.h"
#include "app/platform/background_task.h"
#include "app/widgets/result_dialog.h"

class QAbstractButton;
class QCheckBox;
class QLabel;

namespace mosalint {

class ChoiceChip;
class SegmentedButton;
class TextField;

/// The import dialog's result: the picture resized onto width x height cells, row-major ARGB.
struct ImportImageResult {
  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
};

/// The "Import Image to Pixel Art" dialog for one picture file. It decodes the picture on a
/// worker thread (a progress indicator meanwhile), then shows it with its size, lets the user
/// choose a target size (a preset, or a custom one) and the resampling ("Nearest" or
/// "Linear"), and "Import" yields the picture resized. "Import" stays disabled until the picture
/// has been decoded; a picture that cannot be decoded shows "Error decoding image: " and why.
class ImportImageDialog : public ResultDialog<ImportImageResult> {
 public:
  static constexpr int kWidth = 400;
  static constexpr int kPreviewSize = 128;
  static constexpr std::array<CanvasSize, 6> kPresets = NewCanvasDialog::kPresets;

  /// Starts decoding the file at path at once.
  ImportImageDialog(const Theme& theme, QWidget* owner, const QString& path, Completion completion);

  bool isLoading() const { return m_loading; }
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
  bool m_loading = true;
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
  BackgroundTask m_decoding;
};

/// Opens the import dialog for the picture at path over owner's window; done gets the result,
/// or nothing when the dialog was cancelled or dismissed.
ImportImageDialog* showImportImageDialog(const Theme& theme, QWidget* owner, const QString& path,
                                         ImportImageDialog::Completion done);

}  // namespace mosalint
