#include "configfile/ByteSource.h"

namespace zendrik {

void ByteSource::Refill(std::size_t size) {
  if (supply_ == nullptr)
    throw EndOfData();
  // What is left of the window moves to its front, and the supply fills the rest, never
  // beyond the data's length.
  const std::size_t left = available();
  const std::size_t delivered = position() + left;
  std::memmove(buffer_.data(), cursor_, left);
  windowStart_ = position();
  cursor_ = window_;
  std::size_t filled = left;
  while (filled < size) {
    const std::size_t room =
        std::min(buffer_.size() - filled, length_ - delivered - (filled - left));
    const std::size_t got = room == 0 ? 0 : supply_->Supply(buffer_.subspan(filled, room));
    if (got == 0)
      break;
    filled += got;
  }
  end_ = window_ + filled;
  if (filled < size)
    throw EndOfData();
}

}  // namespace zendrik
