/*
 * Builds the strip's widgets once, then turns each new input into what they show and sends clicks
 * back out as actions. setInput is the way state comes in: it stores the input first, then brings
 * tiles, thumbnails, widths, scroll position, controls and clock up to date from m_input. Clicks
 * change no frame or rate here; they call an action, and the widgets follow when the owner answers
 * with another setInput. Playback runs through the same loop: the clock calls selectNextFrame,
 * which reports an index, and the next setInput tells the clock where playback stands.
 */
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
#include "app/panels/top_bar.h"
#include "app/theme/theme.h"
#include "app/widgets/accessible_role.h"
#include "app/widgets/icon_button.h"
#include "app/widgets/icon_view.h"
#include "app/widgets/plain_label.h"
#include "app/widgets/popup_menu.h"
#include "app/widgets/result_dialog.h"
#include "app/widgets/slider.h"
#include "app/widgets/virtual_strip.h"
#include "core/model/animation_data.h"

namespace mosalint {
namespace {

constexpr int kTileSpacing = 6;
constexpr int kRowInset = 8;
constexpr int kDividerInset = 12;
constexpr int kControlsInset = 6;
constexpr int kControlsSpacing = 2;
constexpr int kSliderHeight = 28;
constexpr qreal kSliderOverlayRadius = 14;
constexpr int kOnionSkinIconSize = 16;
constexpr int kOnionSkinBox = 24;

// The current frame's key: another frame took the current one's place when it changes.
std::uint64_t currentKey(const FramePanelInput& input) {
  // 0 stands for no current frame, with the list null or the index outside it. Two inputs without
  // one compare equal, so setInput does not scroll on that account.
  if (!input.frames || input.currentFrameIndex < 0 ||
      input.currentFrameIndex >= static_cast<int>(input.frames->size()))
    return 0;
  return (*input.frames)[static_cast<std::size_t>(input.currentFrameIndex)].key;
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
      m_thumbnails([this] {
        pruneThumbCache();
        showTiles();
      }) {
  setObjectName("framePanel");
  setFixedHeight(kHeight);

  auto* row = new QHBoxLayout(this);
  // The line along the top edge stays clear of the contents.
  row->setContentsMargins(0, 1, 0, 0);
  row->setSpacing(0);
  // Needs the row above, as it adds the controls through layout(), and comes before the divider
  // because the row keeps the order of adding.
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

  // The strip makes and fills its tiles through these two callbacks. makeTile returns a FrameTile
  // and nothing else, which the static_casts here, in tiles() and in tile() rely on.
  m_strip = new VirtualStrip(QSize(FrameTile::kWidth, FrameTile::kHeight), kTileSpacing, kRowInset,
                             theme.surfaceContainerLow(),
                             VirtualStripItems{[this](QWidget* parent) { return makeTile(parent); },
                                               [this](QWidget* tile, int index) {
                                                 showTileIn(static_cast<FrameTile*>(tile), index);
                                               }},
                             this);
  m_strip->setObjectName("framePanel.tiles");
  setAccessibleRole(m_strip, QAccessible::List);
  m_strip->setAccessibleName(QStringLiteral("Frames"));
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

// Called once the constructor's row layout exists. The texts that depend on the input stay blank
// or provisional until showPlaybackControls fills them.
void FramePanel::buildPlaybackControls() {
  auto* controls = new QWidget(this);
  m_controls = controls;
  controls->setObjectName("framePanel.controls");
  controls->setFixedWidth(kControlsWidth);
  auto* column = new QVBoxLayout(controls);
  column->setContentsMargins(kControlsInset, 4, kControlsInset, 6);
  column->setSpacing(0);
  column->addStretch(1);

  auto* first = new QHBoxLayout;
  first->setSpacing(kControlsSpacing);
  first->addStretch(1);
  m_play = new IconButton(m_theme, "play_circle_filled", kPlayIconSize, QString(), controls);
  m_play->setObjectName("framePanel.play");
  m_play->setFocusPolicy(Qt::TabFocus);
  m_play->setIconColor(m_theme.primary());
  m_play->setBoxSize(QSize(44, 44));
  connect(m_play, &QAbstractButton::clicked, this, [this] { togglePlayback(); });
  first->addWidget(m_play);
  m_counter =
      plainLabel(QString(), m_theme.monospaceFont(kCounterTextSize), m_theme.onSurface(), controls);
  m_counter->setObjectName("framePanel.counter");
  m_counter->setAccessibleDescription(QStringLiteral("Current frame"));
  first->addWidget(m_counter);
  m_onionSkin = new IconButton(m_theme, "auto_awesome_motion", kOnionSkinIconSize,
                               QStringLiteral("Onion Skin (F3)"), controls);
  m_onionSkin->setObjectName("framePanel.onionSkin");
  m_onionSkin->setAccessibleName(QStringLiteral("Onion Skin"));
  m_onionSkin->setFocusPolicy(Qt::TabFocus);
  m_onionSkin->setBoxSize(QSize(kOnionSkinBox, kOnionSkinBox));
  m_onionSkin->setCornerRadius(8);
  // A checkable button flips itself before it emits clicked, so the handler below sets it back
  // first; the new state arrives with the next setInput.
  m_onionSkin->setCheckable(true);
  connect(m_onionSkin, &QAbstractButton::clicked, this, [this] {
    // The toggle shows what the input says, not what the click toggled.
    m_onionSkin->setChecked(m_input.onionSkin);
    if (m_actions.onToggleOnionSkin) m_actions.onToggleOnionSkin();
  });
  first->addWidget(m_onionSkin);
  first->addStretch(1);
  column->addLayout(first);

  auto* second = new QHBoxLayout;
  second->setSpacing(kControlsSpacing);
  auto* speed = new IconView("speed", kSpeedIconSize, m_theme.mutedText(), controls);
  second->addWidget(speed, 0, Qt::AlignVCenter);
  m_frameRate = new Slider(m_theme, controls);
  m_frameRate->setObjectName("framePanel.frameRate");
  m_frameRate->setAccessibleName(QStringLiteral("Frame rate"));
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
  // The slider works in doubles: rounding turns 11.9999 into 12, where a plain cast would give 11.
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
        // One effect per widget, because setting the same one on a second widget takes it from the
        // first. When the drag ends, null goes in and the widget shows again.
        faded = new QGraphicsOpacityEffect;
        faded->setOpacity(0.0);
      }
      covered->setGraphicsEffect(faded);  // deletes the one before
    }
  });
  second->addWidget(m_frameRate, 1);
  m_frameRateLabel = plainLabel(QString(), m_theme.monospaceFont(kFrameRateTextSize),
                                m_theme.mutedText(), controls);
  m_frameRateLabel->setObjectName("framePanel.frameRateValue");
  m_frameRateLabel->setAccessibleDescription(QStringLiteral("Frames per second"));
  m_frameRateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The slider keeps its length (and the thumb its place under the pointer) from 9 to 10.
  m_frameRateLabel->setText(QString::number(kMaxFrameRate));
  m_frameRateLabel->setMinimumWidth(m_frameRateLabel->sizeHint().width());
  second->addWidget(m_frameRateLabel);
  column->addLayout(second);
  column->addStretch(1);

