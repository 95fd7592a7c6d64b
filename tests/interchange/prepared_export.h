#pragma once

// What the tests of the exports share: an animation built from its cells, and the bytes or the
// refusal of a prepared export (PngExport, GifExport, WebpExport, SpriteSheet).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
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
