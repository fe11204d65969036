/*
 * Finds where a path's last component begins and uses that to tell a real extension from a dot in
 * a folder name.
 */
#include "fileio/FileNames.h"

#include "fileio/DriveLetter.h"

namespace zendrik::fileio {

std::size_t FileNameStart(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  const std::size_t start = separator == std::string::npos ? 0 : separator + 1;
  if (start == 0 && StartsWithDrive(path))
    return 2;
  return start;
}

std::string FileExtension(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  // For "a.b/c" the dot is at 1 and the name starts at 4, so there is no extension.
  if (dot == std::string::npos || dot < FileNameStart(path))
    return "";
  return path.substr(dot);
}

}  // namespace zendrik::fileio
