/*
 * Collects a picture's distinct visible colours into a palette. One header test serves both
 * recognition and reading; reading then checks the size, decodes the bytes and scans the pixels
 * row by row. Failure at any of these stages throws PaletteRefusal, so a returned palette has at
 * least one colour.
 */
#include "interchange/picture_palette_format.h"

#include <QImage>

#include "core/palette/color_set.h"
#include "interchange/picture_decoder.h"
#include "interchange/picture_header.h"

namespace mosalint {
namespace {

bool isPngOrGif(const std::optional<PictureHeader>& header) {
  return header && (header->format == PictureHeader::Format::Png ||
                    header->format == PictureHeader::Format::Gif);
}

}  // namespace

bool PicturePaletteFormat::recognizes(std::string_view head) const {
  return isPngOrGif(
      PictureHeader::read(QByteArrayView(head.data(), static_cast<qsizetype>(head.size()))));
}

std::vector<std::uint32_t> PicturePaletteFormat::read(std::string_view bytes) const {
  // Wraps the caller's bytes without copying them, so they must stay valid until decoding is done.
  const QByteArray data =
      QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  const std::optional<PictureHeader> header = PictureHeader::read(data);
  if (!isPngOrGif(header)) {
    throw PaletteRefusal(
        "Byte 0 starts no PNG or GIF picture: palettes are read from PNG and "
        "GIF pictures only.");
  }
  // Dividing avoids overflow in the product: at width 4096 the limit is 4096 rows, so 4097 are
  // refused. A width of 0 is left to the decoder.
  if (header->width > 0 && header->height > kMaxPixels / header->width) {
    throw PaletteRefusal("The picture has " + std::to_string(header->width) + "\u00D7" +
                         std::to_string(header->height) +
                         " pixels; a palette picture may have at most 16 megapixels.");
  }
  const DecodedPicture decoded = decodePicture(data);
  if (!decoded.ok()) throw PaletteRefusal(decoded.error.toStdString());
  // One 32-bit layout lets each row be read as QRgb, whatever depth the decoder gave.
  const QImage image = decoded.image.convertToFormat(QImage::Format_ARGB32);

  ColorSet colors(static_cast<std::size_t>(kMaxPaletteColors));
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // Zero is a clear pixel, so a row's first visible pixel always reaches the set; repeats after
    // it skip the lookup.
    QRgb last = 0;
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = row[x];
      if (pixel == last || qAlpha(pixel) == 0) continue;
      last = pixel;
      if (!colors.add(pixel)) {
        throw PaletteRefusal("The picture has more than " + std::to_string(kMaxPaletteColors) +
                             " colours (pixel " + std::to_string(x) + ", " + std::to_string(y) +
                             " holds colour " + std::to_string(kMaxPaletteColors + 1) +
                             "); at most " + std::to_string(kMaxPaletteColors) + " can be loaded.");
      }
    }
  }
  if (colors.inOrder().empty()) {
    throw PaletteRefusal("The picture has no colours: every pixel is clear.");
  }
  return colors.inOrder();
}

}  // namespace mosalint
