/*
 * Tells whether a path begins with an ASCII drive letter and a colon: "C:x" does, "1:x" does not.
 */
#include "fileio/DriveLetter.h"

namespace zendrik::fileio {

bool StartsWithDrive(const std::string& path) {
  if (path.size() < 2 || path[1] != ':')
    return false;
  const auto letter = static_cast<unsigned char>(path[0]);
  return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

}  // namespace zendrik::fileio
