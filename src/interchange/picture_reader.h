#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "interchange/picture_header.h"

namespace mosalint {

/// Qt's decoder for a picture's bytes in the format its header names, and no other installed
/// one, within the allocation limit that lets every picture of the import's size limit through.
/// Frames are read one at a time. The bytes are shared, not copied, and must outlive the reader.
class PictureReader {
 public:
  PictureReader(const QByteArray& bytes, const PictureHeader& header);
  PictureReader(const PictureReader&) = delete;
  PictureReader& operator=(const PictureReader&) = delete;

  QImageReader& reader() { return m_reader; }

 private:
  QByteArray m_bytes;
  QBuffer m_buffer;
  QImageReader m_reader;
};

}  // namespace mosalint
