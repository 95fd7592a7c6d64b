#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace mosalint {

class WorkerPool;

/// Reads the plain part of a frame's pixel values in a project file's text, which is nearly all
/// of a file: the elements ", <digits>" that follow a value (blanks allowed around the comma),
/// each an integer without sign, fraction or exponent, of at most 19 digits and no leading zero,
/// kept as its low 32 bits. It stops before anything else (the array's end, another kind of
/// value, a number that the block's end cuts off), leaving that to the JSON parser, which then
/// sees exactly the text it would have seen had it read the values itself.
///
/// A long stretch is split into pieces at commas, read on a few threads, and the values are put
/// together in order: a piece counts only when every piece before it was plain to its end, so
/// the result is the one reading from the start would give.
class PixelTextScanner {
 public:
  /// Where a frame's values go, in order.
  class Sink {
   public:
    /// Room for at least min(count, what the frame can still keep) more values; sets count to
    /// the room given, 0 when the frame keeps no more (the rest are then only counted).
    virtual std::uint32_t* room(std::size_t& count) = 0;
    /// The first `kept` values of the room last given were set; `counted` more were read
    /// beyond what the frame keeps.
    virtual void took(std::size_t kept, std::uint64_t counted) = 0;

   protected:
    ~Sink() = default;
  };

  /// threads: the most to read on at once, the caller's included; pieceSize: the bytes of text a
  /// thread takes at a time (0: the scanner's own choice).
  PixelTextScanner(unsigned threads, std::size_t pieceSize);
  ~PixelTextScanner();
  PixelTextScanner(const PixelTextScanner&) = delete;
  PixelTextScanner& operator=(const PixelTextScanner&) = delete;

  /// Reads on from position, which lies just after a value, in a block whose end holds a NUL
  /// and has at least 8 readable bytes after it, giving the values to sink; `expected` is how
  /// many more the frame should have (0: not known, read on one thread). Returns where the reading
  /// stopped: just after the last value read, or position when none was.
  const char* scan(const char* position, const char* end, std::size_t expected, Sink& sink);

 private:
  struct Piece;

  const char* expectedEnd(const char* position, const char* end, std::size_t expected) const;
  const char* scanAlone(const char* position, const char* blockEnd, Sink& sink,
                        std::uint64_t& values);
  const char* scanInPieces(const char* position, const char* end, const char* blockEnd, Sink& sink,
                           std::uint64_t& values);

  unsigned m_threads;
  std::size_t m_pieceSize;
  std::unique_ptr<WorkerPool> m_pool;  // made at the first stretch long enough to split
  std::vector<Piece> m_pieces;
  std::vector<std::uint32_t> m_scratch;  // each piece's values, until their place is known
  double m_bytesPerValue = 0;            // of the text read so far, to judge where a frame ends
};

}  // namespace mosalint
