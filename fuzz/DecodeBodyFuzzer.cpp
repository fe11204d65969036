// DecodeBody on arbitrary bodies. Whatever it decodes survives a round trip: encoding the model and
// decoding the result gives the same model (doubles compared by their bits) and the same bytes
// when encoded again.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "configfile/BodyCodec.h"
#include "configfile/Results.h"
#include "fuzz/FuzzCheck.h"

namespace zendrik::fuzz {
namespace {

std::vector<std::uint8_t> Encode(Configuration& model) {
  std::vector<std::uint8_t> body;
  VectorSink sink(body);
  FUZZ_CHECK(EncodeBody(model, sink) == 0);
  return body;
}

}  // namespace
}  // namespace zendrik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zendrik;
  using namespace zendrik::fuzz;

  Configuration decoded;
  ByteSource source(std::span<const std::uint8_t>(data, size));
  const int result = DecodeBody(decoded, source);
  FUZZ_CHECK(result == load_result::kLoaded || result == load_result::kBadVersion ||
             result == load_result::kBadTrailer || result == load_result::kTruncated);
  if (result != load_result::kLoaded)
    return 0;
  FUZZ_CHECK(DerivedFieldsHold(decoded));
  FUZZ_CHECK(NoLegacyTypes(decoded));

  const std::vector<std::uint8_t> body = Encode(decoded);
  Configuration again;
  ByteSource encoded(body);
  FUZZ_CHECK(DecodeBody(again, encoded) == load_result::kLoaded);
  FUZZ_CHECK(encoded.remaining() == 0);
  FUZZ_CHECK(again == AsStored(decoded));
  FUZZ_CHECK(Encode(again) == body);
  return 0;
}
