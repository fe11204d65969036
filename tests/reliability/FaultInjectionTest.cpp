// Every system call of a load, a save and a listing write fails once, directly and inside the
// dialog's Convert and Print Coefficients, for each way an output is written: replaced all or
// nothing, or in place (a listing with a second hard link), and, as root, over another user's
// listing. Each time the failure is reported as the commands and their messages promise, the
// source stays as it was and nothing partial or temporary appears. An older file at the target is
// kept whole, except that a failure after the rename (the folder's flush) leaves the new file in
// place, and a listing written in place may be left partial when its failure is reported.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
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
  std::string listingLink = dir / "listing-link.txt";  // a second name, for the in-place phase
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
  // What the routine may change: the files it writes (none for a read).
  std::vector<std::string Folder::*> written = {};
  // Turns the folder into the case this phase is about, before anything is recorded.
  std::function<void(Folder&)> arrange = [](Folder&) {};
  bool inPlace = false;  // the output is written straight into the file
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
                  &Folder::target,
                  save_result::kCannotCreate,
                  std::nullopt,
                  {&Folder::target}};
int WriteListing(Folder& folder) {
  return WriteCoefficientListing(SourceModel(), folder.listing);
}
const Phase kListing{"listing write",
                     WriteListing,
                     &Folder::listing,
                     listing_result::kCannotWrite,
                     listing_result::kCannotWrite,
                     {&Folder::listing}};
// A listing with a second hard link is written in place: a rename would split the two names.
// Files have owners to keep, and a second hard link is kept by writing in place, only on POSIX
// systems; the Windows half replaces a listing all or nothing whatever it is.
#ifdef _WIN32
constexpr bool kKeepsLinksAndOwners = false;
bool IsRoot() {
  return false;
}
bool GiveToAnotherUser(const std::string&) {
  return false;
}
#else
constexpr bool kKeepsLinksAndOwners = true;
bool IsRoot() {
  return ::geteuid() == 0;
}
bool GiveToAnotherUser(const std::string& path) {
  return ::chown(path.c_str(), 65534, 65534) == 0;
}
#endif

const Phase kListingInPlace{
    "listing write in place",
    WriteListing,
    &Folder::listing,
    listing_result::kCannotWrite,
    listing_result::kCannotWrite,
    {&Folder::listing, &Folder::listingLink},
    [](Folder& folder) { std::filesystem::create_hard_link(folder.listing, folder.listingLink); },
    true};
// Another user's listing is replaced by a file given that user (which takes root).
const Phase kListingOfAnotherUser{"listing write over another user's file",
                                  WriteListing,
                                  &Folder::listing,
                                  listing_result::kCannotWrite,
                                  listing_result::kCannotWrite,
                                  {&Folder::listing},
                                  [](Folder& folder) {
                                    if (!GiveToAnotherUser(folder.listing))
                                      throw std::runtime_error("chown");
                                  }};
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
  phase.arrange(folder);
  return Record([&] { EXPECT_EQ(RunPhase(phase, folder).code, 0) << phase.name; });
}

// The phases of the walk: the routines, and the ways an output is written.
std::vector<const Phase*> Phases() {
  std::vector<const Phase*> phases = {&kLoad, &kSave, &kListing, &kCoefficientRead};
  if (kKeepsLinksAndOwners)
    phases.push_back(&kListingInPlace);
  if (IsRoot())
    phases.push_back(&kListingOfAnotherUser);
  return phases;
}

// Compares the folder after a run with the folder before it: the entries of `mayChange` may
// differ (the outputs that a fault left new or partial), every other entry must be the same.
void ExpectUnchangedBut(const Snapshot& before, const Snapshot& after,
                        const std::set<std::string>& mayChange) {
  auto without = [&](Snapshot snapshot) {
    for (const std::string& name : mayChange)
      snapshot.erase(name);
    return snapshot;
  };
  EXPECT_EQ(without(after), without(before));
  for (const auto& [name, entry] : after) {
    EXPECT_TRUE(before.contains(name) || mayChange.contains(name)) << "new entry " << name;
  }
}

// The names of the files a phase writes, in this folder.
std::set<std::string> Names(const Folder& folder, const std::vector<std::string Folder::*>& paths) {
  std::set<std::string> names;
  for (const auto path : paths) {
    const std::string& full = folder.*path;
    names.insert(full.substr(full.find_last_of('/') + 1));
  }
  return names;
}

// True when the failed step comes after the rename that completed the output: the folder's flush,
// whose failure leaves the new file standing and is not reported.
bool AfterTheRename(const std::vector<Step>& steps, std::size_t failAt) {
  for (std::size_t i = 0; i + 1 < failAt; ++i) {
    if (steps[i] == Step::kRename)
      return true;
  }
  return false;
}

// What a failure at step `failAt` of a phase may change: nothing, unless the output was
// already renamed into place or was being written in place.
std::set<std::string> MayChange(const Phase& phase, const std::vector<Step>& steps,
                                std::size_t failAt, const Folder& folder) {
  const bool opened = steps[failAt - 1] != Step::kOpen || AfterTheRename(steps, failAt);
  if (AfterTheRename(steps, failAt) || (phase.inPlace && opened))
    return Names(folder, phase.written);
  return {};
}

