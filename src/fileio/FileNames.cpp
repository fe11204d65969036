#include "fileio/FileNames.h"

namespace zendrik::fileio {

namespace {

// "C:" at the start of the path.
bool StartsWithDrive(const std::string& path) {
#ifdef _WIN32
  if (path.size() < 2 || path[1] != ':')
    return false;
  const auto letter = static_cast<unsigned char>(path[0]);
  return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
#else
  (void)path;
  return false;  // a colon is an ordinary character of a name here
#endif
}

}  // namespace

std::size_t FileNameStart(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  const std::size_t start = separator == std::string::npos ? 0 : separator + 1;
  if (start == 0 && StartsWithDrive(path))
    return 2;
  return start;
}

std::string FileExtension(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot < FileNameStart(path))
    return "";
  return path.substr(dot);
}

}  // namespace zendrik::fileio