  layout()->addWidget(controls);
  fitCounter();
}

QString FramePanel::counterLabelText() const {
  return m_counter->text();
}

QString FramePanel::frameRateLabelText() const {
  return m_frameRateLabel->text();
}

std::vector<FrameTile*> FramePanel::tiles() const {
  std::vector<FrameTile*> tiles;
  for (QWidget* widget : m_strip->widgets())
    tiles.push_back(static_cast<FrameTile*>(widget));
  return tiles;
}

FrameTile* FramePanel::tile(int frameIndex) const {
  return static_cast<FrameTile*>(m_strip->widgetAt(frameIndex));
}

void FramePanel::setInput(const FramePanelInput& input) {
  // m_built lets the first input through even when it equals the default one: the controls have no
  // texts and the strip no count until one pass has run.
  if (m_built && input == m_input) return;
  const bool firstBuild = !m_built;
  // The new input goes in before any refresh because the helpers below read m_input, not the
  // parameter; the old one is kept to find what changed.
  const FramePanelInput old = std::exchange(m_input, input);
  m_built = true;
  // Round a tag anew: ping-pong sets out forwards.
  if (input.playedTag != old.playedTag || (input.isPlaying && !old.isPlaying))
    m_tagBackwards = false;
  if (firstBuild || old.framesKey != input.framesKey || old.frames != input.frames ||
      old.rangeEnd != input.rangeEnd || old.tags != input.tags) {
    const int count = frameCount();
    const bool countChanged =
        firstBuild || !old.frames || static_cast<int>(old.frames->size()) != count;
    // The tiles that come into reach are shown as they are placed, the others here.
    m_strip->setCount(count);
    showTiles();
    // Reach is measured from the tiles, so this waits until the strip has its new count and the
    // tiles show their new frames.
    pruneThumbCache();
    if (countChanged) {
      m_add->setVisible(count < AnimationData::kMaxFrames);
      fitTileStrip();
      fitCounter();
    }
  } else {
    // One frame's cells or the selection changed.
    showTile(old.currentFrameIndex);
    // With an unchanged index the call above has already refreshed the tile. When the selection
    // moves from 3 to 4, that call takes the highlight off tile 3 and this one puts it on tile 4.
    if (input.currentFrameIndex != old.currentFrameIndex) showTile(input.currentFrameIndex);
  }
  // A frame added or copied out of sight would look like nothing happened.
  if (firstBuild || input.currentFrameIndex != old.currentFrameIndex ||
      currentKey(input) != currentKey(old))
    m_strip->keepInView(input.currentFrameIndex);
  showPlaybackControls();
  const int current = m_input.currentFrameIndex;
  // frameCount() is 0 for a null list, so the bounds test also keeps the list from being read when
  // there is none; outside it the clock gets no duration.
  const std::optional<int> durationMs =
      current >= 0 && current < frameCount()
          ? (*m_input.frames)[static_cast<std::size_t>(current)].durationMs
          : std::nullopt;
  m_clock.follow(m_input.isPlaying, current, m_input.frameRate, durationMs);
}

