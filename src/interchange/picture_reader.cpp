#include "interchange/picture_reader.h"

#include "interchange/picture_decoder.h"

namespace mosalint {
namespace {

// The most bytes a decoded picture within the limit takes: 8 per pixel for 16-bit colour.
constexpr qint64 kMaxPictureBytes = kMaxPicturePixels * 8;

}  // namespace

PictureReader::PictureReader(const QByteArray& bytes, const PictureHeader& header)
    : m_bytes(bytes), m_buffer(&m_bytes) {
  // Qt's own limit stays as a guard behind the header check; it must let every picture within
  // the size limit through, whatever its bit depth.
  QImageReader::setAllocationLimit(static_cast<int>(kMaxPictureBytes / (1024 * 1024)));
  m_buffer.open(QIODevice::ReadOnly);
  m_reader.setDevice(&m_buffer);
  m_reader.setFormat(header.qtFormat());
  // Only the format the content names decodes it, never another installed plugin.
  m_reader.setAutoDetectImageFormat(false);
}

}  // namespace mosalint
