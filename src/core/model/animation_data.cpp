/*
 * Keeps the frames, the layer stack and the tags of a document in step through every edit. The
 * constructor repairs what it is given, so a document starts with at least one layer, one frame
 * and a cel slot per layer in each frame. Layer edits change m_layers and then the same index in
 * every frame's cels, while removing or duplicating a frame also shifts the tag ranges. Operations
 * that can refuse check their arguments before changing anything, so a refusal leaves the document
 * as it was.
 */
#include "core/model/animation_data.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace mosalint {

int AnimationData::frameIntervalMs(int frameRate) {
  // The clamp also keeps the divisor above zero. The division drops the fraction: rate 8 gives 125
  // ms, rate 30 gives 33 ms.
  return 1000 / std::clamp(frameRate, kMinPlaybackRate, kMaxPlaybackRate);
}

AnimationData::AnimationData(int width, int height, int frameRate,
                             std::vector<AnimationFrame> frames, std::vector<Layer> layers,
                             std::vector<FrameTag> tags)
    : m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_frameRate(frameRate),
      m_frames(std::move(frames)),
      m_layers(std::move(layers)) {
  // Layers are settled before frames, because newFrame() looks at their number to choose between a
  // grid and empty cels, and the loop below sizes each frame to it.
  if (m_layers.empty()) m_layers.emplace_back(Layer::kFirstName);
  if (m_layers.size() > static_cast<std::size_t>(kMaxLayers))
    m_layers.erase(m_layers.begin() + kMaxLayers, m_layers.end());
  if (m_frames.empty()) m_frames.push_back(newFrame(kFirstFrameName));
  for (AnimationFrame& frame : m_frames) {
    frame.setCelCount(layerCount());
    if (frame.durationMs() && !isFrameDuration(*frame.durationMs())) frame.setDurationMs({});
  }
  // Tags are checked once the frame list is final: with no frames given, a tag 0..0 survives
  // thanks to the blank frame added above.
  std::erase_if(tags, [this](const FrameTag& tag) { return !isWithinFrames(tag); });
  m_tags = std::move(tags);
}

bool AnimationData::isWithinFrames(const FrameTag& tag) const {
  return tag.from >= 0 && tag.from <= tag.to && tag.to < frameCount();
}

int AnimationData::frameDurationMs(int index) const {
  // An index out of range throws std::out_of_range from frame().
  return frame(index).durationMs().value_or(frameIntervalMs(m_frameRate));
}

bool AnimationData::hasFrameDurations() const {
  return std::any_of(m_frames.begin(), m_frames.end(),
                     [](const AnimationFrame& frame) { return frame.durationMs().has_value(); });
}

bool AnimationData::setTags(std::vector<FrameTag> tags) {
  // All tags are checked before m_tags is touched. Unlike the constructor, which drops a bad tag
  // and keeps the rest, one bad tag here refuses the whole list.
  for (const FrameTag& tag : tags) {
    if (!isWithinFrames(tag)) return false;
  }
  m_tags = std::move(tags);
  return true;
}

void AnimationData::resizeCanvas(
    int width, int height,
    const std::function<std::shared_ptr<PixelData>(FrameKey, LayerKey, std::shared_ptr<PixelData>)>&
        resize) {
  m_width = std::max(width, 1);
  m_height = std::max(height, 1);
  for (AnimationFrame& frame : m_frames) {
    for (int layer = 0; layer < layerCount(); ++layer) {
      // The grid is taken out of its cel and handed over, so while resize runs the frame holds no
      // reference to it and the cel reads as empty.
      std::shared_ptr<PixelData> old = frame.replaceCel(layer, nullptr);
      frame.replaceCel(layer, resize(frame.id(), m_layers[static_cast<std::size_t>(layer)].id(),
                                     std::move(old)));
    }
  }
}

int AnimationData::tagAt(int frameIndex) const {
  // Searched from the back so that the later tag wins: with tags 0..5 and 2..3, frame 2 gives 1
  // and frame 4 gives 0.
  for (int i = static_cast<int>(m_tags.size()) - 1; i >= 0; --i) {
    if (m_tags[static_cast<std::size_t>(i)].covers(frameIndex)) return i;
  }
  return -1;
}

AnimationFrame AnimationData::newFrame(std::string name) const {
  // A document of one layer keeps a grid in every frame, as it did before it could have more;
  // with more layers a new frame's cels are empty until painted.
  if (m_layers.size() == 1) return AnimationFrame(std::move(name), PixelData(m_width, m_height));
  return AnimationFrame(std::move(name), std::vector<std::shared_ptr<PixelData>>(m_layers.size()));
}

AnimationData AnimationData::empty(int width, int height) {
  // The empty frame list makes the constructor add the layer first and then the frame, which gets
  // a grid because there is one layer.
  return AnimationData(width, height, kDefaultFrameRate, {});
}

int AnimationData::indexOfFrame(FrameKey frame) const {
  for (std::size_t i = 0; i < m_frames.size(); ++i) {
    if (m_frames[i].id() == frame) return static_cast<int>(i);
  }
  return -1;
}

int AnimationData::indexOfLayer(LayerKey layer) const {
  for (std::size_t i = 0; i < m_layers.size(); ++i) {
    if (m_layers[i].id() == layer) return static_cast<int>(i);
  }
  return -1;
}