// One of the dialog's commands: the routines it calls, in order, how to set the dialog's fields
// and answer the file dialog, the handler, and the messages it shows when a routine fails.
struct Command {
  const char* name;
  std::vector<const Phase*> phases;
  // The files the command writes, which its own phases name otherwise.
  std::vector<std::string Folder::*> written;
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
    {&Folder::newTarget},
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
    {&Folder::listing},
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

// The same with the listing written in place.
Command PrintInPlace() {
  Command command = kPrint;
  command.name = "Print Coefficients in place";
  command.phases = {&kLoad, &kListingInPlace};
  command.written = {&Folder::listing, &Folder::listingLink};
  return command;
}

// The promised result of a routine whose step `failed` failed.
void ExpectPromisedOutcome(const Phase& phase, const std::vector<Step>& steps, std::size_t failAt,
                           const Folder& folder, const Outcome& outcome) {
  const Step failed = steps[failAt - 1];
  if (AfterTheRename(steps, failAt)) {
    EXPECT_EQ(outcome.code, 0);
  } else if (failed == Step::kOpen) {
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
  for (const Phase* phase : Phases()) {
    const std::vector<Step> steps = Record(*phase);
    covered.insert(steps.begin(), steps.end());
    for (std::size_t failAt = 1; failAt <= steps.size(); ++failAt) {
      SCOPED_TRACE(std::string(phase->name) + ", failing step " + std::to_string(failAt) + ", " +
                   StepName(steps[failAt - 1]));
      Folder folder;
      phase->arrange(folder);
      const Snapshot before = folder.Take();
      Outcome outcome;
      {
        FaultInjection fault(static_cast<int>(failAt), EIO);
        outcome = RunPhase(*phase, folder);
      }
      ExpectPromisedOutcome(*phase, steps, failAt, folder, outcome);
      ExpectUnchangedBut(before, folder.Take(), MayChange(*phase, steps, failAt, folder));
    }
  }
  std::set<Step> every = {Step::kOpen,  Step::kRead,   Step::kWrite,      Step::kFsync,
                          Step::kClose, Step::kRename, Step::kPermissions};
  if (IsRoot())
    every.insert(Step::kOwner);
  EXPECT_EQ(covered, every);

  // The same faults inside the dialog's commands: the messages they show, and no file changed.
  std::vector<Command> commands = {kConvert, kPrint};
  if (kKeepsLinksAndOwners)
    commands.push_back(PrintInPlace());
  for (const Command& command : commands) {
    // Which routine makes which step: the command's steps are those of its routines in turn.
    std::vector<std::pair<const Phase*, std::size_t>> owners;  // routine, its own step number
    std::vector<Step> expected;
    for (const Phase* phase : command.phases) {
      const std::vector<Step> steps = Record(*phase);
      for (std::size_t i = 0; i < steps.size(); ++i)
        owners.emplace_back(phase, i + 1);
      expected.insert(expected.end(), steps.begin(), steps.end());
    }
    auto arrange = [&](Folder& folder) {
      for (const Phase* phase : command.phases)
        phase->arrange(folder);
    };
    {
      SCOPED_TRACE(std::string(command.name) + " without faults");
      Folder folder;
      arrange(folder);
      ScriptedServices services;
      MainDialogCommands commands(services);
      command.prepare(folder, commands, services);
      command.expectSuccess(folder, services);
      EXPECT_EQ(Record([&] { (commands.*command.handler)(); }), expected);
    }

    for (std::size_t failAt = 1; failAt <= expected.size(); ++failAt) {
      const auto [phase, ownStep] = owners[failAt - 1];
      SCOPED_TRACE(std::string(command.name) + ", " + phase->name + " failing step " +
                   std::to_string(ownStep) + ", " + StepName(expected[failAt - 1]));
      const std::vector<Step> ownSteps = Record(*phase);
      Outcome outcome;  // the routine's own outcome under the same fault
      {
        Folder elsewhere;
        phase->arrange(elsewhere);
        FaultInjection fault(static_cast<int>(ownStep), EIO);
        outcome = RunPhase(*phase, elsewhere);
      }
      Folder folder;
      arrange(folder);
      const Snapshot before = folder.Take();
      ScriptedServices services;
      MainDialogCommands commands(services);
      command.prepare(folder, commands, services);
      if (outcome.code == 0) {
        command.expectSuccess(folder, services);  // a missed flush of the folder
      } else {
        for (const std::string& text : command.messages(folder, *phase, outcome))
          services.Message(text);
      }
      {
        FaultInjection fault(static_cast<int>(failAt), EIO);
        (commands.*command.handler)();
      }
      std::set<std::string> mayChange;
      if (!MayChange(*phase, ownSteps, ownStep, folder).empty())
        mayChange = Names(folder, command.written);
      ExpectUnchangedBut(before, folder.Take(), mayChange);
    }
  }
}

}  // namespace
}  // namespace zendrik