QString FramePanel::durationText(std::optional<int> durationMs, int frameRate) {
  // A frame whose own time equals the common interval plays like its neighbours and needs no mark:
  // if the interval is 125, 125 gives an empty text and 250 gives "250ms".
  if (!durationMs || *durationMs == AnimationData::frameIntervalMs(frameRate)) return {};
  return QStringLiteral("%1ms").arg(*durationMs);
}

int FramePanel::frameCount() const {
  return m_input.frames ? static_cast<int>(m_input.frames->size()) : 0;
}

void FramePanel::showPlaybackControls() {
  const int count = frameCount();
  const bool playing = m_input.isPlaying;
  // Stays enabled during playback even when one frame is left, or a running playback could not be
  // stopped from here.
  const bool enabled = count > 1 || playing;
  m_play->setIconName(playing ? "pause_circle_filled" : "play_circle_filled");
  m_play->setEnabled(enabled);
  const QString toolTip = playing   ? QStringLiteral("Pause")
                          : enabled ? QStringLiteral("Play")
                                    : QStringLiteral("Add at least 2 frames to play");
  if (m_play->toolTip() != toolTip) m_play->setToolTip(toolTip);
  // Named for what it does; why it is disabled stays its description (the tooltip). Set only
  // when it changes: each setting is an event for assistive technology.
  const QString name = playing ? QStringLiteral("Pause") : QStringLiteral("Play");
  if (m_play->accessibleName() != name) m_play->setAccessibleName(name);
  m_counter->setText(counterText(m_input.currentFrameIndex, count));
  // The number shows the stored rate, also one outside the slider's range.
  m_frameRateLabel->setText(QString::number(m_input.frameRate));
  // During a drag the slider keeps the value under the pointer; an input that arrives meanwhile,
  // such as the answer to onFrameRateChanged, moves the number but not the thumb.
  if (!m_frameRate->isDragging()) m_frameRate->setValue(m_input.frameRate);
  m_onionSkin->setChecked(m_input.onionSkin);
  m_onionSkin->setVariant(m_input.onionSkin ? IconButton::Variant::Tonal
                                            : IconButton::Variant::Standard);
}

