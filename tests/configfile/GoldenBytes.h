#pragma once

// Helpers for writing golden bytes by hand in the tests.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "configfile/ByteSink.h"
#include "configfile/ByteSource.h"

namespace zendrik::testing {

using Bytes = std::vector<std::uint8_t>;

// The pieces one after the other.
inline Bytes Cat(std::initializer_list<Bytes> pieces) {
  Bytes all;
  for (const Bytes& piece : pieces)
    all.insert(all.end(), piece.begin(), piece.end());
  return all;
}

// The first `length` bytes.
inline Bytes Prefix(const Bytes& bytes, std::size_t length) {
  return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

// What an encoder writes when called with a fresh sink.
template <typename Encoder>
Bytes Written(Encoder encode) {
  Bytes bytes;
  VectorSink sink(bytes);
  encode(sink);
  return bytes;
}

}  // namespace zendrik::testing
