#pragma once

// A configuration file's bytes on their way between the file and the codecs, scrambled or
// unscrambled a piece at a time, so that neither a load nor a save holds the file in memory.

#include <cstdint>
#include <vector>

#include "configfile/ByteSink.h"
#include "configfile/ByteSource.h"
#include "configfile/Scrambler.h"
#include "fileio/FileReader.h"
#include "fileio/FileReplacement.h"

namespace zendrik {

// Large enough that the system calls do not count, small enough to stay in the processor's
// cache between the file, the scrambler and the codec; a whole number of key lengths.
inline constexpr std::size_t kScrambledPieceSize = 4096 * kScramblerKeyLength;

// The window for reading a file of `length` bytes: no larger than the file needs, since most
// configuration files are small.
std::size_t ReadingWindowSize(std::uint64_t length);

// Delivers a file's bytes unscrambled. Each delivery is a whole number of key lengths, except
// the last one of the file; a buffer shorter than a key length must be for the file's end.
class UnscramblingReader final : public ByteSupply {
 public:
  explicit UnscramblingReader(fileio::FileReader& file) : file_(file) {}
  std::size_t Supply(std::span<std::uint8_t> buffer) override;

 private:
  fileio::FileReader& file_;
  ScramblerStream scrambler_;
};

// Collects what the codecs write, scrambles it a piece at a time and writes it to the file.
// Finish writes the last piece; what was not finished never reaches the file. The pieces start
// small and grow to kScrambledPieceSize, so a small file costs no large buffer.
class ScramblingWriter final : public ByteSink {
 public:
  explicit ScramblingWriter(fileio::FileReplacement& file) : file_(file), piece_(kFirstPieceSize) {}

  void Write(const void* data, std::size_t size) override {
    if (size <= piece_.size() - filled_) {
      std::memcpy(piece_.data() + filled_, data, size);
      filled_ += size;
    } else {
      WriteAcrossPieces(static_cast<const std::uint8_t*>(data), size);
    }
  }

  void Finish();

 private:
  static constexpr std::size_t kFirstPieceSize = 64 * kScramblerKeyLength;

  void WriteAcrossPieces(const std::uint8_t* data, std::size_t size);
  void WritePiece();

  fileio::FileReplacement& file_;
  ScramblerStream scrambler_;
  std::vector<std::uint8_t> piece_;
  std::size_t filled_ = 0;
};

}  // namespace zendrik
