#pragma once

#include <cerrno>
#include <vector>

namespace zendrik::fileio {

// The system calls of the file layer, in the words that tests and messages use.
enum class Step { kOpen, kRead, kWrite, kFsync, kClose, kRename, kPermissions, kOwner };

const char* StepName(Step step);

// Test seam: while an instance lives, every file-layer system call is counted from 1 and the
// call numbered failAt fails with `error` as if the system had refused it (0 never fails, which
// records the steps of a run). Not thread-safe: the tool has one thread, and so do its tests.
class FaultInjection {
 public:
  explicit FaultInjection(int failAt, int error = EIO);
  ~FaultInjection();
  FaultInjection(const FaultInjection&) = delete;
  FaultInjection& operator=(const FaultInjection&) = delete;

  // Every step attempted so far, in order, the failed one included.
  const std::vector<Step>& steps() const { return steps_; }

 private:
  friend bool ShouldFail(Step step);
  int failAt_;
  int error_;
  std::vector<Step> steps_;
};

// Called by the file layer before each system call: true when the call must fail, with errno
// already set to the injected error.
bool ShouldFail(Step step);

}  // namespace zendrik::fileio
