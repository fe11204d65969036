// DecodeBody on arbitrary bodies. Whatever it decodes survives a round trip: encoding the model and
// decoding the result gives the same model (doubles compared by their bits) and the same bytes
// when encoded again. Decoding the body as a stream that arrives a few bytes at a time, through a
// small window, gives the same result and the same model as decoding it from memory.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "configfile/BodyCodec.h"
#include "configfile/Results.h"
#include "fuzz/FuzzCheck.h"

namespace zendrik::fuzz {
namespace {

// Hands out the body a few bytes at a time, so that fields straddle the window's refills.
class TrickleSupply final : public ByteSupply {
 public:
  TrickleSupply(std::span<const std::uint8_t> bytes, std::size_t step)
      : bytes_(bytes), step_(step) {}

  std::size_t Supply(std::span<std::uint8_t> buffer) override {
    const std::size_t size = std::min({buffer.size(), step_, bytes_.size()});
    if (size != 0)
      std::memcpy(buffer.data(), bytes_.data(), size);
    bytes_ = bytes_.subspan(size);
    return size;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t step_;
};

// The window and the step come from the input's length, so every input byte stays body.
void CheckStreamedDecoding(std::span<const std::uint8_t> body, int result,
                           const Configuration& decoded) {
  TrickleSupply supply(body, 1 + body.size() % 13);
  std::vector<std::uint8_t> window(ByteSource::kLargestField + 1 + body.size() % 23);
  ByteSource source(supply, body.size(), window);
  Configuration streamed;
  FUZZ_CHECK(DecodeBody(streamed, source) == result);
  FUZZ_CHECK(streamed == decoded);
}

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
  CheckStreamedDecoding({data, size}, result, decoded);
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
