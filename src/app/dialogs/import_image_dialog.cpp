/*
 * Lets the user choose the canvas size and the resampling filter for a decoded picture, or for an
 * animation represented by its first frame. The constructor shows either the form or an error
 * message. The choice lives in m_target, m_useCustomSize and m_useNearestNeighbor; presets, the
 * checkbox and the typed fields change the size part, and showTarget() then brings the widgets in
 * line with it. import() only answers with the choice: the one picture scaled here is the preview.
 */
#include "app/dialogs/import_image_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialogs/dialog_parts.h"
#include "app/theme/theme.h"
#include "app/widgets/choice_chip.h"
#include "app/widgets/flow_layout.h"
#include "app/widgets/plain_label.h"
#include "app/widgets/segmented_button.h"
#include "app/widgets/text_field.h"
#include "core/model/default_colors.h"
#include "core/project/project.h"

namespace mosalint {
namespace {

constexpr int kChipGap = 6;
constexpr int kChipLabelSize = 12;
constexpr int kSmallSize = 11;
constexpr int kCheckLabelSize = 13;
constexpr int kOutputSize = 12;
constexpr int kTimesSize = 18;
constexpr int kSectionGap = 16;
constexpr int kCheckerCell = 8;

// The picture scaled to fit a square box with its aspect ratio kept, inside a thin border. It is
// scaled once, when it arrives: a photo of many megapixels is not resampled on every paint.
class PicturePreview : public QWidget {
 public:
  // The box is 2 units smaller than the widget to leave room for the border, and is counted in
  // device pixels so that the picture stays sharp on dense screens. At size 100 and ratio 2 it is
  // 196 pixels a side.
  PicturePreview(const Theme& theme, const QImage& picture, int size)
      : m_border(theme.outlineVariant()) {
    setFixedSize(size, size);
    const qreal ratio = devicePixelRatioF();
    const QSize box(qRound((size - 2) * ratio), qRound((size - 2) * ratio));
    // A picture counts as enlarged only if it fits the box in both directions; one side that is
    // too long is enough for smooth scaling.
    const bool enlarging = picture.width() <= box.width() && picture.height() <= box.height();
    // Pixel art is enlarged with sharp cells; photos are reduced smoothly.
    m_scaled = picture.scaled(box, Qt::KeepAspectRatio,
                              enlarging ? Qt::FastTransformation : Qt::SmoothTransformation);
    // With the ratio set, the image measures itself in widget units when painted: 196 pixels at
    // ratio 2 take up 98.
    m_scaled.setDevicePixelRatio(ratio);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(m_border);
    // The half-unit inset centres the line on the outermost pixels, so none of it falls outside
    // the widget.
    painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    const QSizeF shown = m_scaled.deviceIndependentSize();
    // Centres the picture on both axes: in a widget of 100, a 32×16 picture scaled to 98×49 starts
    // at 1 and 25.5.
    const QRectF picture(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                         shown);
    // Transparent parts show the editor's checkerboard, as they will on the canvas.
    painter.save();
    // The loops below cover the whole widget; the clip keeps the cells off the border and off the
    // empty strips beside the picture.
    painter.setClipRect(picture);
    for (int y = 0; y * kCheckerCell < height(); ++y) {
      for (int x = 0; x * kCheckerCell < width(); ++x) {
        painter.fillRect(
            QRect(x * kCheckerCell, y * kCheckerCell, kCheckerCell, kCheckerCell),
            QColor::fromRgba((x + y) % 2 == 0 ? kDefaultCheckerColor1 : kDefaultCheckerColor2));
      }
    }
    painter.restore();
    painter.drawImage(picture.topLeft(), m_scaled);
  }

