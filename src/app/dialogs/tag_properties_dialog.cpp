/*
 * Edits its own copy of a tag and completes with the result. Direction and colour go into m_tag as
 * soon as they are clicked, whereas the name stays in its field until applyChoice() reads it.
 * Whatever else the tag holds passes through unchanged, and the caller's tag is not touched.
 */
#include "app/dialogs/tag_properties_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialogs/dialog_parts.h"
#include "app/theme/theme.h"
#include "app/widgets/color_swatch.h"
#include "app/widgets/segmented_button.h"
#include "app/widgets/text_field.h"

namespace mosalint {
namespace {

constexpr int kSectionGap = 12;
constexpr int kSwatchGap = 8;

// The segments of the direction button, in their order.
constexpr TagDirection kDirections[] = {TagDirection::Forward, TagDirection::Reverse,
                                        TagDirection::PingPong};

// Gives the segment for a direction, for example 2 for PingPong. The table has to list each
// direction a tag can have, since a failed search ends at 3, one past the last segment.
int directionIndex(TagDirection direction) {
  return static_cast<int>(std::find(std::begin(kDirections), std::end(kDirections), direction) -
                          std::begin(kDirections));
}

}  // namespace

TagPropertiesDialog::TagPropertiesDialog(const Theme& theme, QWidget* owner, FrameTag tag,
                                         Completion completion)
    : ResultDialog<FrameTag>(theme, owner, std::move(completion)), m_tag(std::move(tag)) {
  setObjectName("tagPropertiesDialog");
  setTitle(QStringLiteral("Tag Properties"));
  const auto [content, column] = dialogColumn(4);
  content->setFixedWidth(kWidth);
  m_name = new TextField(theme, QStringLiteral("Name"), theme.surfaceContainerHigh());
  m_name->setText(QString::fromStdString(m_tag.name));
  column->addWidget(m_name);

  column->addSpacing(kSectionGap);
  column->addWidget(dialogCaption(theme, QStringLiteral("Direction"), Theme::kTitleSmall));
  m_direction = new SegmentedButton(
      theme, {QStringLiteral("Forward"), QStringLiteral("Reverse"), QStringLiteral("Ping-pong")},
      directionIndex(m_tag.direction), content);
  m_direction->setObjectName("tagPropertiesDialog.direction");
  m_direction->setAccessibleName(QStringLiteral("Direction"));
  // Maps the segment back through the same table, so the labels above must stay in the order of
  // kDirections: segment 1 is "Reverse" in both.
  connect(m_direction, &SegmentedButton::selectionChanged, this,
          [this](int index) { m_tag.direction = kDirections[index]; });
  column->addWidget(m_direction, 0, Qt::AlignLeft);

  column->addSpacing(kSectionGap);
  column->addWidget(dialogCaption(theme, QStringLiteral("Color"), Theme::kTitleSmall));
  auto* swatches = new QHBoxLayout;
  swatches->setSpacing(kSwatchGap);
  // Copied into a vector so that the tag's own colour can be put in front when the fixed set lacks
  // it. This way there is always a swatch for chooseColor() to mark at the start.
  std::vector<std::uint32_t> colors(kTagColors.begin(), kTagColors.end());
  // A colour from elsewhere (a file) stays choosable.
  if (std::find(colors.begin(), colors.end(), m_tag.color) == colors.end())
    colors.insert(colors.begin(), m_tag.color);
  for (const std::uint32_t color : colors) {
    auto* swatch = new ColorSwatch(theme, color, kSwatchSide, content);
    swatch->setFocusPolicy(Qt::TabFocus);
    // The colour is captured by value, as the loop variable is gone by the time of a click.
    connect(swatch, &QAbstractButton::clicked, this, [this, color] { chooseColor(color); });
    swatches->addWidget(swatch);
    m_swatches.push_back(swatch);
  }
  swatches->addStretch(1);
  column->addLayout(swatches);
  // Has to follow the loop, because it marks the match among the swatches already in m_swatches.
  chooseColor(m_tag.color);
  setContent(content);
  addCancelButton(QStringLiteral("Cancel"));
  m_apply = addButton(QStringLiteral("Apply"), ButtonKind::Filled, [this] { applyChoice(); });
}

// Sets or clears the mark on every swatch in one pass, so the previous choice loses its mark
// without being remembered.
void TagPropertiesDialog::chooseColor(std::uint32_t color) {
  m_tag.color = color;
  for (ColorSwatch* swatch : m_swatches)
    swatch->setMarked(swatch->color() == color);
}

void TagPropertiesDialog::applyChoice() {
  const QString name = m_name->text();
  if (name.trimmed().isEmpty()) return;
  // The name goes into a copy, leaving m_tag.name as it was. It is stored untrimmed and as UTF-8,
  // the encoding fromStdString() assumed when the field was filled.
  FrameTag chosen = m_tag;
  chosen.name = name.toStdString();
  complete(chosen);
}

TagPropertiesDialog* showTagPropertiesDialog(const Theme& theme, QWidget* owner, FrameTag tag,
                                             TagPropertiesDialog::Completion done) {
  auto* dialog = new TagPropertiesDialog(theme, owner, std::move(tag), std::move(done));
  dialog->open();
  // Typing replaces the name at once; Enter presses "Apply".
  dialog->nameField()->edit()->setFocus(Qt::OtherFocusReason);
  dialog->nameField()->edit()->selectAll();
  return dialog;
}

}  // namespace mosalint
