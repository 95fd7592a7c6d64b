/*
 * Lays a document's frames out in a grid and produces both the PNG of that grid and the JSON that
 * locates each frame in it. Once prepare has accepted the dimensions, the constructor fixes the
 * frame size and row count that pixels and JSON share. Pixels are made on demand: write passes
 * fillRows to the PNG writer, which asks for bands of rows, so the enlarged sheet is not built
 * whole here. Frame positions are computed separately in fillRows and dataJson, and the two must
 * agree.
 */
#include "interchange/export_sheet.h"

#include <algorithm>
#include <cstring>

#include "core/image/frame_picture.h"
#include "core/model/animation_data.h"
#include "core/project/json_text.h"
#include "interchange/animation_export.h"
#include "interchange/png_stream_writer.h"

namespace mosalint {

std::variant<SpriteSheet, QString> SpriteSheet::prepare(const AnimationData& document, int columns,
                                                        int scale) {
  const int count = document.frameCount();
  if (columns < 1 || columns > count) {
    // Said of the frames exported, which with a tag are not the project's.
    return QStringLiteral("No sheet of %1 columns: %2 frame%3 exported.")
        .arg(columns)
        .arg(count)
        .arg(count == 1 ? " is" : "s are");
  }
  // Rounds up, so a partly filled last row counts: 10 frames in 4 columns give (10 + 3) / 4 = 3
  // rows. The sizes are multiplied in 64 bits to be judged before the constructor repeats the
  // products in int.
  const std::int64_t rows = (std::int64_t{count} + columns - 1) / columns;
  const std::int64_t width = std::int64_t{columns} * document.width() * scale;
  const std::int64_t height = rows * document.height() * scale;
  if (auto refusal = exportSizeRefusal(width, height)) return *refusal;
  return SpriteSheet(document, columns, scale);
}

SpriteSheet::SpriteSheet(const AnimationData& document, int columns, int scale)
    : m_document(&document),
      m_pictures(framePictures(document)),
      m_columns(columns),
      m_rows((document.frameCount() + columns - 1) / columns),
      m_scale(scale),
      m_frameWidth(document.width() * scale),
      m_frameHeight(document.height() * scale) {}

void SpriteSheet::fillRows(int firstRow, int rowCount, std::uint8_t* rgba) const {
  const int cellsWide = m_document->width();
  const std::size_t frameBytes = static_cast<std::size_t>(m_frameWidth) * 4;
  for (int row = firstRow; row < firstRow + rowCount; ++row) {
    const int frameRow = row / m_frameHeight;
    // Evaluated left to right: with frames 32 pixels high at scale 2, sheet row 37 is in frame row
    // 1, at pixel row 5 of it, which shows cell row 2.
    const int cellRow = row % m_frameHeight / m_scale;
    for (int column = 0; column < m_columns; ++column) {
      std::uint8_t* out = rgba;
      // Moved on before the empty-slot test, so a slot without a frame still takes up its width.
      rgba += frameBytes;
      const int frameIndex = frameRow * m_columns + column;
      // The last row may have more columns than frames left; those slots become transparent.
      if (frameIndex >= m_document->frameCount()) {
        std::memset(out, 0, frameBytes);
        continue;
      }
      const std::uint32_t* cells =
          m_pictures[static_cast<std::size_t>(frameIndex)]->pixels().data() +
          static_cast<std::size_t>(cellRow) * static_cast<std::size_t>(cellsWide);
      for (int x = 0; x < cellsWide; ++x) {
        const std::uint32_t color = exportedColor(cells[x]);
        // Splits the ARGB value by shifts, so the bytes come out as R, G, B, A whatever the
        // machine's byte order: 0x80FF4000 gives FF, 40, 00, 80.
        const std::uint8_t pixel[4] = {
            static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
            static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 24)};
        for (int repeat = 0; repeat < m_scale; ++repeat, out += 4)
          std::memcpy(out, pixel, 4);
      }
    }
  }
}

void SpriteSheet::write(const ChunkWriter& out) const {
  writeRgbaPng(
      width(), height(),
      [this](int firstRow, int rowCount, std::uint8_t* rgba) {
        fillRows(firstRow, rowCount, rgba);
      },
      out);
}

std::string SpriteSheet::dataJson(std::string_view imageName) const {
  const auto number = [](std::int64_t value) { return std::to_string(value); };
  std::string text = "{\n  \"frames\": [";
  for (int index = 0; index < m_document->frameCount(); ++index) {
    text += index == 0 ? "\n    {\n      \"filename\": " : ",\n    {\n      \"filename\": ";
    appendJsonString(text, m_document->frame(index).name());
    // The same row-by-row order as fillRows: in 4 columns of frames 32 pixels wide, frame 5 has x
    // = 5 % 4 * 32 = 32 and y = one frame height.
    text += ",\n      \"frame\": {\"x\": " + number(index % m_columns * m_frameWidth) +
            ", \"y\": " + number(index / m_columns * m_frameHeight) +
            ", \"w\": " + number(m_frameWidth) + ", \"h\": " + number(m_frameHeight) +
            "},\n      \"duration\": " + number(m_document->frameDurationMs(index)) + "\n    }";
  }
  text += "\n  ],\n  \"meta\": {\n    \"image\": ";
  appendJsonString(text, imageName);
  text += ",\n    \"size\": {\"w\": " + number(width()) + ", \"h\": " + number(height()) +
          "},\n    \"scale\": \"" + number(m_scale) + "\",\n    \"frameTags\": [";
  const std::vector<FrameTag>& tags = m_document->tags();
  for (std::size_t index = 0; index < tags.size(); ++index) {
    const FrameTag& tag = tags[index];
    text += index == 0 ? "\n      {\"name\": " : ",\n      {\"name\": ";
    appendJsonString(text, tag.name);
    text += ", \"from\": " + number(tag.from) + ", \"to\": " + number(tag.to) +
            ", \"direction\": \"" + std::string(tagDirectionName(tag.direction)) + "\"}";
  }
  // Without tags the list closes on the line it opened, as []; otherwise the bracket gets its own
  // line.
  text += tags.empty() ? "]\n  }\n}\n" : "\n    ]\n  }\n}\n";
  return text;
}

}  // namespace mosalint
