// One load or one save of the large configuration, for measuring peak memory from outside:
//   /usr/bin/time -v configfile_memory save FILE   (generates the model, then saves it)
//   /usr/bin/time -v configfile_memory load FILE   (loads what save wrote)
// It prints the size the peak is compared with: the body for a save, the file for a load.

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "LargeConfiguration.h"
#include "configfile/BodyCodec.h"
#include "configfile/ConfigurationFile.h"
#include "configfile/Results.h"

int main(int argc, char** argv) {
  using namespace zendrik;
  if (argc != 3 || (std::strcmp(argv[1], "load") != 0 && std::strcmp(argv[1], "save") != 0)) {
    std::fprintf(stderr, "usage: %s load|save FILE\n", argv[0]);
    return 2;
  }
  const std::string path = argv[2];
  if (std::strcmp(argv[1], "save") == 0) {
    Configuration model = bench::LargeConfiguration(std::size_t{64} << 20);
    CountingSink body;
    WriteBody(model, body);
    if (SaveConfigurationFile(model, path) != save_result::kSaved)
      return 1;
    std::printf("body bytes: %zu\n", body.count());
  } else {
    Configuration model;
    if (LoadConfigurationFile(model, path) != load_result::kLoaded)
      return 1;
    std::printf("file bytes: %ju\n", static_cast<std::uintmax_t>(std::filesystem::file_size(path)));
  }
  return 0;
}