std::optional<AnimationData::CelPlace> AnimationData::findCel(std::uint64_t gridId) const {
  for (std::size_t i = 0; i < m_frames.size(); ++i) {
    const int layer = m_frames[i].layerOfGrid(gridId);
    if (layer >= 0) return CelPlace{static_cast<int>(i), layer};
  }
  return std::nullopt;
}

PixelData& AnimationData::paintableCel(int frameIndex, int layerIndex) {
  AnimationFrame& owner = frame(frameIndex);
  // cel() also answers null for a layer out of range; replaceCel() then throws, so no grid is
  // stored for it.
  if (PixelData* grid = owner.cel(layerIndex)) return *grid;
  owner.replaceCel(layerIndex, std::make_shared<PixelData>(m_width, m_height));
  return *owner.cel(layerIndex);
}

bool AnimationData::addFrame() {
  const int count = frameCount();
  if (count >= kMaxFrames) return false;
  // Numbered by count, not by the names in use, so names may repeat; id() is what tells frames
  // apart.
  m_frames.push_back(newFrame(kFrameNamePrefix + std::to_string(count + 1)));
  return true;
}

bool AnimationData::removeFrame(int index) {
  if (frameCount() < 2 || index < 0 || index >= frameCount()) return false;
  m_frames.erase(m_frames.begin() + index);
  // A tag of this frame alone must go before the shift below, which would turn 2..2 into 2..1.
  std::erase_if(m_tags,
                [index](const FrameTag& tag) { return tag.from == index && tag.to == index; });
  for (FrameTag& tag : m_tags) {
    // The comparisons differ on purpose: a tag starting at the removed frame keeps its start, now
    // the next frame, but one ending there must end earlier. Removing frame 2 turns 2..4 into
    // 2..3, 3..4 into 2..3 and 0..2 into 0..1.
    if (tag.from > index) --tag.from;
    if (tag.to >= index) --tag.to;
  }
  return true;
}

bool AnimationData::duplicateFrame(int index) {
  if (frameCount() >= kMaxFrames || index < 0 || index >= frameCount()) return false;
  AnimationFrame copy = m_frames[static_cast<std::size_t>(index)].clone();
  copy.setName(copy.name() + kCopySuffix);
  m_frames.insert(m_frames.begin() + index + 1, std::move(copy));
  for (FrameTag& tag : m_tags) {
    // The mirror of removeFrame(): duplicating frame 2 turns 2..2 into 2..3 and 3..4 into 4..5,
    // and leaves 0..1 alone.
    if (tag.from > index) ++tag.from;
    if (tag.to >= index) ++tag.to;
  }
  return true;
}

std::string AnimationData::newLayerName() const {
  const std::string_view prefix = Layer::kNamePrefix;
  long long highest = layerCount();
  for (const Layer& layer : m_layers) {
    const std::string_view name = layer.name();
    if (!name.starts_with(prefix)) continue;
    const std::string_view digits = name.substr(prefix.size());
    long long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole rest of the name must be a number, so "Layer 3b" and a bare "Layer " do not count.
    // The bound keeps huge numbers out, so adding 1 cannot overflow. Layers "Layer 1", "Layer 7"
    // and "Sky" give "Layer 8".
    if (error == std::errc() && end == digits.data() + digits.size() && number < (1LL << 40))
      highest = std::max(highest, number);
  }
  return Layer::kNamePrefix + std::to_string(highest + 1);
}

bool AnimationData::insertLayer(int at, Layer layer,
                                const std::function<std::shared_ptr<PixelData>(FrameKey)>& cels) {
  if (layerCount() >= kMaxLayers || at < 0 || at > layerCount()) return false;
  m_layers.insert(m_layers.begin() + at, std::move(layer));
  for (AnimationFrame& frame : m_frames)
    frame.insertCel(at, cels ? cels(frame.id()) : nullptr);
  return true;
}

std::optional<AnimationData::RemovedLayer> AnimationData::removeLayer(int index) {
  if (layerCount() < 2 || index < 0 || index >= layerCount()) return std::nullopt;
  // The copied Layer keeps its identity, and the cels are paired with frame identities rather than
  // indexes, so they can still be matched after frames have moved.
  RemovedLayer removed{m_layers[static_cast<std::size_t>(index)], {}};
  removed.cels.reserve(m_frames.size());
  for (AnimationFrame& frame : m_frames)
    removed.cels.emplace_back(frame.id(), frame.removeCel(index));
  m_layers.erase(m_layers.begin() + index);
  return removed;
}

bool AnimationData::moveLayer(int from, int to) {
  if (from < 0 || to < 0 || from >= layerCount() || to >= layerCount()) return false;
  if (from == to) return true;
  Layer layer = std::move(m_layers[static_cast<std::size_t>(from)]);
  m_layers.erase(m_layers.begin() + from);
  // The target index counts in the list without the moved layer: moving 0 to 2 in A B C D gives B
  // C A D. moveCel() removes and inserts in the same order, which keeps cels and layers aligned.
  m_layers.insert(m_layers.begin() + to, std::move(layer));
  for (AnimationFrame& frame : m_frames)
    frame.moveCel(from, to);
  return true;
}

}  // namespace mosalint
