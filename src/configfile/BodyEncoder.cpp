#include <algorithm>

#include "configfile/BodyCodec.h"
#include "configfile/BodyFormat.h"
#include "configfile/RecordCodecs.h"

namespace zendrik {

namespace {

// Writes a section of records with the item size ahead of each; an empty list writes nothing.
template <typename Record>
std::uint64_t WriteSection(ByteSink& sink, std::uint16_t tag, const std::vector<Record>& records) {
  if (records.empty())
    return 0;
  std::uint64_t written = WriteU16(sink, tag);
  written += WriteU32(sink, static_cast<std::uint32_t>(records.size()));
  for (const Record& record : records) {
    written += WriteU32(sink, ItemSize(record));
    written += Encode(sink, record);
  }
  return written;
}

}  // namespace

void SortProbes(Configuration& configuration) {
  const auto byKey = [](const ProbeRecord& a, const ProbeRecord& b) {
    return a.orderKey < b.orderKey;
  };
  auto& probes = configuration.probes;
  // A loaded file is sorted already; a stable sort would still move every probe through a
  // buffer. Probes with equal keys keep their order, for any number of probes.
  if (!std::is_sorted(probes.begin(), probes.end(), byKey))
    std::stable_sort(probes.begin(), probes.end(), byKey);
}

void WriteBody(const Configuration& configuration, ByteSink& sink) {
  std::uint64_t written = WriteU8(sink, kBodyVersion);
  written += WriteSection(sink, kTableSection, configuration.tableRecords);
  written += WriteSection(sink, kProbeSection, configuration.probes);
  if (configuration.carriesPolynomials)
    written += EncodePolynomialBlock(sink, configuration);
  written += WriteSection(sink, kCompactSection, configuration.compactRecords);
  written += WriteU16(sink, kEndTag);
  WriteU32(sink, static_cast<std::uint32_t>(written));
}

int EncodeBody(Configuration& configuration, ByteSink& sink) {
  SortProbes(configuration);
  WriteBody(configuration, sink);
  return 0;
}

}  // namespace zendrik
