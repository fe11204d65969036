#pragma once

// Reads the little-endian numbers of a body, from memory or from a stream that arrives in
// pieces. Reads are inline and non-virtual: the decoder calls them for every field of every
// record, and only a read that runs past the bytes at hand leaves the inline path.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <span>

#include "model/Configuration.h"

namespace zendrik {

// The data ended before a read was complete. Internal to the decoder: DecodeBody turns it into
// the result "truncated" and nothing outside the decoder ever sees it.
class EndOfData : public std::exception {
 public:
  const char* what() const noexcept override { return "the body ends early"; }
};

// Where a streaming ByteSource gets its next bytes.
class ByteSupply {
 public:
  virtual ~ByteSupply() = default;
  // Fills the front of `buffer` and returns how many bytes it filled; 0 only at the end.
  virtual std::size_t Supply(std::span<std::uint8_t> buffer) = 0;
};

class ByteSource {
 public:
  // The largest single field read at once; a window must be larger.
  static constexpr std::size_t kLargestField = 8;

  // All the data, in memory.
  explicit ByteSource(std::span<const std::uint8_t> bytes)
      : window_(bytes.data()),
        cursor_(window_),
        end_(window_ + bytes.size()),
        length_(bytes.size()) {}

  // `length` bytes that `supply` delivers, piece by piece, into `window` as they are needed.
  ByteSource(ByteSupply& supply, std::size_t length, std::span<std::uint8_t> window)
      : window_(window.data()),
        cursor_(window_),
        end_(window_),
        buffer_(window),
        length_(length),
        supply_(&supply) {}

  std::size_t position() const {
    return windowStart_ + static_cast<std::size_t>(cursor_ - window_);
  }
  std::size_t remaining() const { return length_ - position(); }

  std::uint8_t ReadU8() { return *Take(1); }

  std::uint16_t ReadU16() {
    const std::uint8_t* p = Take(2);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
  }

  std::int16_t ReadI16() { return static_cast<std::int16_t>(ReadU16()); }

  std::uint32_t ReadU32() {
    const std::uint8_t* p = Take(4);
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  }

  std::int32_t ReadI32() { return static_cast<std::int32_t>(ReadU32()); }

  Raw8 ReadRaw8() {
    Raw8 raw;
    std::memcpy(raw.data(), Take(raw.size()), raw.size());
    return raw;
  }

  double ReadDouble() {
    double value;
    ReadDoubles(&value, 1);
    return value;
  }

  // Reads `count` doubles in one block: on a little-endian host the bytes are the values.
  void ReadDoubles(double* values, std::size_t count) {
    if (count > remaining() / sizeof(double))
      throw EndOfData();
    if constexpr (std::endian::native == std::endian::little) {
      ReadBytes(values, count * sizeof(double));
    } else {
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = Take(sizeof(double));
        std::uint64_t bits = 0;
        for (int b = 7; b >= 0; --b)
          bits = bits << 8 | p[b];
        values[i] = std::bit_cast<double>(bits);
      }
    }
  }

  // Copies the next `size` bytes; nothing is copied when fewer remain.
  void ReadBytes(void* target, std::size_t size) {
    if (size > remaining())
      throw EndOfData();
    auto* out = static_cast<std::uint8_t*>(target);
    for (;;) {
      const std::size_t here = std::min(size, available());
      if (here != 0)
        std::memcpy(out, cursor_, here);
      cursor_ += here;
      out += here;
      size -= here;
      if (size == 0)
        return;
      Refill(1);
    }
  }

  void Skip(std::size_t size) {
    if (size > remaining())
      throw EndOfData();
    for (;;) {
      const std::size_t here = std::min(size, available());
      cursor_ += here;
      size -= here;
      if (size == 0)
        return;
      Refill(1);
    }
  }

  // How many of `count` items of at least `minimumSize` bytes each the rest of the data could
  // hold: the most a decoder may reserve room for before it has read them.
  std::size_t Affordable(std::size_t count, std::size_t minimumSize) const {
    return std::min(count, remaining() / minimumSize);
  }

 private:
  std::size_t available() const { return static_cast<std::size_t>(end_ - cursor_); }

  // The next `size` bytes (at most kLargestField), which the read consumes.
  const std::uint8_t* Take(std::size_t size) {
    if (size > available())
      Refill(size);
    const std::uint8_t* taken = cursor_;
    cursor_ += size;
    return taken;
  }

  // Makes at least `size` bytes available, or throws EndOfData.
  void Refill(std::size_t size);

  const std::uint8_t* window_;
  const std::uint8_t* cursor_;
  const std::uint8_t* end_;
  std::span<std::uint8_t> buffer_;  // the window of a streaming source, which it refills
  std::size_t windowStart_ = 0;     // position of the window's first byte in the data
  std::size_t length_;
  ByteSupply* supply_ = nullptr;  // none when all the data is in memory
};

}  // namespace zendrik
