// What an output does to what stands at its name: names as long as the system allows, and
// existing targets of every kind (links, hard links, other owners, protected files and folders),
// each also with a failure injected at every step of the way it is written.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "fileio/FaultInjection.h"
#include "fileio/FileError.h"
#include "fileio/Files.h"
#include "support/NamesByLength.h"
#include "support/TempDir.h"

namespace zendrik::fileio {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

const Bytes kOld = {'o', 'l', 'd'};
const Bytes kNew = {'n', 'e', 'w', 0, 0xff, '\n'};
constexpr uid_t kOtherUser = 65534;  // nobody
constexpr gid_t kOtherGroup = 65534;
// A user's own files: owner and group with different ids, so that a swap of the two shows.
constexpr uid_t kSomeUser = 1000;
constexpr gid_t kUsersGroup = 100;

struct stat StatusOf(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0)
    throw std::runtime_error("no " + path);
  return status;
}

// Temporary files left in a folder (the tool's are hidden and start with ".zendrik-").
std::vector<std::string> Leftovers(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".zendrik-"))
      names.push_back(name);
  }
  return names;
}

TEST(ReplaceFile, WritesEveryNameTheSystemAccepts) {
  for (const auto& [label, name] : testing::NamesByLength()) {
    for (const Permissions permissions : {Permissions::kKeep, Permissions::kReadOnly}) {
      for (const bool existing : {false, true}) {
        SCOPED_TRACE(::testing::Message()
                     << label
                     << (permissions == Permissions::kKeep ? ", output" : ", configuration")
                     << (existing ? ", over a file" : ", new name"));
        TempDir dir;
        if (existing)
          WriteBytes(dir / name, kOld);
        ASSERT_TRUE(ReplaceFile(dir / name, kNew, permissions));
        EXPECT_EQ(ReadBytes(dir / name), kNew);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{name});
      }
    }
  }
}

// How an existing target must be written.
enum class Way {
  kRenamed,  // all or nothing: a new file takes the name
  kInPlace,  // the same file, emptied and written
  kRefused,  // left alone
};

// What the output is given, and what must hold afterwards, in a folder "here" and a folder
// "there".
struct Layout {
  std::string path;                     // the name given to the output
  std::string file;                     // the file that must receive the content
  std::vector<std::string> otherNames;  // hard links that must stay that same file
  std::vector<std::pair<std::string, std::string>> links;  // links that must stay, and their text
};

struct ExistingTarget {
  const char* name;
  std::function<Layout(const TempDir&)> make;
  Way way;
  bool asRoot = false;  // only root can give a file to another user
};

void Link(const std::string& text, const std::string& at) {
  if (::symlink(text.c_str(), at.c_str()) != 0)
    throw std::runtime_error("symlink " + at);
}

const ExistingTarget kTargets[] = {
    {"regular file",
     [](const TempDir& d) {
       WriteBytes(d / "here/out.txt", kOld);
       ::chmod((d / "here/out.txt").c_str(), 0640);
       return Layout{d / "here/out.txt", d / "here/out.txt", {}, {}};
     },
     Way::kRenamed},
    {"symbolic link to a file in another folder",
     [](const TempDir& d) {
       WriteBytes(d / "there/real.txt", kOld);
       Link("../there/real.txt", d / "here/out.txt");
       return Layout{d / "here/out.txt",
                     d / "there/real.txt",
                     {},
                     {{d / "here/out.txt", "../there/real.txt"}}};
     },
     Way::kRenamed},
    {"chain of symbolic links",
     [](const TempDir& d) {
       WriteBytes(d / "there/real.txt", kOld);
       Link(d / "there/real.txt", d / "there/second");
       Link("../there/second", d / "here/out.txt");
       return Layout{
           d / "here/out.txt",
           d / "there/real.txt",
           {},
           {{d / "here/out.txt", "../there/second"}, {d / "there/second", d / "there/real.txt"}}};
     },
     Way::kRenamed},
    {"dangling symbolic link",
     [](const TempDir& d) {
       Link("../there/missing.txt", d / "here/out.txt");
       return Layout{d / "here/out.txt",
                     d / "there/missing.txt",
                     {},
                     {{d / "here/out.txt", "../there/missing.txt"}}};
     },
     Way::kRenamed},
    {"file with two hard links",
     [](const TempDir& d) {
       WriteBytes(d / "here/out.txt", kOld);
       ::link((d / "here/out.txt").c_str(), (d / "there/other.txt").c_str());
       return Layout{d / "here/out.txt", d / "here/out.txt", {d / "there/other.txt"}, {}};
     },
     Way::kInPlace},
    {"file of another owner and group",
     [](const TempDir& d) {
       WriteBytes(d / "here/out.txt", kOld);
       ::chmod((d / "here/out.txt").c_str(), 0604);
       if (::chown((d / "here/out.txt").c_str(), kOtherUser, kOtherGroup) != 0)
         throw std::runtime_error("chown");
       return Layout{d / "here/out.txt", d / "here/out.txt", {}, {}};
     },
     Way::kRenamed, true},
    {"file of a user and his group, with ids that differ",
     [](const TempDir& d) {
       WriteBytes(d / "here/out.txt", kOld);
       ::chmod((d / "here/out.txt").c_str(), 0640);
       if (::chown((d / "here/out.txt").c_str(), kSomeUser, kUsersGroup) != 0)
         throw std::runtime_error("chown");
       return Layout{d / "here/out.txt", d / "here/out.txt", {}, {}};
     },
     Way::kRenamed, true},
    {"read-only file",
     [](const TempDir& d) {
       WriteBytes(d / "here/out.txt", kOld);
       ::chmod((d / "here/out.txt").c_str(), 0444);
       return Layout{d / "here/out.txt", d / "here/out.txt", {}, {}};
     },
     Way::kRefused},
};

