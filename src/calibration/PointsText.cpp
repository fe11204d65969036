#include "calibration/PointsText.h"

#include <charconv>
#include <cmath>

#include "calibration/Messages.h"

namespace zendrik::calibration {
namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What is left of a line once a "#" comment is gone, or nothing for a ";" comment line.
std::string_view DataOf(std::string_view line) {
  line = Trimmed(line.substr(0, line.find('#')));
  return line.starts_with(';') ? std::string_view() : line;
}

struct Fields {
  std::vector<std::string_view> texts;
  bool decimalComma = false;
};

// The line's fields: split at ";" if it has one, else at tabs, else at blanks and commas.
Fields Split(std::string_view data) {
  Fields fields;
  const bool bySemicolon = data.find(';') != std::string_view::npos;
  const bool byTab = !bySemicolon && data.find('\t') != std::string_view::npos;
  fields.decimalComma = bySemicolon || byTab;
  const std::string_view separators = bySemicolon ? ";" : byTab ? "\t" : " ,\v\f\r";
  for (std::size_t start = 0; start <= data.size();) {
    const std::size_t end = std::min(data.find_first_of(separators, start), data.size());
    const std::string_view field = Trimmed(data.substr(start, end - start));
    // Blanks and commas may stand together ("100, 4.096"), tabs too ("100\t\t4,096"); between
    // semicolons an empty field is one.
    if (!field.empty() || bySemicolon)
      fields.texts.push_back(field);
    start = end + 1;
  }
  // A spreadsheet may end its rows with empty columns.
  while (!fields.texts.empty() && fields.texts.back().empty())
    fields.texts.pop_back();
  return fields;
}

}  // namespace

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::optional<double> ReadPointNumber(std::string_view field, bool decimalComma) {
  std::string text(field);
  if (decimalComma) {
    for (char& c : text) {
      if (c == ',')
        c = '.';
    }
  }
  std::string_view digits = text;
  if (digits.starts_with('+'))
    digits.remove_prefix(1);  // from_chars takes a minus only
  // Plain decimals only: from_chars would also take "inf", "nan" and the like.
  if (digits.empty() || (digits.size() < text.size() && digits.front() == '-') ||
      digits.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
    return std::nullopt;
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

PointsRead ReadPoints(std::string_view text) {
  PointsRead read;
  if (text.starts_with(kByteOrderMark))  // as Windows editors and spreadsheets begin UTF-8
    text.remove_prefix(kByteOrderMark.size());
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++read.lines;
    const std::string_view data = DataOf(line);
    if (data.empty())
      continue;
    const Fields fields = Split(data);
    if (fields.texts.size() != 2) {
      read.problem = PointsProblem{read.lines, message::FieldCount(fields.texts.size())};
      return read;
    }
    double numbers[2];
    for (int i = 0; i < 2; ++i) {
      const auto number = ReadPointNumber(fields.texts[i], fields.decimalComma);
      if (!number) {
        read.problem = PointsProblem{read.lines, message::NotANumber(fields.texts[i]),
                                     i == 0 ? PointPart::kTemperature : PointPart::kValue};
        return read;
      }
      numbers[i] = *number;
    }
    read.points.push_back({numbers[0], numbers[1], read.lines});
  }
  return read;
}

}  // namespace zendrik::calibration
