/*
 * Turns a configuration into a JSON tree and back, with a pair of functions for each kind of
 * record. Writing builds the objects from the innermost lists outwards. Reading goes through
 * JsonCursor: each record first has its exact key set checked, then its fields read with the range
 * of their stored type. The first mismatch throws and ends the whole read, so no partly filled
 * configuration is returned. A key added to a writer must be added to its reader and that reader's
 * key list, or pack refuses what unpack wrote.
 */
#include "cli/JsonForm.h"

#include "cli/JsonCursor.h"
#include "cli/JsonScalars.h"
#include "model/TypeCodes.h"

namespace zendrik {
namespace {

using Json = nlohmann::ordered_json;

Json DoublesToJson(const std::vector<double>& values) {
  // Starting from array() makes an empty list come out as []. A default Json would be null, which
  // ForEach refuses on the way back.
  Json array = Json::array();
  for (const double value : values)
    array.push_back(DoubleToJson(value));
  return array;
}

Json RowsToJson(const std::vector<ProbeRow>& rows) {
  Json array = Json::array();
  for (const ProbeRow& row : rows) {
    // The library turns a braced list of key and value pairs into an object. Its keys keep this
    // order because Json is the ordered variant.
    array.push_back(
        {{"leadValue", Raw8ToJson(row.leadValue)}, {"values", DoublesToJson(row.values)}});
  }
  return array;
}

// needsPolynomials is left out on purpose of the format's rule on derived fields; ProbeFromJson
// works it out again from typeCode.
Json ProbeToJson(const ProbeRecord& probe) {
  return {{"name", BytesToJson(probe.name)}, {"typeCode", probe.typeCode},
          {"orderKey", probe.orderKey},      {"auxWord", probe.auxWord},
          {"attrByte", probe.attrByte},      {"attrWord", probe.attrWord},
          {"attrLong", probe.attrLong},      {"attrValue", Raw8ToJson(probe.attrValue)},
          {"rowsAByte", probe.rowsAByte},    {"rowsA", RowsToJson(probe.rowsA)},
          {"rowsBByte", probe.rowsBByte},    {"rowsB", RowsToJson(probe.rowsB)}};
}

Json PolynomialToJson(const Polynomial& polynomial) {
  // Bounds and coefficients go through DoubleToJson because the library would write a NaN or an
  // infinity as null, and the value would be lost.
  return {{"thermocoupleType", polynomial.thermocoupleType},
          {"lowerBound", DoubleToJson(polynomial.lowerBound)},
          {"upperBound", DoubleToJson(polynomial.upperBound)},
          {"coefficients", DoublesToJson(polynomial.coefficients)}};
}

Json TableRecordToJson(const TableRecord& record) {
  // The second value exists in the file only for kinds 10 to 19; elsewhere it is not data.
  const bool secondValues = HasSecondValues(record.kind);
  Json tables = Json::array();
  for (const auto& entries : record.entryTables) {
    Json table = Json::array();
    for (const TableEntry& entry : entries) {
      Json object = {{"wordA", entry.wordA},
                     {"wordB", entry.wordB},
                     {"wordC", entry.wordC},
                     {"valueA", Raw8ToJson(entry.valueA)}};
      // The key is absent, not null, for other kinds, since EntryFromJson refuses an entry that
      // has it there.
      if (secondValues)
        object["valueB"] = Raw8ToJson(entry.valueB);
      table.push_back(std::move(object));
    }
    tables.push_back(std::move(table));
  }
  return {{"name", BytesToJson(record.name)},
          {"kind", record.kind},
          {"auxWord", record.auxWord},
          {"entryTables", std::move(tables)},
          {"opaqueBytes", BytesToJson(record.opaqueBytes)}};
}

Json CompactRecordToJson(const CompactRecord& record) {
  return {{"wordA", record.wordA},
          {"wordB", record.wordB},
          {"wordC", record.wordC},
          {"longValue", record.longValue}};
}

// Calls `toJson` on the items in order; it may be a function or a lambda. The order of the list is
// kept, and an empty list gives [].
template <typename T, typename F>
Json ListToJson(const std::vector<T>& items, F toJson) {
  Json array = Json::array();
  for (const T& item : items)
    array.push_back(toJson(item));
  return array;
}

// The caller sets the limit: a probe row allows kMaxShortListSize values, a polynomial as many as
// a 32-bit count can hold.
std::vector<double> DoublesFromJson(const JsonCursor& cursor, std::size_t maxCount) {
  std::vector<double> values;
  cursor.ForEach(maxCount, [&](const JsonCursor& element) { values.push_back(element.Double()); });
  return values;
}

std::vector<ProbeRow> RowsFromJson(const JsonCursor& cursor) {
  std::vector<ProbeRow> rows;
  // The same limit holds twice: for the number of rows here and for the number of values within
  // each row below.
  cursor.ForEach(kMaxShortListSize, [&](const JsonCursor& element) {
    element.ExpectKeys({"leadValue", "values"});
    ProbeRow row;
    row.leadValue = element["leadValue"].Raw8Value();
    row.values = DoublesFromJson(element["values"], kMaxShortListSize);
    rows.push_back(std::move(row));
  });
  return rows;
}

// The key check comes first because indexing an absent key gives a null value. After it, each
// Integer call must name the field's own type, as that sets the accepted range: typeCode takes 0
// to 65535, so 65536 and -1 are refused, and so is 1.0, which is not a whole number in JSON terms.
ProbeRecord ProbeFromJson(const JsonCursor& cursor) {
  cursor.ExpectKeys({"name", "typeCode", "orderKey", "auxWord", "attrByte", "attrWord", "attrLong",
                     "attrValue", "rowsAByte", "rowsA", "rowsBByte", "rowsB"});
  ProbeRecord probe;
  probe.name = cursor["name"].Bytes();
  probe.typeCode = cursor["typeCode"].Integer<std::uint16_t>();
  probe.orderKey = cursor["orderKey"].Integer<std::uint16_t>();
  probe.auxWord = cursor["auxWord"].Integer<std::uint16_t>();
  probe.attrByte = cursor["attrByte"].Integer<std::uint8_t>();
  probe.attrWord = cursor["attrWord"].Integer<std::uint16_t>();
  probe.attrLong = cursor["attrLong"].Integer<std::uint32_t>();
  probe.attrValue = cursor["attrValue"].Raw8Value();
  probe.rowsAByte = cursor["rowsAByte"].Integer<std::uint8_t>();
  probe.rowsA = RowsFromJson(cursor["rowsA"]);
  probe.rowsBByte = cursor["rowsBByte"].Integer<std::uint8_t>();
  probe.rowsB = RowsFromJson(cursor["rowsB"]);
  // Derived from the type code just read, so a document cannot state a value that contradicts it.
  probe.needsPolynomials = NeedsPolynomials(probe.typeCode);
  return probe;
}

Polynomial PolynomialFromJson(const JsonCursor& cursor) {
  cursor.ExpectKeys({"thermocoupleType", "lowerBound", "upperBound", "coefficients"});
  Polynomial polynomial;
  // Signed, unlike the probe's fields, so negative numbers are accepted here.
  polynomial.thermocoupleType = cursor["thermocoupleType"].Integer<std::int32_t>();
  polynomial.lowerBound = cursor["lowerBound"].Double();
  polynomial.upperBound = cursor["upperBound"].Double();
  // The file counts coefficients in 32 bits; nothing else limits them.
  polynomial.coefficients = DoublesFromJson(cursor["coefficients"], UINT32_MAX);
  return polynomial;
}

PolynomialPair PairFromJson(const JsonCursor& cursor) {
  cursor.ExpectKeys({"forward", "inverse"});
  // A braced list is evaluated from left to right, so when both polynomials are faulty the forward
  // one is reported.
  return {PolynomialFromJson(cursor["forward"]), PolynomialFromJson(cursor["inverse"])};
}

// `secondValues` comes from the record's kind and decides the exact key set: valueB is either
// required or refused, never optional.
TableEntry EntryFromJson(const JsonCursor& cursor, bool secondValues) {
  if (secondValues) {
    cursor.ExpectKeys({"wordA", "wordB", "wordC", "valueA", "valueB"});
  } else {
    cursor.ExpectKeys({"wordA", "wordB", "wordC", "valueA"},
                      "\"valueB\" belongs only to records of kind 10 to 19");
  }
  TableEntry entry;
  entry.wordA = cursor["wordA"].Integer<std::uint16_t>();
  entry.wordB = cursor["wordB"].Integer<std::uint16_t>();
  entry.wordC = cursor["wordC"].Integer<std::uint16_t>();
  entry.valueA = cursor["valueA"].Raw8Value();
  if (secondValues)
    entry.valueB = cursor["valueB"].Raw8Value();
  return entry;
}

TableRecord TableRecordFromJson(const JsonCursor& cursor) {
  cursor.ExpectKeys({"name", "kind", "auxWord", "entryTables", "opaqueBytes"});
  TableRecord record;
  record.name = cursor["name"].Bytes();
  record.kind = cursor["kind"].Integer<std::int16_t>();
  // Must be set before the entry tables are read, since it is passed to EntryFromJson for each
  // entry. With kind 12 every entry needs valueB; with kind 20 none may have it.
  record.hasSecondValues = HasSecondValues(record.kind);
  record.auxWord = cursor["auxWord"].Integer<std::uint16_t>();
  const JsonCursor tables = cursor["entryTables"];
  // The number of tables is fixed, so an empty table must still be written as []. The check also
  // keeps the indexing below in range.
  tables.ExpectArrayOfSize(kEntryTableCount);
  for (std::size_t i = 0; i < kEntryTableCount; ++i) {
    // Paths grow with each level, so a bad field is reported as, for example,
    // "tableRecords[0].entryTables[0][3].wordA".
    tables[i].ForEach(UINT32_MAX, [&](const JsonCursor& element) {
      record.entryTables[i].push_back(EntryFromJson(element, record.hasSecondValues));
    });
  }
  record.opaqueBytes = cursor["opaqueBytes"].Bytes();
  return record;
}

CompactRecord CompactRecordFromJson(const JsonCursor& cursor) {
  cursor.ExpectKeys({"wordA", "wordB", "wordC", "longValue"});
  CompactRecord record;
  record.wordA = cursor["wordA"].Integer<std::uint16_t>();
  record.wordB = cursor["wordB"].Integer<std::uint16_t>();
  record.wordC = cursor["wordC"].Integer<std::uint16_t>();
  // The one 32-bit field of this record: it takes values up to 4294967295, the three words only up
  // to 65535.
  record.longValue = cursor["longValue"].Integer<std::uint32_t>();
  return record;
}

template <typename F>
auto ListFromJson(const JsonCursor& cursor, F fromJson) {
  // decltype does not run its operand: it only names the type that `fromJson` returns, and nothing
  // is read from the list here.
  std::vector<decltype(fromJson(cursor))> items;
  cursor.ForEach(UINT32_MAX,
                 [&](const JsonCursor& element) { items.push_back(fromJson(element)); });
  return items;
}

}  // namespace

// The keys written here must match the list in ConfigurationFromJson. Each list keeps its order
// from the configuration.
Json ConfigurationToJson(const Configuration& configuration) {
  return {{"format", kJsonFormatName},
          {"formatVersion", kJsonFormatVersion},
          {"probes", ListToJson(configuration.probes, ProbeToJson)},
          {"polynomialPairs", ListToJson(configuration.polynomialPairs,
                                         [](const PolynomialPair& pair) -> Json {
                                           // The lambda must state its Json return type, since a
                                           // return type cannot be deduced from a braced list.
                                           return {{"forward", PolynomialToJson(pair.forward)},
                                                   {"inverse", PolynomialToJson(pair.inverse)}};
                                         })},
          {"tableRecords", ListToJson(configuration.tableRecords, TableRecordToJson)},
          {"compactRecords", ListToJson(configuration.compactRecords, CompactRecordToJson)}};
}

Configuration ConfigurationFromJson(const Json& document) {
  const JsonCursor root(document);
  // Checked even before the format name, so a document with other top-level keys is refused for
  // its keys, whatever format it names.
  root.ExpectKeys(
      {"format", "formatVersion", "probes", "polynomialPairs", "tableRecords", "compactRecords"});
  if (root["format"].String() != kJsonFormatName) {
    root["format"].Fail(std::string("\"") + kJsonFormatName + "\" expected");
  }
  // A 2 is refused with the message below, while "1" or 1.0 already fails in Integer as not a
  // whole number.
  if (root["formatVersion"].Integer<int>() != kJsonFormatVersion) {
    root["formatVersion"].Fail("only version " + std::to_string(kJsonFormatVersion) + " is known");
  }
  Configuration configuration;
  // The lists are read in this order, so with faults in several of them the first list's fault is
  // the one reported.
  configuration.probes = ListFromJson(root["probes"], ProbeFromJson);
  configuration.polynomialPairs = ListFromJson(root["polynomialPairs"], PairFromJson);
  configuration.tableRecords = ListFromJson(root["tableRecords"], TableRecordFromJson);
  configuration.compactRecords = ListFromJson(root["compactRecords"], CompactRecordFromJson);
  // The body stores the pairs only behind a probe that needs them; others would be lost.
  if (!configuration.RefreshCarriesPolynomials() && !configuration.polynomialPairs.empty()) {
    // RefreshCarriesPolynomials stands first in the condition, so it runs even when there are no
    // pairs; swapping the two tests would skip it then. The opposite case, a probe that needs
    // pairs in a document without them, is not refused here.
    root["polynomialPairs"].Fail(
        "no probe has a type code of major type 22 or 25, so the pairs could not be stored");
  }
  return configuration;
}

}  // namespace zendrik