// Builds the layout of a case in a fresh folder.
struct Scene {
  TempDir dir;
  Layout layout;
  std::optional<struct stat> before;  // the target file's status, when it existed

  explicit Scene(const ExistingTarget& target) {
    std::filesystem::create_directory(dir / "here");
    std::filesystem::create_directory(dir / "there");
    layout = target.make(dir);
    struct stat status {};
    if (::stat(layout.file.c_str(), &status) == 0)
      before = status;
  }

  // Whatever happened, nothing of the user's is lost or changed in kind: links stay links to the
  // same place, hard links stay one file, owner, group and mode stay, and no temporary file is
  // left behind.
  void ExpectKept() const {
    for (const auto& [link, text] : layout.links) {
      EXPECT_TRUE(S_ISLNK(StatusOf(link).st_mode)) << link;
      EXPECT_EQ(std::filesystem::read_symlink(link).string(), text);
    }
    for (const std::string& other : layout.otherNames) {
      EXPECT_EQ(StatusOf(other).st_ino, StatusOf(layout.file).st_ino) << other;
      EXPECT_EQ(ReadBytes(other), ReadBytes(layout.file)) << other;
    }
    if (before) {
      const struct stat now = StatusOf(layout.file);
      EXPECT_TRUE(S_ISREG(now.st_mode));
      EXPECT_EQ(now.st_mode, before->st_mode);
      EXPECT_EQ(now.st_uid, before->st_uid);
      EXPECT_EQ(now.st_gid, before->st_gid);
      EXPECT_EQ(now.st_nlink, before->st_nlink);
    }
    EXPECT_EQ(Leftovers(dir / "here"), std::vector<std::string>{});
    EXPECT_EQ(Leftovers(dir / "there"), std::vector<std::string>{});
  }

  std::optional<Bytes> Content() const {
    if (!std::filesystem::exists(layout.file))
      return std::nullopt;
    return ReadBytes(layout.file);
  }
  std::optional<Bytes> OldContent() const {
    return before ? std::optional<Bytes>(kOld) : std::nullopt;
  }
};

// Writes kNew; true when that succeeded, false when the failure was reported.
bool Reported(const std::string& path) {
  try {
    return ReplaceFile(path, kNew, Permissions::kKeep);
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), path);
    return false;
  }
}

