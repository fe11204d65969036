/*
 * Pins the stored form of probes, table records, compact records, polynomial pairs and counted
 * strings to sizes and bytes worked out by hand. Row, Probe and Table build sample records;
 * ExpectSizes encodes one, compares the reported length, the real length and ItemSize, then
 * decodes it again. The field-by-field tests go the other way: they decode literal bytes, check
 * the fields and encode the result back. The last test feeds counts that promise far more than the
 * data holds and looks at vector capacities to see that no room was made for them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GoldenBytes.h"
#include "configfile/RecordCodecs.h"

namespace zendrik {
namespace {

using testing::Bytes;
using testing::Cat;
using testing::Written;

// A row takes 10 + 8 * values bytes: 8 for leadValue, 2 for the count and 8 for each double.
// Row(3) is therefore 34 bytes long.
ProbeRow Row(std::size_t values) {
  ProbeRow row;
  row.leadValue = {1, 2, 3, 4, 5, 6, 7, 8};
  // Values run 0.5, 1.5, 2.5 and so on, all exact in binary, so comparing them with == is sound.
  for (std::size_t i = 0; i < values; ++i)
    row.values.push_back(0.5 + static_cast<double>(i));
  return row;
}

// Type 7 is not the code that changes on reading, so a decoded probe can equal the one that was
// encoded.
ProbeRecord Probe(ByteString name, std::vector<ProbeRow> rowsA, std::vector<ProbeRow> rowsB = {}) {
  ProbeRecord probe;
  probe.name = std::move(name);
  probe.typeCode = 7;
  probe.rowsA = std::move(rowsA);
  probe.rowsB = std::move(rowsB);
  return probe;
}

TableRecord Table(std::int16_t kind, std::size_t entries) {
  TableRecord record;
  record.kind = kind;
  // Integer division makes this true for kinds 10 to 19 only; -11 / 10 is -1 and gives false. The
  // flag has to agree with the kind, because the decoder works it out from the stored kind.
  record.hasSecondValues = kind / 10 == 1;
  record.name = "tbl";
  // The length is given because the literal holds a NUL; without it the string would end after its
  // first byte.
  record.opaqueBytes = ByteString("\x01\x00\x02", 3);
  for (std::size_t i = 0; i < entries; ++i) {
    TableEntry entry;
    entry.wordA = static_cast<std::uint16_t>(i);
    entry.valueA = {9, 9, 9, 9, 9, 9, 9, 9};
    if (record.hasSecondValues)
      entry.valueB = {8, 8, 8, 8, 8, 8, 8, 8};
    // Entries are dealt out in turn, so six of them fill the four tables with 2, 2, 1 and 1.
    record.entryTables[i % kEntryTableCount].push_back(entry);
  }
  return record;
}

// Encodes a record, checks the bytes it reports against the bytes written and the expected
// length, and decodes it back.
template <typename Record>
void ExpectSizes(const Record& record, std::size_t length, std::uint32_t itemSize) {
  // Written runs the lambda before it returns, so reported is set by the time it is checked.
  std::size_t reported = 0;
  const Bytes bytes = Written([&](ByteSink& sink) { reported = Encode(sink, record); });
  EXPECT_EQ(reported, length);
  EXPECT_EQ(bytes.size(), length);
  // The item size is a separate number from the encoded length, and the two differ for the records
  // tested here. Neither may be derived from the other.
  EXPECT_EQ(ItemSize(record), itemSize);

  ByteSource source(bytes);
  Record decoded;
  EXPECT_EQ(Decode(source, decoded), length);
  // Nothing may be left over: a decoder that stopped early would misplace whatever follows the
  // record in a file.
  EXPECT_EQ(source.remaining(), 0u);
  EXPECT_EQ(decoded, record);
}

// A probe's fixed fields take 31 bytes, to which the name and the rows are added. ItemSize starts
// from 29 instead and reckons each list as its row count times the length of its first row.
TEST(RecordSizes, Probes) {
  {
    SCOPED_TRACE("name of 2 bytes, no rows");
    ExpectSizes(Probe("ab", {}), 33, 31);
  }
  {
    SCOPED_TRACE("rowsA 2 rows of 3 values, rowsB empty");
    ExpectSizes(Probe("ab", {Row(3), Row(3)}), 31 + 2 + 68, 29 + 2 + 68);
  }
  {
    SCOPED_TRACE("rows of 1 and 3 values: the estimate counts the first row twice");
    // The rows are 18 and 34 bytes long, 52 together, while the estimate is 2 * 18 = 36. With the
    // name that makes 85 bytes written and an item size of 67.
    ExpectSizes(Probe("ab", {Row(1), Row(3)}), 31 + 2 + 52, 29 + 2 + 36);
  }
  {
    SCOPED_TRACE("both lists, each estimated from its own first row");
    // rowsA is a single row of 26 bytes, so its estimate is exact. rowsB holds rows of 10 and 50
    // bytes but counts as 2 * 10, since its first row has no values.
    ExpectSizes(Probe("", {Row(2)}, {Row(0), Row(5)}), 31 + 26 + 10 + 50, 29 + 26 + 2 * 10);
  }
}

// The fixed 28 bytes are kind and auxWord (2 each), the name's length (4), four table counts (16)
// and the length of opaqueBytes (4). Name and opaque bytes add 3 each. ItemSize counts 24 for an
// entry whatever its real length, and adds 8 once, not per entry, when the kind has second values.
TEST(RecordSizes, TableRecordsCountTwentyFourPerEntry) {
  {
    SCOPED_TRACE("kind 12: entries of 22 bytes, estimate plus 8");
    ExpectSizes(Table(12, 1), 28 + 3 + 3 + 22, 28 + 3 + 3 + 24 + 8);
  }
  {
    SCOPED_TRACE("kind 30: entries of 14 bytes");
    ExpectSizes(Table(30, 1), 28 + 3 + 3 + 14, 28 + 3 + 3 + 24);
  }
  {
    SCOPED_TRACE("entries spread over all four tables");
    // Six entries of 22 bytes give 166 bytes written, against an item size of 186.
    ExpectSizes(Table(19, 6), 28 + 6 + 6 * 22, 28 + 6 + 6 * 24 + 8);
    // A negative kind has no second values, so its entries take 14 bytes: 118 written, item size
    // 178.
    ExpectSizes(Table(-11, 6), 28 + 6 + 6 * 14, 28 + 6 + 6 * 24);
  }
}

TEST(RecordSizes, CompactRecordTakesTenBytesBehindAnItemSizeOfTwelve) {
  CompactRecord record{0x0102, 0x0304, 0x0506, 0x0708090A};
  ExpectSizes(record, 10, 12);
  const Bytes bytes = Written([&](ByteSink& sink) { Encode(sink, record); });
  EXPECT_EQ(bytes, (Bytes{0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x0A, 0x09, 0x08, 0x07}));
}

TEST(RecordBytes, AProbeFieldByField) {
  // The literal is 52 bytes long: 31 fixed, 3 for the name and 18 for the one row. Numbers are
  // little-endian, and the rows come before the name although the model lists the name first.
  const Bytes bytes = {
      0xA1,                                            // rowsAByte
      0x01, 0x00,                                      // rows in rowsA: 1
      0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,  // leadValue
      0x01, 0x00,                                      // values: 1
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // 1.0
      0xB2,                                            // rowsBByte
      0x00, 0x00,                                      // rows in rowsB: 0
      0x16, 0x00,                                      // typeCode 22, read as 2201
      0x34, 0x12,                                      // auxWord
      0x07, 0x80,                                      // orderKey 0x8007
      0x03, 0x00, 0x00, 0x00, 'a',  0x00, 'b',         // name "a\0b"
      0x5A,                                            // attrByte
      0x78, 0x56,                                      // attrWord
      0x01, 0x02, 0x03, 0x04,                          // attrLong
      0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28,  // attrValue
  };
  ByteSource source(bytes);
  ProbeRecord probe;
  probe.rowsB.push_back(Row(2));  // replaced by the decoder
  ASSERT_EQ(Decode(source, probe), bytes.size());
  EXPECT_EQ(probe.rowsAByte, 0xA1);
  ASSERT_EQ(probe.rowsA.size(), 1u);
  EXPECT_EQ(probe.rowsA[0].leadValue, (Raw8{0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18}));
  EXPECT_EQ(probe.rowsA[0].values, std::vector<double>{1.0});
  EXPECT_EQ(probe.rowsBByte, 0xB2);
  EXPECT_TRUE(probe.rowsB.empty());
  EXPECT_EQ(probe.typeCode, 2201);
  EXPECT_TRUE(probe.needsPolynomials);
  EXPECT_EQ(probe.auxWord, 0x1234);
  // The top bit is set on purpose: read as a signed word, this key would be negative and would
  // sort ahead of small keys.
  EXPECT_EQ(probe.orderKey, 0x8007);
  EXPECT_EQ(probe.name, ByteString("a\0b", 3));
  EXPECT_EQ(probe.attrByte, 0x5A);
  EXPECT_EQ(probe.attrWord, 0x5678);
  EXPECT_EQ(probe.attrLong, 0x04030201u);
  EXPECT_EQ(probe.attrValue, (Raw8{0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28}));

  // Written back with the type the model holds now, everything else as it was.
  Bytes expected = bytes;
  // typeCode sits at offset 24, after 21 bytes for rowsA with its byte and count, and 3 for the
  // empty rowsB.
  expected[24] = 0x99;  // 2201 = 0x0899
  expected[25] = 0x08;
  EXPECT_EQ(Written([&](ByteSink& sink) { Encode(sink, probe); }), expected);
  EXPECT_EQ(ItemSize(probe), 29 + 3 + 18u);
}

TEST(RecordBytes, TheKindDecidesWhetherEntriesHoldASecondValue) {
  const Bytes head = {
      0x00, 0x00,                                      // kind (patched below)
      0xCD, 0xAB,                                      // auxWord
      0x01, 0x00, 0x00, 0x00, 'N',                     // name "N"
      0x01, 0x00, 0x00, 0x00,                          // first table: 1 entry
      0x01, 0x00, 0x02, 0x00, 0x03, 0x00,              // wordA, wordB, wordC
      0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48,  // valueA
  };
  // These bytes belong between valueA and the second table's count. A decoder that misjudged the
  // kind would take them for table counts, or take counts for a value, and so lose its place.
  const Bytes secondValue = {0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58};  // valueB
  const Bytes tail = {
      0x00, 0x00, 0x00, 0x00,  // second table: empty
      0x00, 0x00, 0x00, 0x00,  // third table: empty
      0x00, 0x00, 0x00, 0x00,  // fourth table: empty
      0x02, 0x00, 0x00, 0x00,  // opaqueBytes: 2
      0x00, 0xFF,
  };
  struct Case {
    std::int16_t kind;
    bool second;
  };
  // 10 and 19 are the ends of the range with second values, 9 and 20 the nearest kinds outside it.
  for (Case c : {Case{12, true}, Case{10, true}, Case{19, true}, Case{30, false}, Case{9, false},
                 Case{20, false}, Case{0, false}}) {
    SCOPED_TRACE(c.kind);
    Bytes bytes = c.second ? Cat({head, secondValue, tail}) : Cat({head, tail});
    // Only the low byte is patched and the high one stays zero, so a kind added to the cases must
    // lie in 0 to 255.
    bytes[0] = static_cast<std::uint8_t>(c.kind);
    ByteSource source(bytes);
    TableRecord record;
    ASSERT_EQ(Decode(source, record), bytes.size());
    EXPECT_EQ(record.hasSecondValues, c.second);
    EXPECT_EQ(record.auxWord, 0xABCD);
    EXPECT_EQ(record.name, "N");
    ASSERT_EQ(record.entryTables[0].size(), 1u);
    const TableEntry& entry = record.entryTables[0][0];
    EXPECT_EQ(entry.wordC, 3);
    EXPECT_EQ(entry.valueA[7], 0x48);
    // Without a second value in the data, valueB must come out as zeros.
    const Raw8 valueB = c.second ? Raw8{0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58} : Raw8{};
    EXPECT_EQ(entry.valueB, valueB);
    EXPECT_EQ(record.opaqueBytes, ByteString("\0\xFF", 2));
    EXPECT_EQ(Written([&](ByteSink& sink) { Encode(sink, record); }), bytes);
  }
}

TEST(PolynomialBlock, APairFieldByField) {
  const Bytes bytes = {
      0x01, 0x00, 0x00, 0x00,                          // P = 1
      0x50, 0x00, 0x00, 0x00,                          // item size 80
      0x16, 0x00, 0x00, 0x00,                          // forward type 22, read as 2201
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x69, 0xC0,  // lowerBound -200.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // upperBound 0.0
      0x03, 0x00, 0x00, 0x00,                          // 3 coefficients
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,  // a0 = 0.5
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xBF,  // a1 = -1.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80,  // a2 = -0.0
      0x17, 0x00, 0x00, 0x00,                          // inverse type 23
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // lowerBound 0.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x24, 0x40,  // upperBound 10.0
      0x04, 0x00, 0x00, 0x00,                          // 4 coefficients
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40,  // a0 = 2.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x40,  // a1 = 3.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x40,  // a2 = 4.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14, 0x40,  // a3 = 5.0
  };
  // The item size field takes 4 bytes and each polynomial 24 before its coefficients, which makes
  // 52; seven coefficients add 56. The stored item size is 80 although 104 bytes follow it, so the
  // end of a pair comes from its coefficient counts and not from that field.
  ASSERT_EQ(bytes.size(), 4 + 108u);  // 52 + 8 * (3 + 4) with the item size
  ByteSource source(bytes);
  Configuration configuration;
  ASSERT_EQ(DecodePolynomialBlock(source, configuration), bytes.size());
  ASSERT_EQ(configuration.polynomialPairs.size(), 1u);
  const PolynomialPair& pair = configuration.polynomialPairs[0];
  EXPECT_EQ(pair.forward.thermocoupleType, 2201);
  EXPECT_EQ(pair.forward.lowerBound, -200.0);
  EXPECT_EQ(pair.forward.upperBound, 0.0);
  // The sign of -0.0 matters here, and == would not show it, as it holds 0.0 and -0.0 equal.
  EXPECT_TRUE(SameBits(pair.forward.coefficients, {0.5, -1.0, -0.0}));
  EXPECT_EQ(pair.inverse.thermocoupleType, 23);
  EXPECT_EQ(pair.inverse.upperBound, 10.0);
  EXPECT_EQ(pair.inverse.coefficients, (std::vector<double>{2.0, 3.0, 4.0, 5.0}));

  Bytes expected = bytes;
  // The forward type starts at offset 8, behind the pair count and the item size. The inverse
  // type, 23, is written back unchanged.
  expected[8] = 0x99;  // 2201 = 0x0899
  expected[9] = 0x08;
  std::size_t written = 0;
  EXPECT_EQ(Written([&](ByteSink& sink) { written = EncodePolynomialBlock(sink, configuration); }),
            expected);
  EXPECT_EQ(written, expected.size());
}

// The count is signed: the three cases are 0, -1 and the lowest 32-bit value, -2147483648. Read as
// unsigned, the last two would announce billions of pairs.
TEST(PolynomialBlock, ACountOfZeroOrLessIsTheCountAlone) {
  for (Bytes count : {Bytes{0x00, 0x00, 0x00, 0x00}, Bytes{0xFF, 0xFF, 0xFF, 0xFF},
                      Bytes{0x00, 0x00, 0x00, 0x80}}) {
    const Bytes bytes = Cat({count, {0xEE}});  // a byte after the block stays unread
    ByteSource source(bytes);
    Configuration configuration;
    // Pairs already in the model must be gone afterwards, even though the block brings none.
    configuration.polynomialPairs.resize(2);
    EXPECT_EQ(DecodePolynomialBlock(source, configuration), 4u);
    EXPECT_TRUE(configuration.polynomialPairs.empty());
    EXPECT_EQ(source.remaining(), 1u);
  }
  Configuration empty;
  EXPECT_EQ(Written([&](ByteSink& sink) { EXPECT_EQ(EncodePolynomialBlock(sink, empty), 4u); }),
            (Bytes{0, 0, 0, 0}));
}

TEST(TypeTwentyTwo, IsReadAsTwentyTwoOhOneAndNothingElseChanges) {
  struct Case {
    std::int32_t stored;
    std::int32_t read;
  };
  // The neighbours 21 and 23 show that only the exact code changes, and 2201 that a converted code
  // stays put when read again.
  for (Case c : {Case{22, 2201}, Case{21, 21}, Case{23, 23}, Case{2201, 2201}, Case{2200, 2200},
                 Case{0, 0}}) {
    SCOPED_TRACE(c.stored);
    ProbeRecord probe = Probe("p", {});
    // A probe stores its type in 16 bits and a polynomial in 32, so the shared cases have to fit
    // the smaller field.
    probe.typeCode = static_cast<std::uint16_t>(c.stored);
    ProbeRecord decodedProbe;
    const Bytes probeBytes = Written([&](ByteSink& sink) { Encode(sink, probe); });
    ByteSource probeSource(probeBytes);
    Decode(probeSource, decodedProbe);
    EXPECT_EQ(decodedProbe.typeCode, c.read);

    Configuration configuration;
    configuration.polynomialPairs.resize(1);
    configuration.polynomialPairs[0].forward.thermocoupleType = c.stored;
    configuration.polynomialPairs[0].inverse.thermocoupleType = c.stored;
    const Bytes block =
        Written([&](ByteSink& sink) { EncodePolynomialBlock(sink, configuration); });
    ByteSource blockSource(block);
    Configuration decoded;
    DecodePolynomialBlock(blockSource, decoded);
    ASSERT_EQ(decoded.polynomialPairs.size(), 1u);
    EXPECT_EQ(decoded.polynomialPairs[0].forward.thermocoupleType, c.read);
    EXPECT_EQ(decoded.polynomialPairs[0].inverse.thermocoupleType, c.read);
  }
}

TEST(CountedString, KeepsEveryByteValue) {
  // The explicit length keeps all four bytes; taken as a C string, the literal would be empty
  // because it starts with a NUL.
  const ByteString text("\0a\xFF\0", 4);
  std::size_t written = 0;
  const Bytes bytes = Written([&](ByteSink& sink) { written = WriteCountedString(sink, text); });
  EXPECT_EQ(written, 8u);
  EXPECT_EQ(bytes, (Bytes{0x04, 0x00, 0x00, 0x00, 0x00, 'a', 0xFF, 0x00}));
  ByteSource source(bytes);
  // Starts non-empty to show that reading replaces the old text and does not append to it.
  ByteString read = "old";
  EXPECT_EQ(ReadCountedString(source, read), 8u);
  EXPECT_EQ(read, text);
}

// A count or length far beyond the data ends the read as the end of the data does, without
// first making room for everything it announces.
TEST(RecordDecoders, HugeCountsEndTheDataWithoutReservingForThem) {
  const Bytes text = {0xFF, 0xFF, 0xFF, 0xFF, 'a'};  // length 2^32 - 1, then one byte
  ByteSource textSource(text);
  ByteString read;
  EXPECT_THROW(ReadCountedString(textSource, read), EndOfData);

  const std::vector<std::pair<const char*, Bytes>> blocks = {
      {"pair count", {0xFF, 0xFF, 0xFF, 0x7F, 0x50, 0x00, 0x00, 0x00}},  // P = 2^31 - 1
      {"coefficient count",
       {
           0x01, 0x00, 0x00, 0x00,                          // P = 1
           0x50, 0x00, 0x00, 0x00,                          // item size
           0x01, 0x00, 0x00, 0x00,                          // thermocoupleType
           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // lowerBound
           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // upperBound
           0xFF, 0xFF, 0xFF, 0xFF,                          // 2^32 - 1 coefficients
       }},
  };
  for (const auto& [name, bytes] : blocks) {
    SCOPED_TRACE(name);
    ByteSource source(bytes);
    Configuration configuration;
    EXPECT_THROW(DecodePolynomialBlock(source, configuration), EndOfData);
    // Reading may append one pair before the data runs out, and growing an empty vector by one is
    // all the room that needs. Reserving for 2^31 - 1 pairs would show here, or throw something
    // other than EndOfData.
    EXPECT_LE(configuration.polynomialPairs.capacity(), 1u);
    // The first block ends before any pair is complete, so whether an unfinished pair stays in the
    // model is left open.
    if (!configuration.polynomialPairs.empty()) {
      EXPECT_EQ(configuration.polynomialPairs[0].forward.coefficients.capacity(), 0u);
    }
  }

  // The first row would need 8 bytes for its leadValue, but only one is there.
  const Bytes rows = {0x00, 0xFF, 0xFF, 0x01};  // rowsAByte, 65535 rows, then one byte
  ByteSource rowSource(rows);
  ProbeRecord probe;
  EXPECT_THROW(Decode(rowSource, probe), EndOfData);
  EXPECT_LE(probe.rowsA.capacity(), 1u);

  const Bytes values = {
      0x00,                                            // rowsAByte
      0x01, 0x00,                                      // 1 row
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // leadValue
      0xFF, 0xFF,                                      // 65535 values, and none follow
  };
  ByteSource valueSource(values);
  EXPECT_THROW(Decode(valueSource, probe), EndOfData);
  // at() throws if the list is empty, so the check also requires the unfinished row to remain in
  // the list, with no room made for its 65535 values.
  EXPECT_EQ(probe.rowsA.at(0).values.capacity(), 0u);

  // Kind 12, auxWord 0 and an empty name take 8 bytes. After the entry count only two bytes
  // remain, enough for the first entry's wordA and nothing more.
  const Bytes entries = {0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // kind, aux, name ""
                         0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00};             // 2^32 - 1 entries
  ByteSource entrySource(entries);
  TableRecord record;
  EXPECT_THROW(Decode(entrySource, record), EndOfData);
  EXPECT_LE(record.entryTables[0].capacity(), 1u);
}

}  // namespace
}  // namespace zendrik
