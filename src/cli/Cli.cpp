/*
 * Turns a command line into one call of a Run function and its outcome into an exit code. RunCli
 * registers the subcommands with CLI11, which writes the parsed values into one Arguments object,
 * and RunChosen passes the fields of the chosen command on. A misspelt command is caught before
 * the parse so that the message can suggest a name. Errors thrown by a command end here as a
 * message and a code, and standard output is flushed last, so that a failed write is noticed.
 */
#include "cli/Cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <ostream>

#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "cli/HelpText.h"
#include "cli/Messages.h"
#include "fileio/FileError.h"
#include "fileio/ProgramStart.h"
#include "operations/FailureMessages.h"

namespace zendrik {
namespace {

// The targets that CLI11 writes to while parsing. The options are bound to these fields by
// reference, so the object must outlive the parse. Commands share fields such as source and
// output, which works because exactly one subcommand is accepted per run.
struct Arguments {
  std::string helpTopic;
  std::string source;
  std::string coefficients;
  std::string target;
  // Stays at the standard stream when print or unpack is given no output name.
  std::string output = kStandardStream;
  std::string json;
  CurvesOptions curves;
  FitOptions fit;
  // Used by check alone; curves and fit keep their tolerances in their own option structs.
  double tolerance = kDefaultTolerance;
  bool strict = false;
};

constexpr char kDescription[] =
    "Reads, converts and checks the configuration files (.kvr) of Vantrel Monitor instruments "
    "and their thermocouple correction polynomials.";

// Binds the options of fit to the struct passed in. Where a help text names a default, that
// default is not set here but comes from the struct or from the command.
void AddFit(CLI::App& app, FitOptions& fit) {
  auto* command = app.add_subcommand(
      "fit",
      "Fit polynomial pairs to a thermocouple's calibration points (or to the standard function "
      "itself) over the chosen ranges, and write them as a coefficients file. Exit 30 when the "
      "tolerances cannot be met, 65 when the points cannot be used.");
  command->add_option("--standard", fit.standard, "the letter type: B, E, J, K, N, R, S or T")
      ->required();
  // An option bound to a list would otherwise go on taking the words after it. With one value per
  // --range, "--range 0:100 --range 100:200 out.txt" gives two ranges and leaves out.txt for OUT.
  command
      ->add_option("--range", fit.ranges,
                   "LOW:HIGH in degrees Celsius, inside the standard's range; repeatable, one "
                   "pair (or, split, several) for each")
      ->required()
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  command
      ->add_option("--pair-type", fit.pairType,
                   "the type written on both lines of every pair: the probe's type code")
      ->required();
  auto* points = command->add_option(
      "--points", fit.points,
      "calibration points: a temperature (degrees C) and the EMF (mV) on each line "
      "(\"-\": standard input)");
  auto* errors = command->add_option(
      "--errors", fit.errors,
      "calibration points: a temperature and the thermocouple's error there (degrees C)");
  // Giving both is a parse error. Neither is required, as a fit to the standard function itself
  // needs no points.
  points->excludes(errors);
  command->add_option("--degree", fit.degree,
                      "of the deviation function, 0 to 3 (default: points - 1, at most 2)");
  command->add_option("--tolerance", fit.tolerance,
                      "largest error of a reading (the inverse applied to the thermocouple's "
                      "EMF), of the round trip and of the forward polynomial, degrees C "
                      "(default 0.01)");
  command->add_option("--forward-tolerance", fit.forwardTolerance,
                      "largest error of a forward polynomial, mV (default 0.0005)");
  command->add_option("--max-coefficients", fit.maxCoefficients,
                      "per polynomial, 1 to 15 (default 15)");
  command->add_option("--svg", fit.svg,
                      "write plots of the deviation and the readings' errors here");
  command->add_option("--keep-pairs-from", fit.keepPairsFrom,
                      "a configuration file (.kvr) or coefficients file whose pairs of other "
                      "types than --pair-type are written after the fitted ones, so that "
                      "Convert keeps them");
  command->add_option("OUT", fit.output,
                      "coefficients file to write, replaced if it exists (default or \"-\": "
                      "standard output)");
}

constexpr char kHelpCommand[] = "help";
constexpr char kSeeHelp[] = " (see zendrik-cli --help)";

// Registers the subcommands and binds their arguments to the fields of `a`. Positional arguments
// are filled in the order in which they are added, so that order is part of the command line's
// syntax. A command added here also needs a branch in RunChosen, whose last line takes whatever is
// left to be curves.
void AddCommands(CLI::App& app, Arguments& a) {
  auto* convert = app.add_subcommand(
      "convert",
      "Make TARGET from SOURCE with the polynomial pairs of COEFFICIENTS, like the "
      "dialog's Convert. TARGET must not exist.");
  convert->add_option("SOURCE", a.source, "configuration file to read (.kvr)")->required();
  convert->add_option("COEFFICIENTS", a.coefficients, "coefficients file")->required();
  convert->add_option("TARGET", a.target, "new configuration file to write")->required();
  convert->add_flag("--strict", a.strict,
                    "refuse a coefficients file that was not read as written (exit 11), where "
                    "otherwise each such line is a warning and TARGET is written");

  auto* print = app.add_subcommand(
      "print", "Write the coefficient listing of SOURCE, like the dialog's Print Coefficients.");
  print->add_option("SOURCE", a.source, "configuration file to read (.kvr)")->required();
  print->add_option("LISTING", a.output,
                    "listing file to write, replaced if it exists (default or \"-\": standard "
                    "output)");

  auto* show = app.add_subcommand("show", "Summarise the probes, records and pairs of SOURCE.");
  show->add_option("SOURCE", a.source, "configuration file to read (.kvr)")->required();

  auto* unpack = app.add_subcommand("unpack", "Write SOURCE in its JSON form.");
  unpack->add_option("SOURCE", a.source, "configuration file to read (.kvr)")->required();
  unpack->add_option("JSON", a.output, "JSON file to write (default or \"-\": standard output)");

  auto* pack = app.add_subcommand(
      "pack", "Make the configuration file TARGET from its JSON form. TARGET must not exist.");
  pack->add_option("JSON", a.json, "JSON file to read (\"-\": standard input)")->required();
  pack->add_option("TARGET", a.target, "new configuration file to write")->required();

  auto* check = app.add_subcommand(
      "check", "Read COEFFICIENTS into SOURCE as convert would, and report; writes nothing.");
  check->add_option("COEFFICIENTS", a.coefficients, "coefficients file")->required();
  // Shares the source field with the positional SOURCE of other commands, though here it is a
  // required option.
  check->add_option("--against", a.source, "configuration file to read (.kvr)")->required();
  check->add_option("--tolerance", a.tolerance,
                    "largest round-trip error that a pair may have (default 0.5)");

  auto* curves = app.add_subcommand(
      "curves",
      "Check that each polynomial pair describes one curve, and draw them. Exit 30 "
      "when a pair fails.");
  curves->add_option("SOURCE", a.curves.source, "configuration file to read (.kvr)")->required();
  curves->add_option("--coefficients", a.curves.coefficients,
                     "check the pairs that convert would store from this coefficients file");
  curves->add_option("--svg", a.curves.svg, "write the plots to this SVG file");
  curves->add_option("--tolerance", a.curves.tolerance,
                     "largest round-trip error that a pair may have, in the forward "
                     "polynomial's input unit (default 0.5)");
  AddFit(app, a.fit);

  // An ordinary subcommand, so it counts as the one that is required and shows up among the
  // command names. RunCli handles it before RunChosen is reached.
  auto* help = app.add_subcommand(kHelpCommand, "Show this help, or the help of COMMAND.");
  help->add_option("COMMAND", a.helpTopic, "the command to explain");
}

std::vector<std::string> CommandNames(const CLI::App& app) {
  // With an empty filter CLI11 returns all registered subcommands; called without an argument, it
  // would return only those found by the parse. The names are needed before any parse has run.
  std::vector<std::string> names;
  for (const CLI::App* command : app.get_subcommands({}))
    names.push_back(command->get_name());
  return names;
}

// "unknown command "frobnicate"; did you mean "convert"?", or nothing when `word` is a command.
std::optional<std::string> UnknownCommand(const CLI::App& app, const std::string& word) {
  const std::vector<std::string> names = CommandNames(app);
  if (std::find(names.begin(), names.end(), word) != names.end())
    return std::nullopt;
  return "unknown command \"" + word + "\"; did you mean \"" + ClosestCommand(word, names) + "\"?" +
         kSeeHelp;
}

// The command a command line names: its first word that is no option, if any.
std::optional<std::string> CommandWord(const std::vector<std::string>& args) {
  // This works without knowing the options, because those that may stand before a command, --help
  // and --version, take no value. In "--help convert" the word is convert.
  for (const std::string& arg : args) {
    if (arg == "--")
      break;
    // An empty argument counts as a word and is then reported as an unknown command, while a lone
    // "-" is passed over as an option.
    if (arg.empty() || arg.front() != '-')
      return arg;
  }
  return std::nullopt;
}

// The help switch of the system ("/?" on Windows) means --help wherever it stands; no file is
// called that there.
std::vector<std::string> WithSystemHelpSwitch(std::vector<std::string> args) {
  // Null on a system that has no such switch; the arguments then pass through unchanged.
  const char* helpSwitch = fileio::SystemHelpSwitch();
  if (helpSwitch != nullptr)
    std::replace(args.begin(), args.end(), std::string(helpSwitch), std::string("--help"));
  return args;
}

// `zendrik-cli help [COMMAND]`.
int RunHelp(const CLI::App& app, const std::string& topic, std::size_t width,
            const Streams& streams) {
  if (topic.empty()) {  // the program's help, not that of "help" itself
    // The formatter is called directly because app.help() hands over to the subcommand that was
    // parsed, which is "help" at this point.
    streams.out << WrapHelp(
        app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal), width);
    return exit_code::kSuccess;
  }
  // get_subcommand throws for a name it does not know, so the topic has to be checked first.
  if (const std::optional<std::string> unknown = UnknownCommand(app, topic)) {
    streams.Report(*unknown);
    return exit_code::kUsage;
  }
  // The program's name is passed as a prefix, so that the usage line shows the full command.
  streams.out << WrapHelp(app.get_subcommand(topic)->help(app.get_name()), width);
  return exit_code::kSuccess;
}

// Called inside a catch block: true when the exception being handled is a lack of memory.
bool OutOfMemoryNow() {
  // The bare throw raises the current exception again to sort it by type. Outside a handler it
  // would end the program.
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return true;
  } catch (...) {
    return false;
  }
}

