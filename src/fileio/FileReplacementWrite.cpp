// Writing is the same on every system: the halves differ only in how the file is made and
// put in place.

#include <algorithm>
#include <cerrno>

#include "fileio/FileError.h"
#include "fileio/FileReplacement.h"
#include "fileio/IoSlice.h"

namespace zendrik::fileio {

void FileReplacement::Write(std::span<const std::uint8_t> data) {
  while (!data.empty()) {
    const ssize_t written = sys::Write(fd_.get(), data.data(), std::min(data.size(), kIoSlice));
    if (written < 0)
      ThrowFileError("write", path_, errno);
    data = data.subspan(static_cast<std::size_t>(written));
  }
}

}  // namespace zendrik::fileio
