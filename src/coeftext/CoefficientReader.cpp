#include "coeftext/CoefficientReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <exception>
#include <locale>
#include <new>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "coeftext/DataLineReader.h"
#include "coeftext/Results.h"
#include "fileio/Files.h"

// Choices the file format leaves open, made here:
// - The working values start at 0, so a field that cannot be read on the first forward line of a
//   file is 0, like on any inverse line.
// - A count line that does not start with a number (or with one beyond 32 bits) ends the read
//   with 11: a file that does not even say how many pairs it holds is no coefficients file, and a
//   guessed count of 0 would let any text "succeed" without changing anything.
// - A count written with a minus sign cannot be read and takes its working value, like any other
//   field that is not a number of its form. (Stream extraction into an unsigned value would wrap
//   "-1" around to 4294967295 coefficients.)
// - A type may be written with a minus sign, down to -2147483648: it stands for the same 32 bits
//   (-1 is 4294967295). A listing prints the signed type that the configuration file holds, and
//   must read back as that type.
// - A polynomial has at most kMaxCoefficientCount coefficients, and a file kMaxCoefficientsPerFile.
//   The number of pairs needs no limit of its own: the list grows only as pairs are actually read.

namespace zendrik {

namespace {

using namespace read_result;

// Joins numbers and words in the classic locale, for the diagnostics.
template <typename... Parts>
std::string Text(const Parts&... parts) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  (out << ... << parts);
  return out.str();
}

int Stopped(ReadDiagnostics* diagnostics, int result, int line, std::string reason,
            std::string_view text = {}) {
  if (diagnostics != nullptr) {
    diagnostics->line = line;
    diagnostics->reason = std::move(reason);
    diagnostics->text = text;
  }
  return result;
}

// Any exception while reading ends the read with 11. Out of memory, even the reason may not fit.
int Failed(ReadDiagnostics* diagnostics, int line, const std::exception& error) noexcept {
  if (diagnostics != nullptr) {
    diagnostics->line = line;
    try {
      const bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&error) != nullptr;
      diagnostics->reason = outOfMemory ? kOutOfMemoryReason : error.what();
    } catch (const std::exception&) {
      diagnostics->reason.clear();
    }
  }
  return kBadFormat;
}

// The last value read for each of the five field kinds. A field that cannot be read takes the
// value its kind holds, so a forward line starts from whatever the previous inverse line left.
struct WorkingValues {
  std::uint32_t type = 0;
  bool typeSigned = false;  // written with a minus sign: named as written, not as its 32 bits
  double lowerBound = 0.0;
  double upperBound = 0.0;
  std::uint32_t count = 0;
  double coefficient = 0.0;
};

// The fields of one data line, read by stream extraction in the classic locale. Once a field
// cannot be read, no later field of the same line can. When asked to, it notes the line's slip:
// the first field not read as written, and what that field and every later one took.
class LineFields {
 public:
  explicit LineFields(bool noteSlips) : noteSlips_(noteSlips) {
    stream_.imbue(std::locale::classic());
  }

  void Start(const std::string& line, int lineNumber) {
    stream_.clear();
    stream_.str(line);
    line_ = line;
    lineNumber_ = lineNumber;
    slip_.reset();
  }

  // Each Read stores into `working` and returns true only when the field could be read; a
  // failed extraction leaves `working` as it was.
  template <typename Number>
  bool Read(Number& working, Field field, std::uint32_t index = 0) {
    const std::size_t start = TokenStart();
    Number value{};
    const bool read = static_cast<bool>(stream_ >> value);
    if (read)
      working = value;
    if (noteSlips_)
      Note(field, index, static_cast<double>(working), read && AtTokenEnd(), start);
    return read;
  }

  bool ReadUnsigned(std::uint32_t& working, Field field) {
    stream_ >> std::ws;
    if (stream_.peek() == '-')
      stream_.setstate(std::ios::failbit);
    return Read(working, field);
  }

