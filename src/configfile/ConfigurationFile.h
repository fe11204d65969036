#pragma once

// A configuration file: four random bytes and a body, scrambled together.

#include <string>

#include "model/Configuration.h"

namespace zendrik {

// Loads the file into an empty model. Returns a load_result: kLoaded, kBadVersion, kBadTrailer,
// kTruncated (also for a file of fewer than five bytes) or kCannotOpen. A failure to read a file
// that was opened throws fileio::FileError.
int LoadConfigurationFile(Configuration& configuration, std::string path);

// Sorts the probes and writes the model as a new read-only file, all or nothing: an existing
// file is replaced only once the new one is complete. Returns a save_result: kSaved, or
// kCannotCreate when the file cannot be created. A failure after that throws fileio::FileError.
int SaveConfigurationFile(Configuration& configuration, std::string path);

}  // namespace zendrik