TEST(ReplaceFile, KeepsWhatTheUserHad) {
  for (const ExistingTarget& target : kTargets) {
    SCOPED_TRACE(target.name);
    if (target.asRoot && ::geteuid() != 0) {
      std::cout << "[ SKIPPED  ] " << target.name << ": only root can give a file away\n";
      continue;
    }
    std::vector<Step> steps;
    {
      Scene scene(target);
      FaultInjection record(0);
      EXPECT_EQ(Reported(scene.layout.path), target.way != Way::kRefused);
      steps = record.steps();
      EXPECT_EQ(scene.Content(), target.way == Way::kRefused ? scene.OldContent() : kNew);
      scene.ExpectKept();
      if (target.way != Way::kRefused && scene.before) {
        const bool sameFile = StatusOf(scene.layout.file).st_ino == scene.before->st_ino;
        EXPECT_EQ(sameFile, target.way == Way::kInPlace);
      }
    }
    // Every step of that way fails once: the old or the new content, or a reported failure.
    for (std::size_t failAt = 1; failAt <= steps.size(); ++failAt) {
      SCOPED_TRACE(::testing::Message()
                   << "step " << failAt << ", " << StepName(steps[failAt - 1]));
      Scene scene(target);
      bool written;
      {
        FaultInjection fault(static_cast<int>(failAt), EIO);
        written = Reported(scene.layout.path);
      }
      const std::optional<Bytes> content = scene.Content();
      if (written) {
        EXPECT_EQ(content, kNew);
      } else if (target.way != Way::kInPlace || steps[failAt - 1] == Step::kOpen) {
        EXPECT_EQ(content, scene.OldContent());
      }
      scene.ExpectKept();
    }
  }
}

// The steps of each way, in order: what the walk above goes through.
TEST(ReplaceFile, TakesTheStepsOfItsWay) {
  const std::vector<Step> renamed = {Step::kOpen,        Step::kWrite, Step::kFsync,
                                     Step::kPermissions, Step::kClose, Step::kRename,
                                     Step::kOpen,        Step::kFsync, Step::kClose};  // the folder
  const std::vector<Step> inPlace = {Step::kOpen, Step::kWrite, Step::kFsync, Step::kClose};
  for (const ExistingTarget& target : kTargets) {
    if (target.way == Way::kRefused || target.asRoot)
      continue;
    SCOPED_TRACE(target.name);
    Scene scene(target);
    FaultInjection record(0);
    ASSERT_TRUE(ReplaceFile(scene.layout.path, kNew, Permissions::kKeep));
    EXPECT_EQ(record.steps(), target.way == Way::kRenamed ? renamed : inPlace);
  }
}

// Where the replacement cannot be given the file's owner, the file itself is written: this user
// may not give a file away (EPERM), or the owner has no id where the tool runs, as in a user
// namespace of a container (EINVAL).
TEST(ReplaceFile, WritesInPlaceWhenTheOwnerCannotBeKept) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root can set up a file of another group";
  for (const int error : {EPERM, EINVAL}) {
    SCOPED_TRACE(std::strerror(error));
    TempDir dir;
    WriteBytes(dir / "out.txt", kOld);
    const ino_t inode = StatusOf(dir / "out.txt").st_ino;
    ASSERT_EQ(::chown((dir / "out.txt").c_str(), 0, kOtherGroup), 0);
    // As if the system refused to give the replacement that group.
    FaultInjection refuse(2, error);  // the temporary file's open, then its change of owner
    ASSERT_TRUE(ReplaceFile(dir / "out.txt", kNew, Permissions::kKeep));
    EXPECT_EQ(refuse.steps()[1], Step::kOwner);
    EXPECT_EQ(ReadBytes(dir / "out.txt"), kNew);
    EXPECT_EQ(StatusOf(dir / "out.txt").st_ino, inode);
    EXPECT_EQ(StatusOf(dir / "out.txt").st_gid, kOtherGroup);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});
  }
}

// What a write as a user who is not root came to.
enum class RunResult { kWritten, kRefused, kNotBecomeNobody, kThrew, kNoChild };

void PrintTo(RunResult result, std::ostream* out) {
  const char* const names[] = {"written", "refused", "could not become nobody", "threw",
                               "no child process"};
  *out << names[static_cast<int>(result)];
}

// Runs `write` as an ordinary user. Root may write any folder, so as root it runs in a child
// process that has become nobody; the files it needs must be nobody's.
RunResult AsOrdinaryUser(const std::function<bool()>& write) {
  const auto run = [&] {
    try {
      return write() ? RunResult::kWritten : RunResult::kRefused;
    } catch (...) {
      return RunResult::kThrew;
    }
  };
  if (::geteuid() != 0)
    return run();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0)
      ::_exit(static_cast<int>(RunResult::kNotBecomeNobody));
    ::_exit(static_cast<int>(run()));
  }
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
    return static_cast<RunResult>(WEXITSTATUS(status));
  return RunResult::kNoChild;
}

