/*
 * Reads a descriptor front to back under a size limit. Open settles whether the length is known;
 * Read and ReadRest both go through ReadSome, which counts consumed bytes and enforces that length
 * or the limit.
 */
#include "fileio/FileReader.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include "fileio/FileError.h"
#include "fileio/IoSlice.h"

namespace zendrik::fileio {

std::optional<FileReader> FileReader::Open(const std::string& path, std::size_t maxSize) {
  sys::UniqueFd fd(sys::Open(path.c_str(), O_RDONLY));
  if (!fd.valid())
    return std::nullopt;
  sys::FileStatus status;
  // A folder can be opened read-only on POSIX, so the open alone does not rule it out.
  if (sys::Status(fd.get(), status) != 0 || status.directory)
    return std::nullopt;
  std::optional<std::uint64_t> length;
  if (status.regular) {
    length = status.size;
    if (*length > maxSize)
      ThrowFileError("read", path, EFBIG);
  }
  return FileReader(std::move(fd), path, length, maxSize);
}

std::size_t FileReader::Read(std::span<std::uint8_t> buffer) {
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    // A pipe may hand over fewer bytes than asked, so a short read is not the end; only 0 is.
    const std::size_t got = ReadSome(buffer.data() + filled, buffer.size() - filled);
    if (got == 0)
      break;
    filled += got;
  }
  return filled;
}

// One read(2) of at most a slice; a regular file ends at its length when opened.
std::size_t FileReader::ReadSome(std::uint8_t* buffer, std::size_t size) {
  std::size_t wanted = std::min(size, kIoSlice);
  if (length_)
    wanted = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, *length_ - consumed_));
  if (wanted == 0)
    return 0;
  const ssize_t got = sys::Read(fd_.get(), buffer, wanted);
  if (got < 0)
    ThrowFileError("read", path_, errno);
  consumed_ += static_cast<std::size_t>(got);
  // One byte beyond the limit tells an endless device from a stream that just fits.
  if (consumed_ > maxSize_)
    ThrowFileError("read", path_, EFBIG);
  return static_cast<std::size_t>(got);
}

std::vector<std::uint8_t> FileReader::ReadRest() {
  // A stream starts with an empty buffer, so 0 == 0 below enters the growth loop.
  std::vector<std::uint8_t> content(length_ ? static_cast<std::size_t>(*length_ - consumed_) : 0);
  std::size_t filled = Read(content);
  if (!length_) {
    while (filled == content.size()) {
      // Grows 4096, 8192, 16384 and so on, capped one byte above the limit so that ReadSome can
      // see the excess and throw.
      content.resize(std::min(std::max<std::size_t>(4096, filled * 2), maxSize_ + 1));
      filled += Read(std::span(content).subspan(filled));
    }
  }
  // Drops the unfilled tail, also when a regular file shrank after it was opened.
  content.resize(filled);
  return content;
}

void FileReader::Close() {
  if (fd_.Close() != 0)
    ThrowFileError("read", path_, errno);
}

}  // namespace zendrik::fileio
