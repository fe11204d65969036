// SSSE3 and AVX2 kernels. Each function carries its own target attribute, so the rest of the
// program stays at the baseline instruction set and only a processor check leads here.

#include "configfile/ScramblerKernels.h"

#ifdef ZENDRIK_SCRAMBLER_X86

#include <immintrin.h>

#include "configfile/ScramblerKey.h"

namespace zendrik::scrambler {

namespace {
constexpr std::size_t kSseVectorsPerKey = kKeyLength / 16;
constexpr std::size_t kAvxVectorsPerKey = kKeyLength / 32;
}  // namespace

__attribute__((target("ssse3"))) std::uint8_t ScrambleSsse3(std::uint8_t* buffer,
                                                            std::size_t length,
                                                            std::uint8_t carry) {
  __m128i key[kSseVectorsPerKey];
  for (std::size_t v = 0; v < kSseVectorsPerKey; ++v) {
    key[v] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kScramblerKey[16 * v]));
  }
  const __m128i lastByte = _mm_set1_epi8(15);
  const __m128i intoSecondHalf =
      _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 7, 7, 7, 7, 7, 7, 7, 7);
  __m128i carried = _mm_set1_epi8(static_cast<char>(carry));
  std::size_t i = 0;
  for (; i + kKeyLength <= length; i += kKeyLength) {
    for (std::size_t v = 0; v < kSseVectorsPerKey; ++v) {
      auto* p = reinterpret_cast<__m128i*>(buffer + i + 16 * v);
      // Running XOR within each 64-bit half by shifts of the halves, then the first half's
      // last byte into the second half; then the carry into every byte. The next vector's
      // carry adds only this vector's last byte.
      __m128i prefix = _mm_xor_si128(_mm_loadu_si128(p), key[v]);
      prefix = _mm_xor_si128(prefix, _mm_slli_epi64(prefix, 8));
      prefix = _mm_xor_si128(prefix, _mm_slli_epi64(prefix, 16));
      prefix = _mm_xor_si128(prefix, _mm_slli_epi64(prefix, 32));
      prefix = _mm_xor_si128(prefix, _mm_shuffle_epi8(prefix, intoSecondHalf));
      _mm_storeu_si128(p, _mm_xor_si128(prefix, carried));
      carried = _mm_xor_si128(carried, _mm_shuffle_epi8(prefix, lastByte));
    }
  }
  carry = static_cast<std::uint8_t>(_mm_cvtsi128_si32(carried));
  return ScramblePortable(buffer + i, length - i, carry);
}

__attribute__((target("ssse3"))) std::uint8_t UnscrambleSsse3(std::uint8_t* buffer,
                                                              std::size_t length,
                                                              std::uint8_t carry) {
  __m128i key[kSseVectorsPerKey];
  for (std::size_t v = 0; v < kSseVectorsPerKey; ++v) {
    key[v] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kScramblerKey[16 * v]));
  }
  __m128i previous = _mm_set1_epi8(static_cast<char>(carry));  // only its last byte is used
  std::size_t i = 0;
  for (; i + kKeyLength <= length; i += kKeyLength) {
    for (std::size_t v = 0; v < kSseVectorsPerKey; ++v) {
      auto* p = reinterpret_cast<__m128i*>(buffer + i + 16 * v);
      const __m128i scrambled = _mm_loadu_si128(p);
      const __m128i before = _mm_alignr_epi8(scrambled, previous, 15);
      _mm_storeu_si128(p, _mm_xor_si128(_mm_xor_si128(scrambled, key[v]), before));
      previous = scrambled;
    }
  }
  carry = static_cast<std::uint8_t>(_mm_cvtsi128_si32(_mm_srli_si128(previous, 15)));
  return UnscramblePortable(buffer + i, length - i, carry);
}

__attribute__((target("avx2"))) std::uint8_t ScrambleAvx2(std::uint8_t* buffer, std::size_t length,
                                                          std::uint8_t carry) {
  __m256i key[kAvxVectorsPerKey];
  for (std::size_t v = 0; v < kAvxVectorsPerKey; ++v) {
    key[v] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&kScramblerKey[32 * v]));
  }
  const __m256i lastByte = _mm256_set1_epi8(15);
  const __m256i intoSecondHalf =
      _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 7, 7, 7, 7, 7, 7, 7, 7,  //
                       -1, -1, -1, -1, -1, -1, -1, -1, 7, 7, 7, 7, 7, 7, 7, 7);
  __m256i carried = _mm256_set1_epi8(static_cast<char>(carry));
  std::size_t i = 0;
  for (; i + kKeyLength <= length; i += kKeyLength) {
    for (std::size_t v = 0; v < kAvxVectorsPerKey; ++v) {
      auto* p = reinterpret_cast<__m256i*>(buffer + i + 32 * v);
      // Running XOR within each 64-bit quarter by shifts of the quarters (which, unlike byte
      // shifts of whole vectors, do not compete for the shuffle unit), then within each
      // 16-byte lane, then the lower lane's last byte into the upper lane.
      __m256i prefix = _mm256_xor_si256(_mm256_loadu_si256(p), key[v]);
      prefix = _mm256_xor_si256(prefix, _mm256_slli_epi64(prefix, 8));
      prefix = _mm256_xor_si256(prefix, _mm256_slli_epi64(prefix, 16));
      prefix = _mm256_xor_si256(prefix, _mm256_slli_epi64(prefix, 32));
      prefix = _mm256_xor_si256(prefix, _mm256_shuffle_epi8(prefix, intoSecondHalf));
      const __m256i laneLast = _mm256_shuffle_epi8(prefix, lastByte);
      prefix = _mm256_xor_si256(prefix, _mm256_permute2x128_si256(laneLast, laneLast, 0x08));
      _mm256_storeu_si256(p, _mm256_xor_si256(prefix, carried));
      // The vector's last byte is the XOR of both lanes' last bytes.
      carried = _mm256_xor_si256(
          carried, _mm256_xor_si256(laneLast, _mm256_permute2x128_si256(laneLast, laneLast, 0x01)));
    }
  }
  carry = static_cast<std::uint8_t>(_mm256_extract_epi8(carried, 0));
  return ScramblePortable(buffer + i, length - i, carry);
}

