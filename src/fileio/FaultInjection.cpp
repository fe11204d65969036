/*
 * Lets one chosen file-layer call fail on demand. A living FaultInjection registers itself in a
 * global pointer, through which ShouldFail records steps and decides.
 */
#include "fileio/FaultInjection.h"

#include <stdexcept>

namespace zendrik::fileio {

namespace {
FaultInjection* active = nullptr;
}

const char* StepName(Step step) {
  switch (step) {
    case Step::kOpen:
      return "open";
    case Step::kRead:
      return "read";
    case Step::kWrite:
      return "write";
    case Step::kFsync:
      return "fsync";
    case Step::kClose:
      return "close";
    case Step::kRename:
      return "rename";
    case Step::kPermissions:
      return "permissions";
    case Step::kOwner:
      return "owner";
  }
  return "?";
}

FaultInjection::FaultInjection(int failAt, int error) : failAt_(failAt), error_(error) {
  // Throwing before the assignment keeps the outer injection active.
  if (active != nullptr)
    throw std::logic_error("fault injections do not nest");
  active = this;
}

FaultInjection::~FaultInjection() {
  active = nullptr;
}

bool ShouldFail(Step step) {
  if (active == nullptr)
    return false;
  // Recording first makes the list's size this call's number: with failAt 3, only the third call
  // fails, and 0 never matches.
  active->steps_.push_back(step);
  if (static_cast<int>(active->steps_.size()) != active->failAt_)
    return false;
  errno = active->error_;
  return true;
}

}  // namespace zendrik::fileio
