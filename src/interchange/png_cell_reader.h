#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "core/model/pixel_data.h"

namespace mosalint {

/// What reading a PNG's picture as cells gave.
struct PngCells {
  /// The picture in straight ARGB, cells of alpha 0 made 0; nothing when the size was refused or
  /// the bytes are not a whole PNG.
  std::optional<PixelData> cells;
  /// The size the header declares; 0 when there is no readable header.
  qint64 width = 0;
  qint64 height = 0;
};

/// Decodes a PNG's bytes straight into cells, any colour type and bit depth (16-bit channels
/// rounded to 8), when accept allows the size its header declares: asked before any pixel memory
/// is taken.
PngCells readPngCells(QByteArrayView bytes, const std::function<bool(qint64, qint64)>& accept);

}  // namespace mosalint
