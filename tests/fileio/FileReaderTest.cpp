/*
 * Tests FileReader on real files in a temporary folder: reading in pieces, reading the rest, and
 * how it meets the end, a limit or an error. A regular file's length is fixed at opening and
 * bounds what is read later, even if the file changes meanwhile. Failure shows in two ways: a path
 * that cannot be opened gives an empty result, while a file over the limit or a failed read throws
 * an error carrying the path.
 */
#include <gtest/gtest.h>
#include <unistd.h>  // truncate

#include <fstream>
#include <random>

#include "fileio/FaultInjection.h"
#include "fileio/FileError.h"
#include "fileio/FileReader.h"
#include "support/IoError.h"
#include "support/RandomBytes.h"
#include "support/TempDir.h"

namespace zendrik::fileio {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::RandomBytes;
using testing::TempDir;
using testing::WriteBytes;

// The whole file, read in pieces of `pieceSize`; a piece that comes back short is the end.
Bytes ReadInPieces(FileReader& file, std::size_t pieceSize) {
  Bytes content;
  // The piece size must be at least 1; with 0 no read could come back short and the loop would not
  // end.
  Bytes piece(pieceSize);
  for (;;) {
    const std::size_t got = file.Read(piece);
    content.insert(content.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got));
    // A file that divides evenly needs one more read to show its end: 1000 bytes in pieces of 1000
    // give 1000, then 0.
    if (got < pieceSize)
      return content;
  }
}

TEST(FileReader, ReadsARegularFileInPiecesOfAnySize) {
  struct Case {
    std::size_t fileSize;
    std::size_t pieceSize;
  };
  // Pieces that divide the file and pieces that do not; larger ones cross the reader's slices.
  for (const Case& c : {Case{0, 1}, Case{1000, 1}, Case{1000, 7}, Case{1000, 1000},
                        Case{1000, 1001}, Case{5000, 4096}, Case{(5u << 20) / 2, 96 * 4096},
                        Case{(5u << 20) / 2, 1u << 20}, Case{(5u << 20) / 2, 3u << 20}}) {
    // The large files hold 2.5 MiB: in pieces of 1 MiB they come as two full pieces and a half,
    // while a piece of 3 MiB comes back short at once.
    SCOPED_TRACE(::testing::Message() << c.fileSize << " bytes in pieces of " << c.pieceSize);
    TempDir dir;
    const Bytes content = RandomBytes(c.fileSize, static_cast<std::uint32_t>(c.pieceSize));
    WriteBytes(dir / "a", content);
    auto file = FileReader::Open(dir / "a");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->length(), std::optional<std::uint64_t>(c.fileSize));
    EXPECT_TRUE(ReadInPieces(*file, c.pieceSize) == content);
    // Once at the end, it stays there.
    Bytes more(10);
    EXPECT_EQ(file->Read(more), 0u);
    EXPECT_EQ(file->Read(more), 0u);
    EXPECT_EQ(file->ReadRest(), Bytes{});
    file->Close();
  }
}

TEST(FileReader, ReadsTheRestAfterAPiece) {
  TempDir dir;
  const Bytes content = RandomBytes(3000, 1);
  WriteBytes(dir / "a", content);
  auto file = FileReader::Open(dir / "a");
  ASSERT_TRUE(file);
  Bytes piece(1000);
  ASSERT_EQ(file->Read(piece), 1000u);
  EXPECT_EQ(file->ReadRest(), Bytes(content.begin() + 1000, content.end()));
}

// A regular file is read as far as it reached when it was opened: what is appended later is
// not read, and a file cut short meanwhile simply ends early.
TEST(FileReader, ReadsAsFarAsTheLengthAtOpen) {
  TempDir dir;
  const Bytes content = RandomBytes(1000, 2);
  WriteBytes(dir / "a", content);
  auto growing = FileReader::Open(dir / "a");
  ASSERT_TRUE(growing);
  {
    // The inner block closes the stream, so the added text has reached the file before the next
    // read.
    std::ofstream append(dir / "a", std::ios::binary | std::ios::app);
    append << "appended later";
  }
  EXPECT_EQ(growing->length(), std::optional<std::uint64_t>(1000));
  Bytes larger(2000);
  // The buffer has room for all 1014 bytes now in the file, so only the length taken at opening
  // can stop the read at 1000.
  ASSERT_EQ(growing->Read(larger), 1000u);
  EXPECT_EQ(Bytes(larger.begin(), larger.begin() + 1000), content);
  EXPECT_EQ(growing->Read(larger), 0u);

  auto shrinking = FileReader::Open(dir / "a");
  ASSERT_TRUE(shrinking);
  // Cut after opening, so the reader still expects 1000 bytes and meets the end at 600.
  ASSERT_EQ(::truncate((dir / "a").c_str(), 600), 0);
  Bytes piece(1000);
  EXPECT_EQ(shrinking->Read(piece), 600u);
  EXPECT_EQ(Bytes(piece.begin(), piece.begin() + 600),
            Bytes(content.begin(), content.begin() + 600));
  EXPECT_EQ(shrinking->Read(piece), 0u);
}

TEST(FileReader, RefusesToReadBeyondItsLimit) {
  TempDir dir;
  WriteBytes(dir / "a", RandomBytes(100, 3));
  // The limit is inclusive: 100 bytes pass a limit of 100, and 99 is the first to refuse them.
  EXPECT_TRUE(FileReader::Open(dir / "a", 100));
  try {
    FileReader::Open(dir / "a", 99);
    FAIL() << "a file over the limit was opened";
  } catch (const FileError& error) {
    EXPECT_EQ(error.reason(), std::errc::file_too_large);
    EXPECT_EQ(error.path(), dir / "a");
  }
}

TEST(FileReader, WhatCannotBeOpenedGivesNothing) {
  TempDir dir;
  EXPECT_FALSE(FileReader::Open(dir / "missing"));
  // POSIX open() can succeed on a folder for reading, so a successful open alone does not make a
  // path readable as a file.
  EXPECT_FALSE(FileReader::Open(dir.path()));
  EXPECT_FALSE(FileReader::Open(""));
}

TEST(FileReader, AFailedReadInTheMiddleThrowsWithThePath) {
  TempDir dir;
  WriteBytes(dir / "a", RandomBytes(3000, 4));
  auto file = FileReader::Open(dir / "a");
  ASSERT_TRUE(file);
  FaultInjection fault(2, EIO);  // the second read
  Bytes piece(1000);
  // This piece must succeed before the fault strikes, which puts the failure in the middle of the
  // file rather than at its start.
  ASSERT_EQ(file->Read(piece), 1000u);
  testing::ExpectIoError([&] { file->Read(piece); }, dir / "a", "read");
}

}  // namespace
}  // namespace zendrik::fileio
