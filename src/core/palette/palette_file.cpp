/*
 * Turns a palette file into colours by choosing one PaletteFormat from a list and letting it read
 * the bytes. readPaletteFile loads the file within the size limit and passes its bytes and
 * lower-case extension to readPalette, which asks paletteFormatFor for the format and runs its
 * read. A signature in the first bytes outranks the extension, so a misnamed file still finds its
 * format. The list is passed in as plain pointers that must outlive the call, and its order
 * settles ties. Failures become PaletteRefusal, while a requested stop passes through as
 * InputFile::Stopped.
 */
#include "core/palette/palette_file.h"

#include <algorithm>
#include <stdexcept>

#include "core/palette/act_palette_format.h"
#include "core/palette/ase_palette_format.h"
#include "core/palette/gimp_palette_format.h"
#include "core/palette/hex_palette_format.h"
#include "core/palette/jasc_palette_format.h"
#include "core/palette/paint_net_palette_format.h"
#include "core/palette/riff_palette_format.h"
#include "core/util/input_file.h"

namespace mosalint {
namespace {

// The length PaletteFormat::recognizes is promised when the file has that many bytes; the RIFF
// test needs 12 of them.
constexpr std::size_t kHeadBytes = 16;

// Changes only A to Z, independent of the locale, so the bytes of a UTF-8 extension stay as they
// were.
std::string lowered(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return lower;
}

// The comparison is exact, so callers pass extension through lowered first.
bool hasExtension(const PaletteFormat& format, std::string_view extension) {
  const std::vector<std::string_view> extensions = format.extensions();
  return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

// Joins the extensions for a sentence, each once, in list order: gpl, pal, pal, txt gives ".gpl,
// .pal and .txt". The views in all outlive the vector that extensions() returns, so a format must
// hand out views of lasting storage, such as string literals.
std::string extensionsText(const PaletteFormats& formats) {
  std::vector<std::string_view> all;
  for (const PaletteFormat* format : formats) {
    for (const std::string_view extension : format->extensions()) {
      if (std::find(all.begin(), all.end(), extension) == all.end()) all.push_back(extension);
    }
  }
  std::string text;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i > 0) text += i + 1 == all.size() ? " and " : ", ";
    text += '.';
    text.append(all[i]);
  }
  return text;
}

[[noreturn]] void refuseSize(std::uint64_t bytes) {
  throw PaletteRefusal("The file has " + std::to_string(bytes) +
                       " bytes; a palette file may have at most 1 MB (" +
                       std::to_string(kMaxPaletteFileBytes) + " bytes).");
}

}  // namespace

// The formats are static, so the pointers stay valid after the call. The order also counts in
// lookups: the first format to recognize the head, or to write an extension, is taken.
const PaletteFormats& corePaletteFormats() {
  static const GimpPaletteFormat gimp;
  static const JascPaletteFormat jasc;
  static const RiffPaletteFormat riff;
  static const HexPaletteFormat hex;
  static const ActPaletteFormat act;
  static const AsePaletteFormat ase;
  static const PaintNetPaletteFormat paintNet;
  static const PaletteFormats formats = {&gimp, &jasc, &riff, &hex, &act, &ase, &paintNet};
  return formats;
}

const PaletteFormat& paletteFormatFor(const PaletteFormats& formats, std::string_view extension,
                                      std::string_view head) {
  for (const PaletteFormat* format : formats) {
    if (format->recognizes(head)) return *format;
  }
  // No signature matched, so the extension decides, but only if exactly one format goes by it.
  const std::string lower = lowered(extension);
  std::vector<const PaletteFormat*> named;
  for (const PaletteFormat* format : formats) {
    if (hasExtension(*format, lower)) named.push_back(format);
  }
  if (named.size() == 1) return *named.front();
  if (named.empty()) {
    throw PaletteRefusal("This is not a palette file the editor knows" +
                         (lower.empty() ? std::string() : " (." + lower + ")") +
                         ". Palettes are read from " + extensionsText(formats) + " files.");
  }
  // Several formats share the extension and none found its signature. For .pal in the core list
  // the sentence begins "Byte 0 starts neither JASC palette nor RIFF palette".
  std::string names;
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (i > 0) names += i + 1 == named.size() ? " nor " : ", ";
    names.append(named[i]->name());
  }
  throw PaletteRefusal("Byte 0 starts neither " + names + ": this ." + lower +
                       " file is not a palette the editor knows.");
}

std::vector<std::uint32_t> readPalette(const PaletteFormats& formats, std::string_view bytes,
                                       std::string_view extension) {
  // Checked here as well, since bytes may come from a caller that never went through
  // readPaletteFile.
  if (bytes.size() > kMaxPaletteFileBytes) refuseSize(bytes.size());
  return paletteFormatFor(formats, extension, bytes.substr(0, kHeadBytes)).read(bytes);
}

std::vector<std::uint32_t> readPaletteFile(const PaletteFormats& formats,
                                           const std::filesystem::path& path,
                                           const std::atomic<bool>* stop) {
  std::string bytes;
  try {
    InputFile file(path, stop);
    // Looked at before the buffer is sized, so a huge file costs no memory.
    if (file.size() > kMaxPaletteFileBytes) refuseSize(file.size());
    // A regular file is read at its size; a pipe, or a file that grows while it is read, up to
    // one byte more than the limit, which tells a file that gives too much.
    bytes.resize(file.size() > 0 ? static_cast<std::size_t>(file.size())
                                 : kMaxPaletteFileBytes + 1);
    std::size_t filled = 0;
    // A read that leaves room in the buffer is taken as the end. A 100-byte file fills its 100
    // bytes exactly, so the buffer grows and a second read shows whether more follows. Once the
    // buffer has its full size, one byte over the limit, the loop ends either way.
    for (;;) {
      const std::size_t count = file.read(bytes.data() + filled, bytes.size() - filled);
      filled += count;
      if (filled < bytes.size() || bytes.size() > kMaxPaletteFileBytes) break;
      bytes.resize(kMaxPaletteFileBytes + 1);
    }
    file.checkRead();
    if (filled > kMaxPaletteFileBytes) {
      throw PaletteRefusal("The file has more than 1 MB; a palette file may have at most 1 MB (" +
                           std::to_string(kMaxPaletteFileBytes) + " bytes).");
    }
    // Drops the unfilled tail, whose zero bytes would otherwise reach the parser as part of the
    // file.
    bytes.resize(filled);
  } catch (const InputFile::Stopped&) {
    throw;
  } catch (const PaletteRefusal&) {
    // PaletteRefusal is itself a runtime_error, so it must be caught before the handler below,
    // which is meant for failures of opening and reading.
    throw;
  } catch (const std::runtime_error& failure) {
    throw PaletteRefusal(failure.what());
  }
  return readPalette(formats, bytes, paletteExtensionOf(path));
}

// For pal this finds JASC in the core list, as the RIFF format cannot write.
const PaletteFormat* paletteWriterFor(const PaletteFormats& formats, std::string_view extension) {
  const std::string lower = lowered(extension);
  for (const PaletteFormat* format : formats) {
    if (format->canWrite() && hasExtension(*format, lower)) return format;
  }
  return nullptr;
}

// "Warm.GPL" gives "gpl". A name such as ".gpl" has no extension for std::filesystem and gives an
// empty string, as does a name that ends in a dot.
std::string paletteExtensionOf(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
  return lowered(extension);
}

}  // namespace mosalint
