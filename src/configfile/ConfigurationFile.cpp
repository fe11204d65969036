#include "configfile/ConfigurationFile.h"

#include <algorithm>
#include <vector>

#include "configfile/BodyCodec.h"
#include "configfile/RandomPrefix.h"
#include "configfile/Results.h"
#include "configfile/ScrambledFile.h"
#include "fileio/FileReader.h"
#include "fileio/FileReplacement.h"

namespace zendrik {

namespace {

constexpr std::size_t kPrefixLength = 4;

// The source starts with the prefix; a file shorter than that has an empty body, which
// decodes as truncated.
int DecodeAfterPrefix(Configuration& configuration, ByteSource& source) {
  try {
    source.Skip(std::min(kPrefixLength, source.remaining()));
  } catch (const EndOfData&) {  // the file became shorter while it was read
    return load_result::kTruncated;
  }
  return DecodeBody(configuration, source);
}

// A regular file is unscrambled and decoded a piece at a time, as it is read.
int DecodeRegularFile(Configuration& configuration, fileio::FileReader& file) {
  UnscramblingReader reader(file);
  const std::uint64_t length = *file.length();
  std::vector<std::uint8_t> window(ReadingWindowSize(length));
  ByteSource source(reader, static_cast<std::size_t>(length), window);
  return DecodeAfterPrefix(configuration, source);
}

// A pipe or a device does not tell its length ahead, which the decoder needs to bound what it
// reserves: it is read whole first.
int DecodeStream(Configuration& configuration, fileio::FileReader& file) {
  std::vector<std::uint8_t> bytes = file.ReadRest();
  UnscrambleBuffer(bytes);
  ByteSource source(bytes);
  return DecodeAfterPrefix(configuration, source);
}

}  // namespace

int LoadConfigurationFile(Configuration& configuration, std::string path) {
  auto file = fileio::FileReader::Open(path);
  if (!file)
    return load_result::kCannotOpen;
  const int result =
      file->length() ? DecodeRegularFile(configuration, *file) : DecodeStream(configuration, *file);
  file->Close();
  return result;
}

int SaveConfigurationFile(Configuration& configuration, std::string path) {
  SortProbes(configuration);
  auto file = fileio::FileReplacement::Begin(path, fileio::Permissions::kReadOnly);
  if (!file)
    return save_result::kCannotCreate;
  ScramblingWriter writer(*file);
  WriteU32(writer, NextRandomPrefix());
  WriteBody(configuration, writer);
  writer.Finish();
  file->Commit();
  return save_result::kSaved;
}

}  // namespace zendrik
