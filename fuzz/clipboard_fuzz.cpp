// Feeds arbitrary bytes to the clipboard's paste as another program could offer them: as our own
// cells, as image/png or image/bmp, or as our cells beside a PNG (the first byte chooses). A piece
// must lie within the paste limits with every cell of alpha 0 made 0; a refusal must say why. A
// crash, a hang, a sanitizer report or an allocation above libFuzzer's -malloc_limit_mb is a
// finding.

#include <QCoreApplication>
#include <QMimeData>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "interchange/clipboard_cells.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The image plugins are found through the application object; it lives for the whole run.
  static QCoreApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
  QMimeData offered;
  switch (data[0] % 4) {
    case 0:
      offered.setData(QString::fromLatin1(mosalint::kCellsMimeType), bytes);
      break;
    case 1:
      offered.setData(QStringLiteral("image/png"), bytes);
      break;
    case 2:
      offered.setData(QStringLiteral("image/bmp"), bytes);
      break;
    default:
      offered.setData(QString::fromLatin1(mosalint::kCellsMimeType), bytes.left(bytes.size() / 2));
      offered.setData(QStringLiteral("image/png"), bytes.mid(bytes.size() / 2));
      break;
  }
  const auto pasted = mosalint::pieceFromClipboard(offered);
  if (const auto* piece = std::get_if<mosalint::ClipboardPiece>(&pasted)) {
    const mosalint::PixelData& cells = piece->cells;
    if (cells.width() > mosalint::kMaxPasteSide || cells.height() > mosalint::kMaxPasteSide ||
        static_cast<qint64>(cells.width()) * cells.height() > mosalint::kMaxPastePixels) {
      std::fprintf(stderr, "pasted %dx%d\n", cells.width(), cells.height());
      std::abort();
    }
    for (const std::uint32_t cell : cells.pixels()) {
      if ((cell >> 24) == 0 && cell != 0) {
        std::fprintf(stderr, "a transparent cell keeps colour %08x\n", cell);
        std::abort();
      }
    }
  } else if (const auto* message = std::get_if<QString>(&pasted); message && message->isEmpty()) {
    std::fprintf(stderr, "refused without a reason\n");
    std::abort();
  }
  return 0;
}
