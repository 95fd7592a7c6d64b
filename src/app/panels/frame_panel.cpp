#include "app/panels/frame_panel.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "app/panels/frame_tile.h"
#include "app/theme/theme.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/icon_view.h"
#include "app/widgets/result_dialog.h"
#include "app/widgets/scroll_strip.h"
#include "app/widgets/slider.h"
#include "core/model/animation_data.h"

namespace mosalint {
namespace {

constexpr int kTileSpacing = 6;
constexpr int kRowInset = 8;
constexpr int kDividerInset = 12;
constexpr int kSliderHeight = 28;
constexpr qreal kSliderOverlayRadius = 14;

QLabel* makeLabel(const QFont& font, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

}  // namespace

QString FramePanel::counterText(int currentFrameIndex, int frameCount) {
  return QStringLiteral("%1/%2").arg(currentFrameIndex + 1).arg(frameCount);
}

FramePanel::FramePanel(const Theme& theme, FramePanelActions actions, QWidget* parent)
    : QWidget(parent),
      m_theme(theme),
      m_actions(std::move(actions)),
      m_clock([this] { selectNextFrame(); }),
      m_thumbnails([this] { showTiles(); }) {
  setObjectName("framePanel");
  setFixedHeight(kHeight);

  auto* row = new QHBoxLayout(this);
  // The line along the top edge stays clear of the contents.
  row->setContentsMargins(0, 1, 0, 0);
  row->setSpacing(0);
  buildPlaybackControls();

  auto* divider = new QWidget(this);
  divider->setObjectName("framePanel.divider");
  divider->setFixedWidth(1);
  divider->setAutoFillBackground(true);
  QPalette palette = divider->palette();
  palette.setColor(QPalette::Window, theme.outlineVariant());
  divider->setPalette(palette);
  auto* dividerColumn = new QVBoxLayout;
  dividerColumn->setContentsMargins(0, kDividerInset, 0, kDividerInset);
  dividerColumn->addWidget(divider);
  row->addLayout(dividerColumn);

  m_strip = new ScrollStrip(Qt::Horizontal, theme.surfaceContainerLow(), this);
  m_strip->setObjectName("framePanel.tiles");
  m_strip->row()->setContentsMargins(kRowInset, 0, kRowInset, 0);
  m_strip->row()->setSpacing(kTileSpacing);
  row->addWidget(m_strip, 1);

  m_add =
      new IconButton(theme, "add_circle_outline", kAddIconSize, QStringLiteral("Add Frame"), this);
  m_add->setObjectName("framePanel.add");
  m_add->setFocusPolicy(Qt::TabFocus);
  m_add->setIconColor(theme.primary());
  connect(m_add, &QAbstractButton::clicked, this, [this] {
    if (m_actions.onAddFrame) m_actions.onAddFrame();
  });
  row->addWidget(m_add, 0, Qt::AlignVCenter);
  // Room after the button when the tiles do not fill the strip.
  row->addStretch(0);
  row->addSpacing(kRowInset);
}

FramePanel::~FramePanel() = default;

void FramePanel::buildPlaybackControls() {
  auto* controls = new QWidget(this);
  controls->setObjectName("framePanel.controls");
  controls->setFixedWidth(kControlsWidth);
  auto* column = new QVBoxLayout(controls);
  column->setContentsMargins(6, 4, 6, 6);
  column->setSpacing(0);
  column->addStretch(1);

  auto* first = new QHBoxLayout;
  first->setSpacing(2);
  first->addStretch(1);
  m_play = new IconButton(m_theme, "play_circle_filled", kPlayIconSize, QString(), controls);
  m_play->setObjectName("framePanel.play");
  m_play->setFocusPolicy(Qt::TabFocus);
  m_play->setIconColor(m_theme.primary());
  m_play->setBoxSize(QSize(44, 44));
  connect(m_play, &QAbstractButton::clicked, this, [this] { togglePlayback(); });
  first->addWidget(m_play);
  m_counter = makeLabel(m_theme.monospaceFont(kCounterTextSize), m_theme.onSurface(), controls);
  m_counter->setObjectName("framePanel.counter");
  // As wide as the widest count, so the play button stays put while playback counts on.
  m_counter->setText(counterText(AnimationData::kMaxFrames - 1, AnimationData::kMaxFrames));
  m_counter->setFixedWidth(m_counter->sizeHint().width());
  first->addWidget(m_counter);
  first->addStretch(1);
  column->addLayout(first);

  auto* second = new QHBoxLayout;
  second->setSpacing(2);
  auto* speed = new IconView("speed", kSpeedIconSize, m_theme.mutedText(), controls);
  second->addWidget(speed, 0, Qt::AlignVCenter);
  m_frameRate = new Slider(m_theme, controls);
  m_frameRate->setObjectName("framePanel.frameRate");
  // A drag leaves the keyboard with the canvas; Tab still reaches the slider.
  m_frameRate->setFocusPolicy(Qt::TabFocus);
  m_frameRate->setRange(kMinFrameRate, kMaxFrameRate);
  m_frameRate->setDivisions(kMaxFrameRate - kMinFrameRate);
  // 29 steps in under 60 pixels: a click beside the thumb and a wheel notch move one step.
  m_frameRate->setStepsByClickAndWheel(true);
  m_frameRate->setOverlayRadius(kSliderOverlayRadius);
  m_frameRate->setFixedHeight(kSliderHeight);
  m_frameRate->setMinimumWidth(0);
  m_frameRate->setLabelFormatter(
      [](double value) { return QString::number(std::lround(value)) + QStringLiteral(" FPS"); });
  connect(m_frameRate, &Slider::valueChanged, this, [this](double value) {
    if (m_actions.onFrameRateChanged)
      m_actions.onFrameRateChanged(static_cast<int>(std::lround(value)));
  });
  // The value label floats over the first line while the rate is dragged: the line fades out
  // meanwhile (keeping its place and the keyboard) rather than peeking out around the label.
  connect(m_frameRate, &Slider::draggingChanged, this, [this](bool dragging) {
    for (QWidget* covered : {static_cast<QWidget*>(m_play), static_cast<QWidget*>(m_counter)}) {
      QGraphicsOpacityEffect* faded = nullptr;
      if (dragging) {
        faded = new QGraphicsOpacityEffect;
        faded->setOpacity(0.0);
      }
      covered->setGraphicsEffect(faded);  // deletes the one before
    }
  });
  second->addWidget(m_frameRate, 1);
  m_frameRateLabel =
      makeLabel(m_theme.monospaceFont(kFrameRateTextSize), m_theme.mutedText(), controls);
  m_frameRateLabel->setObjectName("framePanel.frameRateValue");
  m_frameRateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The slider keeps its length (and the thumb its place under the pointer) from 9 to 10.
  m_frameRateLabel->setText(QString::number(kMaxFrameRate));
  m_frameRateLabel->setMinimumWidth(m_frameRateLabel->sizeHint().width());
  second->addWidget(m_frameRateLabel);
  column->addLayout(second);
  column->addStretch(1);

  layout()->addWidget(controls);
}

QString FramePanel::counterLabelText() const {
  return m_counter->text();
}

QString FramePanel::frameRateLabelText() const {
  return m_frameRateLabel->text();
}

void FramePanel::setInput(const FramePanelInput& input) {
  if (m_built && input == m_input) return;
  const bool firstBuild = !m_built;
  const FramePanelInput old = std::exchange(m_input, input);
  m_built = true;
  if (firstBuild || old.framesKey != input.framesKey || old.frames != input.frames) {
    pruneThumbCache();
    showTiles();
  } else {
    // One frame's cells or the selection changed.
    showTile(old.currentFrameIndex);
    if (input.currentFrameIndex != old.currentFrameIndex) showTile(input.currentFrameIndex);
  }
  showPlaybackControls();
  m_clock.follow(m_input.isPlaying, m_input.currentFrameIndex, m_input.frameRate);
}

int FramePanel::frameCount() const {
  return m_input.frames ? static_cast<int>(m_input.frames->size()) : 0;
}

void FramePanel::showPlaybackControls() {
  const int count = frameCount();
  const bool playing = m_input.isPlaying;
  const bool enabled = count > 1 || playing;
  m_play->setIconName(playing ? "pause_circle_filled" : "play_circle_filled");
  m_play->setEnabled(enabled);
  const QString toolTip = playing   ? QStringLiteral("Pause")
                          : enabled ? QStringLiteral("Play")
                                    : QStringLiteral("Add at least 2 frames to play");
  if (m_play->toolTip() != toolTip) m_play->setToolTip(toolTip);
  m_counter->setText(counterText(m_input.currentFrameIndex, count));
  // The number shows the stored rate, also one outside the slider's range.
  m_frameRateLabel->setText(QString::number(m_input.frameRate));
  if (!m_frameRate->isDragging()) m_frameRate->setValue(m_input.frameRate);
}

void FramePanel::showTiles() {
  const int count = frameCount();
  const bool countChanged = static_cast<int>(m_tiles.size()) != count;
  while (static_cast<int>(m_tiles.size()) > count) {
    FrameTile* tile = m_tiles.back();
    m_tiles.pop_back();
    // Later: the tile may be on the stack (its own icon's click).
    tile->hide();
    tile->deleteLater();
  }
  while (static_cast<int>(m_tiles.size()) < count) {
    const int index = static_cast<int>(m_tiles.size());
    auto* tile = new FrameTile(m_theme,
                               FrameTileActions{[this, index] {
                                                  if (m_actions.onFrameSelected)
                                                    m_actions.onFrameSelected(index);
                                                },
                                                [this, index] {
                                                  if (m_actions.onDuplicateFrame)
                                                    m_actions.onDuplicateFrame(index);
                                                },
                                                [this, index] { confirmDelete(index); }},
                               m_strip->contents());
    tile->setObjectName(QStringLiteral("frameTile.%1").arg(index + 1));
    m_strip->row()->insertWidget(index, tile, 0, Qt::AlignVCenter);
    tile->show();
    m_tiles.push_back(tile);
  }
  for (int i = 0; i < count; ++i)
    showTile(i);
  if (countChanged) {
    m_add->setVisible(count < AnimationData::kMaxFrames);
    fitTileStrip();
  }
}

void FramePanel::showTile(int index) {
  const int count = frameCount();
  if (index < 0 || index >= count || index >= static_cast<int>(m_tiles.size())) return;
  const std::shared_ptr<const PixelData>& grid = (*m_input.frames)[static_cast<std::size_t>(index)];
  FrameTileInput tile;
  tile.number = index + 1;
  tile.selected = index == m_input.currentFrameIndex;
  tile.canDelete = count > 1;
  tile.thumbnail = m_thumbnails.lookUp(grid);
  tile.gridWidth = grid ? grid->width() : 1;
  tile.gridHeight = grid ? grid->height() : 1;
  m_tiles[static_cast<std::size_t>(index)]->setInput(tile);
}

void FramePanel::fitTileStrip() {
  // The row is only as wide as its tiles, so "Add Frame" follows the last tile until the tiles
  // fill the strip and scroll.
  const int count = static_cast<int>(m_tiles.size());
  const int width =
      2 * kRowInset + count * FrameTile::kWidth + std::max(0, count - 1) * kTileSpacing;
  m_strip->setMaximumWidth(width);
}

void FramePanel::pruneThumbCache() {
  if (m_thumbnails.size() == 0) return;
  std::unordered_set<std::uint64_t> live;
  if (m_input.frames) {
    for (const std::shared_ptr<const PixelData>& grid : *m_input.frames)
      if (grid) live.insert(grid->id());
  }
  m_thumbnails.prune([&](std::uint64_t id) { return live.contains(id); });
}

void FramePanel::selectNextFrame() {
  const int count = frameCount();
  if (count == 0) return;
  const int next = ((m_input.currentFrameIndex + 1) % count + count) % count;
  if (m_actions.onFrameSelected) m_actions.onFrameSelected(next);
}

void FramePanel::togglePlayback() {
  if (m_actions.onPlaybackToggle) m_actions.onPlaybackToggle(!m_input.isPlaying);
}

void FramePanel::confirmDelete(int index) {
  auto* dialog = new ResultDialog<bool>(m_theme, this, [this, index](std::optional<bool> yes) {
    if (yes.value_or(false) && m_actions.onDeleteFrame) m_actions.onDeleteFrame(index);
  });
  dialog->setTitle(QStringLiteral("Delete Frame"));
  dialog->setText(QStringLiteral("Delete frame %1?").arg(index + 1));
  dialog->addCancelButton(QStringLiteral("Cancel"));
  dialog->addResultButton(QStringLiteral("Delete"), ModalDialog::ButtonKind::Filled, true);
  dialog->open();
}

void FramePanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_theme.surfaceContainerLow());
  painter.fillRect(QRect(0, 0, width(), 1), m_theme.outlineVariant());
}

}  // namespace mosalint