 private:
  QColor m_border;
  QImage m_scaled;
};

// The box can fill the column's width while the widget keeps its own size in the middle.
QWidget* centred(QWidget* widget) {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(widget, 0, Qt::AlignHCenter);
  return box;
}

}  // namespace

// The buttons are made before the picture is looked at, since the failure branch has to disable
// m_import. A failed picture leaves m_decoded null and the form unbuilt, which is why
// updateCustomSize(), showTarget() and import() each begin with a null check.
ImportImageDialog::ImportImageDialog(const Theme& theme, QWidget* owner, DecodedPicture picture,
                                     Completion completion, std::optional<int> animationFrames)
    : ResultDialog<ImportImageChoice>(theme, owner, std::move(completion)),
      m_theme(theme),
      m_animationFrames(animationFrames) {
  setObjectName("importImageDialog");
  setTitle(animationFrames ? QStringLiteral("Import Animation to Pixel Art")
                           : QStringLiteral("Import Image to Pixel Art"));
  addCancelButton(QStringLiteral("Cancel"));
  m_import = addButton(QStringLiteral("Import"), ButtonKind::Filled, [this] { import(); });
  if (picture.ok()) {
    showDecoded(std::move(picture.image));
  } else {
    m_import->setEnabled(false);
    showFailure(picture.error);
  }
}

// The order matters: buildForm() takes the preview and the original size from m_decoded, and
// showTarget() needs both m_target and the finished form.
void ImportImageDialog::showDecoded(QImage image) {
  m_decoded = std::move(image);
  // The first target is the picture's own size with each side limited separately: under a limit of
  // 2048, a 4000×1000 picture starts at 2048×1000.
  m_target = CanvasSize{std::clamp(m_decoded.width(), 1, Project::kMaxSize),
                        std::clamp(m_decoded.height(), 1, Project::kMaxSize)};
  setContent(buildForm());
  showTarget();
}

void ImportImageDialog::showFailure(const QString& reason) {
  m_error = QStringLiteral("Error decoding image: ") + reason;
  auto* box = new QWidget;
  box->setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 16, 0, 16);
  m_errorLine = dialogLine(*m_error, m_theme.font(Theme::kBodyMedium), m_theme.error());
  m_errorLine->setObjectName("importError");
  m_errorLine->setWordWrap(true);
  m_errorLine->setAlignment(Qt::AlignCenter);
  column->addWidget(m_errorLine);
  setContent(box);
}

// Creates the widgets from top to bottom and keeps pointers to those that change later.
// m_outputLine comes last, so showTarget(), which tests it, does nothing until the whole form is
// there.
QWidget* ImportImageDialog::buildForm() {
  const Theme& theme = m_theme;
  const auto [form, column] = dialogColumn();
  form->setFixedWidth(kWidth);

  column->addWidget(centred(new PicturePreview(theme, m_decoded, kPreviewSize)));
  column->addSpacing(6);
  QString original = QStringLiteral("Original: ") + sizeText(m_decoded.width(), m_decoded.height());
  if (m_animationFrames) original += QStringLiteral(", ") + frameCountText(*m_animationFrames);
  m_originalLine = dialogLine(original, theme.monospaceFont(kSmallSize), theme.onSurfaceVariant());
  m_originalLine->setObjectName("importOriginal");
  column->addWidget(m_originalLine, 0, Qt::AlignHCenter);

  column->addSpacing(kSectionGap);
  column->addWidget(dialogCaption(theme, QStringLiteral("Target Size"), Theme::kTitleSmall));
  column->addSpacing(8);
  auto* chips = new QWidget;
  auto* wrap = new FlowLayout(kChipGap, chips);
  // m_chips must keep the order of kPresets, since showTarget() matches the two by index.
  for (const CanvasSize preset : kPresets) {
    auto* chip = new ChoiceChip(theme, sizeText(preset.width, preset.height));
    chip->setLabelPixelSize(kChipLabelSize);
    connect(chip, &QAbstractButton::clicked, this, [this, preset] { applyPreset(preset); });
    wrap->addWidget(chip);
    m_chips.push_back(chip);
  }
  column->addWidget(chips);

  column->addSpacing(8);
  m_customCheck = new QCheckBox(QStringLiteral("Custom size"));
  m_customCheck->setFont(theme.font(kCheckLabelSize));
  connect(m_customCheck, &QCheckBox::toggled, this,
          [this](bool checked) { setUseCustomSize(checked); });
  column->addWidget(m_customCheck, 0, Qt::AlignLeft);

  m_customFields = new QWidget;
  auto* fields = new QHBoxLayout(m_customFields);
  fields->setContentsMargins(0, 8, 0, 0);
  fields->setSpacing(8);
  const QColor around = theme.surfaceContainerHigh();
  m_widthField = new TextField(theme, QStringLiteral("Width"), around);
  m_heightField = new TextField(theme, QStringLiteral("Height"), around);
  for (TextField* field : {m_widthField, m_heightField}) {
    field->setSuffix(QStringLiteral("px"));
    // Enter in a field reaches the dialog, which presses "Import".
    connect(field->edit(), &QLineEdit::textEdited, this, [this] { updateCustomSize(); });
  }
  fields->addWidget(m_widthField, 1);
  fields->addWidget(dialogLine(QStringLiteral("\u00D7"), theme.font(kTimesSize), theme.onSurface()),
                    0, Qt::AlignVCenter);
  fields->addWidget(m_heightField, 1);
  // Hidden until "Custom size" is ticked, keeping its room: the dialog does not jump.
  QSizePolicy keepRoom = m_customFields->sizePolicy();
  keepRoom.setRetainSizeWhenHidden(true);
  m_customFields->setSizePolicy(keepRoom);
  m_customFields->hide();
  column->addWidget(m_customFields);

  column->addSpacing(kSectionGap);
  column->addWidget(dialogCaption(theme, QStringLiteral("Resize Algorithm"), Theme::kTitleSmall));
  column->addSpacing(4);
  for (const QString& line : {QStringLiteral("Nearest Neighbor: sharp pixels (best for pixel art)"),
                              QStringLiteral("Linear: smooth interpolation (better for photos)")}) {
    QLabel* label = dialogLine(line, theme.font(kSmallSize), theme.onSurfaceVariant());
    label->setWordWrap(true);
    column->addWidget(label);
  }
  column->addSpacing(8);
  // Index 0 has to stay the nearest-neighbour segment: the initial selection and the handler below
  // both rely on it.
  m_filter = new SegmentedButton(theme, {QStringLiteral("Nearest"), QStringLiteral("Linear")},
                                 m_useNearestNeighbor ? 0 : 1);
  connect(m_filter, &SegmentedButton::selectionChanged, this,
          [this](int index) { m_useNearestNeighbor = index == 0; });
  column->addWidget(m_filter, 0, Qt::AlignLeft);

  column->addSpacing(kSectionGap);
  m_outputLine =
      dialogLine(QString(), theme.monospaceFont(kOutputSize, QFont::Bold), theme.primary());
  m_outputLine->setObjectName("importOutput");
  column->addWidget(m_outputLine);
  return form;
}

