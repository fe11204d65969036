/*
 * Converts the polynomial block between bytes and the configuration's pairs: a signed count, then
 * for each pair an item size, the forward and the inverse polynomial. Both directions return byte
 * counts that the body code adds up for its length trailer, so each field has to be counted
 * exactly.
 */
#include "configfile/RecordCodecs.h"
#include "model/TypeCodes.h"

namespace zendrik {

namespace {

// The encoder writes 80 ahead of each pair, whatever the pair takes.
constexpr std::uint32_t kPairItemSize = 80;

std::size_t ReadPolynomial(ByteSource& source, Polynomial& polynomial) {
  polynomial.thermocoupleType = source.ReadI32();
  if (polynomial.thermocoupleType == kLegacyThermocoupleType) {
    polynomial.thermocoupleType = kDefaultThermocoupleType;
  }
  polynomial.lowerBound = source.ReadDouble();
  polynomial.upperBound = source.ReadDouble();
  const std::uint32_t count = source.ReadU32();
  // Dividing what remains avoids an overflow in count * 8 and rejects an impossible count before
  // resize allocates memory for it.
  if (count > source.remaining() / sizeof(double))
    throw EndOfData();
  polynomial.coefficients.resize(count);
  source.ReadDoubles(polynomial.coefficients.data(), count);
  // Type, two bounds and count take 4 + 16 + 4 = 24 bytes; three coefficients make it 48.
  return 24 + 8 * std::size_t{count};
}

std::size_t WritePolynomial(ByteSink& sink, const Polynomial& polynomial) {
  std::size_t written = WriteI32(sink, polynomial.thermocoupleType);
  written += WriteDouble(sink, polynomial.lowerBound);
  written += WriteDouble(sink, polynomial.upperBound);
  written += WriteU32(sink, static_cast<std::uint32_t>(polynomial.coefficients.size()));
  written += WriteDoubles(sink, polynomial.coefficients);
  return written;
}

}  // namespace

std::size_t DecodePolynomialBlock(ByteSource& source, Configuration& configuration) {
  const std::int32_t count = source.ReadI32();
  std::size_t read = 4;
  auto& pairs = configuration.polynomialPairs;
  pairs.clear();
  if (count <= 0)
    return read;
  pairs.reserve(source.Affordable(static_cast<std::size_t>(count), kSmallestPolynomialPair));
  for (std::int32_t i = 0; i < count; ++i) {
    // The size is read past but not used: a pair with three coefficients on each side takes 96
    // bytes, although 80 stands ahead of it.
    source.ReadU32();  // item size
    PolynomialPair& pair = pairs.emplace_back();
    read += 4 + ReadPolynomial(source, pair.forward);
    read += ReadPolynomial(source, pair.inverse);
  }
  return read;
}

std::size_t EncodePolynomialBlock(ByteSink& sink, const Configuration& configuration) {
  const auto& pairs = configuration.polynomialPairs;
  std::size_t written = WriteI32(sink, static_cast<std::int32_t>(pairs.size()));
  for (const PolynomialPair& pair : pairs) {
    written += WriteU32(sink, kPairItemSize);
    written += WritePolynomial(sink, pair.forward);
    written += WritePolynomial(sink, pair.inverse);
  }
  return written;
}

}  // namespace zendrik
