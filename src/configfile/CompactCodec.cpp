#include "configfile/RecordCodecs.h"

namespace zendrik {

namespace {
// The encoder writes 12 ahead of a compact record, although the record takes 10 bytes.
constexpr std::uint32_t kCompactItemSize = 12;
}  // namespace

std::size_t Decode(ByteSource& source, CompactRecord& record) {
  record.wordA = source.ReadU16();
  record.wordB = source.ReadU16();
  record.wordC = source.ReadU16();
  record.longValue = source.ReadU32();
  return 10;
}

std::size_t Encode(ByteSink& sink, const CompactRecord& record) {
  std::size_t written = WriteU16(sink, record.wordA);
  written += WriteU16(sink, record.wordB);
  written += WriteU16(sink, record.wordC);
  written += WriteU32(sink, record.longValue);
  return written;
}

std::uint32_t ItemSize(const CompactRecord&) {
  return kCompactItemSize;
}

}  // namespace zendrik
