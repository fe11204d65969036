// pack's JSON reader on arbitrary documents. Invalid JSON is refused by the parser and an invalid
// configuration by JsonFormError; any other exception or a crash is a fault. What it accepts
// survives the way back to JSON and a configuration body, as pack writes it and unpack reads it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cli/JsonForm.h"
#include "configfile/BodyCodec.h"
#include "configfile/Results.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zendrik;
  using namespace zendrik::fuzz;

  nlohmann::ordered_json document;
  try {
    document = nlohmann::ordered_json::parse(data, data + size);
  } catch (const nlohmann::ordered_json::exception&) {
    return 0;  // not JSON: the parser's own errors
  }
  Configuration model;
  try {
    model = ConfigurationFromJson(document);
  } catch (const JsonFormError&) {
    return 0;
  }
  FUZZ_CHECK(DerivedFieldsHold(model));
  FUZZ_CHECK(ConfigurationFromJson(ConfigurationToJson(model)) == model);

  std::vector<std::uint8_t> body;
  VectorSink sink(body);
  FUZZ_CHECK(EncodeBody(model, sink) == 0);
  Configuration decoded;
  ByteSource source(body);
  FUZZ_CHECK(DecodeBody(decoded, source) == load_result::kLoaded);
  FUZZ_CHECK(decoded == AsStored(model));
  return 0;
}
