#pragma once

namespace zendrik::fileio {

// The line end of a text file on this system: CR LF on Windows, LF elsewhere.
extern const char kTextLineEnd[];

}  // namespace zendrik::fileio