__attribute__((target("avx2"))) std::uint8_t UnscrambleAvx2(std::uint8_t* buffer,
                                                            std::size_t length,
                                                            std::uint8_t carry) {
  __m256i key[kAvxVectorsPerKey];
  for (std::size_t v = 0; v < kAvxVectorsPerKey; ++v) {
    key[v] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&kScramblerKey[32 * v]));
  }
  __m256i previous = _mm256_set1_epi8(static_cast<char>(carry));  // only its last byte is used
  std::size_t i = 0;
  for (; i + kKeyLength <= length; i += kKeyLength) {
    for (std::size_t v = 0; v < kAvxVectorsPerKey; ++v) {
      auto* p = reinterpret_cast<__m256i*>(buffer + i + 32 * v);
      const __m256i scrambled = _mm256_loadu_si256(p);
      // Shifting by one byte across the lanes: each lane takes its first byte from the end
      // of the lane before it.
      const __m256i seam = _mm256_permute2x128_si256(previous, scrambled, 0x21);
      const __m256i before = _mm256_alignr_epi8(scrambled, seam, 15);
      _mm256_storeu_si256(p, _mm256_xor_si256(_mm256_xor_si256(scrambled, key[v]), before));
      previous = scrambled;
    }
  }
  carry = static_cast<std::uint8_t>(_mm256_extract_epi8(previous, 31));
  return UnscramblePortable(buffer + i, length - i, carry);
}

// g++ 12 warns about the deliberately undefined vectors inside its own AVX-512 intrinsics.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
__attribute__((target("avx512f,avx512bw"))) std::uint8_t ScrambleAvx512(std::uint8_t* buffer,
                                                                        std::size_t length,
                                                                        std::uint8_t carry) {
  // 64-byte vectors meet the 96-byte key every 192 bytes: three vectors, the key twice.
  constexpr std::size_t kBlock = 2 * kKeyLength;
  __m512i key[kBlock / 64];
  for (std::size_t v = 0; v < kBlock / 64; ++v) {
    alignas(64) std::uint8_t bytes[64];
    for (std::size_t b = 0; b < 64; ++b)
      bytes[b] = kScramblerKey[(64 * v + b) % kKeyLength];
    key[v] = _mm512_load_si512(bytes);
  }
  const __m512i zero = _mm512_setzero_si512();
  const __m512i lastByte = _mm512_set1_epi8(15);
  const __m512i intoSecondHalf =
      _mm512_broadcast_i32x4(_mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 7, 7, 7, 7, 7, 7, 7, 7));
  __m512i carried = _mm512_set1_epi8(static_cast<char>(carry));
  std::size_t i = 0;
  for (; i + kBlock <= length; i += kBlock) {
    for (std::size_t v = 0; v < kBlock / 64; ++v) {
      std::uint8_t* p = buffer + i + 64 * v;
      // As in the AVX2 kernel up to whole 16-byte lanes. Then the XOR of the lanes' last
      // bytes up to each lane (shifting up one lane, then two), of which each lane takes the
      // part below itself, and the top lane's is the vector's last byte.
      __m512i prefix = _mm512_xor_si512(_mm512_loadu_si512(p), key[v]);
      prefix = _mm512_xor_si512(prefix, _mm512_slli_epi64(prefix, 8));
      prefix = _mm512_xor_si512(prefix, _mm512_slli_epi64(prefix, 16));
      prefix = _mm512_xor_si512(prefix, _mm512_slli_epi64(prefix, 32));
      prefix = _mm512_xor_si512(prefix, _mm512_shuffle_epi8(prefix, intoSecondHalf));
      const __m512i laneLast = _mm512_shuffle_epi8(prefix, lastByte);
      __m512i upTo = _mm512_xor_si512(laneLast, _mm512_alignr_epi64(laneLast, zero, 6));
      upTo = _mm512_xor_si512(upTo, _mm512_alignr_epi64(upTo, zero, 4));
      prefix = _mm512_xor_si512(prefix, _mm512_xor_si512(upTo, laneLast));
      _mm512_storeu_si512(p, _mm512_xor_si512(prefix, carried));
      carried = _mm512_xor_si512(carried, _mm512_shuffle_i64x2(upTo, upTo, 0xFF));
    }
  }
  carry = static_cast<std::uint8_t>(_mm_cvtsi128_si32(_mm512_castsi512_si128(carried)));
  return ScramblePortable(buffer + i, length - i, carry);
}
#pragma GCC diagnostic pop

}  // namespace zendrik::scrambler

#endif
