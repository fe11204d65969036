#pragma once

// Where encoders write: one virtual Write per field or per block of doubles, and little-endian
// helpers that return the number of bytes they wrote, so encoders can add up their lengths.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "model/Configuration.h"

namespace zendrik {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(const void* data, std::size_t size) = 0;
};

// Appends to a vector; reserve the vector first to write without reallocating.
class VectorSink final : public ByteSink {
 public:
  explicit VectorSink(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  void Write(const void* data, std::size_t size) override {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
  }

 private:
  std::vector<std::uint8_t>& bytes_;
};

// Keeps only the number of bytes written: measures an encoding before it is made.
class CountingSink final : public ByteSink {
 public:
  void Write(const void*, std::size_t size) override { count_ += size; }
  std::size_t count() const { return count_; }

 private:
  std::size_t count_ = 0;
};

inline std::size_t WriteU8(ByteSink& sink, std::uint8_t value) {
  sink.Write(&value, 1);
  return 1;
}

inline std::size_t WriteU16(ByteSink& sink, std::uint16_t value) {
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value),
                                 static_cast<std::uint8_t>(value >> 8)};
  sink.Write(bytes, sizeof bytes);
  return sizeof bytes;
}

inline std::size_t WriteI16(ByteSink& sink, std::int16_t value) {
  return WriteU16(sink, static_cast<std::uint16_t>(value));
}

inline std::size_t WriteU32(ByteSink& sink, std::uint32_t value) {
  const std::uint8_t bytes[4] = {
      static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
      static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  sink.Write(bytes, sizeof bytes);
  return sizeof bytes;
}

inline std::size_t WriteI32(ByteSink& sink, std::int32_t value) {
  return WriteU32(sink, static_cast<std::uint32_t>(value));
}

inline std::size_t WriteRaw8(ByteSink& sink, const Raw8& raw) {
  sink.Write(raw.data(), raw.size());
  return raw.size();
}

// Writes the doubles in one block: on a little-endian host the values are the bytes.
inline std::size_t WriteDoubles(ByteSink& sink, std::span<const double> values) {
  if constexpr (std::endian::native == std::endian::little) {
    if (!values.empty())
      sink.Write(values.data(), values.size_bytes());
  } else {
    for (double value : values) {
      std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
      std::uint8_t bytes[8];
      for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(bits);
        bits >>= 8;
      }
      sink.Write(bytes, sizeof bytes);
    }
  }
  return values.size_bytes();
}

inline std::size_t WriteDouble(ByteSink& sink, double value) {
  return WriteDoubles(sink, std::span<const double>(&value, 1));
}

}  // namespace zendrik
