#pragma once

#include <QMimeData>
#include <QPoint>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

#include "core/model/pixel_data.h"

namespace mosalint {

/// Our own clipboard format: the exact cells (straight ARGB) and the cell they were copied from.
inline constexpr char kCellsMimeType[] = "application/x-mosalint-cells";

/// Pictures on the clipboard larger than this on a side, or than this many pixels in all, are
/// refused before their pixels are decoded.
inline constexpr int kMaxPasteSide = 16384;
inline constexpr qint64 kMaxPastePixels = 256'000'000;

/// A piece of cells as it comes off the clipboard.
struct ClipboardPiece {
  PixelData cells;               // straight ARGB cell values; alpha 0 cells are 0
  std::optional<QPoint> origin;  // the cell it was copied from, when it came from this program
};

/// What the clipboard is given for a copied piece: "image/png" (8-bit RGBA, straight alpha, cells
/// of alpha 0 fully transparent) for other programs, and kCellsMimeType with the exact cells and
/// origin for ourselves.
std::unique_ptr<QMimeData> clipboardData(const PixelData& cells, QPoint origin);

/// Nothing to paste (std::monostate) when data holds no image; else the piece (our own cells
/// when present, otherwise any image other programs put there: image/png or
/// QMimeData::imageData(), converted to straight ARGB) or the message refusing an image too large
/// to paste.
std::variant<std::monostate, ClipboardPiece, QString> pieceFromClipboard(const QMimeData& data);

}  // namespace mosalint
