#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mosalint {

/// The most colours a palette file may give, and the largest palette file read at all.
inline constexpr int kMaxPaletteColors = 256;
inline constexpr std::size_t kMaxPaletteFileBytes = 1024 * 1024;

/// A palette file refused: one sentence for the user that names the line or byte where it went
/// wrong.
class PaletteRefusal : public std::runtime_error {
 public:
  explicit PaletteRefusal(const std::string& message) : std::runtime_error(message) {}
};

/// One palette file format: its name, the extensions it goes by, how its bytes become colours
/// and, for the formats the editor writes, how colours become its bytes. Colours are ARGB; a
/// format without alpha reads them opaque. Each format is one class in a file of its own, listed
/// once in paletteFormats().
class PaletteFormat {
 public:
  virtual ~PaletteFormat() = default;

  /// What the user calls it: "GIMP palette".
  virtual std::string_view name() const = 0;
  /// Lower case, without the dot: {"gpl"}.
  virtual std::vector<std::string_view> extensions() const = 0;
  /// Whether head (the file's first bytes, at least 16 when the file has them) starts with this
  /// format's own signature; false for formats that have none.
  virtual bool recognizes(std::string_view head) const = 0;
  /// The colours of a whole file of at most kMaxPaletteFileBytes: 1 to kMaxPaletteColors of
  /// them, in the file's order. Throws PaletteRefusal, and only that, for anything else; a file
  /// with too many colours is refused at the first colour too many.
  virtual std::vector<std::uint32_t> read(std::string_view bytes) const = 0;

  /// Whether write is supported.
  virtual bool canWrite() const { return false; }
  /// The bytes of a file holding colors (1 to kMaxPaletteColors) under name. Throws
  /// PaletteRefusal when the format cannot keep them (a colour that is not opaque, in a format
  /// without alpha).
  virtual std::string write(const std::vector<std::uint32_t>& colors, std::string_view name) const;
};

}  // namespace mosalint