// Zero is allowed; NaN, infinity and negative numbers are not.
bool ValidTolerance(double tolerance) {
  return std::isfinite(tolerance) && tolerance >= 0;
}

// Calls the command that the parse found. It relies on the parse having succeeded, which
// guarantees one subcommand, and on help having been dealt with by the caller.
int RunChosen(const CLI::App& app, const Arguments& a, const Streams& streams) {
  const auto chosen = [&](const char* name) { return app.got_subcommand(name); };
  if (chosen("convert"))
    return RunConvert(a.source, a.coefficients, a.target, a.strict, streams);
  if (chosen("print"))
    return RunPrint(a.source, a.output, streams);
  if (chosen("show"))
    return RunShow(a.source, streams);
  if (chosen("unpack"))
    return RunUnpack(a.source, a.output, streams);
  if (chosen("pack"))
    return RunPack(a.json, a.target, streams);
  if (chosen("fit"))
    return RunFit(a.fit, streams);
  // Only check and curves get this far, so the tolerance test covers these two. The value of fit
  // is passed to RunFit unchecked by this function.
  const double tolerance = chosen("check") ? a.tolerance : a.curves.tolerance;
  if (!ValidTolerance(tolerance)) {
    streams.Report("--tolerance must be a finite number of 0 or more");
    return exit_code::kUsage;
  }
  if (chosen("check"))
    return RunCheck(a.coefficients, a.source, a.tolerance, streams);
  return RunCurves(a.curves, streams);
}

}  // namespace