// Choosing a preset also ends custom mode. The flag is cleared before showTarget() runs, so that
// call unticks the box, writes the preset into the fields and hides them.
void ImportImageDialog::applyPreset(CanvasSize size) {
  m_target = size;
  m_useCustomSize = false;
  showTarget();
}

// Ticking the box keeps the current target. The fields are still hidden at that moment, so
// showTarget() fills them with it before they appear.
void ImportImageDialog::setUseCustomSize(bool useCustom) {
  m_useCustomSize = useCustom;
  showTarget();
}

// Both sides must be valid before anything changes: with 64 as the width and an empty height,
// m_target keeps its last value and the text stays as typed.
void ImportImageDialog::updateCustomSize() {
  if (!m_widthField) return;
  const std::optional<int> width = parseCanvasSide(m_widthField->text());
  const std::optional<int> height = parseCanvasSide(m_heightField->text());
  if (!width || !height) return;
  m_target = CanvasSize{*width, *height};
  showTarget();
}

void ImportImageDialog::showTarget() {
  if (!m_outputLine) return;
  // In custom mode no chip is selected, even when the typed size equals a preset.
  for (std::size_t i = 0; i < m_chips.size(); ++i)
    m_chips[i]->setSelected(!m_useCustomSize && kPresets[i] == m_target);
  {
    // Without the blocker setChecked() would emit toggled and run setUseCustomSize(), which calls
    // this method again.
    const QSignalBlocker blocker(m_customCheck);
    m_customCheck->setChecked(m_useCustomSize);
  }
  // The fields show the target whenever they are not what the user is typing in.
  if (!m_useCustomSize || m_customFields->isHidden()) {
    m_widthField->setText(QString::number(m_target.width));
    m_heightField->setText(QString::number(m_target.height));
  }
  // Must follow the test above, which uses the hidden state to tell that custom mode has just been
  // switched on.
  m_customFields->setVisible(m_useCustomSize);
  m_outputLine->setText(QStringLiteral("Output: ") + sizeText(m_target.width, m_target.height) +
                        QStringLiteral(" pixels"));
}

// Reading the fields once more picks up text set by code, for which textEdited does not fire. If
// they do not parse, the answer carries the last valid target.
void ImportImageDialog::import() {
  if (m_decoded.isNull()) return;
  if (m_useCustomSize) updateCustomSize();
  complete(
      ImportImageChoice{m_target.width, m_target.height,
                        m_useNearestNeighbor ? ResampleFilter::Nearest : ResampleFilter::Linear});
}

ImportImageDialog* showImportImageDialog(const Theme& theme, QWidget* owner, DecodedPicture picture,
                                         ImportImageDialog::Completion done) {
  auto* dialog = new ImportImageDialog(theme, owner, std::move(picture), std::move(done));
  dialog->open();
  return dialog;
}

// Passing frameCount is what changes the title and adds the number of frames to the line about the
// original; the preview and the starting size come from firstFrame.
ImportImageDialog* showImportAnimationDialog(const Theme& theme, QWidget* owner,
                                             DecodedPicture firstFrame, int frameCount,
                                             ImportImageDialog::Completion done) {
  auto* dialog =
      new ImportImageDialog(theme, owner, std::move(firstFrame), std::move(done), frameCount);
  dialog->open();
  return dialog;
}

}  // namespace mosalint
