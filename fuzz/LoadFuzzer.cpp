// LoadConfigurationFile on arbitrary file bytes. The loader must agree with its own definition
// (unscramble the whole file, drop the four random bytes, decode the rest), and whatever it loads
// must save and load back as the same model.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "configfile/BodyCodec.h"
#include "configfile/ConfigurationFile.h"
#include "configfile/Results.h"
#include "configfile/Scrambler.h"
#include "fuzz/FuzzCheck.h"

namespace zendrik::fuzz {
namespace {

constexpr std::size_t kPrefixSize = 4;

// The files of one fuzzing process, in memory-backed storage where there is some; removed at exit.
class ScratchFolder {
 public:
  ScratchFolder() {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const auto candidate = base / ("zendrik-fuzz-" + std::to_string(random() % 1000000000));
      // create_directory is false when the name is taken, so the folder is this process's own.
      if (std::filesystem::create_directory(candidate))
        path_ = candidate;
    }
    if (path_.empty())
      throw std::runtime_error("no scratch folder could be made");
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string operator/(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

const ScratchFolder& Scratch() {
  static const ScratchFolder folder;
  return folder;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  FUZZ_CHECK(out.good());
}

// What the loader does, written out: the expected result and model for the same bytes.
int LoadInMemory(Configuration& model, const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> file(data, data + size);
  UnscrambleBytes(file.data(), static_cast<std::int32_t>(file.size()));
  ByteSource body(std::span<const std::uint8_t>(file).subspan(std::min(kPrefixSize, size)));
  return DecodeBody(model, body);
}

}  // namespace
}  // namespace zendrik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zendrik;
  using namespace zendrik::fuzz;

  const std::string input = Scratch() / "input.kvr";
  WriteFile(input, data, size);
  Configuration loaded;
  const int result = LoadConfigurationFile(loaded, input);
  FUZZ_CHECK(result == load_result::kLoaded || result == load_result::kBadVersion ||
             result == load_result::kBadTrailer || result == load_result::kTruncated);

  Configuration expected;
  FUZZ_CHECK(LoadInMemory(expected, data, size) == result);
  if (result != load_result::kLoaded)
    return 0;
  FUZZ_CHECK(loaded == expected);
  FUZZ_CHECK(DerivedFieldsHold(loaded));

  const std::string saved = Scratch() / "saved.kvr";
  FUZZ_CHECK(SaveConfigurationFile(loaded, saved) == save_result::kSaved);
  Configuration reloaded;
  FUZZ_CHECK(LoadConfigurationFile(reloaded, saved) == load_result::kLoaded);
  FUZZ_CHECK(reloaded == AsStored(loaded));
  return 0;
}
