// The palette readers on real files of every format, their refusals, and the writers' files read
// back.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "core/palette/palette_file.h"
#include "support/palette_samples.h"

namespace mosalint {
namespace {

using Colors = std::vector<std::uint32_t>;

using testing::kHarbour16;

std::string fixture(const std::string& name) {
  return testing::paletteFixture(name);
}

// Binary mode keeps CR LF and zero bytes as they are in the file, since readers tell formats apart
// and report positions by them. Used where a test wants to pair a file's bytes with an extension
// other than its own.
std::string bytesOf(const std::string& name) {
  std::ifstream file(fixture(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The index must lie within the sixteen colours; it is not checked here.
Colors harbourWith(std::size_t index, std::uint32_t color) {
  Colors colors = kHarbour16;
  colors[index] = color;
  return colors;
}

// The refusal read gives, or "(read)" when it reads.
template <typename Read>
std::string refusalOf(Read read) {
  // Only PaletteRefusal is turned into text. Any other exception passes through and fails the
  // test, so an unexpected error is not mistaken for a refusal.
  try {
    read();
  } catch (const PaletteRefusal& refusal) {
    return refusal.what();
  }
  return "(read)";
}

// Takes the in-memory way in, with the extension given without its dot. It differs from the
// template above by its number of arguments.
std::string refusalOf(std::string_view bytes, std::string_view extension) {
  return refusalOf([&] { readPalette(corePaletteFormats(), bytes, extension); });
}

// Goes through the path instead, so that refusals about opening the file and its size on disk can
// be seen too.
std::string fileRefusalOf(const std::string& path) {
  return refusalOf([&] { readPaletteFile(corePaletteFormats(), path); });
}

// Files as the programs and sites that make them write them: the palettes that GIMP, Krita,
// MyPaint and Inkscape install, a swatch library's Adobe file, and samples of the other formats
// (see the fixtures' README).
struct RealFile {
  const char* name;
  // Compared before the single colours, so that a dropped or an extra line shows even where the
  // sampled places would agree.
  std::size_t count;
  // Some colours of it by their place.
  std::vector<std::pair<std::size_t, std::uint32_t>> colors;
};

// GoogleTest finds this by the argument's type and prints the file's name in failure messages in
// place of the struct's raw bytes.
void PrintTo(const RealFile& file, std::ostream* out) {
  *out << file.name;
}

class RealPaletteFiles : public ::testing::TestWithParam<RealFile> {};

TEST_P(RealPaletteFiles, ReadWithTheirColoursInOrder) {
  const RealFile& file = GetParam();
  const Colors colors = readPaletteFile(corePaletteFormats(), fixture(file.name));
  // An ASSERT, because with a list too short the at() calls below would throw rather than report a
  // mismatch.
  ASSERT_EQ(colors.size(), file.count);
  for (const auto& [index, color] : file.colors) {
    SCOPED_TRACE(index);
    EXPECT_EQ(colors.at(index), color);
  }
}

// Each file is sampled at its last place as well, one less than its count, so a shift anywhere in
// the list is noticed.
INSTANTIATE_TEST_SUITE_P(
    GimpDistribution, RealPaletteFiles,
    ::testing::Values(
        // Names after tabs, no "Columns:" line.
        RealFile{"Default.gpl", 23, {{0, 0xFFFF0000}, {1, 0xFFFF00FF}, {22, 0xFFFFFFFF}}},
        RealFile{"Tango.gpl", 27, {{0, 0xFFFCE94F}, {1, 0xFFEDD400}, {26, 0xFF2E3436}}},
        // Lines without a name among named ones.
        RealFile{"Ega.gpl", 240, {{0, 0xFF000000}, {1, 0xFFA800A8}, {239, 0xFF545454}}},
        RealFile{"Web.gpl", 216, {{0, 0xFFFFFFFF}, {1, 0xFFFFFFCC}, {215, 0xFF000000}}}));

INSTANTIATE_TEST_SUITE_P(
    OtherPrograms, RealPaletteFiles,
    ::testing::Values(
        // Krita's: "Columns:", a comment block, a blank line, names after tabs.
        RealFile{"pixelart-16.gpl", 17, {{0, 0xFF000000}, {1, 0xFF140C1C}, {16, 0xFFDEEED6}}},
        // MyPaint's: numbers padded to three places, names after a tab.
        RealFile{"Zenburn.gpl", 14, {{0, 0xFFF0DFAF}, {1, 0xFF333333}, {13, 0xFFFFCFAF}}},
        // Names after runs of spaces, most lines without one.
        RealFile{"Greys16.gpl", 16, {{0, 0xFF000000}, {3, 0xFF333333}, {15, 0xFFFFFFFF}}},
        // Inkscape's: leading zeros ("000"), no names.
        RealFile{"windowsXP.gpl", 31, {{0, 0xFF996600}, {1, 0xFFCC9900}, {30, 0xFFCCF4CC}}},
        // Adobe's own swatches as a swatch library gives them: RGB, Gray and CMYK colours
        // of the "global" type, names with a closing zero.
        RealFile{"ase-utils_test.ase",
                 122,
                 {{0, 0xFFFF0000},
                  {6, 0xFFFFFFFF},
                  {7, 0xFFE5E5E5},
                  {16, 0xFFFF0000},
                  {31, 0xFF000000},
                  {32, 0xFFFF8080},
                  {109, 0xFF330066},
                  {121, 0xFF4C2600}}}));

// The ramp has red and green equal to the place and blue 255 minus it: place 128 gives 80 80 7F.
// In print_mix, 40 % black is 255 x 0.6 = 153, or 0x99. Its place 5, the LAB red, is left out here
// because it is compared with a tolerance in LabColoursComeOutAsTheirSrgbColour.
INSTANTIATE_TEST_SUITE_P(
    Samples, RealPaletteFiles,
    ::testing::Values(
        RealFile{"ramp256.act", 256, {{0, 0xFF0000FF}, {128, 0xFF80807F}, {255, 0xFFFFFF00}}},
        // Adobe's colours as sRGB: CMYK red, paper and 40 % black; LAB white, L* 50 and sRGB red
        // given under D50; grey levels; plain RGB.
        RealFile{"print_mix.ase",
                 9,
                 {{0, 0xFFFF0000},
                  {1, 0xFFFFFFFF},
                  {2, 0xFF999999},
                  {3, 0xFFFFFFFF},
                  {4, 0xFF777777},
                  {6, 0xFF000000},
                  {7, 0xFF808080},
                  {8, 0xFF0000FF}}}));

struct Harbour16File {
  const char* name;
  Colors colors;
};

void PrintTo(const Harbour16File& file, std::ostream* out) {
  *out << file.name;
}

class Harbour16Files : public ::testing::TestWithParam<Harbour16File> {};

// Compares the whole list, so both the length and each colour must agree, alpha included.
TEST_P(Harbour16Files, GiveTheSixteenColours) {
  EXPECT_EQ(readPaletteFile(corePaletteFormats(), fixture(GetParam().name)), GetParam().colors);
}

// The same sixteen colours in differing files, which is why most rows expect kHarbour16 unchanged.
// The rows using harbourWith are files that carry transparency: colour 15 at alpha 0x80, or colour
// 0 emptied by the table's transparent entry.
INSTANTIATE_TEST_SUITE_P(
    EveryFormat, Harbour16Files,
    ::testing::Values(
        Harbour16File{"harbour16.pal", kHarbour16},
        // Line feeds, blanks at line ends, alpha as a fourth number, a blank line at the end.
        Harbour16File{"harbour16_alpha_lf.pal", harbourWith(15, 0x808A8A86)},
        Harbour16File{"harbour16_riff.pal", kHarbour16},
        // Another chunk, of odd length, before the data.
        Harbour16File{"harbour16_riff_note.pal", kHarbour16},
        Harbour16File{"harbour16.hex", kHarbour16},
        // A byte-order mark, "#", upper case and CR LF.
        Harbour16File{"harbour16_hash_crlf.hex", kHarbour16},
        Harbour16File{"harbour16.act", kHarbour16},
        // Its transparent colour is the empty cell.
        Harbour16File{"harbour16_transparent0.act", harbourWith(0, 0x00000000)},
        // A named group around the colours.
        Harbour16File{"harbour16.ase", kHarbour16},
        Harbour16File{"harbour16.txt", harbourWith(15, 0x808A8A86)}));

TEST(PaletteFile, LabColoursComeOutAsTheirSrgbColour) {
  // sRGB red given as D50 L*a*b*: within one step of 255, 0, 0.
  const std::uint32_t red = readPaletteFile(corePaletteFormats(), fixture("print_mix.ase")).at(5);
  EXPECT_GE((red >> 16) & 0xFF, 254u);
  EXPECT_LE((red >> 8) & 0xFF, 1u);
  EXPECT_LE(red & 0xFF, 1u);
  // Alpha gets no tolerance: LAB colours come out fully opaque.
  EXPECT_EQ(red >> 24, 0xFFu);
}

// Extensions are passed in a wrong or an upper-case form on purpose. The first two contradict the
// content and must lose to it; the last two show that PAL and HEX are accepted like pal and hex.
TEST(PaletteFile, TheSignatureDecidesOverTheExtension) {
  // A GIMP palette saved as .txt, a JASC one as .gpl.
  EXPECT_EQ(readPalette(corePaletteFormats(), bytesOf("Default.gpl"), "txt").size(), 23u);
  EXPECT_EQ(readPalette(corePaletteFormats(), bytesOf("harbour16.pal"), "gpl"), kHarbour16);
  EXPECT_EQ(readPalette(corePaletteFormats(), bytesOf("harbour16_riff.pal"), "PAL"), kHarbour16);
  EXPECT_EQ(readPalette(corePaletteFormats(), bytesOf("harbour16.hex"), "HEX"), kHarbour16);
}

// Refusals: the line or byte where the file went wrong, and nothing read.
struct Refusal {
  // Turned into the test's name by the function at the end of the table, so two rows may not
  // differ in punctuation alone.
  const char* what;
  // A std::string built with an explicit length where the content holds zero bytes; a bare literal
  // would be cut at the first one.
  std::string bytes;
  const char* extension;
  // Compared as a whole, so changing the wording of a refusal in a reader means changing it here.
  const char* message;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
  *out << refusal.what;
}

class PaletteRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(PaletteRefusals, NameWhereTheFileWentWrong) {
  EXPECT_EQ(refusalOf(GetParam().bytes, GetParam().extension), GetParam().message);
}

// An Adobe colour table with its optional tail: 768 bytes for 256 colours of three bytes, then the
// count at byte 768 with the high byte first, then two more bytes to reach the 772 the length
// check accepts. Only the count matters to the test that uses it.
std::string act772(std::uint16_t count) {
  std::string bytes(768, '\x10');
  bytes += static_cast<char>(count >> 8);
  bytes += static_cast<char>(count & 0xFF);
  bytes += "\xFF\xFF";
  return bytes;
}

std::string lines(int count, const std::string& line, const std::string& head = {}) {
  std::string text = head;
  for (int i = 0; i < count; ++i)
    text += line + "\n";
  return text;
}

// The first 22 bytes of a RIFF palette: the data chunk starts at byte 12, its size (12, low byte
// first) at byte 16, the version at byte 20. A row appends the count at byte 22. With a count of 2
// the chunk needs 2 + 2 + 2 x 4 = 12 bytes and would run to byte 32, but "riff short" ends at 29.
const std::string kRiffHeader = std::string("RIFF\x14\0\0\0PAL data\x0c\0\0\0\0\x03", 22);
// Signature, version 1.0 and a block count of 1, high bytes first. That makes 12 bytes, so the
// first block of each row using it starts at byte 12.
const std::string kAseHeader = std::string("ASEF\0\x01\0\0\0\0\0\x01", 12);

// Byte positions in the messages follow from the rows' contents. In "ase nan" the block at byte 12
// spends 2 bytes on its type, 4 on its length, 2 on the name's length and 2 on the closing zero,
// which puts the colour model at byte 22 and the first value at byte 26. That value, 7F C0 00 00,
// is a float that is not a number. In "hex long line" the quoted text is cut after 40 characters.
INSTANTIATE_TEST_SUITE_P(
    Table, PaletteRefusals,
    ::testing::Values(
        // Wrong headers.
        Refusal{"gpl header", "GIMP palette\n0 0 0\n", "gpl",
                "Line 1 is not \"GIMP Palette\": this is not a GIMP palette file."},
        Refusal{"jasc header", "JASC\r\n0100\r\n1\r\n0 0 0\r\n", "pal",
                "Byte 0 starts neither JASC palette nor RIFF palette: this .pal file is not a "
                "palette the editor knows."},
        Refusal{"jasc version", "JASC-PAL\r\nversion\r\n1\r\n0 0 0\r\n", "pal",
                "Line 2 is not a JASC palette version such as \"0100\"."},
        Refusal{"riff kind", std::string("RIFF\x04\0\0\0WAVE", 12), "pal",
                "Byte 0 starts neither JASC palette nor RIFF palette: this .pal file is not a "
                "palette the editor knows."},
        Refusal{"ase version", std::string("ASEF\0\x02\0\0\0\0\0\0", 12), "ase",
                "Byte 4 gives version 2; version 1 of the format can be read."},
        Refusal{"unknown extension", "0 0 0\n", "xyz",
                "This is not a palette file the editor knows (.xyz). Palettes are read from "
                ".gpl, .pal, .hex, .act, .ase and .txt files."},
        // Bad numbers.
        Refusal{"gpl over 255", "GIMP Palette\nName: x\n#\n0 0 0\n12 300 4 Red\n", "gpl",
                "Line 5 is not a colour: \"12 300 4 Red\". A colour line starts with red, green "
                "and blue, whole numbers from 0 to 255."},
        Refusal{"gpl two numbers", "GIMP Palette\n\t1 2\n", "gpl",
                "Line 2 is not a colour: \"1 2\". A colour line starts with red, green and blue, "
                "whole numbers from 0 to 255."},
        Refusal{"gpl rgba short", "GIMP Palette\nChannels: RGBA\n1 2 3\n", "gpl",
                "Line 3 is not a colour: \"1 2 3\". A colour line starts with red, green, blue "
                "and alpha, whole numbers from 0 to 255."},
        Refusal{"jasc sign", "JASC-PAL\r\n0100\r\n2\r\n1 2 3\r\n-1 2 3\r\n", "pal",
                "Line 5 is not a colour: \"-1 2 3\". A colour line holds red, green and blue, "
                "whole numbers from 0 to 255."},
        Refusal{"hex digits", "ff0000\n00ff00\n0000f\n", "hex",
                "Line 3 is not a colour: \"0000f\". Each line holds one colour as RRGGBB, six "
                "hexadecimal digits."},
        Refusal{"hex long line",
                "ff0000\nthis line is far too long to be shown whole in a message\n", "hex",
                "Line 2 is not a colour: \"this line is far too long to be shown wh\u2026\". "
                "Each line holds one colour as RRGGBB, six hexadecimal digits."},
        Refusal{"paint.net rgb", ";paint.net Palette File\nFF000000\n00ff00\n", "txt",
                "Line 3 is not a colour: \"00ff00\". Each line holds one colour as AARRGGBB, "
                "eight hexadecimal digits."},
        Refusal{"ase nan",
                kAseHeader + std::string("\0\x01\0\0\0\x16\0\x01\0\0RGB \x7F\xC0\0\0", 18) +
                    std::string(10, '\0'),
                "ase", "Byte 26: a value of colour 1 is not a number."},
        Refusal{
            "ase model",
            kAseHeader + std::string("\0\x01\0\0\0\x16\0\x01\0\0HSV ", 14) + std::string(14, '\0'),
            "ase",
            "Byte 22: colour 1 has the colour model \"HSV\"; RGB, CMYK, LAB and Gray "
            "can be read."},
        // Too many colours, refused where they start.
        Refusal{"gpl 257", lines(257, "1 2 3", "GIMP Palette\n"), "gpl",
                "The file has more than 256 colours (line 258 holds colour 257); at most 256 can "
                "be loaded."},
        Refusal{"hex 257", lines(257, "010203"), "hex",
                "The file has more than 256 colours (line 257 holds colour 257); at most 256 can "
                "be loaded."},
        Refusal{"jasc count", "JASC-PAL\r\n0100\r\n300\r\n", "pal",
                "Line 3 gives 300 colours; at most 256 can be loaded."},
        Refusal{"riff count", std::string("RIFF\x0c\0\0\0PAL data\x04\0\0\0\0\x03\x2c\x01", 24),
                "pal", "Byte 22 gives 300 colours; at most 256 can be loaded."},
        Refusal{"act count", act772(257), "act",
                "Byte 768 gives 257 colours; at most 256 can be loaded."},
        // Truncated.
        Refusal{"jasc short", "JASC-PAL\r\n0100\r\n3\r\n1 2 3\r\n4 5 6\r\n", "pal",
                "The file ends after 2 of the 3 colours line 3 gives."},
        Refusal{"riff short", kRiffHeader + std::string("\x02\0\x01\x02\x03\0\x04", 7), "pal",
                "The file ends at byte 29, in the middle of the data chunk at byte 12."},
        Refusal{"ase short", kAseHeader + std::string("\0\x01\0\0\0\x22\0\x01", 8), "ase",
                "The file ends at byte 20, in the middle of the block at byte 12."},
        Refusal{"ase header only", std::string("ASEF\0\x01", 6), "ase",
                "The file ends at byte 6, in the middle of the version."},
        // Wrong byte length.
        Refusal{"act length", std::string(700, '\0'), "act",
                "An Adobe Color Table (.act) is 768 or 772 bytes long; this file has 700."},
        // Nothing in it.
        Refusal{"empty hex", "\n\n", "hex", "The file has no colours."},
        Refusal{"gpl without colours", "GIMP Palette\nName: Empty\n#\n", "gpl",
                "The file has no colours."},
        Refusal{"jasc extra", "JASC-PAL\r\n0100\r\n1\r\n1 2 3\r\n4 5 6\r\n", "pal",
                "Line 5 comes after the 1 colours line 3 gives: \"4 5 6\"."}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
      std::string name = info.param.what;
      for (char& c : name) {
        // The names may hold no spaces or dots: "paint.net rgb" becomes paint_net_rgb. The cast is
        // needed because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(PaletteFile, ARealFileWithMoreThan256ColoursIsRefusedAtTheFirstColourTooMany) {
  // GIMP's Visibone palette: 336 colours after ten lines of header and comments.
  EXPECT_EQ(fileRefusalOf(fixture("Visibone.gpl")),
            "The file has more than 256 colours (line 267 holds colour 257); at most 256 can be "
            "loaded.");
}

TEST(PaletteFile, AFileOverOneMegabyteIsRefusedBeforeItIsRead) {
  const std::string path = ::testing::TempDir() + "large.gpl";
  {
    // The inner block closes the stream, so that the whole file is on disk before its size is
    // looked at. The header's 13 bytes and 1048576 more make the 1048589 of the message.
    std::ofstream file(path, std::ios::binary);
    file << "GIMP Palette\n";
    file << std::string(kMaxPaletteFileBytes, '#');
  }
  EXPECT_EQ(fileRefusalOf(path),
            "The file has 1048589 bytes; a palette file may have at most 1 MB (1048576 bytes).");
  // Bytes already in memory are held to the same limit, tested here with the smallest size above
  // it.
  EXPECT_NE(refusalOf(std::string(kMaxPaletteFileBytes + 1, '\n'), "hex").find("1048577 bytes"),
            std::string::npos);
}

TEST(PaletteFile, AFileThatCannotBeOpenedIsRefusedWithTheReason) {
  // Only the start is compared, since the rest of the message is not the same on every system.
  EXPECT_TRUE(fileRefusalOf(::testing::TempDir() + "missing.gpl").starts_with("Cannot open"));
}

// The formats the editor writes, read back.
struct Written {
  // Picks the writer and is then handed to the reader, so both must know it.
  const char* extension;
  Colors colors;
};

void PrintTo(const Written& written, std::ostream* out) {
  *out << written.extension << " of " << written.colors.size();
}

class WrittenPalettes : public ::testing::TestWithParam<Written> {};

TEST_P(WrittenPalettes, ReadBackAsTheyWereWritten) {
  // The writer comes from the same list of formats the reader searches. It is checked for null
  // before use because an extension nobody writes gives nullptr.
  const PaletteFormat* format = paletteWriterFor(corePaletteFormats(), GetParam().extension);
  ASSERT_NE(format, nullptr);
  const std::string bytes = format->write(GetParam().colors, "Round Trip");
  // Equality covers order, number and alpha. The exact text of a written file is compared for the
  // GIMP format alone, in TheGimpWriterNamesThePaletteAndEachColour.
  EXPECT_EQ(readPalette(corePaletteFormats(), bytes, GetParam().extension), GetParam().colors);
}

// Red counts up and blue counts down. Green goes in steps of 7 modulo 256, which reaches all
// values because 7 is odd: i = 37 gives 259, kept as 3. The list is also exactly as long as a
// reader accepts.
Colors everyChannelValue() {
  // 256 colours that take every channel value at least once in each channel.
  Colors colors;
  for (std::uint32_t i = 0; i < 256; ++i)
    colors.push_back(0xFF000000u | i << 16 | ((i * 7) & 0xFF) << 8 | (255 - i));
  return colors;
}

// The last row uses an upper-case extension for both directions, so looking up a writer must
// ignore case just as reading does.
INSTANTIATE_TEST_SUITE_P(
    Formats, WrittenPalettes,
    ::testing::Values(Written{"gpl", kHarbour16}, Written{"gpl", everyChannelValue()},
                      // Transparency kept in the RGBA variant.
                      Written{"gpl", {0x80FF0000, 0x00000000, 0xFF00FF00}},
                      Written{"hex", kHarbour16}, Written{"hex", everyChannelValue()},
                      Written{"pal", kHarbour16}, Written{"pal", everyChannelValue()},
                      Written{"ase", kHarbour16}, Written{"ase", everyChannelValue()},
                      Written{"GPL", {0xFF000000}}));

// gpl is absent from the list because it can write alpha. The first colour is opaque so that the
// refusal has to name the second, counting from 1 and giving the colour as AARRGGBB.
TEST(PaletteFile, FormatsWithoutAlphaRefuseToWriteATranslucentColour) {
  for (const char* extension : {"hex", "pal", "ase"}) {
    SCOPED_TRACE(extension);
    const PaletteFormat* format = paletteWriterFor(corePaletteFormats(), extension);
    ASSERT_NE(format, nullptr);
    EXPECT_TRUE(refusalOf([&] {
                  format->write({0xFF000000, 0x80FF0000}, "x");
                }).starts_with("Colour 2 (#80FF0000) is not opaque"));
  }
}

// act and txt can be read but have no writer, and they give nullptr just like the unknown json.
// Two formats are read from .pal files; the one written is JASC, not RIFF.
TEST(PaletteFile, OnlyTheFourFormatsWrite) {
  EXPECT_EQ(paletteWriterFor(corePaletteFormats(), "act"), nullptr);
  EXPECT_EQ(paletteWriterFor(corePaletteFormats(), "txt"), nullptr);
  EXPECT_EQ(paletteWriterFor(corePaletteFormats(), "json"), nullptr);
  EXPECT_EQ(paletteWriterFor(corePaletteFormats(), "pal")->name(), "JASC palette");
}

// The line break in the name becomes a space, as otherwise "Colours" would stand on a line of its
// own and be taken for a malformed colour. Numbers are padded to three places, and each colour is
// named by its hexadecimal value after a tab: 10, 11, 12 gives #0A0B0C.
TEST(PaletteFile, TheGimpWriterNamesThePaletteAndEachColour) {
  const std::string text = paletteWriterFor(corePaletteFormats(), "gpl")
                               ->write({0xFFFF0000, 0xFF0A0B0C}, "Sunset\nColours");
  EXPECT_EQ(text,
            "GIMP Palette\nName: Sunset Colours\n#\n255   0   0\t#FF0000\n 10  11  12\t#0A0B0C\n");
}

}  // namespace
}  // namespace mosalint
