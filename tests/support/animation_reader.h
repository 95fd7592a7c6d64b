#pragma once

// Reads an exported animation back through Qt's own image readers, which share no code with the
// encoders under test.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <vector>

namespace mosalint::testing {

struct DecodedAnimation {
  bool animated = false;
  int loopCount = 0;
  std::vector<QImage> frames;  // ARGB32
  std::vector<int> delays;     // milliseconds
};

/// Every frame of bytes in format ("gif", "webp"), with its delay and the loop count.
inline DecodedAnimation decodeAnimation(const QByteArray& bytes, const char* format) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  DecodedAnimation result;
  result.animated = reader.supportsAnimation();
  result.loopCount = reader.loopCount();
  QImage frame;
  while (reader.read(&frame)) {
    result.frames.push_back(frame.convertToFormat(QImage::Format_ARGB32));
    result.delays.push_back(reader.nextImageDelay());
  }
  return result;
}

}  // namespace mosalint::testing
