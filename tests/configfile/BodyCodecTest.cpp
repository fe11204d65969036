/*
 * Checks the translation between a configuration model and its unscrambled body bytes, in both
 * directions, against bytes spelled out by hand. Small constants and builders each give one
 * section or record, and Cat joins them into whole bodies. Decoding tests run a body through
 * Decoded and compare the result code and the model; encoding tests collect what EncodeBody sends
 * to a ByteSink and compare it byte by byte. The bodies end in a trailer that counts the bytes
 * before it, so changing the length of a shared piece means changing the trailer of each
 * successful body that uses it. The constants must stay above the bodies built from them, because
 * they are initialised from top to bottom.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GoldenBytes.h"
#include "configfile/BodyCodec.h"
#include "configfile/Results.h"

namespace zendrik {
namespace {

using testing::Bytes;
using testing::Cat;
using testing::Prefix;
using testing::Written;

// Hands back only the result code. The model is an out parameter that the tests may inspect after
// a failure too, since decoding can fill it before the failure is found.
int Decoded(const Bytes& body, Configuration& configuration) {
  ByteSource source(body);
  return DecodeBody(configuration, source);
}

// The pieces of a small body that holds every kind of record, written by hand.

const Bytes kVersion = {0x14};    // version 20
// Stands where the tag of a next section would be, and that is how the decoder knows the sections
// are over. The trailer counts these two bytes, so an empty body has 1 + 2 = 3.
const Bytes kEnd = {0xFF, 0xFF};  // end tag

// The item size belongs to the record, not to the section: in the case with two records below, 12
// stands before each of them. It is also not the stored length, as only 10 bytes follow it (three
// words and a long).
const Bytes kCompactSection = {
    0x01, 0x00,                          // tag 1: compact records
    0x01, 0x00, 0x00, 0x00,              // count 1
    0x0C, 0x00, 0x00, 0x00,              // item size 12
    0x01, 0x00, 0x02, 0x00, 0x03, 0x00,  // wordA, wordB, wordC
    0x04, 0x00, 0x00, 0x00,              // longValue
};                                       // 20 bytes

// The 49 is not the length of the item, which takes 51 bytes in the body. The encoder test expects
// this same head back, so the encoder has to compute 49 too.
const Bytes kProbeSectionHead = {
    0x00, 0x00,              // tag 0: probes
    0x01, 0x00, 0x00, 0x00,  // count 1
    0x31, 0x00, 0x00, 0x00,  // item size 49
};
// The type code is the only variable part because it decides what must follow the probe: 2201
// calls for a polynomial block, 2300 does not. Its low byte comes first, so 2201 (0x0899) is
// passed as 0x99, 0x08.
Bytes ProbeItem(std::uint8_t typeLow, std::uint8_t typeHigh) {
  return {
      0xA1,                                                   // rowsAByte
      0x01,    0x00,                                          // rows in rowsA: 1
      0x11,    0x12,     0x13, 0x14, 0x15, 0x16, 0x17, 0x18,  // leadValue
      0x01,    0x00,                                          // values: 1
      0x00,    0x00,     0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // 1.0
      0xB2,                                                   // rowsBByte
      0x00,    0x00,                                          // rows in rowsB: 0
      typeLow, typeHigh,                                      // typeCode
      0x34,    0x12,                                          // auxWord
      0x07,    0x00,                                          // orderKey 7
      0x02,    0x00,     0x00, 0x00, 'T',  '1',               // name "T1"
      0x5A,                                                   // attrByte
      0x78,    0x56,                                          // attrWord
      0x01,    0x02,     0x03, 0x04,                          // attrLong
      0x21,    0x22,     0x23, 0x24, 0x25, 0x26, 0x27, 0x28,  // attrValue
  };                                                          // 51 bytes
}
// Follows the probe when its type needs polynomials. The forward type varies while the inverse
// stays 2201, so a stored 22 that becomes 2201 shows up in the forward polynomial. The item size
// 80 is not the stored length: after the 8 bytes of count and item size, the pair takes 56 bytes
// here.
Bytes PolynomialBlock(std::uint8_t forwardTypeLow, std::uint8_t forwardTypeHigh) {
  return {
      0x01,           0x00,
      0x00,           0x00,  // P = 1
      0x50,           0x00,
      0x00,           0x00,  // item size 80
      forwardTypeLow, forwardTypeHigh,
      0x00,           0x00,  // forward thermocoupleType
      0x00,           0x00,
      0x00,           0x00,
      0x00,           0x00,
      0x69,           0xC0,  // lowerBound -200.0
      0x00,           0x00,
      0x00,           0x00,
      0x00,           0x00,
      0x00,           0x00,  // upperBound 0.0
      0x01,           0x00,
      0x00,           0x00,  // 1 coefficient
      0x00,           0x00,
      0x00,           0x00,
      0x00,           0x00,
      0xE0,           0x3F,  // a0 = 0.5
      0x99,           0x08,
      0x00,           0x00,  // inverse thermocoupleType 2201
      0x00,           0x00,
      0x00,           0x00,
      0x00,           0x00,
      0x00,           0x00,  // lowerBound 0.0
      0x00,           0x00,
      0x00,           0x00,
      0x00,           0x00,
      0x24,           0x40,  // upperBound 10.0
      0x00,           0x00,
      0x00,           0x00,  // no coefficients
  };                         // 64 bytes
}
// Kind 12 is what makes an entry carry valueB; the decoded record then has hasSecondValues set.
// Each of the four tables has its own count, so an empty one still takes four bytes. The last
// field starts with a zero byte, which shows that its length comes from its count and not from a
// terminator.
const Bytes kTableRecord = {
    0x0C, 0x00,                                      // kind 12: entries with valueB
    0x00, 0x00,                                      // auxWord
    0x01, 0x00, 0x00, 0x00, 'N',                     // name "N"
    0x01, 0x00, 0x00, 0x00,                          // first table: 1 entry
    0x01, 0x00, 0x02, 0x00, 0x03, 0x00,              // wordA, wordB, wordC
    0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48,  // valueA
    0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,  // valueB
    0x00, 0x00, 0x00, 0x00,                          // second table: empty
    0x00, 0x00, 0x00, 0x00,                          // third table: empty
    0x00, 0x00, 0x00, 0x00,                          // fourth table: empty
    0x02, 0x00, 0x00, 0x00, 0x00, 0xFF,              // opaqueBytes "\0\xFF"
};                                                   // 53 bytes
// Cannot be reused for expected output as the probe head is: the encoder computes the item size
// anew and writes 63 where this head has 36.
const Bytes kTableSectionHead = {
    0x02, 0x00,              // tag 2: table records
    0x01, 0x00, 0x00, 0x00,  // count 1
    0x24, 0x00, 0x00, 0x00,  // item size 36: ignored by the decoder
};

// Sections in the order 1, 0, 2; the probe's type code and the forward type are 22.
const Bytes kFullBody = Cat({kVersion,
                             kCompactSection,
                             kProbeSectionHead,
                             ProbeItem(0x16, 0x00),
                             PolynomialBlock(0x16, 0x00),
                             kTableSectionHead,
                             kTableRecord,
                             kEnd,
                             {0xD3, 0x00, 0x00, 0x00}});  // trailer 211: 1 + 20 + 125 + 63 + 2

// The facts of kFullBody after decoding. The probe and the forward polynomial were stored with
// type 22 and must both read 2201 here. The size checks are ASSERTs because the lines after them
// index into the vectors; they leave only this function, so the calling test goes on.
void ExpectFullModel(const Configuration& c) {
  ASSERT_EQ(c.compactRecords.size(), 1u);
  EXPECT_EQ(c.compactRecords[0], (CompactRecord{1, 2, 3, 4}));
  ASSERT_EQ(c.probes.size(), 1u);
  EXPECT_EQ(c.probes[0].typeCode, 2201);
  EXPECT_TRUE(c.probes[0].needsPolynomials);
  EXPECT_EQ(c.probes[0].name, "T1");
  EXPECT_EQ(c.probes[0].rowsA.at(0).values, std::vector<double>{1.0});
  EXPECT_TRUE(c.carriesPolynomials);
  ASSERT_EQ(c.polynomialPairs.size(), 1u);
  EXPECT_EQ(c.polynomialPairs[0].forward.thermocoupleType, 2201);
  EXPECT_EQ(c.polynomialPairs[0].forward.lowerBound, -200.0);
  EXPECT_EQ(c.polynomialPairs[0].forward.coefficients, std::vector<double>{0.5});
  EXPECT_EQ(c.polynomialPairs[0].inverse.upperBound, 10.0);
  ASSERT_EQ(c.tableRecords.size(), 1u);
  EXPECT_TRUE(c.tableRecords[0].hasSecondValues);
  EXPECT_EQ(c.tableRecords[0].entryTables[0].at(0).valueB[0], 0x51);
  // The length is passed explicitly because a plain literal would end at its first zero byte and
  // compare as empty.
  EXPECT_EQ(c.tableRecords[0].opaqueBytes, ByteString("\0\xFF", 2));
}

// Compares with a default model, so a flag or a record left behind by a skipped or refused body
// would be noticed.
void ExpectEmpty(const Configuration& c) {
  EXPECT_EQ(c, Configuration{});
}

// One body with its expected result code. A null facts means that only the code is checked, which
// suits most failures, where what was decoded so far is left open.
struct DecodeCase {
  const char* name;
  Bytes body;
  int result;
  std::function<void(const Configuration&)> facts;
};

// Each good trailer is the number of bytes before it, low byte first. For the probe of type 2300
// that is 1 for the version, 10 for the section head, 51 for the item and 2 for the end tag: 64,
// or 0x40. Without its block, the probe of type 2201 is followed by just six bytes, fewer than the
// eight of a block's count and item size, so decoding runs out of data. The counts of 2^32 - 1
// must end as truncated, not as a failed allocation.
const DecodeCase kDecodeCases[] = {
    {"empty model", {0x14, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00}, load_result::kLoaded, ExpectEmpty},
    {"every record kind, sections 1 0 2", kFullBody, load_result::kLoaded, ExpectFullModel},
    {"bytes after the trailer are ignored", Cat({kFullBody, {0x00, 0x01}}), load_result::kLoaded,
     ExpectFullModel},
    {"trailer counts 4 of 3 bytes",
     {0x14, 0xFF, 0xFF, 0x04, 0x00, 0x00, 0x00},
     load_result::kBadTrailer,
     nullptr},
    {"trailer cut short", {0x14, 0xFF, 0xFF, 0x03, 0x00}, load_result::kTruncated, nullptr},
    {"no bytes at all", {}, load_result::kTruncated, nullptr},
    {"version 19",
     {0x13, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00},
     load_result::kBadVersion,
     ExpectEmpty},
    {"version 19 alone", {0x13}, load_result::kBadVersion, nullptr},
    {"unknown tag 7, items of 3 and 0 bytes, counted",
     {
         0x14,                    // version
         0x07, 0x00,              // tag 7
         0x02, 0x00, 0x00, 0x00,  // count 2
         0x03, 0x00, 0x00, 0x00,  // item size 3
         0xAA, 0xBB, 0xCC,        // skipped
         0x00, 0x00, 0x00, 0x00,  // item size 0
         0xFF, 0xFF,              // end tag
         0x14, 0x00, 0x00, 0x00,  // trailer 20 = 3 + 17
     },
     load_result::kLoaded,
     ExpectEmpty},
    {"unknown item larger than the rest",
     {
         0x14,                    // version
         0x07, 0x00,              // tag 7
         0x01, 0x00, 0x00, 0x00,  // count 1
         0xFF, 0xFF, 0xFF, 0xFF,  // item size 2^32 - 1
         0xFF, 0xFF,              // end tag
         0x0D, 0x00, 0x00, 0x00,  // trailer
     },
     load_result::kTruncated,
     nullptr},
    {"probe of type 2300 is followed directly by the end tag",
     Cat({kVersion,
          kProbeSectionHead,
          ProbeItem(0xFC, 0x08),  // typeCode 2300
          kEnd,
          {0x40, 0x00, 0x00, 0x00}}),  // trailer 64 = 1 + 10 + 51 + 2
     load_result::kLoaded,
     [](const Configuration& c) {
       // No probe needs polynomials, so the next two bytes are read as a tag. If a block were
       // expected here, the end tag would be taken for the start of its count.
       ASSERT_EQ(c.probes.size(), 1u);
       EXPECT_FALSE(c.probes[0].needsPolynomials);
       EXPECT_FALSE(c.carriesPolynomials);
       EXPECT_TRUE(c.polynomialPairs.empty());
     }},
    {"probe of type 2201 without its polynomial block",
     Cat({kVersion, kProbeSectionHead, ProbeItem(0x99, 0x08), kEnd, {0x40, 0x00, 0x00, 0x00}}),
     load_result::kTruncated, nullptr},
    {"a repeated section replaces the first",
     Cat({kVersion,
          kCompactSection,
          {
              0x01, 0x00,                          // tag 1 again
              0x02, 0x00, 0x00, 0x00,              // count 2
              0x0C, 0x00, 0x00, 0x00,              // item size
              0x09, 0x00, 0x09, 0x00, 0x09, 0x00,  // wordA, wordB, wordC
              0x09, 0x00, 0x00, 0x00,              // longValue
              0x0C, 0x00, 0x00, 0x00,              // item size
              0x08, 0x00, 0x08, 0x00, 0x08, 0x00,  // wordA, wordB, wordC
              0x08, 0x00, 0x00, 0x00,              // longValue
          },
          kEnd,
          {0x39, 0x00, 0x00, 0x00}}),  // trailer 57 = 1 + 20 + 34 + 2
     load_result::kLoaded,
     [](const Configuration& c) {
       // The 1, 2, 3, 4 of the first section is gone, though the trailer still counts the bytes of
       // both sections.
       EXPECT_EQ(c.compactRecords, (std::vector<CompactRecord>{{9, 9, 9, 9}, {8, 8, 8, 8}}));
     }},
    {"a probe count beyond the data",
     {
         0x14,                    // version
         0x00, 0x00,              // tag 0
         0xFF, 0xFF, 0xFF, 0xFF,  // count 2^32 - 1
         0xFF, 0xFF,              // what would be the end tag
         0x09, 0x00, 0x00, 0x00,  // and a trailer
     },
     load_result::kTruncated,
     nullptr},
    {"a table count beyond the data",
     {0x14, 0x02, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x09, 0x00, 0x00, 0x00},
     load_result::kTruncated,
     nullptr},
    {"a compact count beyond the data",
     {0x14, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x09, 0x00, 0x00, 0x00},
     load_result::kTruncated,
     nullptr},
    {"an empty section of tag 0 counts its tag and count",
     {0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x09, 0x00, 0x00, 0x00},
     load_result::kLoaded,
     ExpectEmpty},
};

// Every case starts with a fresh model, so nothing decoded earlier can satisfy a later check. The
// facts run whatever the result was: version 19 has to leave the model untouched.
TEST(DecodeBody, GoldenBodies) {
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(c.name);
    Configuration configuration;
    EXPECT_EQ(Decoded(c.body, configuration), c.result);
    // An empty std::function converts to false; calling it would throw std::bad_function_call.
    if (c.facts)
      c.facts(configuration);
  }
}

// Runs over all lengths from 0 to 210 of the 211 bytes, so the cut falls inside every field once,
// the trailer included. A shorter body must not pass as complete, nor give another failure code.
TEST(DecodeBody, EveryTruncationOfAValidBodyIsTruncated) {
  for (std::size_t length = 0; length < kFullBody.size(); ++length) {
    Configuration configuration;
    EXPECT_EQ(Decoded(Prefix(kFullBody, length), configuration), load_result::kTruncated)
        << length << " bytes";
  }
}

// Only the version byte changes, so the rest of the body would decode well. The result must come
// from the version alone, with no other value accepted.
TEST(DecodeBody, EveryFirstByteButTwentyIsABadVersion) {
  for (int first = 0; first < 256; ++first) {
    Bytes body = kFullBody;
    body[0] = static_cast<std::uint8_t>(first);
    Configuration configuration;
    EXPECT_EQ(Decoded(body, configuration),
              first == 20 ? load_result::kLoaded : load_result::kBadVersion)
        << first;
  }
}

// The trailer takes the last four bytes with the low byte first, so size() - 4 is the byte that
// holds 211 (0xD3); the two values are 210 and 212.
TEST(DecodeBody, ATrailerOffByOneEitherWayIsBad) {
  for (std::uint8_t trailer : {0xD2, 0xD4}) {
    Bytes body = kFullBody;
    body[body.size() - 4] = trailer;
    Configuration configuration;
    EXPECT_EQ(Decoded(body, configuration), load_result::kBadTrailer);
    ExpectFullModel(configuration);  // decoded completely all the same
  }
}

// Also pins the return value of a successful encode, 0. That check sits inside the lambda because
// Written hands back only the bytes.
TEST(EncodeBody, AnEmptyModelIsSevenBytes) {
  Configuration configuration;
  EXPECT_EQ(Written([&](ByteSink& sink) { EXPECT_EQ(EncodeBody(configuration, sink), 0); }),
            (Bytes{0x14, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00}));
}

// The full body comes back with its sections in the order 2, 0, 1, the stored 22s as 2201 and
// the item sizes recomputed.
TEST(EncodeBody, WritesSectionsInAFixedOrder) {
  // Starts from decoded bytes, so the decoder must work for this test to mean anything.
  Configuration configuration;
  ASSERT_EQ(Decoded(kFullBody, configuration), load_result::kLoaded);
  // The total stays 211 although the order changed, because the same sections are written and the
  // new type codes and item sizes fill fields of fixed width. Only the table head is spelled out
  // here, as its item size is the one that differs from the input.
  const Bytes expected = Cat({kVersion,
                              {
                                  0x02, 0x00,              // tag 2: table records
                                  0x01, 0x00, 0x00, 0x00,  // count 1
                                  0x3F, 0x00, 0x00, 0x00,  // item size 63 = 28 + 1 + 2 + 24 + 8
                              },
                              kTableRecord,
                              kProbeSectionHead,
                              ProbeItem(0x99, 0x08),
                              PolynomialBlock(0x99, 0x08),
                              kCompactSection,
                              kEnd,
                              {0xD3, 0x00, 0x00, 0x00}});
  EXPECT_EQ(Written([&](ByteSink& sink) { EncodeBody(configuration, sink); }), expected);
}

// The model has a pair but no probe, so the pair must leave no trace in the body. The trailer 0x17
// is 23: 1 for the version, 20 for the compact section and 2 for the end tag.
TEST(EncodeBody, WritesNoPolynomialBlockWhenNoProbeNeedsOne) {
  Configuration configuration;
  configuration.polynomialPairs.resize(1);  // left over, not written
  configuration.compactRecords.push_back({1, 2, 3, 4});
  const Bytes expected = Cat({kVersion, kCompactSection, kEnd, {0x17, 0x00, 0x00, 0x00}});
  EXPECT_EQ(Written([&](ByteSink& sink) { EncodeBody(configuration, sink); }), expected);
}

// The probe is added before it is named, so size() already counts it and the names run from "1".
// That makes each name unique, and the tests can tell probes with equal keys apart.
std::vector<ProbeRecord> ProbesWithKeys(std::initializer_list<std::uint16_t> keys) {
  std::vector<ProbeRecord> probes;
  for (std::uint16_t key : keys) {
    ProbeRecord& probe = probes.emplace_back();
    probe.orderKey = key;
    probe.name = std::to_string(probes.size());  // the probe's place before the sort
  }
  return probes;
}

std::vector<ByteString> Names(const Configuration& configuration) {
  std::vector<ByteString> names;
  for (const auto& probe : configuration.probes)
    names.push_back(probe.name);
  return names;
}

// EncodeBody sorts the caller's model in place, so the order can be read from the model after the
// call. Keys 5, 1, 5 give "2", "1", "3": the smallest key first, then the two fives as they came.
// The second case has keys on both sides of 0x8000; a signed comparison would put 0x8000 first and
// give "1", "3", "4", "2".
TEST(EncodeBody, SortsProbesByUnsignedKeyKeepingEqualKeysInOrder) {
  struct Case {
    std::initializer_list<std::uint16_t> keys;
    std::vector<ByteString> order;
  };
  // An initializer_list does not own its elements. Initialising this local array directly keeps
  // them alive as long as the array; a vector of cases would leave the lists dangling.
  const Case cases[] = {
      {{5, 1, 5}, {"2", "1", "3"}},
      {{0x8000, 0x7FFF, 0xFFFF, 0}, {"4", "2", "1", "3"}},
      // More than 16 probes: equal keys still keep their order.
      {{3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1},
       {"2", "4", "6", "8", "10", "12", "14", "16", "18", "20",
        "1", "3", "5", "7", "9",  "11", "13", "15", "17", "19"}},
  };
  for (const Case& c : cases) {
    Configuration configuration;
    configuration.probes = ProbesWithKeys(c.keys);
    Configuration expected = configuration;
    const Bytes body = Written([&](ByteSink& sink) { EncodeBody(configuration, sink); });
    EXPECT_EQ(Names(configuration), c.order);

    // The body holds them in that order too, and nothing else changed in the model.
    Configuration decoded;
    ASSERT_EQ(Decoded(body, decoded), load_result::kLoaded);
    EXPECT_EQ(decoded.probes, configuration.probes);
    // Brings both models into one common order, so that the comparison ignores the sort and finds
    // any other change. The names are unique, so the order is fully determined; that "10" comes
    // before "2" as text does no harm, as both sides use the same rule.
    std::sort(expected.probes.begin(), expected.probes.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    std::sort(configuration.probes.begin(), configuration.probes.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    EXPECT_EQ(configuration, expected);
  }
}

}  // namespace
}  // namespace zendrik
