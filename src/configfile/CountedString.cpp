#include "configfile/RecordCodecs.h"

namespace zendrik {

std::size_t ReadCountedString(ByteSource& source, ByteString& text) {
  const std::uint32_t length = source.ReadU32();
  const auto bytes = source.Take(length);  // checked against the data before anything is kept
  text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return 4 + bytes.size();
}

std::size_t WriteCountedString(ByteSink& sink, const ByteString& text) {
  const std::size_t written = WriteU32(sink, static_cast<std::uint32_t>(text.size()));
  sink.Write(text.data(), text.size());
  return written + text.size();
}

}  // namespace zendrik
