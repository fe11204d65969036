// fit: polynomial pairs from a calibration's points (or the standard function itself) over the
// chosen ranges, written as a coefficients file.

#include <iterator>
#include <ostream>

#include "calibration/Calibration.h"
#include "calibration/FitListing.h"
#include "calibration/Messages.h"
#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "cli/Messages.h"
#include "fileio/Files.h"
#include "fileio/TextLineEnd.h"
#include "operations/FailureDetails.h"
#include "operations/FailureMessages.h"
#include "operations/FitSvg.h"
#include "operations/KeptPairs.h"
#include "operations/Messages.h"

namespace zendrik {
namespace {

using calibration::FitOutcome;

// "-50:100" is cut at index 3 into "-50" and "100". Text without a colon after its first character
// gives nothing, and so does a half that is not read as a number; empty text ends the same way, as
// find gives npos. Only the form is settled here: whether LOW lies below HIGH is not compared.
std::optional<calibration::TemperatureRange> ParsedRange(const std::string& text) {
  const auto colon = text.find(':', 1);  // the first character may be a minus sign
  if (colon == std::string::npos)
    return std::nullopt;
  const auto low = calibration::ReadPointNumber(std::string_view(text).substr(0, colon), false);
  const auto high = calibration::ReadPointNumber(std::string_view(text).substr(colon + 1), false);
  if (!low || !high)
    return std::nullopt;
  return calibration::TemperatureRange{*low, *high};
}

// The request the options make, or nothing when they cannot make one (reported).
std::optional<calibration::FitRequest> RequestOf(const FitOptions& options,
                                                 const Streams& streams) {
  calibration::FitRequest request;
  // Exactly one character is accepted, so both an empty name and "KK" stop here, and the index 0
  // below is valid.
  if (options.standard.size() != 1) {
    streams.Report(calibration::message::UnknownStandard(options.standard));
    return std::nullopt;
  }
  request.standard = options.standard[0];
  for (const std::string& text : options.ranges) {
    const auto range = ParsedRange(text);
    if (!range) {
      streams.Report(cli_message::BadRange(text));
      return std::nullopt;
    }
    request.ranges.push_back(*range);
  }
  // Checked while the value is still a long long: after the cast to 32 bits, 4294967297 would have
  // become 1 and passed as a type code.
  if (options.pairType < 0 || options.pairType > 65535) {
    streams.Report(calibration::message::NotATypeCode(options.pairType));
    return std::nullopt;
  }
  request.pairType = static_cast<std::int32_t>(options.pairType);
  // The form follows from which option was given, not from the file's content. It is kEmf also
  // when no points are given.
  request.pointForm =
      options.errors ? calibration::PointForm::kError : calibration::PointForm::kEmf;
  request.degree = options.degree;
  request.tolerance = options.tolerance;
  request.forwardTolerance = options.forwardTolerance;
  request.maxCoefficients = options.maxCoefficients;
  return request;
}

// Gives nothing only when a named file cannot be read. Standard input is taken to its end, and an
// empty one gives an empty string, not a failure.
std::optional<std::string> ReadText(const std::string& path, const Streams& streams) {
  if (path == kStandardStream)
    return std::string(std::istreambuf_iterator<char>(streams.in), {});
  const auto bytes = fileio::ReadWholeFile(path);
  if (!bytes)
    return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// Reads the points into the request; false when they cannot be read (reported).
bool ReadPointsInto(calibration::FitRequest& request, const std::string& path,
                    const Streams& streams) {
  streams.Doing(messages::Activity::kReading, path);
  const auto text = ReadText(path, streams);
  if (!text) {
    streams.Report(cli_message::CannotOpenPoints(path));
    return false;
  }
  calibration::PointsRead read = calibration::ReadPoints(*text);
  // Tested before the empty check, so that a file with a bad line is reported with that line and
  // its reason, not as one without points.
  if (read.problem) {
    streams.Report(cli_message::PointsProblem(path, read.problem->line, read.problem->reason));
    return false;
  }
  if (read.points.empty()) {
    streams.Report(cli_message::NoPoints(path, read.lines));
    return false;
  }
  request.points = std::move(read.points);
  return true;
}

// The exit code of a fit that gave no pairs, its reason reported.
int Refusal(const calibration::FitResult& result, const std::string& pointsPath,
            const Streams& streams) {
  // Points or a curve that cannot be fitted exit with 65, unmet tolerances with 30. Only
  // kBadPoints names the file and line; for the other outcomes the fit's own text is the whole
  // message.
  switch (result.outcome) {
    case FitOutcome::kBadPoints:
      streams.Report(cli_message::PointsProblem(pointsPath, result.problemLine, result.problem));
      return exit_code::kBadPoints;
    case FitOutcome::kNoInverse:
      streams.Report(result.problem);
      return exit_code::kBadPoints;
    case FitOutcome::kToleranceNotMet:
      streams.Report(result.problem);
      return exit_code::kToleranceNotMet;
    case FitOutcome::kBadRequest:
    case FitOutcome::kFitted:  // never refused; a usage error should it ever come here
      break;
  }
  streams.Report(result.problem);
  return exit_code::kUsage;
}

// Writes text to a file as listings are written; false when that failed (reported).
bool WriteReplacing(const std::string& path, const std::string& text, const Streams& streams) {
  streams.Doing(messages::Activity::kWriting, path);
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  if (fileio::ReplaceFile(path, {data, text.size()}, fileio::Permissions::kKeep))
    return true;
  streams.Report(messages::ListingWriteProblem(path),
                 details::WriteFailure(path, fileio::Permissions::kKeep));
  return false;
}

}  // namespace

// Checks that need no file come first, then the points, the pairs to keep and the fit; nothing is
// written until the fit has succeeded. The listing is written before the notes on standard error,
// and the drawing comes last.
int RunFit(const FitOptions& options, const Streams& streams) {
  auto request = RequestOf(options, streams);
  if (!request)
    return exit_code::kUsage;
  // The request has no points yet at this stage, so this judges the options alone.
  if (const auto problem = calibration::RequestProblem(*request)) {
    streams.Report(*problem);
    return exit_code::kUsage;
  }
  // Binds to one of the two options without copying it. When neither is set it refers to the unset
  // errors, and request.points stays empty for the fit.
  const std::optional<std::string>& pointsPath = options.points ? options.points : options.errors;
  if (options.degree && !pointsPath) {
    streams.Report(calibration::message::kDegreeWithoutPoints);
    return exit_code::kUsage;
  }
  if (pointsPath && !ReadPointsInto(*request, *pointsPath, streams))
    return exit_code::kBadPoints;
  // Read before the fit, so that a file that cannot give its pairs stops the command early.
  std::vector<PolynomialPair> others;
  if (options.keepPairsFrom) {
    streams.Doing(messages::Activity::kReading, *options.keepPairsFrom);
    PairsRead read = ReadPairsToKeep(*options.keepPairsFrom);
    // Zero means the pairs were read; another value serves directly as the exit code.
    if (read.result != 0) {
      streams.Report(read.message, read.details);
      return read.result;
    }
    others = std::move(read.pairs);
  }

  const calibration::FitResult result = calibration::Fit(*request);
  if (result.outcome != FitOutcome::kFitted)
    return Refusal(result, pointsPath.value_or(""), streams);
  // Takes the fitted pairs too, because only pairs of other types than those are to follow them.
  // Without keepPairsFrom, others is empty.
  const std::vector<PolynomialPair> kept = PairsToKeep(others, result.pairs);
  const std::string text =
      options.keepPairsFrom
          ? KeepingListingText(*request, result, kept, *options.keepPairsFrom, fileio::kTextLineEnd)
          : calibration::FitListingText(*request, result, fileio::kTextLineEnd);
  // Only the listing goes to standard output; the notes and pair lines below go to standard error,
  // so redirected output holds nothing but the coefficients file.
  if (options.output == kStandardStream) {
    streams.out << text;
  } else if (!WriteReplacing(options.output, text, streams)) {
    return exit_code::kWriteFailure;
  }
  // What was written: each split, then one line per pair.
  for (const std::string& note : result.notes)
    streams.err << note << '\n';
  for (std::size_t i = 0; i < result.pairs.size(); ++i)
    streams.err << calibration::message::PairLine(i + 1, result.pairs[i]) << '\n';
  // Numbering runs on from the fitted pairs, in the order of the output: after two fitted pairs
  // the first kept one is number 3. The dereference relies on others being filled only when
  // keepPairsFrom is set.
  for (std::size_t i = 0; i < kept.size(); ++i) {
    streams.err << KeptPairLine(result.pairs.size() + i + 1, kept[i], *options.keepPairsFrom)
                << '\n';
  }
  // When this write fails the command returns 4, but the listing has already been written and
  // stays.
  if (options.svg) {
    const std::string title = "type " + options.standard + ": " +
                              (pointsPath ? *pointsPath : std::string("the standard function"));
    if (!WriteReplacing(*options.svg, FitSvg(*request, result, title), streams))
      return exit_code::kWriteFailure;
  }
  return exit_code::kSuccess;
}

}  // namespace zendrik