// The actions take the index as an argument instead of capturing one, since a tile can show
// another frame later. Three pass straight on to the owner; deletion asks first and the tag menu
// opens here.
QWidget* FramePanel::makeTile(QWidget* parent) {
  return new FrameTile(m_theme,
                       FrameTileActions{[this](int index) {
                                          if (m_actions.onFrameSelected)
                                            m_actions.onFrameSelected(index);
                                        },
                                        [this](int index) {
                                          if (m_actions.onDuplicateFrame)
                                            m_actions.onDuplicateFrame(index);
                                        },
                                        [this](int index) { confirmDelete(index); },
                                        [this](int index) {
                                          if (m_actions.onFrameRangeSelected)
                                            m_actions.onFrameRangeSelected(index);
                                        },
                                        [this](int index) { openTagMenu(index); }},
                       parent);
}

void FramePanel::showTiles() {
  m_strip->showAll();
}

void FramePanel::showTile(int index) {
  if (FrameTile* shown = tile(index)) showTileIn(shown, index);
}

void FramePanel::showTileIn(FrameTile* tile, int index) {
  const int count = frameCount();
  if (index < 0 || index >= count) return;
  const FrameImage& frame = (*m_input.frames)[static_cast<std::size_t>(index)];
  FrameTileInput shown;
  shown.number = index + 1;
  shown.frameCount = count;
  shown.selected = index == m_input.currentFrameIndex;
  shown.canDelete = count > 1;
  shown.thumbnail = m_thumbnails.lookUp(frame.key, frame.picture);
  // The grid's size, not the image's, sets the proportions the tile draws the picture in.
  shown.gridWidth = frame.picture.width;
  shown.gridHeight = frame.picture.height;
  shown.duration = durationText(frame.durationMs, m_input.frameRate);
  const int current = m_input.currentFrameIndex;
  // The range end may lie on either side of the current frame: with current 5 and end 2, frames 2
  // to 5 count, both ends included. -1 means no range.
  shown.inRange = m_input.rangeEnd >= 0 && index >= std::min(current, m_input.rangeEnd) &&
                  index <= std::max(current, m_input.rangeEnd);
  // Of overlapping tags the last one shows, as it is drawn over the others.
  for (auto tag = m_input.tags.rbegin(); tag != m_input.tags.rend(); ++tag) {
    if (!tag->covers(index)) continue;
    // A valid colour is how the tile knows it lies in a tag, for the coloured band as for the
    // context menu. fromRgb ignores the alpha in the stored value, so the band is opaque.
    shown.tagColor = QColor::fromRgb(tag->color);
    shown.tagName = QString::fromStdString(tag->name);
    break;
  }
  // The tile returns at once for an input equal to the one it has, so a pass over many tiles
  // repaints those that changed.
  tile->setInput(shown);
}

// Depends on the strip's count, so it runs after setCount. The length is capped at QWIDGETSIZE_MAX
// while still 64 bits wide; cast first, a very long row could overflow int.
void FramePanel::fitTileStrip() {
  // The strip is only as wide as its row, so "Add Frame" follows the last tile until the tiles
  // fill the strip and scroll.
  m_strip->setMaximumWidth(
      static_cast<int>(std::min<std::int64_t>(m_strip->rowLength(), QWIDGETSIZE_MAX)));
}

