#include "interchange/gif_lzw.h"

#include <algorithm>
#include <array>
#include <memory>

namespace mosalint {

namespace {

constexpr int kMaxBits = 12;
constexpr int kCodeLimit = 1 << kMaxBits;  // codes are below it
// The dictionary: open addressing on (prefix code, next index), about twice the codes it holds.
constexpr std::uint32_t kSlots = 1 << 13;
constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

class CodeWriter {
 public:
  void put(int code, int width) {
    m_bits |= static_cast<std::uint64_t>(code) << m_count;
    m_count += width;
    while (m_count >= 8) {
      putByte(static_cast<std::uint8_t>(m_bits));
      m_bits >>= 8;
      m_count -= 8;
    }
  }

  std::string finish() {
    if (m_count > 0) putByte(static_cast<std::uint8_t>(m_bits));
    if (m_blockLength > 0) m_out[m_blockStart] = static_cast<char>(m_blockLength);
    return std::move(m_out);
  }

 private:
  void putByte(std::uint8_t byte) {
    if (m_blockLength == 0) {
      m_blockStart = m_out.size();
      m_out.push_back('\0');  // the length, once the block is full or the image ends
    }
    m_out.push_back(static_cast<char>(byte));
    if (++m_blockLength == 255) {
      m_out[m_blockStart] = static_cast<char>(255);
      m_blockLength = 0;
    }
  }

  std::string m_out;
  std::size_t m_blockStart = 0;
  int m_blockLength = 0;
  std::uint64_t m_bits = 0;
  int m_count = 0;
};

class Dictionary {
 public:
  Dictionary() { clear(); }

  void clear() { m_keys.fill(kEmpty); }

  // The code of prefix followed by index, or -1.
  int find(int prefix, std::uint8_t index, std::uint32_t& slot) const {
    const std::uint32_t key = static_cast<std::uint32_t>(prefix) << 8 | index;
    slot = (key * 2654435761u) >> (32 - 13);
    while (m_keys[slot] != kEmpty) {
      if (m_keys[slot] == key) return m_codes[slot];
      slot = (slot + 1) & (kSlots - 1);
    }
    return -1;
  }

  // Adds the key find was last asked for at the slot it answered.
  void add(int prefix, std::uint8_t index, std::uint32_t slot, int code) {
    m_keys[slot] = static_cast<std::uint32_t>(prefix) << 8 | index;
    m_codes[slot] = static_cast<std::uint16_t>(code);
  }

 private:
  std::array<std::uint32_t, kSlots> m_keys;
  std::array<std::uint16_t, kSlots> m_codes{};
};

}  // namespace

std::string GifLzw::compress(const std::uint8_t* indices, int width, int height, int scale,
                             int codeSize, WhenFull whenFull) {
  const int clearCode = 1 << codeSize;
  const int endCode = clearCode + 1;
  CodeWriter out;
  auto dictionary = std::make_unique<Dictionary>();
  // The next code the encoder defines, and the one a decoder defines: a decoder adds the entry
  // for a code only when it reads the code after it, and widens its codes when its next entry
  // needs another bit, so the width follows the decoder.
  int next = clearCode + 2;
  int decoderNext = clearCode + 2;
  int widthBits = codeSize + 1;
  bool firstAfterClear = true;
  const auto put = [&](int code) {
    out.put(code, widthBits);
    if (!firstAfterClear && decoderNext < kCodeLimit) ++decoderNext;
    firstAfterClear = false;
    if (decoderNext == (1 << widthBits) && widthBits < kMaxBits) ++widthBits;
  };
  // A decoder reads the clear code at the width it has, and adds no entry for it.
  const auto restart = [&] {
    out.put(clearCode, widthBits);
    dictionary->clear();
    next = clearCode + 2;
    decoderNext = clearCode + 2;
    widthBits = codeSize + 1;
    firstAfterClear = true;
  };

  restart();
  int prefix = -1;
  const auto take = [&](std::uint8_t index) {
    if (prefix < 0) {
      prefix = index;
      return;
    }
    std::uint32_t slot = 0;
    const int code = dictionary->find(prefix, index, slot);
    if (code >= 0) {
      prefix = code;
      return;
    }
    put(prefix);
    if (next < kCodeLimit) {
      dictionary->add(prefix, index, slot, next++);
    } else if (whenFull == WhenFull::Restart) {
      restart();
    }
    prefix = index;
  };
  const auto rowBytes = static_cast<std::size_t>(width);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = indices + static_cast<std::size_t>(y) * rowBytes;
    for (int repeatRow = 0; repeatRow < scale; ++repeatRow) {
      for (int x = 0; x < width; ++x) {
        for (int repeat = 0; repeat < scale; ++repeat)
          take(row[x]);
      }
    }
  }
  if (prefix >= 0) put(prefix);
  put(endCode);
  return out.finish();
}

}  // namespace mosalint
