/*
 * Turns the arguments into one CommandLine, holding an action with either a text for the terminal
 * or the paths the dialog starts with. QCommandLineParser separates options from file names,
 * StartupPathsFromArguments assigns the names to the two fields and FromRoot completes them. The
 * cases are tried in order, help, version, bad options and too many files, and the first that
 * applies ends the work. Nothing is printed here; that is left to the caller.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <vector>

#include "app/QtDialogServices.h"

namespace zendrik {

namespace {

constexpr char kHelp[] =
    "Usage: zendrik [SOURCE] [COEFFICIENTS]\n"
    "The desktop dialog for the configuration files (.kvr) of Vantrel Monitor\n"
    "instruments: Convert puts the polynomial pairs of a coefficients file into a\n"
    "new configuration file, Print Coefficients lists the pairs that a configuration\n"
    "file carries.\n"
    "\n"
    "  SOURCE         the configuration file to show as Source KVR, in place of the\n"
    "                 remembered one\n"
    "  COEFFICIENTS   the coefficients file to show as Coefficients File\n"
    "A lone file goes where its name says: to Source KVR when the name ends in\n"
    "\"kvr\" in any letter case, to Coefficients File otherwise.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "The toolkit's own options (-platform, -style, ...) are taken as well.\n"
    "\n"
    "See zendrik(1), and zendrik-coefficients(5) for the coefficients file.\n";

constexpr char kSeeHelp[] = " (see zendrik --help)";

// In /home/work the path "../a/b.kvr" becomes "/home/a/b.kvr". An empty path stays empty, as it
// would otherwise turn into the current folder.
std::string FromRoot(const std::string& path) {
  if (path.empty())
    return path;
  // The cleaning works on the text alone, so symbolic links are not resolved.
  return PathFromQString(QDir::cleanPath(QDir::current().absoluteFilePath(PathToQString(path))));
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("show this help and exit"));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("show the version and exit"));
  parser.addOption(help);
  parser.addOption(version);
  // Unlike process(), parse() neither prints nor exits on an error, which lets the checks below
  // choose the answer.
  const bool understood = parser.parse(arguments);

  CommandLine command;
  // --help and --version answer even beside arguments that are not understood.
  if (parser.isSet(help)) {
    command.action = CommandLine::Action::kHelp;
    command.text = kHelp;
    return command;
  }
  if (parser.isSet(version)) {
    command.action = CommandLine::Action::kVersion;
    command.text = std::string("zendrik ") + ZENDRIK_VERSION + "\n";
    return command;
  }
  if (!understood) {
    command.action = CommandLine::Action::kUsageError;
    command.text = "zendrik: " + parser.errorText().toStdString() + kSeeHelp;
    return command;
  }
  std::vector<std::string> paths;
  // The program's name is not among these; the parser has skipped the first argument.
  for (const QString& path : parser.positionalArguments())
    paths.push_back(PathFromQString(path));
  const std::optional<StartupPaths> named = StartupPathsFromArguments(paths);
  if (!named) {
    command.action = CommandLine::Action::kUsageError;
    command.text =
        std::string("zendrik: at most two files, SOURCE and COEFFICIENTS, can be named") + kSeeHelp;
    return command;
  }
  if (named->source)
    command.paths.source = FromRoot(*named->source);
  if (named->coefficients)
    command.paths.coefficients = FromRoot(*named->coefficients);
  return command;
}

}  // namespace zendrik