// Makes an entry of the test's nobody's when the test runs as root (see AsOrdinaryUser).
void GiveToTheUser(const std::string& path) {
  if (::geteuid() == 0 && ::lchown(path.c_str(), kOtherUser, kOtherGroup) != 0)
    throw std::runtime_error("chown " + path);
}

// A file the user may write, in a folder the user may not: written in place.
TEST(ReplaceFile, WritesInPlaceInAFolderTheUserMayNotWrite) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  const std::string folder = dir / "locked";
  const std::string file = folder + "/out.txt";
  std::filesystem::create_directory(folder);
  WriteBytes(file, kOld);
  GiveToTheUser(file);
  const ino_t inode = StatusOf(file).st_ino;
  ::chmod(folder.c_str(), 0555);

  EXPECT_EQ(AsOrdinaryUser([&] { return ReplaceFile(file, kNew, Permissions::kKeep); }),
            RunResult::kWritten);
  EXPECT_EQ(ReadBytes(file), kNew);
  EXPECT_EQ(StatusOf(file).st_ino, inode);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"out.txt"});
}

// A folder on another file system than the test's own folder, where one is at hand.
std::optional<std::string> AnotherFileSystem(const std::string& than) {
  const dev_t here = StatusOf(than).st_dev;
  for (const char* candidate : {"/dev/shm", "/run/shm", "/var/tmp", "/run/user"}) {
    struct stat status {};
    if (::stat(candidate, &status) == 0 && S_ISDIR(status.st_mode) && status.st_dev != here &&
        ::access(candidate, W_OK | X_OK) == 0)
      return candidate;
  }
  return std::nullopt;
}

// A listing reached through a symbolic link: the temporary file is made beside the file the link
// ends at, wherever that is, never beside the link. A rename from the link's folder could not
// cross to another file system, and the link's folder may be one the user may not write.
TEST(ReplaceFile, ReplacesThroughALinkBesideTheFileItEndsAt) {
  struct Case {
    const char* name;
    bool lockedLinkFolder;  // the user may not write the link's folder
    bool otherFileSystem;   // the file is on another file system than the link
    bool fileExists;        // else the link dangles, and the file is made
  };
  const Case cases[] = {
      {"link in a folder the user may not write", true, false, true},
      {"dangling link in a folder the user may not write", true, false, false},
      {"link to a file on another file system", false, true, true},
      {"dangling link onto another file system", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::optional<TempDir> elsewhere;
    if (c.otherFileSystem) {
      const std::optional<std::string> base = AnotherFileSystem(dir.path());
      if (!base) {
        std::cout << "[ SKIPPED  ] " << c.name << ": no folder on another file system\n";
        continue;
      }
      elsewhere.emplace(*base);
    }
    ::chmod(dir.path().c_str(), 0755);
    const std::string here = dir / "here";
    const std::string there = elsewhere ? elsewhere->path() : dir / "there";
    const std::string file = there + "/real.txt";
    const std::string link = here + "/out.txt";
    const std::string text = elsewhere ? file : "../there/real.txt";
    std::filesystem::create_directories(here);
    std::filesystem::create_directories(there);
    GiveToTheUser(here);
    GiveToTheUser(there);
    if (c.fileExists) {
      WriteBytes(file, kOld);
      ::chmod(file.c_str(), 0640);
      GiveToTheUser(file);
    }
    Link(text, link);
    GiveToTheUser(link);
    std::optional<struct stat> before;
    if (c.fileExists)
      before = StatusOf(file);
    if (c.lockedLinkFolder)
      ::chmod(here.c_str(), 0555);

    EXPECT_EQ(AsOrdinaryUser([&] { return ReplaceFile(link, kNew, Permissions::kKeep); }),
              RunResult::kWritten);
    EXPECT_EQ(std::filesystem::exists(file) ? ReadBytes(file) : Bytes{}, kNew);
    EXPECT_TRUE(S_ISLNK(StatusOf(link).st_mode));
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), text);
    if (before) {
      const struct stat now = StatusOf(file);
      EXPECT_NE(now.st_ino, before->st_ino) << "written in place, not replaced all or nothing";
      EXPECT_EQ(now.st_mode, before->st_mode);
      EXPECT_EQ(now.st_uid, before->st_uid);
    }
    EXPECT_EQ(Leftovers(here), std::vector<std::string>{});
    EXPECT_EQ(Leftovers(there), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace zendrik::fileio
