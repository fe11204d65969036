#include "fileio/DriveLetter.h"

namespace zendrik::fileio {

// A colon is an ordinary character of a name here.
bool StartsWithDrive(const std::string&) {
  return false;
}

}  // namespace zendrik::fileio
