#pragma once

// The byte layout of every record a body holds. Each decoder replaces all stored fields of its
// record, sets the derived ones and returns the bytes it read; each encoder returns the bytes it
// wrote. ItemSize is the value written ahead of a record: for probes and table records an
// estimate, for compact records 12, and in general not the record's encoded length.

#include <cstddef>
#include <cstdint>

#include "configfile/ByteSink.h"
#include "configfile/ByteSource.h"
#include "model/Configuration.h"

namespace zendrik {

std::size_t Decode(ByteSource& source, ProbeRecord& probe);
std::size_t Decode(ByteSource& source, TableRecord& record);
std::size_t Decode(ByteSource& source, CompactRecord& record);

std::size_t Encode(ByteSink& sink, const ProbeRecord& probe);
std::size_t Encode(ByteSink& sink, const TableRecord& record);
std::size_t Encode(ByteSink& sink, const CompactRecord& record);

std::uint32_t ItemSize(const ProbeRecord& probe);
std::uint32_t ItemSize(const TableRecord& record);
std::uint32_t ItemSize(const CompactRecord& record);

// The polynomial pairs that follow a probe section whose probes need them.
std::size_t DecodePolynomialBlock(ByteSource& source, Configuration& configuration);
std::size_t EncodePolynomialBlock(ByteSink& sink, const Configuration& configuration);

// A 32-bit length and that many bytes, any byte value included.
std::size_t ReadCountedString(ByteSource& source, ByteString& text);
std::size_t WriteCountedString(ByteSink& sink, const ByteString& text);

// The fewest bytes a record can take in a body, its item size included: what bounds the room
// a decoder reserves for a count it has just read.
inline constexpr std::size_t kSmallestProbeItem = 4 + 31;
inline constexpr std::size_t kSmallestTableItem = 4 + 28;
inline constexpr std::size_t kCompactItem = 4 + 10;
inline constexpr std::size_t kSmallestPolynomialPair = 4 + 2 * 24;
inline constexpr std::size_t kSmallestProbeRow = 10;
inline constexpr std::size_t kEntryWithSecondValue = 22;
inline constexpr std::size_t kEntryWithoutSecondValue = 14;

}  // namespace zendrik
