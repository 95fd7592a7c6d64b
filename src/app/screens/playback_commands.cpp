#include "app/screens/playback_commands.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace mosalint {
namespace {

#if defined(__linux__)
struct Mapping {
  void* address;
  std::size_t bytes;
};

void unmap(void* info) {
  auto* mapping = static_cast<Mapping*>(info);
  munmap(mapping->address, mapping->bytes);
  delete mapping;
}
#endif

// A Format_ARGB32 image for one frame. On Linux its pixels get pages of their own, in huge pages
// where the system allows: filling 40 frames of 2048 x 2048 then takes far fewer page faults, and
// the memory goes back to the system the moment the last reference to the image goes (the
// allocator would keep large freed blocks). Elsewhere the system's allocator already does so.
QImage allocateFrameImage(int width, int height) {
#if defined(__linux__)
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  void* address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (address == MAP_FAILED) return QImage();
  madvise(address, bytes, MADV_HUGEPAGE);
  return QImage(static_cast<uchar*>(address), width, height, static_cast<qsizetype>(width) * 4,
                QImage::Format_ARGB32, unmap, new Mapping{address, bytes});
#else
  return QImage(width, height, QImage::Format_ARGB32);
#endif
}

}  // namespace

PlaybackCommands::PlaybackCommands(CommandContext& context) : m_context(context) {
  m_preRenderStep.setSingleShot(true);
  m_preRenderStep.setInterval(0);
  QObject::connect(&m_preRenderStep, &QTimer::timeout, [this] { preRenderNextFrame(); });
}

void PlaybackCommands::addTo(CommandRegistry& registry) {
  registry.add(
      CommandId::TogglePlayback, [this] { togglePlayback(); },
      [this] { return canTogglePlayback(); });
  registry.add(
      CommandId::LoopTag, [this] { toggleLoopTag(); }, nullptr,
      [this] { return m_context.state.playback().loopsTag(); });
}

void PlaybackCommands::toggleLoopTag() {
  PlaybackState& playback = m_context.state.playback();
  playback.setLoopsTag(!playback.loopsTag());
  if (playback.isActive()) playback.setPlayedTag(tagToLoop());
  m_context.rebuild();
}

std::optional<FrameTag> PlaybackCommands::tagToLoop() const {
  if (!m_context.state.playback().loopsTag()) return std::nullopt;
  const DocumentState& document = m_context.state.document();
  const int tag = document.animation().tagAt(document.frameIndex());
  if (tag < 0) return std::nullopt;
  return document.animation().tags()[static_cast<std::size_t>(tag)];
}

void PlaybackCommands::onPlaybackToggle(bool start) {
  if (!start) {
    stopPlayback();
  } else if (m_context.state.document().animation().frameCount() > 1) {
    startPlaybackPreCache();
  } else {
    m_context.showSnack(QStringLiteral("Add at least 2 frames to play the animation"));
  }
}

bool PlaybackCommands::canTogglePlayback() const {
  return m_context.state.playback().isActive() ||
         m_context.state.document().animation().frameCount() > 1;
}

void PlaybackCommands::togglePlayback() {
  if (canTogglePlayback()) onPlaybackToggle(!m_context.state.playback().isActive());
}

void PlaybackCommands::stopPlayback() {
  m_context.state.playback().stop();
  m_context.rebuild();
}

void PlaybackCommands::startPlaybackPreCache() {
  // The frames play as they are with the floating piece put down.
  m_context.state.document().commitFloating();
  if (!m_context.state.playback().startPreCaching()) return;
  m_context.state.playback().setPlayedTag(tagToLoop());
  m_preRenderCount = m_context.state.document().animation().frameCount();
  m_preRenderNext = 0;
  m_context.rebuild();
  m_preRenderStep.start();
}

void PlaybackCommands::preRenderNextFrame() {
  PlaybackState& playback = m_context.state.playback();
  if (!playback.isPreCaching()) return;
  if (playback.cancelRequested()) {
    playback.endPreCaching();
    m_context.rebuild();
    return;
  }
  try {
    const int index = m_preRenderNext;
    // The frames are read afresh at every step: they may have changed since the last one.
    const AnimationData& animation = m_context.state.document().animation();
    if (index >= animation.frameCount()) {
      throw std::runtime_error("frame " + std::to_string(index + 1) + " no longer exists");
    }
    QImage image = renderFrameToImage(FramePicture::of(animation, index));
    playback.storeImage(index, std::move(image), static_cast<double>(index + 1) / m_preRenderCount);
    ++m_preRenderNext;
    if (m_preRenderNext < m_preRenderCount) {
      m_context.rebuild();
      m_preRenderStep.start();
      return;
    }
    // The step that stores the last image starts playback, on the first frame (of the tag it
    // goes round).
    playback.startPlaying();
    const std::optional<FrameTag>& tag = playback.playedTag();
    m_context.state.document().selectFrame(tag ? firstTagStep(*tag).frame : 0);
    m_context.rebuild();
  } catch (const std::exception& error) {
    playback.endPreCaching();
    m_context.rebuild();
    m_context.showSnack(QStringLiteral("Playback error: ") + QString::fromUtf8(error.what()));
  }
}

QImage PlaybackCommands::renderFrameToImage(const FramePicture& picture) {
  QImage image = allocateFrameImage(picture.width, picture.height);
  if (image.isNull()) {
    throw std::runtime_error("not enough memory for a " + std::to_string(picture.width) + "x" +
                             std::to_string(picture.height) + " frame");
  }
  // Format_ARGB32 has the byte order of a little-endian ARGB value: the picture is drawn straight
  // into the image's memory, with no grid of its own in between.
  picture.render(CellArea{0, 0, picture.width, picture.height},
                 reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4);
  return image;
}

QString PlaybackCommands::preRenderText(double progress) {
  return QStringLiteral("Preparing frames... %1%").arg(std::lround(progress * 100));
}

}  // namespace mosalint
