#include "interchange/animation_decoder.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "core/image/sheet_grid.h"
#include "core/model/animation_data.h"
#include "interchange/picture_decoder.h"
#include "interchange/picture_header.h"
#include "interchange/picture_reader.h"

namespace mosalint {
namespace {

constexpr int kMaxFrames = AnimationData::kMaxFrames;

bool mayBeAnimated(PictureHeader::Format format) {
  return format == PictureHeader::Format::Gif || format == PictureHeader::Format::Webp;
}

QString tooManyFrames(int count) {
  return QString::fromStdString(frameCountRefusal(count, kMaxFrames).value_or(std::string()));
}

QString tooManyFramesUncounted() {
  return QStringLiteral("Too many frames (more than %1). Maximum is %1.").arg(kMaxFrames);
}

AnimationPicture refusal(const QString& reason) {
  AnimationPicture picture;
  picture.error = reason;
  return picture;
}

// The frame count the format tells from its structure alone, or 0 when it does not.
int toldFrameCount(const QByteArray& bytes, const PictureHeader& header) {
  PictureReader picture(bytes, header);
  return std::max(0, picture.reader().imageCount());
}

// Counts frames by decoding them one at a time, up to the first one beyond the limit.
int decodedFrameCount(const QByteArray& bytes, const PictureHeader& header) {
  PictureReader picture(bytes, header);
  int count = 0;
  QImage frame;
  while (count <= kMaxFrames && picture.reader().read(&frame))
    ++count;
  return count;
}

}  // namespace

AnimationPicture readAnimationPicture(QByteArray bytes) {
  const std::optional<PictureHeader> header = PictureHeader::read(bytes);
  int frameCount = 1;
  if (header && mayBeAnimated(header->format)) {
    frameCount = toldFrameCount(bytes, *header);
    if (frameCount > kMaxFrames) return refusal(tooManyFrames(frameCount));
  }
  // The header's size and the data's end are checked as for any picture.
  DecodedPicture first = decodePicture(bytes);
  if (!first.ok()) return refusal(first.error);
  if (frameCount == 0) {
    frameCount = decodedFrameCount(bytes, *header);
    if (frameCount > kMaxFrames) return refusal(tooManyFramesUncounted());
  }
  // Qt's GIF reader fills a frame cut short with what it had; the first frame is checked above.
  if (frameCount > 1 && header->format == PictureHeader::Format::Gif &&
      !PictureHeader::gifDelays(bytes)) {
    return refusal(endsEarlyRefusal());
  }
  AnimationPicture picture;
  picture.bytes = std::make_shared<const QByteArray>(std::move(bytes));
  picture.firstFrame = std::move(first.image);
  picture.frameCount = std::max(1, frameCount);
  return picture;
}

AnimationPicture readAnimationPictureFile(const QString& path, const std::atomic<bool>* stop) {
  std::variant<QByteArray, QString> bytes = readPictureFile(path, stop);
  if (const QString* failure = std::get_if<QString>(&bytes)) return refusal(*failure);
  return readAnimationPicture(std::move(std::get<QByteArray>(bytes)));
}

std::optional<QString> decodeAnimationFrames(const AnimationPicture& picture,
                                             const TakeFrame& take) {
  if (!picture.bytes) return QStringLiteral("No picture was read.");
  const std::optional<PictureHeader> header = PictureHeader::read(*picture.bytes);
  if (!header) return QStringLiteral("Unsupported picture format.");
  PictureReader reader(*picture.bytes, *header);
  // A GIF's delays as the file gives them, 0 included; Qt's for the other formats.
  const std::vector<int> gifDelays =
      header->format == PictureHeader::Format::Gif
          ? PictureHeader::gifDelays(*picture.bytes).value_or(std::vector<int>())
          : std::vector<int>();
  QImage frame;
  int decoded = 0;
  while (decoded < picture.frameCount) {
    if (!reader.reader().read(&frame)) {
      return QStringLiteral("Frame %1 of %2 could not be decoded: %3")
          .arg(decoded + 1)
          .arg(picture.frameCount)
          .arg(reader.reader().errorString());
    }
    const int delay = static_cast<std::size_t>(decoded) < gifDelays.size()
                          ? gifDelays[static_cast<std::size_t>(decoded)] * 10
                          : reader.reader().nextImageDelay();
    ++decoded;
    take(frame, delay > 0 ? std::optional(std::min(delay, AnimationData::kMaxFrameDurationMs))
                          : std::nullopt);
  }
  // The frames counted are all there is; a decoder that finds more was told another count.
  if (decoded >= kMaxFrames && reader.reader().read(&frame)) return tooManyFramesUncounted();
  return std::nullopt;
}

}  // namespace mosalint
