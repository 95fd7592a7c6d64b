#pragma once

// What the tests of the exports share: an animation built from its cells, the rows of the
// playback tables, and the bytes or the refusal of a prepared export (PngExport, GifExport,
// WebpExport, SpriteSheet).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "core/model/animation_data.h"

namespace mosalint::testing {

/// An animation of width x height frames holding the given cells, named "Frame 1", "Frame 2", ...
inline AnimationData animationOf(int width, int height, int frameRate,
                                 std::vector<std::vector<std::uint32_t>> frames) {
  std::vector<AnimationFrame> list;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    list.emplace_back("Frame " + std::to_string(i + 1),
                      PixelData(width, height, std::move(frames[i])));
  }
  return AnimationData(width, height, frameRate, std::move(list));
}

/// Four frames of 7 x 5 cells of random colours with every alpha from opaque to empty (cells of
/// alpha 0 with colour bits set among them), the third frame emptying cells the one before filled.
inline AnimationData everyAlphaAnimation(int frameRate) {
  std::mt19937 random(11);
  std::vector<std::vector<std::uint32_t>> frames(4);
  for (auto& cells : frames) {
    for (int i = 0; i < 7 * 5; ++i) {
      const std::uint32_t alpha = std::uint32_t(i % 5) * 0x3F + (i % 5 == 4 ? 3 : 0);
      cells.push_back(alpha << 24 | (random() & 0xFFFFFFu));
    }
  }
  frames[2].assign(frames[2].size(), 0);
  frames[2][0] = 0xFF123456u;
  return animationOf(7, 5, frameRate, frames);
}

/// A row of the animated exports' playback tables: the document's rate, the options, and what
/// the file read back must say.
struct PlaybackCase {
  int frameRate;
  std::optional<int> plays;
  int scale;
  int delayMs;
  int loopCount;  // as Qt reports it: -1 forever, else the repeats after the first play
};

/// Everything a prepared export writes; empty, and a test failure, when it was refused.
template <typename Export>
QByteArray exportedBytes(const std::variant<Export, QString>& prepared) {
  if (const auto* refusal = std::get_if<QString>(&prepared)) {
    ADD_FAILURE() << refusal->toStdString();
    return {};
  }
  QByteArray bytes;
  std::get<Export>(prepared).write(
      [&bytes](std::string_view chunk) { bytes.append(chunk.data(), qsizetype(chunk.size())); });
  return bytes;
}

/// The message refusing an export; empty when it was prepared.
template <typename Export>
std::string refusalOf(const std::variant<Export, QString>& prepared) {
  const auto* message = std::get_if<QString>(&prepared);
  return message ? message->toStdString() : std::string();
}

}  // namespace mosalint::testing