void FramePanel::fitCounter() {
  // As wide as the widest count of this many frames (and never narrower than for the most that a
  // current project may hold), so the play button stays put while playback counts on.
  const int widest = std::max(frameCount(), AnimationData::kMaxFrames);
  // The label is borrowed for measuring, then gets its text back. With 120 as the widest count the
  // measured text is "120/120"; in a monospace font no lower count needs more room.
  const QString shown = m_counter->text();
  m_counter->setText(counterText(widest - 1, widest));
  const int width = m_counter->sizeHint().width();
  m_counter->setText(shown);
  m_counter->setFixedWidth(width);
  // The controls make room for a long count beside the play button.
  const int needed = 2 * kControlsInset + m_play->sizeHint().width() + 2 * kControlsSpacing +
                     width + m_onionSkin->sizeHint().width();
  // With size hints of 44, 50 and 24 the sum is 12 + 44 + 4 + 50 + 24 = 134, so the controls grow
  // from 120 to 134; a smaller sum leaves them at 120.
  m_controls->setFixedWidth(std::max(kControlsWidth, needed));
}

void FramePanel::pruneThumbCache() {
  if (m_thumbnails.size() == 0) return;
  // The keys of the frames near a tile; each frame is looked at once.
  std::unordered_set<std::uint64_t> near;
  const int count = frameCount();
  // The last index already gathered, so that overlapping reaches are not walked twice; this needs
  // the tiles in frame order. With a reach of 10 and tiles at 0, 4 and 5, the loops take 0 to 10,
  // 11 to 14 and 15.
  int covered = -1;
  for (const FrameTile* shown : tiles()) {
    const int from = std::max(covered + 1, shown->frameIndex() - kPictureReach);
    const int to = std::min(count - 1, shown->frameIndex() + kPictureReach);
    for (int index = std::max(0, from); index <= to; ++index) {
      near.insert((*m_input.frames)[static_cast<std::size_t>(index)].key);
    }
    covered = std::max(covered, to);
  }
  m_thumbnails.prune([&](std::uint64_t id) { return near.contains(id); });
}

void FramePanel::selectNextFrame() {
  const int count = frameCount();
  if (count == 0) return;
  // Wraps at the end: 7 of 8 goes to 0. C++ keeps the sign in %, so count is added to bring a
  // negative index into range: -3 gives -2, then 6.
  int next = ((m_input.currentFrameIndex + 1) % count + count) % count;
  if (m_input.playedTag && m_input.playedTag->to < count) {
    const TagStep step = nextTagStep(*m_input.playedTag, m_input.currentFrameIndex, m_tagBackwards);
    next = step.frame;
    // The direction lives here because the input does not carry it; setInput clears it when
    // another tag or a new playback starts.
    m_tagBackwards = step.backwards;
  }
  if (m_actions.onFrameSelected) m_actions.onFrameSelected(next);
}

void FramePanel::togglePlayback() {
  if (m_actions.onPlaybackToggle) m_actions.onPlaybackToggle(!m_input.isPlaying);
}

PopupMenu* FramePanel::tagMenu() const {
  return m_tagMenu && m_tagMenu->isOpen() ? m_tagMenu.data() : nullptr;
}

void FramePanel::openTagMenu(int index) {
  if (m_tagMenu) return;
  // The menu's commands act on the current frame's tag: the frame becomes current first.
  if (index != m_input.currentFrameIndex && m_actions.onFrameSelected)
    m_actions.onFrameSelected(index);
  // Looked up after the selection because the owner may answer that with setInput straight away,
  // which can scroll the strip and bring a new tagMenu.
  FrameTile* anchor = tile(index);
  if (!anchor || m_input.tagMenu.empty()) return;
  std::vector<PopupMenu::Entry> entries;
  for (const CommandRecord& record : m_input.tagMenu)
    entries.push_back(TopBar::menuEntry(record));
  m_tagMenu = new PopupMenu(m_theme, anchor, std::move(entries));
  // Holds its own copy of the commands: chosen is a position in the list the entries were made
  // from, and setInput may replace m_input.tagMenu while the menu is open.
  m_tagMenu->setOnChosen([this, commands = m_input.tagMenu](int chosen) {
    if (m_actions.onCommand) m_actions.onCommand(commands[static_cast<std::size_t>(chosen)].id());
  });
  m_tagMenu->open(false);
}

void FramePanel::confirmDelete(int index) {
  // The answer comes later, so the index is captured by value. An empty answer counts as no, like
  // false.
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
