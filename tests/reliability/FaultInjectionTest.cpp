// Every system call of a load, a save and a listing write fails once, directly and inside the
// dialog's Convert and Print Coefficients. Each time the failure is reported as the commands and
// their messages promise, and no file in the folder changes: the source stays as it was, nothing
// partial or temporary appears, and an older file at the target is kept whole.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "coeftext/CoefficientListing.h"
#include "coeftext/CoefficientReader.h"
#include "coeftext/Results.h"
#include "configfile/ConfigurationFile.h"
#include "configfile/Results.h"
#include "fileio/FaultInjection.h"
#include "fileio/FileError.h"
#include "operations/MainDialogCommands.h"
#include "operations/Messages.h"
#include "operations/ScriptedServices.h"
#include "support/TempDir.h"

namespace zendrik {
namespace {

using fileio::FaultInjection;
using fileio::FileError;
using fileio::Step;
using testing::ScriptedServices;
using testing::TempDir;

// A source configuration with two thermocouple probes and one pair, and coefficients for both.
Configuration SourceModel() {
  Configuration model;
  for (const std::uint16_t typeCode : {2201, 2502}) {
    ProbeRecord probe;
    probe.name = "probe " + std::to_string(typeCode);
    probe.typeCode = typeCode;
    probe.orderKey = typeCode;
    probe.needsPolynomials = true;
    model.probes.push_back(probe);
  }
  model.polynomialPairs = {
      {{-270, 1372, {0, 39.45, -0.0012}, 2201}, {-6.458, 54.886, {25.1}, 2201}}};
  model.RefreshCarriesPolynomials();
  return model;
}

constexpr char kCoefficients[] =
    "2\n"
    "2201\t-270 1372\t3 0 0.039450128025 2.3622373598e-05 \t\n"
    "2201\t-5.891 54.886\t2 0 25.173462 \n"
    "2502\t0 500\t2 1 2 \t\n"
    "2502\t0 20\t1 3 \n";

// What is in the folder: every entry with its bytes and permission bits.
using Snapshot = std::map<std::string, std::pair<std::vector<std::uint8_t>, mode_t>>;

// The folder of one run: the source, the coefficients, older files at the save's and the
// listing's targets, and the name of a new file that Convert is to write.
struct Folder {
  TempDir dir;
  std::string source = dir / "source.kvr";
  std::string coefficients = dir / "pairs.txt";
  std::string target = dir / "older.kvr";
  std::string listing = dir / "listing.txt";
  std::string newTarget = dir / "new.kvr";

  Folder() {
    Configuration model = SourceModel();
    if (SaveConfigurationFile(model, source) != save_result::kSaved)
      throw std::runtime_error(source);
    testing::WriteText(coefficients, kCoefficients);
    testing::WriteText(target, "an older configuration");
    testing::WriteText(listing, "an older listing");
  }

