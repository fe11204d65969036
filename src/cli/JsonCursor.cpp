/*
 * Walks a parsed JSON document while keeping the path to the current value. Indexing a cursor
 * gives a child cursor with a longer path, and the reading methods check the value's type before
 * converting it. A mismatch ends in Fail, which throws JsonFormError with that path. Cursors refer
 * to the document's values and do not copy them, so the document must outlive them.
 */
#include "cli/JsonCursor.h"

#include <algorithm>
#include <cstring>

#include "cli/JsonScalars.h"

namespace zendrik {

// At the root the key stands alone: "probes". Below it a dot joins them: "probes[2]" and
// "typeCode" give "probes[2].typeCode".
std::string JsonCursor::ChildLocation(const std::string& key) const {
  return location_.empty() ? key : location_ + "." + key;
}

void JsonCursor::Fail(const std::string& reason) const {
  throw JsonFormError(location_, reason);
}

// Unknown keys are looked for before missing ones, so a misspelled "nmae" is reported itself, not
// as a missing "name".
void JsonCursor::ExpectKeys(std::initializer_list<const char*> keys,
                            const std::string& unknownReason) const {
  if (!value_.is_object())
    Fail("an object expected");
  for (const auto& item : value_.items()) {
    const bool known =
        std::any_of(keys.begin(), keys.end(), [&](const char* key) { return item.key() == key; });
    if (!known)
      JsonCursor(item.value(), ChildLocation(item.key())).Fail(unknownReason);
  }
  for (const char* key : keys) {
    // Indexing an absent key gives a cursor with the child's path, so the message names the
    // missing key and not its parent.
    if (!value_.contains(key))
      (*this)[key].Fail("missing");
  }
}

void JsonCursor::ExpectArrayOfSize(std::size_t size) const {
  if (!value_.is_array() || value_.size() != size) {
    Fail("an array of " + std::to_string(size) + " elements expected");
  }
}

JsonCursor JsonCursor::operator[](const char* key) const {
  // A null value that stands in for absent keys. It is static because the returned cursor keeps a
  // reference to it; reading it as a number or string fails with the key's path.
  static const nlohmann::ordered_json kMissing;
  const auto found = value_.is_object() ? value_.find(key) : value_.end();
  return JsonCursor(found != value_.end() ? *found : kMissing, ChildLocation(key));
}

JsonCursor JsonCursor::operator[](std::size_t index) const {
  // at() throws the library's own exception, without a path, for a bad index or a value that is no
  // array. Check with ExpectArrayOfSize or ForEach first.
  return JsonCursor(value_.at(index), location_ + "[" + std::to_string(index) + "]");
}

void JsonCursor::ForEach(std::size_t maxCount,
                         const std::function<void(const JsonCursor&)>& visit) const {
  if (!value_.is_array())
    Fail("an array expected");
  // The count is checked before the first visit, so a list that is too long is refused without
  // handling any element.
  if (value_.size() > maxCount) {
    Fail("at most " + std::to_string(maxCount) + " elements can be stored, not " +
         std::to_string(value_.size()));
  }
  for (std::size_t i = 0; i < value_.size(); ++i)
    visit((*this)[i]);
}

double JsonCursor::Double() const {
  // Whole numbers are accepted too: 5 reads as 5.0.
  if (value_.is_number())
    return value_.get<double>();
  if (value_.is_object() && value_.size() == 1 && value_.contains("bits")) {
    const JsonCursor bits = (*this)["bits"];
    if (const auto value = DoubleFromBitsHex(bits.String()))
      return *value;
    bits.Fail("16 hex digits of the 64-bit pattern expected");
  }
  Fail("a number or {\"bits\": \"<16 hex digits>\"} expected");
}

Raw8 JsonCursor::Raw8Value() const {
  const auto bytes =
      value_.is_string() ? BytesFromHex(value_.get_ref<const std::string&>()) : std::nullopt;
  if (!bytes || bytes->size() != 8)
    Fail("16 hex digits expected");
  Raw8 raw;
  // The size check above makes this copy fit. The bytes keep the order of the digits; no byte
  // order is applied.
  std::memcpy(raw.data(), bytes->data(), raw.size());
  return raw;
}

ByteString JsonCursor::Bytes() const {
  // A plain string is taken literally even if it looks like hex: "4142" is four characters, while
  // {"hex": "4142"} is the two bytes "AB".
  if (value_.is_string())
    return value_.get<std::string>();
  if (value_.is_object() && value_.size() == 1 && value_.contains("hex")) {
    const JsonCursor hex = (*this)["hex"];
    if (auto bytes = BytesFromHex(hex.String()))
      return *bytes;
    hex.Fail("an even number of hex digits expected");
  }
  Fail("a string or {\"hex\": \"<hex digits>\"} expected");
}

// The reference points into the document, so it stays valid after a temporary cursor is gone.
const std::string& JsonCursor::String() const {
  if (!value_.is_string())
    Fail("a string expected");
  return value_.get_ref<const std::string&>();
}

}  // namespace zendrik
