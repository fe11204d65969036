/*
 * Supplies the line end of text on POSIX, a lone line feed.
 */
#include "fileio/TextLineEnd.h"

namespace zendrik::fileio {

const char kTextLineEnd[] = "\n";

}  // namespace zendrik::fileio