  Snapshot Take() const {
    Snapshot snapshot;
    for (const std::string& name : dir.Names()) {
      struct stat status {};
      ::stat((dir / name).c_str(), &status);
      snapshot[name] = {testing::ReadBytes(dir / name), status.st_mode};
    }
    return snapshot;
  }
};

// What a file routine did: its result code, or the file layer's exception.
struct Outcome {
  std::optional<int> code;
  std::optional<FileError> error;
};

// One file routine as the commands call it, with the results it promises when a step fails:
// `cannotOpen` when the file cannot be opened or created, `afterOpen` for a later step (none:
// the failure comes as a FileError that names `path`).
struct Phase {
  const char* name;
  std::function<int(Folder&)> run;
  std::string Folder::*path;
  int cannotOpen;
  std::optional<int> afterOpen;
};

const Phase kLoad{"load",
                  [](Folder& folder) {
                    Configuration model;
                    return LoadConfigurationFile(model, folder.source);
                  },
                  &Folder::source, load_result::kCannotOpen, std::nullopt};
const Phase kSave{"save",
                  [](Folder& folder) {
                    Configuration model = SourceModel();
                    return SaveConfigurationFile(model, folder.target);
                  },
                  &Folder::target, save_result::kCannotCreate, std::nullopt};
const Phase kListing{
    "listing write",
    [](Folder& folder) { return WriteCoefficientListing(SourceModel(), folder.listing); },
    &Folder::listing, listing_result::kCannotWrite, listing_result::kCannotWrite};
// Convert reads the coefficients between its load and its save; any failure there is 11.
const Phase kCoefficientRead{"coefficient read",
                             [](Folder& folder) {
                               Configuration model = SourceModel();
                               return ReadCoefficientFile(model, folder.coefficients);
                             },
                             &Folder::coefficients, read_result::kCannotOpen,
                             read_result::kBadFormat};

Outcome RunPhase(const Phase& phase, Folder& folder) {
  try {
    return {phase.run(folder), std::nullopt};
  } catch (const FileError& error) {
    return {std::nullopt, error};
  }
}

// The steps of a run without faults, which must succeed.
std::vector<Step> Record(const std::function<void()>& run) {
  FaultInjection record(0);
  run();
  return record.steps();
}

std::vector<Step> Record(const Phase& phase) {
  Folder folder;
  return Record([&] { EXPECT_EQ(RunPhase(phase, folder).code, 0) << phase.name; });
}

// One of the dialog's commands: the routines it calls, in order, how to set the dialog's fields
// and answer the file dialog, the handler, and the messages it shows when a routine fails.
struct Command {
  const char* name;
  std::vector<const Phase*> phases;
  std::function<void(Folder&, MainDialogCommands&, ScriptedServices&)> prepare;
  void (MainDialogCommands::*handler)();
  std::function<void(Folder&, ScriptedServices&)> expectSuccess;
  std::function<std::vector<std::string>(Folder&, const Phase&, const Outcome&)> messages;
};

// The dialog's message for the routine's exception, raised on `path` of this folder.
std::string FileLayerMessage(const FileError& error, const std::string& path) {
  return messages::FileLayerFailure(FileError(error.verb(), path, error.reason()).what());
}

const Command kConvert{
    "Convert",
    {&kLoad, &kCoefficientRead, &kSave},
    [](Folder& folder, MainDialogCommands& commands, ScriptedServices& services) {
      commands.m_sourcePath = folder.source;
      commands.m_targetPath = folder.source;
      commands.m_coefficientsPath = folder.coefficients;
      services.FileDialog(folder.source, folder.newTarget);
    },
    &MainDialogCommands::OnOK,
    [](Folder&, ScriptedServices&) {},  // success shows nothing
    [](Folder& folder, const Phase& phase, const Outcome& outcome) -> std::vector<std::string> {
      const std::string cannotWrite = messages::CannotWriteTarget(folder.newTarget);
      if (&phase == &kLoad) {
        if (outcome.error)
          return {FileLayerMessage(*outcome.error, folder.source)};
        return {messages::CannotOpenSource(folder.source)};
      }
      if (outcome.error)
        return {FileLayerMessage(*outcome.error, folder.newTarget)};  // saving
      if (&phase == &kSave)
        return {messages::kWriteFailure, cannotWrite};
      return {outcome.code == read_result::kCannotOpen ? messages::kNoCoefficientsFile
                                                       : messages::kBadCoefficientFormat,
              cannotWrite};
    }};

const Command kPrint{
    "Print Coefficients",
    {&kLoad, &kListing},
    [](Folder& folder, MainDialogCommands& commands, ScriptedServices& services) {
      commands.m_sourcePath = folder.source;
      commands.m_coefficientsPath = folder.listing;
      services.FileDialog(folder.listing, folder.listing);
    },
    &MainDialogCommands::OnPrintCoefficients,
    [](Folder& folder, ScriptedServices& services) {
      services.PrintResult(folder.source + " -> " + folder.listing, PrintResultChoice::kDone);
    },
    [](Folder& folder, const Phase& phase, const Outcome& outcome) -> std::vector<std::string> {
      if (outcome.error)
        return {FileLayerMessage(*outcome.error, folder.source)};  // loading
      if (&phase == &kLoad)
        return {messages::kUnknownListingReadError};
      return {messages::ListingWriteProblem(folder.listing)};
    }};

// The promised result of a routine whose step `failed` failed.
void ExpectPromisedOutcome(const Phase& phase, Step failed, const Folder& folder,
                           const Outcome& outcome) {
  if (failed == Step::kOpen) {
    EXPECT_EQ(outcome.code, phase.cannotOpen);
  } else if (phase.afterOpen) {
    EXPECT_EQ(outcome.code, phase.afterOpen);
  } else if (outcome.error) {
    EXPECT_EQ(outcome.error->path(), folder.*phase.path);
    EXPECT_EQ(outcome.error->reason(), std::errc::io_error);
  } else {
    ADD_FAILURE() << "no FileError but the result " << outcome.code.value_or(-1);
  }
}

TEST(FaultInjection, EveryFailingStepIsReportedAndLeavesTheFilesAsTheyWere) {
  // Each routine on its own: the result or exception it promises, and no file changed.
  std::set<Step> covered;
  for (const Phase* phase : {&kLoad, &kSave, &kListing, &kCoefficientRead}) {
    const std::vector<Step> steps = Record(*phase);
    covered.insert(steps.begin(), steps.end());
    for (std::size_t failAt = 1; failAt <= steps.size(); ++failAt) {
      SCOPED_TRACE(std::string(phase->name) + ", failing " + StepName(steps[failAt - 1]));
      Folder folder;
      const Snapshot before = folder.Take();
      Outcome outcome;
      {
        FaultInjection fault(static_cast<int>(failAt), EIO);
        outcome = RunPhase(*phase, folder);
      }
      ExpectPromisedOutcome(*phase, steps[failAt - 1], folder, outcome);
      EXPECT_EQ(folder.Take(), before);
    }
  }
  EXPECT_EQ(covered, (std::set<Step>{Step::kOpen, Step::kRead, Step::kWrite, Step::kFsync,
                                     Step::kClose, Step::kRename, Step::kPermissions}));

  // The same faults inside the dialog's commands: the messages they show, and no file changed.
  for (const Command* command : {&kConvert, &kPrint}) {
    // Which routine makes which step: the command's steps are those of its routines in turn.
    std::vector<std::pair<const Phase*, std::size_t>> owners;  // routine, its own step number
    std::vector<Step> expected;
    for (const Phase* phase : command->phases) {
      const std::vector<Step> steps = Record(*phase);
      for (std::size_t i = 0; i < steps.size(); ++i)
        owners.emplace_back(phase, i + 1);
      expected.insert(expected.end(), steps.begin(), steps.end());
    }
    {
      SCOPED_TRACE(std::string(command->name) + " without faults");
      Folder folder;
      ScriptedServices services;
      MainDialogCommands commands(services);
      command->prepare(folder, commands, services);
      command->expectSuccess(folder, services);
      EXPECT_EQ(Record([&] { (commands.*command->handler)(); }), expected);
    }

    for (std::size_t failAt = 1; failAt <= expected.size(); ++failAt) {
      const auto [phase, ownStep] = owners[failAt - 1];
      SCOPED_TRACE(std::string(command->name) + ", " + phase->name + " failing " +
                   StepName(expected[failAt - 1]));
      Outcome outcome;  // the routine's own outcome under the same fault
      {
        Folder elsewhere;
        FaultInjection fault(static_cast<int>(ownStep), EIO);
        outcome = RunPhase(*phase, elsewhere);
      }
      Folder folder;
      const Snapshot before = folder.Take();
      ScriptedServices services;
      MainDialogCommands commands(services);
      command->prepare(folder, commands, services);
      for (const std::string& text : command->messages(folder, *phase, outcome)) {
        services.Message(text);
      }
      {
        FaultInjection fault(static_cast<int>(failAt), EIO);
        (commands.*command->handler)();
      }
      EXPECT_EQ(folder.Take(), before);
    }
  }
}

}  // namespace
}  // namespace zendrik
