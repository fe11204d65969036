#pragma once

// Reads the little-endian numbers of a body from memory. Reads are inline and non-virtual: the
// decoder calls them for every field of every record.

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

class ByteSource {
 public:
  explicit ByteSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t position() const { return position_; }
  std::size_t remaining() const { return bytes_.size() - position_; }

  std::uint8_t ReadU8() { return *Take(1).data(); }

  std::uint16_t ReadU16() {
    const std::uint8_t* p = Take(2).data();
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
  }

  std::int16_t ReadI16() { return static_cast<std::int16_t>(ReadU16()); }

  std::uint32_t ReadU32() {
    const std::uint8_t* p = Take(4).data();
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  }

  std::int32_t ReadI32() { return static_cast<std::int32_t>(ReadU32()); }

  Raw8 ReadRaw8() {
    Raw8 raw;
    std::memcpy(raw.data(), Take(raw.size()).data(), raw.size());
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
    const std::uint8_t* p = Take(count * sizeof(double)).data();
    if constexpr (std::endian::native == std::endian::little) {
      if (count != 0)
        std::memcpy(values, p, count * sizeof(double));
    } else {
      for (std::size_t i = 0; i < count; ++i, p += sizeof(double)) {
        std::uint64_t bits = 0;
        for (int b = 7; b >= 0; --b)
          bits = bits << 8 | p[b];
        values[i] = std::bit_cast<double>(bits);
      }
    }
  }

  // The next `size` bytes, which the read consumes.
  std::span<const std::uint8_t> Take(std::size_t size) {
    if (size > remaining())
      throw EndOfData();
    const auto taken = bytes_.subspan(position_, size);
    position_ += size;
    return taken;
  }

  void Skip(std::size_t size) { Take(size); }

  // How many of `count` items of at least `minimumSize` bytes each the rest of the data could
  // hold: the most a decoder may reserve room for before it has read them.
  std::size_t Affordable(std::size_t count, std::size_t minimumSize) const {
    return std::min(count, remaining() / minimumSize);
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace zendrik
