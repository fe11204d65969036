// Properties over seeded random models: what the encoder writes, the decoder reads back.

#include <gtest/gtest.h>

#include "GoldenBytes.h"
#include "RandomModel.h"
#include "configfile/BodyCodec.h"
#include "configfile/Results.h"

namespace zendrik {
namespace {

using testing::AsStored;
using testing::Bytes;
using testing::RandomModels;
using testing::Written;

TEST(RoundTrip, EncodedModelsDecodeToTheSortedModel) {
  RandomModels models(20261215);
  for (int i = 0; i < 500; ++i) {
    SCOPED_TRACE(i);
    Configuration model = models.Next();
    // Computed before encoding, so that nothing EncodeBody does to the model can reach the
    // expected value.
    const Configuration expected = AsStored(model);
    const Bytes body = Written([&](ByteSink& sink) { EncodeBody(model, sink); });

    // The length reported by the counting sink is the length written.
    CountingSink counter;
    WriteBody(model, counter);
    EXPECT_EQ(counter.count(), body.size());

    Configuration decoded;
    ByteSource source(body);
    // ASSERT ends the test here, as comparing a half-decoded model would only add noise. With the
    // fixed seed, the traced index is enough to find the model again.
    ASSERT_EQ(DecodeBody(decoded, source), load_result::kLoaded);
    // Equal models alone would not reveal surplus bytes at the end of the body, so nothing may be
    // left over.
    EXPECT_EQ(source.remaining(), 0u);
    EXPECT_EQ(decoded, expected);
  }
}

TEST(RoundTrip, EveryTruncationOfARandomBodyIsTruncated) {
  RandomModels models(7);
  for (int i = 0; i < 20; ++i) {
    Configuration model = models.Next();
    const Bytes body = Written([&](ByteSink& sink) { EncodeBody(model, sink); });
    // Runs from the empty body to one byte short of the whole: a body of 10 bytes is cut to
    // lengths 0 to 9.
    for (std::size_t length = 0; length < body.size(); ++length) {
      Configuration decoded;
      ByteSource source{std::span(body).first(length)};
      ASSERT_EQ(DecodeBody(decoded, source), load_result::kTruncated)
          << "model " << i << ", " << length << " of " << body.size() << " bytes";
    }
  }
}

}  // namespace
}  // namespace zendrik