// The streams are passed in, so nothing here touches the process's own streams directly. The
// return value is the exit code. The order matters: replace the system's help switch, register,
// look at the command word, parse, run, flush.
int RunCli(const std::vector<std::string>& givenArgs, std::istream& in, std::ostream& out,
           std::ostream& err, std::size_t helpWidth) {
  // Done before the command word is looked for: "/?" does not start with "-" and would otherwise
  // be taken for an unknown command.
  const std::vector<std::string> args = WithSystemHelpSwitch(givenArgs);
  CLI::App app(kDescription, "zendrik-cli");
  app.set_version_flag("--version", std::string("zendrik-cli ") + ZENDRIK_VERSION);
  // Exactly one command: none at all, or a second one, is a parse error.
  app.require_subcommand(1);
  // "/x" is a path on every system, never a Windows-style option.
  app.allow_windows_style_options(false);
  Arguments arguments;
  AddCommands(app, arguments);

  const Streams streams{in, out, err, {}};
  // Runs before the parse, whose own error would not suggest a command. With options only, such as
  // --version, there is no word and the parse decides.
  if (const std::optional<std::string> word = CommandWord(args)) {
    if (const std::optional<std::string> unknown = UnknownCommand(app, *word)) {
      streams.Report(*unknown);
      return exit_code::kUsage;
    }
  }
  try {
    // The vector overload of parse takes its arguments from the back, so the first one must stand
    // last.
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them backwards
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << WrapHelp(app.help(), helpWidth);  // the help of the command given, if any
    return exit_code::kSuccess;
  } catch (const CLI::ParseError& error) {
    // CLI11 reports a request for the version as an exception too, with the exit code of success.
    // It must be told apart from real parse errors, which end in the usage code below.
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      app.exit(error, out, err);  // --version
      return exit_code::kSuccess;
    }
    streams.Report(std::string(error.what()) + " (see zendrik-cli --help)");
    return exit_code::kUsage;
  }

  int result = exit_code::kSuccess;
  try {
    result = app.got_subcommand(kHelpCommand)
                 ? RunHelp(app, arguments.helpTopic, helpWidth, streams)
                 : RunChosen(app, arguments, streams);
  } catch (const fileio::FileError& error) {
    // This handler stands before the general one so that file errors keep their own message and
    // exit code.
    streams.Report(error.what());
    return exit_code::kIoError;
  } catch (...) {
    // Memory that ran out, or a fault of the program: a message and an exit code, never an
    // abrupt end. What was written so far stays as the file layer left it: whole or not at all.
    streams.Report(messages::CurrentFailure(streams.activity));
    // Must be called within this handler, since OutOfMemoryNow rethrows the exception being
    // handled.
    return OutOfMemoryNow() ? exit_code::kOutOfMemory : exit_code::kInternalError;
  }
  // Output may sit in a buffer until now, so a full disk or a closed pipe can first show here. The
  // failure replaces the command's own result, success included.
  if (!out.flush()) {
    streams.Report(cli_message::kStandardOutputFailed);
    return exit_code::kIoError;
  }
  return result;
}

}  // namespace zendrik
