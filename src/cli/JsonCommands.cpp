// unpack and pack: a configuration file to its JSON form and back.

#include <iterator>
#include <ostream>
#include <sstream>

#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "cli/JsonForm.h"
#include "cli/Messages.h"
#include "configfile/ConfigurationFile.h"
#include "configfile/Results.h"
#include "fileio/Files.h"
#include "operations/FailureDetails.h"
#include "operations/FailureMessages.h"
#include "operations/Messages.h"

namespace zendrik {
namespace {

using Json = nlohmann::ordered_json;

// nlohmann's messages start with "[json.exception.parse_error.101] "; people need the rest.
std::string WithoutExceptionTag(const std::string& what) {
  // The tag ends at the first "] ", so "[json.exception.out_of_range.406] number overflow" becomes
  // "number overflow". A text without the tag, or without a "] ", comes back whole.
  const auto end = what.find("] ");
  return what.starts_with("[json.exception.") && end != std::string::npos ? what.substr(end + 2)
                                                                          : what;
}

// Nothing comes back when the file could not be read. Empty standard input still gives a string,
// an empty one, which the parser then refuses as invalid JSON.
std::optional<std::string> ReadJsonText(const std::string& json, const Streams& streams) {
  if (json == kStandardStream) {
    // This iterator skips no blanks or line breaks, so the byte position in a parse error counts
    // from the true start of the input.
    return std::string(std::istreambuf_iterator<char>(streams.in), {});
  }
  const auto bytes = fileio::ReadWholeFile(json);
  if (!bytes)
    return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// The configuration the JSON text describes; a refusal is reported and gives nothing.
std::optional<Configuration> ParseConfiguration(const std::string& text, const Streams& streams) {
  // parse_error derives from Json::exception, so its handler must stand first or the byte position
  // would be lost. JsonFormError is no Json::exception and needs a handler of its own. Each
  // handler reports and then falls through to the empty result.
  try {
    return ConfigurationFromJson(Json::parse(text));
  } catch (const Json::parse_error& error) {
    streams.Report(cli_message::InvalidJson("byte " + std::to_string(error.byte),
                                            WithoutExceptionTag(error.what())));
  } catch (const Json::exception& error) {  // e.g. a number too large for a double
    streams.Report(cli_message::InvalidJson("", WithoutExceptionTag(error.what())));
  } catch (const JsonFormError& error) {
    streams.Report(cli_message::InvalidJson(error.location, error.what()));
  }
  return std::nullopt;
}

}  // namespace

// The source is loaded before the output is touched, so a failed load leaves an existing JSON file
// as it was.
int RunUnpack(const std::string& source, const std::string& json, const Streams& streams) {
  Configuration configuration;
  if (const int loaded = LoadReported(configuration, source, streams);
      loaded != load_result::kLoaded) {
    return loaded;
  }
  if (json != kStandardStream)
    streams.Doing(messages::Activity::kWriting, json);
  // dump throws on a string that is not valid UTF-8. BytesToJson has already put such bytes into
  // hex, so new string fields must go through it too.
  const std::string text = ConfigurationToJson(configuration).dump(2) + "\n";
  if (json == kStandardStream) {
    streams.out << text;
    return exit_code::kSuccess;
  }
  // This is a view into `text`, which must stay alive and unchanged until the write is done.
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  // The failure details below are asked for with the same permissions value; change the two
  // together.
  if (!fileio::ReplaceFile(json, {data, text.size()}, fileio::Permissions::kKeep)) {
    streams.Report(messages::ListingWriteProblem(json),
                   details::WriteFailure(json, fileio::Permissions::kKeep));
    return exit_code::kWriteFailure;
  }
  return exit_code::kSuccess;
}

int RunPack(const std::string& json, const std::string& target, const Streams& streams) {
  // Checked before any input is read, so that nobody supplies a whole document on standard input
  // only to be refused.
  if (fileio::PathExists(target)) {
    streams.Report(messages::kTargetExists);
    return exit_code::kTargetExists;
  }
  streams.Doing(messages::Activity::kReading, json);
  const auto text = ReadJsonText(json, streams);
  if (!text) {
    streams.Report(cli_message::CannotOpenJson(json));
    // An unreadable JSON file and an invalid one share this exit code; only the message tells them
    // apart.
    return exit_code::kInvalidJson;
  }
  auto configuration = ParseConfiguration(*text, streams);
  if (!configuration)
    return exit_code::kInvalidJson;
  if (fileio::PathExists(target)) {  // it may have come into being while standard input was read
    streams.Report(messages::kTargetExists);
    return exit_code::kTargetExists;
  }
  streams.Doing(messages::Activity::kWriting, target);
  // The target is first written here, after the whole document has been parsed and checked, so
  // refused JSON leaves no target behind.
  if (SaveConfigurationFile(*configuration, target) != save_result::kSaved) {
    streams.Report(messages::kWriteFailure,
                   details::WriteFailure(target, fileio::Permissions::kReadOnly));
    streams.Report(messages::CannotWriteTarget(target));
    return exit_code::kWriteFailure;
  }
  return exit_code::kSuccess;
}

}  // namespace zendrik
