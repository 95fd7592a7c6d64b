/*
 * Reads and writes Adobe Swatch Exchange data. read checks the signature and major version, then
 * walks the declared blocks and gives each colour block to readColor, which skips the name, looks
 * the model up in kModels, collects its floats and has colorOf turn them into one colour. Both
 * work on the same ByteReader, which is moved to the declared end after each block, however much
 * of it was read. write goes the other way, one RGB block per colour and no groups.
 */
#include "core/palette/ase_palette_format.h"

#include <bit>
#include <cmath>

#include "core/color/color_spaces.h"
#include "core/palette/byte_reader.h"
#include "core/palette/palette_text.h"
#include "core/project/color_code.h"

namespace mosalint {
namespace {

constexpr std::uint16_t kColorBlock = 0x0001;

struct ColorModel {
  std::string_view code;
  int values;
};
// The codes are four bytes as stored, so the trailing space in "RGB " and "LAB " is part of the
// match. A model added here needs its own branch in colorOf, which takes whatever it does not know
// as grey.
constexpr ColorModel kModels[] = {{"RGB ", 3}, {"CMYK", 4}, {"LAB ", 3}, {"Gray", 1}};

std::string colorText(int number) {
  return "colour " + std::to_string(number);
}

std::uint32_t colorOf(std::string_view model, const double* v) {
  if (model == "RGB ") return colorFromUnitRgb(v[0], v[1], v[2]);
  if (model == "CMYK") return colorFromCmyk(v[0], v[1], v[2], v[3]);
  // L* is kept as a share of 100.
  if (model == "LAB ") return colorFromLab(v[0] * 100.0, v[1], v[2]);
  return colorFromGrey(v[0]);
}

// A colour block's data, from the reader's place to blockEnd.
std::uint32_t readColor(ByteReader& reader, std::size_t blockEnd, int number) {
  const std::string what = "the name of " + colorText(number);
  const std::uint16_t nameLength = reader.u16be(what);
  // The length counts UTF-16 units, two bytes each and the closing zero included, so 8 skips 16
  // bytes.
  reader.skip(std::size_t{2} * nameLength, what);
  const std::size_t modelAt = reader.offset();
  const std::string_view model = reader.bytes(4, "the model of " + colorText(number));
  const ColorModel* found = nullptr;
  for (const ColorModel& known : kModels) {
    if (known.code == model) found = &known;
  }
  if (!found) {
    throw PaletteRefusal(byteTextAtStart(modelAt) + ": " + colorText(number) +
                         " has the colour model " + quotedLine(model) +
                         "; RGB, CMYK, LAB and Gray can be read.");
  }
  double values[4] = {0, 0, 0, 0};
  for (int i = 0; i < found->values; ++i) {
    const std::size_t valueAt = reader.offset();
    const float value = reader.f32be("the values of " + colorText(number));
    // NaN and infinities are refused here, before the colour conversions can meet them.
    if (!std::isfinite(value)) {
      throw PaletteRefusal(byteTextAtStart(valueAt) + ": a value of " + colorText(number) +
                           " is not a number.");
    }
    values[i] = value;
  }
  reader.u16be("the type of " + colorText(number));
  // The reader stops at the end of the file, not of the block, so a colour that spilled into the
  // next block is noticed only here. Ending early is fine, as read then seeks to the block's end.
  if (reader.offset() > blockEnd) {
    throw PaletteRefusal(byteTextAtStart(modelAt) + ": " + colorText(number) +
                         " runs past the end of its block at " + byteText(blockEnd) + ".");
  }
  return colorOf(model, values);
}

// High byte first, as u16be reads it: 0x0102 becomes the bytes 01 02.
void putU16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value >> 8);
  out += static_cast<char>(value & 0xFF);
}

void putU32(std::string& out, std::uint32_t value) {
  putU16(out, static_cast<std::uint16_t>(value >> 16));
  putU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
}

}  // namespace

std::vector<std::uint32_t> AsePaletteFormat::read(std::string_view bytes) const {
  ByteReader reader(bytes);
  if (reader.bytes(4, "the header") != "ASEF") {
    throw PaletteRefusal(
        "Byte 0 does not start \"ASEF\": this is not an Adobe Swatch Exchange "
        "file.");
  }
  const std::uint16_t major = reader.u16be("the version");
  reader.u16be("the version");
  if (major != 1) {
    throw PaletteRefusal("Byte 4 gives version " + std::to_string(major) +
                         "; version 1 of the format can be read.");
  }
  const std::uint32_t blocks = reader.u32be("the number of blocks");
  std::vector<std::uint32_t> colors;
  // Each block takes 6 bytes at least, so the count cannot keep the loop from the file's end.
  for (std::uint32_t block = 0; block < blocks; ++block) {
    const std::size_t start = reader.offset();
    const std::uint16_t type = reader.u16be("a block header");
    const std::uint32_t length = reader.u32be("a block header");
    // Must come before end is used: seek does not check its offset, and this keeps end within the
    // file.
    reader.need(length, "the block at " + byteText(start));
    const std::size_t end = reader.offset() + length;
    if (type == kColorBlock) {
      // Tested only at colour blocks, so groups and other blocks do not count towards the limit.
      if (static_cast<int>(colors.size()) == kMaxPaletteColors) {
        refuseTooManyColors("the block at " + byteText(start));
      }
      colors.push_back(readColor(reader, end, static_cast<int>(colors.size()) + 1));
    }
    reader.seek(end);
  }
  if (colors.empty()) refuseNoColors();
  return colors;
}

std::string AsePaletteFormat::write(const std::vector<std::uint32_t>& colors,
                                    std::string_view) const {
  // The RGB blocks below have no place for alpha.
  requireOpaque(colors, name());
  std::string out = "ASEF";
  putU16(out, 1);
  putU16(out, 0);
  putU32(out, static_cast<std::uint32_t>(colors.size()));
  for (const std::uint32_t color : colors) {
    const std::string code = colorToDisplayCode(color);
    // The name in UTF-16 with its closing zero, the model, three values and the type.
    const auto nameUnits = static_cast<std::uint16_t>(code.size() + 1);
    putU16(out, kColorBlock);
    // The name's length field, the name, the model, three floats and the type: a code of 7
    // characters makes 8 units, so 2 + 16 + 4 + 12 + 2 = 36. It has to match what is put below, as
    // readers find the next block by it.
    putU32(out, 2u + 2u * nameUnits + 4u + 12u + 2u);
    putU16(out, nameUnits);
    for (const char c : code)
      putU16(out, static_cast<std::uint16_t>(c));
    putU16(out, 0);
    out += "RGB ";
    for (const int shift : {16, 8, 0}) {
      const float unit = static_cast<float>((color >> shift) & 0xFF) / 255.0f;
      // The float's bits go out as an integer, the reverse of f32be.
      putU32(out, std::bit_cast<std::uint32_t>(unit));
    }
    // A process colour of the document ("normal").
    putU16(out, 2);
  }
  return out;
}

}  // namespace mosalint
