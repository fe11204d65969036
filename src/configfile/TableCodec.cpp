/*
 * Reads and writes a table record in its binary form and computes its item size. Decode and Encode
 * must handle the fields in the same order, since nothing in the data marks where a field begins.
 * The record's hasSecondValues flag sets the entry layout for all its tables.
 */
#include "configfile/RecordCodecs.h"
#include "model/TypeCodes.h"

namespace zendrik {

namespace {

// The item size counts 24 bytes for each entry, whatever the entry takes.
constexpr std::uint64_t kEstimatedEntryBytes = 24;

void ReadEntries(ByteSource& source, std::vector<TableEntry>& entries, bool secondValues) {
  const std::uint32_t count = source.ReadU32();
  entries.clear();
  // The count comes from the input, so Affordable gets it with the entry's encoded size before
  // memory is reserved. The loop still reads the full count.
  entries.reserve(
      source.Affordable(count, secondValues ? kEntryWithSecondValue : kEntryWithoutSecondValue));
  for (std::uint32_t i = 0; i < count; ++i) {
    TableEntry& entry = entries.emplace_back();
    entry.wordA = source.ReadU16();
    entry.wordB = source.ReadU16();
    entry.wordC = source.ReadU16();
    entry.valueA = source.ReadRaw8();
    if (secondValues)
      entry.valueB = source.ReadRaw8();
  }
}

std::size_t WriteEntries(ByteSink& sink, const std::vector<TableEntry>& entries,
                         bool secondValues) {
  std::size_t written = WriteU32(sink, static_cast<std::uint32_t>(entries.size()));
  for (const TableEntry& entry : entries) {
    written += WriteU16(sink, entry.wordA);
    written += WriteU16(sink, entry.wordB);
    written += WriteU16(sink, entry.wordC);
    written += WriteRaw8(sink, entry.valueA);
    if (secondValues)
      written += WriteRaw8(sink, entry.valueB);
  }
  return written;
}

}  // namespace

std::size_t Decode(ByteSource& source, TableRecord& record) {
  const std::size_t start = source.position();
  record.kind = source.ReadI16();
  // The kind decides, as soon as it is known, how large the entries below are.
  record.hasSecondValues = HasSecondValues(record.kind);
  record.auxWord = source.ReadU16();
  ReadCountedString(source, record.name);
  for (auto& entries : record.entryTables)
    ReadEntries(source, entries, record.hasSecondValues);
  ReadCountedString(source, record.opaqueBytes);
  return source.position() - start;
}

// Entries follow hasSecondValues, not kind. The two must agree, because Decode derives the flag
// from kind and would otherwise split the entries wrongly.
std::size_t Encode(ByteSink& sink, const TableRecord& record) {
  std::size_t written = WriteI16(sink, record.kind);
  written += WriteU16(sink, record.auxWord);
  written += WriteCountedString(sink, record.name);
  for (const auto& entries : record.entryTables) {
    written += WriteEntries(sink, entries, record.hasSecondValues);
  }
  written += WriteCountedString(sink, record.opaqueBytes);
  return written;
}

std::uint32_t ItemSize(const TableRecord& record) {
  std::uint64_t entries = 0;
  for (const auto& table : record.entryTables)
    entries += table.size();
  // A 5-byte name, no opaque bytes, 3 entries and second values give 28 + 5 + 72 + 8 = 113. This
  // is separate from the byte count Encode returns.
  return static_cast<std::uint32_t>(28 + record.name.size() + record.opaqueBytes.size() +
                                    kEstimatedEntryBytes * entries +
                                    (record.hasSecondValues ? 8 : 0));
}

}  // namespace zendrik
