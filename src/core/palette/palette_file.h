#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/palette/palette_format.h"

// Palette files as a whole: which format a file is in, reading it within the limits, and the
// formats that write.
namespace mosalint {

using PaletteFormats = std::vector<const PaletteFormat*>;

/// The formats of the core, in the order the file dialogs list them: GIMP, JASC, RIFF, hex,
/// Adobe colour table, Adobe Swatch Exchange, Paint.NET.
const PaletteFormats& corePaletteFormats();

/// The format of a file: the one whose signature its first bytes (head) carry, else the one its
/// extension (lower or upper case, without the dot) names. Throws PaletteRefusal when neither
/// tells, or when the extension names several formats (.pal) and no signature decides.
const PaletteFormat& paletteFormatFor(const PaletteFormats& formats, std::string_view extension,
                                      std::string_view head);

/// The colours of a palette file's bytes, its extension as paletteFormatFor takes it. Throws
/// PaletteRefusal for anything but 1 to 256 colours, for more than kMaxPaletteFileBytes before
/// anything is read.
std::vector<std::uint32_t> readPalette(const PaletteFormats& formats, std::string_view bytes,
                                       std::string_view extension);

/// The same for the file at path, whose size is looked at before it is read: a file over
/// kMaxPaletteFileBytes is refused unread, and a pipe or device once it gives more. Throws
/// PaletteRefusal (also when the file cannot be opened or read) and InputFile::Stopped once stop
/// is set.
std::vector<std::uint32_t> readPaletteFile(const PaletteFormats& formats,
                                           const std::filesystem::path& path,
                                           const std::atomic<bool>* stop = nullptr);

/// The format that writes files of extension (either case), or null.
const PaletteFormat* paletteWriterFor(const PaletteFormats& formats, std::string_view extension);

/// The lower-case extension of path without its dot ("gpl"), or empty.
std::string paletteExtensionOf(const std::filesystem::path& path);

}  // namespace mosalint