  // A negative type is read as a signed 32-bit number and kept as its bits; `writtenSigned`
  // says which of the two the working value was last read as.
  bool ReadType(std::uint32_t& working, bool& writtenSigned) {
    stream_ >> std::ws;
    const bool negative = stream_.peek() == '-';
    bool read = false;
    if (!negative) {
      read = Read(working, Field::kType);
    } else {
      auto value = std::bit_cast<std::int32_t>(working);
      read = Read(value, Field::kType);
      working = std::bit_cast<std::uint32_t>(value);
    }
    if (read)
      writtenSigned = negative;
    return read;
  }

  // The coefficients after one that could not be read, up to a[last], repeat its working value
  // without being extracted one by one: the stream stays failed to the end of the line.
  void RepeatCoefficientTo(std::uint32_t last) {
    if (slip_ && !slip_->used.empty() && slip_->used.back().field == Field::kCoefficient)
      slip_->used.back().last = last;
  }

  // Ends the line: its slip, if it had one, goes to `slips`.
  void Finish(std::vector<Slip>& slips) {
    if (slip_)
      slips.push_back(std::move(*slip_));
    slip_.reset();
  }

 private:
  static bool IsSpace(char c) { return kWhiteSpace.find(c) != std::string_view::npos; }

  // Where the stream stands in the line, whatever state it is in.
  std::size_t Position() {
    const auto position = stream_.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
    return position < 0 ? line_.size() : static_cast<std::size_t>(position);
  }

  // Where the next field's text starts: extraction skips white space first.
  std::size_t TokenStart() {
    std::size_t at = Position();
    while (at < line_.size() && IsSpace(line_[at]))
      ++at;
    return at;
  }

  // A number read as written is followed by white space or the end of the line.
  bool AtTokenEnd() {
    const std::size_t at = Position();
    return at >= line_.size() || IsSpace(line_[at]);
  }

  std::string_view TokenAt(std::size_t start) const {
    std::size_t end = start;
    while (end < line_.size() && !IsSpace(line_[end]))
      ++end;
    return line_.substr(start, end - start);
  }

  void Note(Field field, std::uint32_t index, double value, bool asWritten, std::size_t start) {
    if (!slip_) {
      if (asWritten)
        return;
      slip_ = Slip{lineNumber_, std::string(TokenAt(start)), {}};
    }
    std::vector<FieldRun>& used = slip_->used;
    // The coefficients after a failed one all repeat the working value: one run, however many.
    if (!used.empty() && field == Field::kCoefficient && used.back().field == field &&
        used.back().last + 1 == index && SameBits(used.back().value, value)) {
      used.back().last = index;
      return;
    }
    used.push_back({field, index, index, value});
  }

  static bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  }

  std::istringstream stream_;
  bool noteSlips_;
  std::string_view line_;
  int lineNumber_ = 0;
  std::optional<Slip> slip_;
};

