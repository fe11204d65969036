#include "fileio/EscapedText.h"

#include <cstdint>

namespace zendrik::fileio {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

std::uint8_t Byte(std::string_view text, std::size_t at) {
  return static_cast<std::uint8_t>(text[at]);
}

// Tab is left alone: it moves the cursor as a blank would, and data lines may hold it.
bool IsControl(std::uint32_t code) {
  return (code < 0x20 && code != '\t') || (code >= 0x7F && code <= 0x9F);
}

void AppendEscaped(std::string& out, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::uint8_t byte = Byte(bytes, i);
    out += "\\x";
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
  }
}

// The code point of a well-formed sequence of `length` bytes at `at`.
std::uint32_t CodePoint(std::string_view text, std::size_t at, std::size_t length) {
  if (length == 1)
    return Byte(text, at);
  constexpr std::uint8_t kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
  std::uint32_t code = Byte(text, at) & kLeadBits[length];
  for (std::size_t i = 1; i < length; ++i)
    code = (code << 6) | (Byte(text, at + i) & 0x3F);
  return code;
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const std::uint8_t lead = Byte(text, at);
  std::size_t length = 0;
  if (lead < 0x80)
    return 1;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  else
    return 0;  // a continuation byte, an overlong two-byte lead or beyond U+10FFFF
  if (at + length > text.size())
    return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((Byte(text, at + i) & 0xC0) != 0x80)
      return 0;
  }
  const std::uint32_t code = CodePoint(text, at, length);
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (overlong || surrogate || code > 0x10FFFF)
    return 0;
  return length;
}

std::string EscapeControlCharacters(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, at);
    // A byte that starts no sequence is shown alone; the next one may start a good one.
    const std::size_t taken = length == 0 ? 1 : length;
    const std::string_view piece = text.substr(at, taken);
    if (length == 0 || IsControl(CodePoint(text, at, length)))
      AppendEscaped(shown, piece);
    else
      shown += piece;
    at += taken;
  }
  return shown;
}

}  // namespace zendrik::fileio
