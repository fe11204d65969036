/*
 * Stores a byte string as a 32-bit length and its raw bytes, with no terminator. Both functions
 * count the length field in their result, so a 5-byte string gives 9.
 */
#include "configfile/RecordCodecs.h"

namespace zendrik {

std::size_t ReadCountedString(ByteSource& source, ByteString& text) {
  const std::uint32_t length = source.ReadU32();
  if (length > source.remaining())  // checked against the data before anything is kept
    throw EndOfData();
  text.resize(length);
  source.ReadBytes(text.data(), length);
  return 4 + std::size_t{length};
}

std::size_t WriteCountedString(ByteSink& sink, const ByteString& text) {
  const std::size_t written = WriteU32(sink, static_cast<std::uint32_t>(text.size()));
  sink.Write(text.data(), text.size());
  return written + text.size();
}

}  // namespace zendrik