// The whole text of a file, or nothing when it cannot be opened; throws what the file layer throws.
std::optional<std::string> ReadText(const std::string& path) {
  const std::optional<std::vector<std::uint8_t>> bytes = fileio::ReadWholeFile(path);
  if (!bytes)
    return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

enum class Side { kForward, kInverse };

const char* Name(Side side) {
  return side == Side::kForward ? "forward" : "inverse";
}

class Reader {
 public:
  // `anyType`: every forward type is taken, as no probes are there to match it against.
  Reader(Configuration& configuration, std::istream& text, ReadDiagnostics* diagnostics,
         bool anyType = false)
      : configuration_(configuration),
        text_(text),
        diagnostics_(diagnostics),
        fields_(diagnostics != nullptr),
        anyType_(anyType) {}

  int Read() {
    try {
      return ReadPairs();
    } catch (const std::exception& error) {
      return Failed(diagnostics_, lineNumber_, error);
    }
  }

 private:
  int ReadPairs() {
    if (!NextLine())
      return EndedBefore("the count line");
    std::int32_t pairCount = 0;
    fields_.Start(line_, lineNumber_);
    if (!fields_.Read(pairCount, Field::kPairCount)) {
      return Stop(kBadFormat, lineNumber_, "the count line does not start with a number");
    }
    FinishLine();
    // The first forward line must be there even when the count asks for no pairs.
    if (!NextLine())
      return EndedBefore("the forward line of pair 1");

    auto& pairs = configuration_.polynomialPairs;
    for (std::int32_t k = 0; k < pairCount; ++k) {
      if (k > 0 && !NextLine())
        return EndedBefore(Text("the forward line of pair ", k + 1));
      // The list grows with the pairs that are there, never to the count the file claims.
      if (static_cast<std::size_t>(k) == pairs.size())
        pairs.emplace_back();
      if (const int result = ReadForward(pairs[k].forward, k); result != kRead)
        return result;
      if (const int result = ReadInverse(pairs[k].inverse, k); result != kRead)
        return result;
    }
    // Pairs beyond the count go; the pairs before them were overwritten where they stand.
    if (pairCount > 0 && pairs.size() > static_cast<std::size_t>(pairCount)) {
      pairs.erase(pairs.begin() + pairCount, pairs.end());
    }
    return kRead;
  }

  int ReadForward(Polynomial& forward, std::int32_t k) {
    fields_.Start(line_, lineNumber_);
    fields_.ReadType(working_.type, working_.typeSigned);
    if (!MatchesProbe(working_.type)) {
      const std::string type = working_.typeSigned
                                   ? Text(std::bit_cast<std::int32_t>(working_.type))
                                   : Text(working_.type);
      return Stop(kUnknownType, lineNumber_, Text("type ", type, " matches no probe"));
    }
    ReadTypeAndBounds(forward);
    return ReadCoefficientList(forward, Side::kForward, k, true);
  }

  int ReadInverse(Polynomial& inverse, std::int32_t k) {
    working_ = WorkingValues{};
    // The line is parsed whatever the line reader says: at the end of the file it is empty, so
    // every field stays 0 and the count ends the read; a last line without its line feed still
    // serves as the inverse line.
    const bool present = NextLine() || !DataLineText(line_, kCommentCharacter).empty();
    fields_.Start(line_, lineNumber_);
    fields_.ReadType(working_.type, working_.typeSigned);
    ReadTypeAndBounds(inverse);
    return ReadCoefficientList(inverse, Side::kInverse, k, present);
  }

  // Stores the type that was extracted, its 32 bits unchanged, and reads the two bounds.
  void ReadTypeAndBounds(Polynomial& polynomial) {
    polynomial.thermocoupleType = static_cast<std::int32_t>(working_.type);
    fields_.Read(working_.lowerBound, Field::kLowerBound);
    polynomial.lowerBound = working_.lowerBound;
    fields_.Read(working_.upperBound, Field::kUpperBound);
    polynomial.upperBound = working_.upperBound;
  }

  int ReadCoefficientList(Polynomial& polynomial, Side side, std::int32_t k, bool present) {
    const bool countRead = fields_.ReadUnsigned(working_.count, Field::kCount);
    if (working_.count == 0) {
      if (!present) {
        return Stop(kNoCoefficients, lineNumber_ + 1,
                    Text("the file ends before the inverse line of pair ", k + 1));
      }
      return Stop(kNoCoefficients, lineNumber_,
                  Text("the ", Name(side), " coefficient count of pair ", k + 1,
                       countRead ? " is 0" : " is missing"));
    }
    if (working_.count > kMaxCoefficientCount) {
      return Stop(kBadFormat, lineNumber_,
                  Text("the ", Name(side), " coefficient count ", working_.count, " of pair ",
                       k + 1, " is above ", kMaxCoefficientCount));
    }
    coefficientsRead_ += working_.count;
    if (coefficientsRead_ > kMaxCoefficientsPerFile) {
      return Stop(
          kBadFormat, lineNumber_,
          Text("the coefficient counts of the file add up to more than ", kMaxCoefficientsPerFile));
    }
    polynomial.coefficients.resize(working_.count);
    // A coefficient that cannot be read repeats the last one read (the working value).
    auto& coefficients = polynomial.coefficients;
    for (std::uint32_t j = 0; j < working_.count; ++j) {
      const bool read = fields_.Read(working_.coefficient, Field::kCoefficient, j);
      coefficients[j] = working_.coefficient;
      if (!read) {
        std::fill(coefficients.begin() + j + 1, coefficients.end(), working_.coefficient);
        fields_.RepeatCoefficientTo(working_.count - 1);
        break;
      }
    }
    FinishLine();
    return kRead;
  }

  void FinishLine() {
    if (diagnostics_ != nullptr)
      fields_.Finish(diagnostics_->slips);
  }

  bool MatchesProbe(std::uint32_t type) const {
    return anyType_ ||
           std::any_of(configuration_.probes.begin(), configuration_.probes.end(),
                       [type](const ProbeRecord& probe) { return probe.typeCode == type; });
  }

  bool NextLine() { return ReadDataLine(text_, line_, kCommentCharacter, lineNumber_); }

  // The line reader found no data line where `what` should stand: either the file has ended,
  // or its last line holds the data but lacks the line feed that would make it count.
  int EndedBefore(const std::string& what) {
    if (!DataLineText(line_, kCommentCharacter).empty()) {
      return Stop(kBadFormat, lineNumber_,
                  what + " is the last line and has no line feed, so it does not count");
    }
    return Stop(kBadFormat, lineNumber_ + 1, "the file ends before " + what);
  }

  // A line past the last one read has no text to show.
  int Stop(int result, int line, std::string reason) {
    const std::string_view text =
        line == lineNumber_ ? DataLineText(line_, kCommentCharacter) : std::string_view();
    return Stopped(diagnostics_, result, line, std::move(reason), text);
  }

  Configuration& configuration_;
  std::istream& text_;
  ReadDiagnostics* diagnostics_;
  std::string line_;
  int lineNumber_ = 0;
  LineFields fields_;
  WorkingValues working_;
  std::uint64_t coefficientsRead_ = 0;
  bool anyType_ = false;
};

int ReadFromStream(Configuration& configuration, std::istream& text, ReadDiagnostics* diagnostics,
                   bool anyType) {
  if (diagnostics != nullptr)
    *diagnostics = ReadDiagnostics{};
  try {
    return Reader(configuration, text, diagnostics, anyType).Read();
  } catch (const std::exception& error) {
    return Failed(diagnostics, 0, error);
  }
}

int ReadFile(Configuration& configuration, const std::string& path, ReadDiagnostics* diagnostics,
             bool anyType) {
  if (diagnostics != nullptr)
    *diagnostics = ReadDiagnostics{};
  if (path.empty())
    return Stopped(diagnostics, kCannotOpen, 0, "the path is empty");
  std::istringstream text;
  try {
    std::optional<std::string> content = ReadText(path);
    if (!content)
      return Stopped(diagnostics, kCannotOpen, 0, "the file cannot be opened");
    text.str(std::move(*content));
  } catch (const std::exception& error) {
    return Failed(diagnostics, 0, error);
  }
  text.imbue(std::locale::classic());
  return ReadFromStream(configuration, text, diagnostics, anyType);
}

}  // namespace

int ReadCoefficients(Configuration& configuration, std::istream& text,
                     ReadDiagnostics* diagnostics) {
  return ReadFromStream(configuration, text, diagnostics, false);
}

int ReadCoefficientFile(Configuration& configuration, std::string path,
                        ReadDiagnostics* diagnostics) {
  return ReadFile(configuration, path, diagnostics, false);
}

int ReadCoefficientPairs(std::vector<PolynomialPair>& pairs, const std::string& path,
                         ReadDiagnostics* diagnostics) {
  Configuration configuration;
  const int result = ReadFile(configuration, path, diagnostics, true);
  pairs = std::move(configuration.polynomialPairs);
  return result;
}

}  // namespace zendrik
