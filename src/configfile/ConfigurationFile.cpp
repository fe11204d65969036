#include "configfile/ConfigurationFile.h"

#include "configfile/BodyCodec.h"
#include "configfile/RandomPrefix.h"
#include "configfile/Results.h"
#include "configfile/Scrambler.h"
#include "fileio/Files.h"

namespace zendrik {

namespace {
constexpr std::size_t kPrefixLength = 4;
}  // namespace

int LoadConfigurationFile(Configuration& configuration, std::string path) {
  auto content = fileio::ReadWholeFile(path);
  if (!content)
    return load_result::kCannotOpen;
  std::span<std::uint8_t> bytes = *content;
  UnscrambleBuffer(bytes);
  // A file shorter than its prefix has an empty body, which decodes as truncated.
  const auto body = bytes.size() < kPrefixLength ? bytes.last(0) : bytes.subspan(kPrefixLength);
  ByteSource source(body);
  return DecodeBody(configuration, source);
}

int SaveConfigurationFile(Configuration& configuration, std::string path) {
  SortProbes(configuration);
  // Measured first, so the buffer is allocated once at its final size.
  CountingSink measure;
  WriteBody(configuration, measure);

  std::vector<std::uint8_t> content;
  content.reserve(kPrefixLength + measure.count());
  VectorSink sink(content);
  WriteU32(sink, NextRandomPrefix());
  WriteBody(configuration, sink);
  ScrambleBuffer(content);

  if (!fileio::ReplaceFile(path, content, fileio::Permissions::kReadOnly)) {
    return save_result::kCannotCreate;
  }
  return save_result::kSaved;
}

}  // namespace zendrik
