#include "configfile/BodyCodec.h"
#include "configfile/BodyFormat.h"
#include "configfile/RecordCodecs.h"
#include "configfile/Results.h"

namespace zendrik {

namespace {

// Replaces `records` with the `count` items that follow; returns the bytes read, item sizes
// included. The item sizes are estimates, so the records' own encoding tells where they end.
template <typename Record>
std::uint64_t DecodeItems(ByteSource& source, std::uint32_t count, std::vector<Record>& records,
                          std::size_t smallestItem) {
  records.clear();
  records.reserve(source.Affordable(count, smallestItem));
  std::uint64_t read = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    source.ReadU32();
    read += 4 + Decode(source, records.emplace_back());
  }
  return read;
}

// A section with a tag of no meaning here: each item is skipped by its size.
std::uint64_t SkipItems(ByteSource& source, std::uint32_t count) {
  std::uint64_t read = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t size = source.ReadU32();
    source.Skip(size);
    read += 4 + std::uint64_t{size};
  }
  return read;
}

std::uint64_t DecodeSection(Configuration& configuration, ByteSource& source, std::uint16_t tag) {
  const std::uint32_t count = source.ReadU32();
  std::uint64_t read = 4;
  switch (tag) {
    case kProbeSection:
      read += DecodeItems(source, count, configuration.probes, kSmallestProbeItem);
      // The polynomial block follows the probes only when one of them needs it.
      if (configuration.RefreshCarriesPolynomials()) {
        read += DecodePolynomialBlock(source, configuration);
      }
      return read;
    case kCompactSection:
      return read + DecodeItems(source, count, configuration.compactRecords, kCompactItem);
    case kTableSection:
      return read + DecodeItems(source, count, configuration.tableRecords, kSmallestTableItem);
    default:
      return read + SkipItems(source, count);
  }
}

int DecodeSections(Configuration& configuration, ByteSource& source) {
  if (source.ReadU8() != kBodyVersion)
    return load_result::kBadVersion;
  std::uint16_t tag = source.ReadU16();
  // The trailer counts bytes, not a sum: here the version byte and the first tag. A body too
  // long for the 32-bit trailer can never match it.
  std::uint64_t counted = 3;
  while (tag != kEndTag) {
    counted += DecodeSection(configuration, source, tag);
    tag = source.ReadU16();
    counted += 2;
  }
  const std::uint32_t trailer = source.ReadU32();
  return trailer == counted ? load_result::kLoaded : load_result::kBadTrailer;
}

}  // namespace

int DecodeBody(Configuration& configuration, ByteSource& source) {
  try {
    return DecodeSections(configuration, source);
  } catch (const EndOfData&) {
    return load_result::kTruncated;
  }
}

}  // namespace zendrik
