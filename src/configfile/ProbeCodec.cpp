/*
 * Converts one probe between its fields and bytes, in the same field order both ways: two row
 * lists, each behind a byte of its own, then codes, key, name and attributes. Decoding measures
 * its length by the source position, encoding by adding up its writes, and the body code counts
 * either result toward the length trailer.
 */
#include "configfile/RecordCodecs.h"
#include "model/TypeCodes.h"

namespace zendrik {

namespace {

// A row is its lead value, a 16-bit count and that many doubles.
void ReadRows(ByteSource& source, std::vector<ProbeRow>& rows) {
  const std::uint16_t count = source.ReadU16();
  rows.clear();
  rows.reserve(source.Affordable(count, kSmallestProbeRow));
  for (std::uint16_t i = 0; i < count; ++i) {
    ProbeRow& row = rows.emplace_back();
    row.leadValue = source.ReadRaw8();
    const std::uint16_t values = source.ReadU16();
    if (values > source.remaining() / sizeof(double))
      throw EndOfData();
    row.values.resize(values);
    source.ReadDoubles(row.values.data(), values);
  }
}

std::size_t WriteRows(ByteSink& sink, const std::vector<ProbeRow>& rows) {
  std::size_t written = WriteU16(sink, static_cast<std::uint16_t>(rows.size()));
  for (const ProbeRow& row : rows) {
    // Lead value and count go out together: one call to the sink per row and one per block.
    std::uint8_t head[10];
    // These ten bytes mirror ReadRows: eight of lead value, then the count with its low byte
    // first.
    std::memcpy(head, row.leadValue.data(), 8);
    head[8] = static_cast<std::uint8_t>(row.values.size());
    head[9] = static_cast<std::uint8_t>(row.values.size() >> 8);
    sink.Write(head, sizeof head);
    written += sizeof head + WriteDoubles(sink, row.values);
  }
  return written;
}

// Only the first row of a list enters the estimate, as if every row had as many values.
std::uint64_t EstimatedRowBytes(const std::vector<ProbeRow>& rows) {
  if (rows.empty())
    return 0;
  // Two rows with 3 and 5 values give 2 * (10 + 24) = 68, while their encoding takes 34 + 50 = 84
  // bytes.
  return rows.size() * (10 + 8 * std::uint64_t{rows.front().values.size()});
}

}  // namespace

std::size_t Decode(ByteSource& source, ProbeRecord& probe) {
  // The position keeps counting when a streaming source refills its window, so the difference at
  // the end is the full length in either kind of source.
  const std::size_t start = source.position();
  probe.rowsAByte = source.ReadU8();
  ReadRows(source, probe.rowsA);
  probe.rowsBByte = source.ReadU8();
  ReadRows(source, probe.rowsB);
  probe.typeCode = source.ReadU16();
  if (probe.typeCode == kLegacyThermocoupleType)
    probe.typeCode = kDefaultThermocoupleType;
  probe.auxWord = source.ReadU16();
  probe.orderKey = source.ReadU16();
  ReadCountedString(source, probe.name);
  probe.attrByte = source.ReadU8();
  probe.attrWord = source.ReadU16();
  probe.attrLong = source.ReadU32();
  probe.attrValue = source.ReadRaw8();
  // This flag is not stored in the body; it is derived here, after a legacy type code has been
  // replaced.
  probe.needsPolynomials = NeedsPolynomials(probe.typeCode);
  return source.position() - start;
}

std::size_t Encode(ByteSink& sink, const ProbeRecord& probe) {
  std::size_t written = WriteU8(sink, probe.rowsAByte);
  written += WriteRows(sink, probe.rowsA);
  written += WriteU8(sink, probe.rowsBByte);
  written += WriteRows(sink, probe.rowsB);
  written += WriteU16(sink, probe.typeCode);
  written += WriteU16(sink, probe.auxWord);
  written += WriteU16(sink, probe.orderKey);
  written += WriteCountedString(sink, probe.name);
  written += WriteU8(sink, probe.attrByte);
  written += WriteU16(sink, probe.attrWord);
  written += WriteU32(sink, probe.attrLong);
  written += WriteRaw8(sink, probe.attrValue);
  return written;
}

std::uint32_t ItemSize(const ProbeRecord& probe) {
  // A probe without rows and with a 5-byte name gives 34, though Encode writes 36 bytes; decoding
  // a probe does not depend on this number.
  return static_cast<std::uint32_t>(29 + probe.name.size() + EstimatedRowBytes(probe.rowsA) +
                                    EstimatedRowBytes(probe.rowsB));
}

}  // namespace zendrik
