// Feeds arbitrary bytes to the picture decoder. A decoded picture must lie within the size
// limit; a refusal must say why. A crash, a hang, a sanitizer report or an allocation above
// libFuzzer's -malloc_limit_mb is a finding.

#include <QCoreApplication>
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "interchange/picture_decoder.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The image plugins are found through the application object; it lives for the whole run.
  static QCoreApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const mosalint::DecodedPicture picture = mosalint::decodePicture(bytes);
  if (picture.ok()) {
    const qint64 pixels = static_cast<qint64>(picture.image.width()) * picture.image.height();
    if (pixels <= 0 || pixels > mosalint::kMaxPicturePixels) {
      std::fprintf(stderr, "decoded %dx%d\n", picture.image.width(), picture.image.height());
      std::abort();
    }
  } else if (picture.error.isEmpty()) {
    std::fprintf(stderr, "refused without a reason\n");
    std::abort();
  }
  return 0;
}
