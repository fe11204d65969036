#include "configfile/ScrambledFile.h"

#include <algorithm>

namespace zendrik {

std::size_t ReadingWindowSize(std::uint64_t length) {
  const std::uint64_t wholeKeys = (length / kScramblerKeyLength + 1) * kScramblerKeyLength;
  return static_cast<std::size_t>(std::min<std::uint64_t>(wholeKeys, kScrambledPieceSize));
}

std::size_t UnscramblingReader::Supply(std::span<std::uint8_t> buffer) {
  // Whole key lengths, unless the buffer is shorter: then this is the end of the file, since
  // the source asks for no more than the file holds.
  const std::size_t size = buffer.size();
  const std::size_t wanted = size < kScramblerKeyLength ? size : size - size % kScramblerKeyLength;
  const auto piece = buffer.first(file_.Read(buffer.first(wanted)));
  if (!piece.empty())
    scrambler_.Unscramble(piece);
  return piece.size();
}

void ScramblingWriter::WriteAcrossPieces(const std::uint8_t* data, std::size_t size) {
  while (size != 0) {
    const std::size_t here = std::min(size, piece_.size() - filled_);
    std::memcpy(piece_.data() + filled_, data, here);
    filled_ += here;
    data += here;
    size -= here;
    if (filled_ == piece_.size())
      WritePiece();
  }
}

void ScramblingWriter::WritePiece() {
  const auto piece = std::span(piece_).first(filled_);
  scrambler_.Scramble(piece);
  file_.Write(piece);
  filled_ = 0;
  if (piece_.size() < kScrambledPieceSize)
    piece_.resize(std::min(2 * piece_.size(), kScrambledPieceSize));
}

void ScramblingWriter::Finish() {
  if (filled_ != 0)
    WritePiece();
}

}  // namespace zendrik
