/*
 * Checks the JSON form of a Configuration in both directions against one fixed pair: the model
 * built by SmallConfiguration and the text in kSmallJson. Later tests edit a copy of one of the
 * two, pass it through ConfigurationToJson or ConfigurationFromJson, and look at the result.
 * Refusals are judged by the location in the thrown JsonFormError, not by its message. A change to
 * the pair therefore reaches nearly all the tests, because their pointers and indices assume its
 * single probe, single polynomial pair and two table records.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "cli/JsonForm.h"
#include "cli/RandomConfiguration.h"

namespace zendrik {
namespace {

using Json = nlohmann::ordered_json;

// Must describe the same content as kSmallJson, field for field. The three flags set here have no
// key in that text, so they have to agree with what the reader derives from typeCode and kind.
Configuration SmallConfiguration() {
  Configuration configuration;
  ProbeRecord probe;
  // The length of 5 keeps the trailing NUL; built from the bare literal, the name would stop after
  // "Kiln".
  probe.name = std::string("Kiln\0", 5);
  probe.attrByte = 7;
  probe.typeCode = 2201;
  probe.auxWord = 65535;
  probe.orderKey = 3;
  probe.attrWord = 4;
  probe.attrValue = {1, 2, 3, 4, 5, 6, 7, 0xFF};
  // Above 2147483647, so it survives only if the value is handled as unsigned 32-bit or wider.
  probe.attrLong = 4000000000;
  // One row for rowsA, while rowsB stays empty to show that an empty list is still written, as
  // "rowsB":[].
  probe.rowsA = {{{0, 0, 0, 0, 0, 0, 0, 9}, {1.5, -0.0}}};
  probe.rowsAByte = 1;
  probe.rowsBByte = 2;
  probe.needsPolynomials = true;
  configuration.probes.push_back(probe);
  // The pair is admissible because the probe has type 2201; a refusal case below changes that type
  // to 2600 and the pairs are then turned down.
  configuration.polynomialPairs.push_back(
      {{-270.0, 0.0, {0.0, 0.039450128025}, 2201}, {-5.891, 0.0, {0.0, 25.173462}, 2201}});
  TableRecord withSecond;
  withSecond.name = "\xFF";
  // Kind 12 goes with second values, so the entry below is written with valueB. The other record's
  // kind, -3, goes without, and its entry has no valueB key.
  withSecond.kind = 12;
  withSecond.hasSecondValues = true;
  withSecond.auxWord = 5;
  // Only slot 2 of the four is filled; the text still lists the empty ones, since a slot is known
  // by its position.
  withSecond.entryTables[2].push_back(
      {1, 2, 3, {0xAA, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0xBB}});
  withSecond.opaqueBytes = "op";
  TableRecord without;
  without.kind = -3;
  without.entryTables[0].push_back({4, 5, 6, {}, {}});
  configuration.tableRecords = {withSecond, without};
  configuration.compactRecords.push_back({10, 11, 12, 13});
  configuration.carriesPolynomials = true;
  return configuration;
}

// Written by hand: the keys, their order and every value's spelling are the format.
constexpr char kSmallJson[] =
    R"({"format":"kvr-json","formatVersion":1,)"
    R"("probes":[{"name":"Kiln\u0000","typeCode":2201,"orderKey":3,"auxWord":65535,)"
    R"("attrByte":7,"attrWord":4,"attrLong":4000000000,"attrValue":"01020304050607ff",)"
    R"("rowsAByte":1,"rowsA":[{"leadValue":"0000000000000009","values":[1.5,-0.0]}],)"
    R"("rowsBByte":2,"rowsB":[]}],)"
    R"("polynomialPairs":[{"forward":{"thermocoupleType":2201,"lowerBound":-270.0,)"
    R"("upperBound":0.0,"coefficients":[0.0,0.039450128025]},)"
    R"("inverse":{"thermocoupleType":2201,"lowerBound":-5.891,"upperBound":0.0,)"
    R"("coefficients":[0.0,25.173462]}}],)"
    R"("tableRecords":[{"name":{"hex":"ff"},"kind":12,"auxWord":5,"entryTables":[[],[],)"
    R"([{"wordA":1,"wordB":2,"wordC":3,"valueA":"aa00000000000000",)"
    R"("valueB":"00000000000000bb"}],[]],"opaqueBytes":"op"},)"
    R"({"name":"","kind":-3,"auxWord":0,"entryTables":[[{"wordA":4,"wordB":5,"wordC":6,)"
    R"("valueA":"0000000000000000"}],[],[],[]],"opaqueBytes":""}],)"
    R"("compactRecords":[{"wordA":10,"wordB":11,"wordC":12,"longValue":13}]})";

TEST(JsonForm, WritesEveryStoredFieldInItsOrder) {
  // Comparing the dumped text, not two JSON values, also catches a changed key order or spelling,
  // such as 0.0 written as 0.
  EXPECT_EQ(ConfigurationToJson(SmallConfiguration()).dump(), kSmallJson);
}

TEST(JsonForm, ReadsTheDocumentBackAndDerivesTheFlags) {
  const Configuration read = ConfigurationFromJson(Json::parse(kSmallJson));
  EXPECT_EQ(read, SmallConfiguration());
  // The flags are checked one by one since the text holds none of them: they must come out of
  // typeCode 2201 and the kinds 12 and -3.
  EXPECT_TRUE(read.probes[0].needsPolynomials);
  EXPECT_TRUE(read.tableRecords[0].hasSecondValues);
  EXPECT_FALSE(read.tableRecords[1].hasSecondValues);
  EXPECT_TRUE(read.carriesPolynomials);
}

// JSON numbers cannot express NaN or infinity, so these values survive only through the {"bits":
// ...} spelling. They are put in three places, a coefficient list, a bound and a probe row, so
// that no place can skip that spelling.
TEST(JsonForm, KeepsTheBitsOfEveryDouble) {
  const double specials[] = {
      std::bit_cast<double>(std::uint64_t{0x7FF0000000ABCDEF}),  // signalling NaN with payload
      std::bit_cast<double>(std::uint64_t{0xFFF8000000000001}),  // negative quiet NaN
      -0.0,
      std::numeric_limits<double>::denorm_min(),
      -std::numeric_limits<double>::denorm_min() * 12345,
      std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::max(),
      0.1 + 0.2,
  };
  Configuration configuration = SmallConfiguration();
  auto& coefficients = configuration.polynomialPairs[0].forward.coefficients;
  coefficients.assign(std::begin(specials), std::end(specials));
  configuration.polynomialPairs[0].inverse.lowerBound = specials[0];
  configuration.probes[0].rowsA[0].values = coefficients;

  // Goes through text on purpose: handing the JSON value straight back would not show digits lost
  // in printing.
  const Json reread = Json::parse(ConfigurationToJson(configuration).dump());
  EXPECT_EQ(ConfigurationFromJson(reread), configuration);  // models compare doubles bitwise
}

TEST(JsonForm, TakesBitsForFiniteDoublesAndWholeNumbersForDoubles) {
  Json document = Json::parse(kSmallJson);
  auto& forward = document["polynomialPairs"][0]["forward"];
  // An integer in the JSON is taken where a double is due, giving -270.0. The reverse does not
  // hold: typeCode refuses 2201.0 below.
  forward["lowerBound"] = -270;                                // a whole number
  forward["upperBound"] = Json{{"bits", "8000000000000000"}};  // -0.0 spelt as bits
  // Upper-case digits are read too. Sign 0, exponent 0x3FF (the bias) and a zero fraction make
  // 1.0.
  forward["coefficients"][1] = Json{{"bits", "3FF0000000000000"}};
  const Polynomial read = ConfigurationFromJson(document).polynomialPairs[0].forward;
  EXPECT_TRUE(SameBits(read.lowerBound, -270.0));
  // SameBits is needed because -0.0 == 0.0 holds, so a lost sign would pass an ordinary
  // comparison.
  EXPECT_TRUE(SameBits(read.upperBound, -0.0));
  EXPECT_TRUE(SameBits(read.coefficients[1], 1.0));
}

TEST(JsonForm, KeepsNamesThatAreNotUtf8) {
  Configuration configuration = SmallConfiguration();
  // 0xC3 calls for a continuation byte and 0x28 is none. One bad sequence turns the whole name
  // into hex, the readable " caf" included.
  configuration.probes[0].name = "\xC3\x28 caf\xE9";  // Latin-1 é after a broken sequence
  configuration.tableRecords[1].opaqueBytes = std::string("\0\x80\x01", 3);
  const Json json = ConfigurationToJson(configuration);
  EXPECT_EQ(json["probes"][0]["name"].dump(), R"({"hex":"c32820636166e9"})");
  EXPECT_EQ(json["tableRecords"][1]["opaqueBytes"].dump(), R"({"hex":"008001"})");
  EXPECT_EQ(ConfigurationFromJson(Json::parse(json.dump())), configuration);
}

TEST(JsonForm, RandomModelsSurviveTheTextForm) {
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    const Configuration configuration = testing::RandomConfigurationMaker(seed).Make();
    // By default dump throws on a string that is not UTF-8, so a random name that escaped the hex
    // form would also end the test here.
    const std::string text = ConfigurationToJson(configuration).dump(2);
    const Configuration read = ConfigurationFromJson(Json::parse(text));
    // ASSERT stops at the first bad seed, and the printed number is enough to build the same model
    // again.
    ASSERT_EQ(read, configuration) << "seed " << seed;
    ASSERT_EQ(ConfigurationToJson(read).dump(2), text) << "seed " << seed;
  }
}

// One edit to kSmallJson that the reader must refuse. The edit is addressed as a JSON pointer,
// "/probes/0/typeCode", and the expected error in the reader's own notation, "probes[0].typeCode".
struct Refusal {
  const char* pointer;  // JSON pointer of the value to change
  const char* value;    // its new JSON text, or nullptr to remove it
  // Where the error must point, which need not be the edited place: removing entryTables/3 is
  // reported at the entryTables list, whose length is then wrong.
  const char* location;
};

class JsonFormRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(JsonFormRefusals, NamesTheLocation) {
  const Refusal& refusal = GetParam();
  Json document = Json::parse(kSmallJson);
  const Json::json_pointer pointer(refusal.pointer);
  if (refusal.value != nullptr) {
    // Indexing a mutable document by pointer creates what is absent. That is how "/extra" adds a
    // key and "/entryTables/4" appends a fifth table to the four.
    document[pointer] = Json::parse(refusal.value);
  } else {
    // A value can only be erased through its container, by index from an array and by key from an
    // object.
    Json& parent = document[pointer.parent_pointer()];
    if (parent.is_array()) {
      parent.erase(std::stoul(pointer.back()));
    } else {
      parent.erase(pointer.back());
    }
  }
  try {
    ConfigurationFromJson(document);
    // Reached only if the reader accepted the edit. FAIL records the failure and returns; it does
    // not throw into the catch below.
    FAIL() << "accepted " << refusal.pointer;
  } catch (const JsonFormError& error) {
    EXPECT_EQ(error.location, refusal.location) << error.what();
  }
}

// Numeric cases sit one step outside the range of their field: 65536 and -1 for unsigned 16 bits,
// 256 for a byte, 4294967296 for unsigned 32 bits, 32768 and -32769 for signed 16 bits. Two cases
// are refused away from their edit: typeCode 2600 at polynomialPairs, and kind 20 at the valueB
// that kind 12 had called for.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonFormRefusals,
    ::testing::Values(
        Refusal{"/format", R"("kvr")", "format"}, Refusal{"/formatVersion", "2", "formatVersion"},
        Refusal{"/extra", "1", "extra"}, Refusal{"/compactRecords", nullptr, "compactRecords"},
        Refusal{"/probes", "{}", "probes"},
        Refusal{"/probes/0/colour", R"("red")", "probes[0].colour"},
        Refusal{"/probes/0/typeCode", "65536", "probes[0].typeCode"},
        Refusal{"/probes/0/typeCode", "-1", "probes[0].typeCode"},
        Refusal{"/probes/0/typeCode", "2201.0", "probes[0].typeCode"},
        Refusal{"/probes/0/typeCode", R"("2201")", "probes[0].typeCode"},
        Refusal{"/probes/0/typeCode", "99999999999999999999999", "probes[0].typeCode"},
        Refusal{"/probes/0/orderKey", nullptr, "probes[0].orderKey"},
        Refusal{"/probes/0/attrByte", "256", "probes[0].attrByte"},
        Refusal{"/probes/0/attrLong", "4294967296", "probes[0].attrLong"},
        Refusal{"/probes/0/attrValue", R"("0102")", "probes[0].attrValue"},
        Refusal{"/probes/0/attrValue", R"("01020304050607fg")", "probes[0].attrValue"},
        Refusal{"/probes/0/attrValue", R"("01020304050607ff00")", "probes[0].attrValue"},
        Refusal{"/probes/0/name", R"({"hex":"abc"})", "probes[0].name.hex"},
        Refusal{"/probes/0/name", R"({"text":"a"})", "probes[0].name"},
        Refusal{"/probes/0/name", "null", "probes[0].name"},
        Refusal{"/probes/0/rowsA/0/values/1", R"("x")", "probes[0].rowsA[0].values[1]"},
        Refusal{"/probes/0/rowsA/0/values/0", R"({"bits":"7ff"})",
                "probes[0].rowsA[0].values[0].bits"},
        Refusal{"/probes/0/rowsA/0/leadValue", nullptr, "probes[0].rowsA[0].leadValue"},
        Refusal{"/probes/0/typeCode", "2600", "polynomialPairs"},
        Refusal{"/polynomialPairs/0/forward/thermocoupleType", "2147483648",
                "polynomialPairs[0].forward.thermocoupleType"},
        Refusal{"/polynomialPairs/0/inverse/coefficients", "0.5",
                "polynomialPairs[0].inverse.coefficients"},
        Refusal{"/polynomialPairs/0/inverse/order", "8", "polynomialPairs[0].inverse.order"},
        Refusal{"/tableRecords/0/kind", "32768", "tableRecords[0].kind"},
        Refusal{"/tableRecords/1/kind", "-32769", "tableRecords[1].kind"},
        Refusal{"/tableRecords/0/entryTables/2/0/valueB", nullptr,
                "tableRecords[0].entryTables[2][0].valueB"},
        Refusal{"/tableRecords/1/entryTables/0/0/valueB", R"("0000000000000000")",
                "tableRecords[1].entryTables[0][0].valueB"},
        Refusal{"/tableRecords/0/kind", "20", "tableRecords[0].entryTables[2][0].valueB"},
        Refusal{"/tableRecords/0/entryTables/3", nullptr, "tableRecords[0].entryTables"},
        Refusal{"/tableRecords/0/entryTables/4", "[]", "tableRecords[0].entryTables"},
        Refusal{"/compactRecords/0/wordC", "true", "compactRecords[0].wordC"}));

TEST(JsonForm, RefusesDocumentsThatAreNotObjects) {
  try {
    ConfigurationFromJson(Json::parse("[1, 2]"));
    FAIL();
  } catch (const JsonFormError& error) {
    // The fault lies in the document itself, so there is no path to name.
    EXPECT_EQ(error.location, "");
  }
}

// The file counts rows and values in 16 bits.
TEST(JsonForm, RefusesMoreRowsOrValuesThanTheFileCanCount) {
  Json document = Json::parse(kSmallJson);
  // Refers into document, so it must not be used once document is assigned anew further down.
  Json& row = document["probes"][0]["rowsA"][0];
  row["values"] = Json(std::vector<double>(kMaxShortListSize, 1.0));
  // The largest allowed list has to pass first; otherwise the refusal after one more value would
  // not prove where the limit lies.
  EXPECT_NO_THROW(ConfigurationFromJson(document));
  row["values"].push_back(1.0);
  try {
    ConfigurationFromJson(document);
    FAIL();
  } catch (const JsonFormError& error) {
    EXPECT_EQ(error.location, "probes[0].rowsA[0].values");
  }

  Json rows = Json::array();
  // The <= is deliberate: it makes one row more than the limit.
  for (std::size_t i = 0; i <= kMaxShortListSize; ++i) {
    // Each inner pair starts with a string, so the library builds an object from the list and not
    // an array of arrays.
    rows.push_back({{"leadValue", "0000000000000000"}, {"values", Json::array()}});
  }
  // Starts from a fresh document because the old one still has the overlong values list, which
  // would be refused on its own account.
  document = Json::parse(kSmallJson);
  document["probes"][0]["rowsB"] = rows;
  try {
    ConfigurationFromJson(document);
    FAIL();
  } catch (const JsonFormError& error) {
    EXPECT_EQ(error.location, "probes[0].rowsB");
  }
}

}  // namespace
}  // namespace zendrik
