// What `zendrik-cli check` and `curves` cost for one polynomial pair, by its coefficient count:
// a pair as the fit makes it (10 coefficients each way) and one of 1,000,000, as anyone can write
// or be sent. The pair rises like a type K thermocouple; the coefficients beyond a2 are 0, so the
// long pair has the same curve and its cost is the count alone. Files live in /dev/shm where
// there is one, so the figures are of the code, not of the disk.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/ExitCodes.h"
#include "model/Configuration.h"
#include "operations/CurveChecks.h"

namespace zendrik::bench {
namespace {

namespace fs = std::filesystem;

PolynomialPair RisingPair(std::size_t count) {
  PolynomialPair pair;
  pair.forward = {0, 1000, std::vector<double>(count, 0.0), 2201};
  pair.forward.coefficients[0] = 0;
  pair.forward.coefficients[1] = 0.04;
  pair.forward.coefficients[2] = 1e-6;
  pair.inverse = {0, 41, std::vector<double>(count, 0.0), 2201};
  pair.inverse.coefficients[0] = 0;
  pair.inverse.coefficients[1] = 25;
  pair.inverse.coefficients[2] = -0.015;
  return pair;
}

void WriteLine(std::ofstream& out, const Polynomial& polynomial) {
  out << polynomial.thermocoupleType << ' ' << polynomial.lowerBound << ' '
      << polynomial.upperBound << ' ' << polynomial.coefficients.size();
  for (const double c : polynomial.coefficients)
    out << ' ' << c;
  out << '\n';
}

// A folder with the sample configuration (its probe of type 2201 takes the pair) and the pair's
// coefficients file.
class Files {
 public:
  explicit Files(std::size_t count) {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    folder_ = base / ("zendrik-check-bench-" + std::to_string(count));
    fs::create_directories(folder_);
    fs::copy_file(ZENDRIK_SAMPLE_KVR, Source(), fs::copy_options::overwrite_existing);
    std::ofstream out(Coefficients());
    const PolynomialPair pair = RisingPair(count);
    out << "1\n";
    WriteLine(out, pair.forward);
    WriteLine(out, pair.inverse);
  }
  ~Files() { fs::remove_all(folder_); }

  std::string Source() const { return (folder_ / "source.kvr").string(); }
  std::string Coefficients() const { return (folder_ / "pairs.txt").string(); }
  std::string Svg() const { return (folder_ / "curves.svg").string(); }

 private:
  fs::path folder_;
};

// A pair that fails a check is a result like any other (curves then ends with 30); only a command
// that could not do its work spoils the figure.
void RunCommand(benchmark::State& state, const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  const int status = RunCli(args, in, out, err);
  if (status != 0 && status != exit_code::kCurvesFailed)
    state.SkipWithError(("zendrik-cli failed: " + err.str()).c_str());
}

// The whole command: read the configuration and the file, check the pair, report.
void BM_CheckCommand(benchmark::State& state) {
  const Files files(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state)
    RunCommand(state, {"check", files.Coefficients(), "--against", files.Source()});
}
BENCHMARK(BM_CheckCommand)->Arg(10)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The same, and the plots drawn into an SVG file.
void BM_CurvesCommand(benchmark::State& state) {
  const Files files(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    RunCommand(state, {"curves", files.Source(), "--coefficients", files.Coefficients(), "--svg",
                       files.Svg()});
  }
}
BENCHMARK(BM_CurvesCommand)->Arg(10)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The check of the pair alone, as Check Coefficients runs it for each pair, without the reading.
void BM_CheckCurve(benchmark::State& state) {
  const PolynomialPair pair = RisingPair(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(CheckCurve(pair, kDefaultTolerance));
}
BENCHMARK(BM_CheckCurve)->Arg(10)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zendrik::bench

BENCHMARK_MAIN();
