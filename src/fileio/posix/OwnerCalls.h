#pragma once

// The owner of a file, which only the POSIX half has; Windows has no owner of this kind.

#include <sys/types.h>

namespace zendrik::fileio::sys {

int Fchown(int fd, uid_t owner, gid_t group);

}  // namespace zendrik::fileio::sys
