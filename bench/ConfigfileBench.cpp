// Throughput of the configuration file code, side by side with two anchors over the same
// buffers: memcpy, and the cheapest in-place pass (XOR every byte with a constant). After the
// runs a table gives each figure as a ratio to its anchor.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "LargeConfiguration.h"
#include "configfile/BodyCodec.h"
#include "configfile/ConfigurationFile.h"
#include "configfile/Results.h"
#include "configfile/ScrambledFile.h"
#include "configfile/Scrambler.h"
#include "configfile/ScramblerKernels.h"
#include "configfile/ScramblerKey.h"
#include "fileio/Files.h"

namespace zendrik::bench {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr std::size_t kSmall = 4 * kMiB;
constexpr std::size_t kLarge = 64 * kMiB;

std::string SizeName(std::size_t size) {
  return std::to_string(size / kMiB) + "MiB";
}

std::vector<std::uint8_t> Buffer(std::size_t size) {
  std::vector<std::uint8_t> buffer(size);
  for (std::size_t i = 0; i < size; ++i)
    buffer[i] = static_cast<std::uint8_t>(i * 131 + 7);
  return buffer;
}

void Memcpy(benchmark::State& state, std::size_t size) {
  const auto source = Buffer(size);
  std::vector<std::uint8_t> target(size);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), size);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void XorInPlace(benchmark::State& state, std::size_t size) {
  auto buffer = Buffer(size);
  for (auto _ : state) {
    for (auto& byte : buffer)
      byte ^= 0x5A;
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

template <void (*Function)(std::uint8_t*, std::int32_t)>
void Scrambling(benchmark::State& state, std::size_t size) {
  auto buffer = Buffer(size);
  for (auto _ : state) {
    Function(buffer.data(), static_cast<std::int32_t>(size));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// The algorithm as written, one byte at a time: where the kernels started from.
void ByteLoopScramble(benchmark::State& state, std::size_t size) {
  auto buffer = Buffer(size);
  for (auto _ : state) {
    std::uint8_t carry = 0;
    for (std::size_t i = 0; i < size; ++i) {
      buffer[i] ^= kScramblerKey[i % kScramblerKey.size()] ^ carry;
      carry = buffer[i];
    }
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void Kernel(benchmark::State& state, scrambler::Kernel kernel, std::size_t size) {
  auto buffer = Buffer(size);
  for (auto _ : state) {
    kernel(buffer.data(), size, 0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// The large configuration and its body, made once.
struct Large {
  Configuration model = LargeConfiguration(kLarge);
  std::vector<std::uint8_t> body;
  Large() {
    VectorSink sink(body);
    EncodeBody(model, sink);
  }
};

const Large& TheLarge() {
  static const Large large;
  return large;
}

// Each iteration decodes into a fresh model and frees it again: the model's allocations are
// part of decoding, and measuring without the freeing (PauseTiming) distorts the figures more
// than the freeing weighs.
void Decode(benchmark::State& state) {
  const auto& body = TheLarge().body;
  {
    Configuration warmUp;  // as for Load
    ByteSource source(body);
    DecodeBody(warmUp, source);
  }
  for (auto _ : state) {
    Configuration configuration;
    ByteSource source(body);
    if (DecodeBody(configuration, source) != load_result::kLoaded) {
      state.SkipWithError("the body did not decode");
    }
    benchmark::DoNotOptimize(configuration);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

void Encode(benchmark::State& state) {
  Configuration model = TheLarge().model;
  std::vector<std::uint8_t> body;
  body.reserve(TheLarge().body.size());
  for (auto _ : state) {
    body.clear();
    VectorSink sink(body);
    EncodeBody(model, sink);
    benchmark::DoNotOptimize(body.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}

void Save(benchmark::State& state, const std::string& path) {
  Configuration model = TheLarge().model;
  for (auto _ : state) {
    if (SaveConfigurationFile(model, path) != save_result::kSaved) {
      state.SkipWithError("the file could not be saved");
    }
  }
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}

void Load(benchmark::State& state, const std::string& path) {
  Configuration model = TheLarge().model;
  SaveConfigurationFile(model, path);
  {
    // The first load of a process pays for the system handing it fresh memory, which on a
    // virtual machine costs more than the load itself; the figure is for loads after it.
    Configuration warmUp;
    LoadConfigurationFile(warmUp, path);
  }
  for (auto _ : state) {
    Configuration configuration;
    if (LoadConfigurationFile(configuration, path) != load_result::kLoaded) {
      state.SkipWithError("the file did not load");
    }
    benchmark::DoNotOptimize(configuration);
  }
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}

// The file layer alone, in the pieces that a load reads and a save writes, from and into a
// buffer that stays in the cache: what the system takes for the file itself.
void ReadPieces(benchmark::State& state, const std::string& path) {
  Configuration model = TheLarge().model;
  SaveConfigurationFile(model, path);
  std::vector<std::uint8_t> piece(kScrambledPieceSize);
  for (auto _ : state) {
    auto file = fileio::FileReader::Open(path);
    while (file->Read(piece) != 0)
      benchmark::DoNotOptimize(piece.data());
    file->Close();
  }
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}

void WritePieces(benchmark::State& state, const std::string& path) {
  const std::size_t size = TheLarge().body.size();
  const std::vector<std::uint8_t> piece(kScrambledPieceSize, 0x5A);
  for (auto _ : state) {
    auto file = fileio::FileReplacement::Begin(path, fileio::Permissions::kReadOnly);
    if (!file) {
      state.SkipWithError("the file could not be created");
      break;
    }
    for (std::size_t written = 0; written < size; written += piece.size())
      file->Write(std::span(piece).first(std::min(piece.size(), size - written)));
    file->Commit();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// The console output, and afterwards each throughput as a ratio to its anchor of the same size.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto rate = run.counters.find("bytes_per_second");
      if (rate == run.counters.end() || run.error_occurred || !Representative(run))
        continue;
      const std::string& name = run.run_name.function_name;
      order_[run.family_index] = name;
      rates_[name] = rate->second.value;
      repetitions_ = std::max(repetitions_, run.repetitions);
    }
  }

  void PrintRatios() const {
    if (repetitions_ > 1)
      std::printf("\nmedians of %lld repetitions:", static_cast<long long>(repetitions_));
    std::printf("\n%-40s %10s  %s\n", "benchmark", "GB/s", "ratio to anchor");
    for (const auto& [family, name] : order_) {
      const std::string size = name.substr(name.rfind('/') + 1);
      const bool scrambling = name.find("cramble") != std::string::npos;
      const std::string anchor = std::string(scrambling ? "xor_in_place" : "memcpy") + "/" + size;
      std::printf("%-40s %10.2f", name.c_str(), rates_.at(name) / 1e9);
      if (rates_.count(anchor) != 0 && anchor != name) {
        std::printf("  %.2f of %s", rates_.at(name) / rates_.at(anchor), anchor.c_str());
      }
      std::printf("\n");
    }
  }

 private:
  // One figure per benchmark: its only run, or the median of its repetitions. The machine's
  // speed drifts from one second to the next, so with repetitions (best interleaved at random)
  // the median is the figure to compare.
  static bool Representative(const Run& run) {
    if (run.run_type == Run::RT_Aggregate)
      return run.aggregate_name == "median";
    return run.repetitions <= 1;
  }

  std::map<std::int64_t, std::string> order_;  // by the order of registration
  std::map<std::string, double> rates_;
  std::int64_t repetitions_ = 1;
};

// A folder in memory when the system has one, so the file figures measure the code.
std::string ScratchFolder() {
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? "/dev/shm"
                                         : std::filesystem::temp_directory_path();
  std::string pattern = (base / "zendrik-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Names as "what/size"; built by appending, which also keeps g++ 12's -Wrestrict quiet.
std::string Named(std::string_view what, std::size_t size) {
  return std::string(what).append("/").append(SizeName(size));
}

void RegisterAll(const std::string& folder) {
  // Every figure is taken by the clock on the wall: it is what a user waits for, and it stays
  // true for code that hands work to another thread, which the calling thread's processor time
  // would leave out.
  const auto add = [](std::string_view what, std::size_t size, auto&&... arguments) {
    return benchmark::RegisterBenchmark(Named(what, size).c_str(), arguments...)->UseRealTime();
  };
  for (std::size_t size : {kSmall, kLarge}) {
    add("memcpy", size, Memcpy, size);
    add("xor_in_place", size, XorInPlace, size);
    add("ScrambleBytes", size, Scrambling<ScrambleBytes>, size);
    add("UnscrambleBytes", size, Scrambling<UnscrambleBytes>, size);
  }
  add("scramble[byte loop]", kSmall, ByteLoopScramble, kSmall);
  // Every kernel set this processor runs, to show what each step of vectorising gives.
  for (const auto& set : scrambler::AllKernelSets()) {
    if (!set.supported())
      continue;
    const std::string kernel = std::string("[").append(set.name).append("]");
    add("scramble" + kernel, kSmall, Kernel, set.scramble, kSmall);
    add("unscramble" + kernel, kSmall, Kernel, set.unscramble, kSmall);
  }
  const std::string path = folder + "/large.kvr";
  add("DecodeBody", kLarge, Decode)->Unit(benchmark::kMillisecond);
  add("EncodeBody", kLarge, Encode)->Unit(benchmark::kMillisecond);
  add("LoadConfigurationFile", kLarge, Load, path)->Unit(benchmark::kMillisecond);
  add("SaveConfigurationFile", kLarge, Save, path)->Unit(benchmark::kMillisecond);
  add("fileio::FileReader", kLarge, ReadPieces, path)->Unit(benchmark::kMillisecond);
  add("fileio::FileReplacement", kLarge, WritePieces, path)->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace zendrik::bench

int main(int argc, char** argv) {
  using namespace zendrik::bench;
#ifdef __GLIBC__
  // Freed memory stays with the process for the next iteration, as it would in a long-running
  // one. By default glibc hands large blocks and the top of the heap back to the system, and the
  // next iteration pays a page fault for every 4 KiB again: on a virtual machine that costs more
  // than decoding, and varies with the host's load. The peak-memory program keeps the defaults.
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  mallopt(M_MMAP_MAX, 0);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  const std::string folder = ScratchFolder();
  RegisterAll(folder);
  std::printf("scrambler kernels in use: %s\n", zendrik::scrambler::BestKernelSet().name);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
