/*
 * Supplies the line end of text on Windows, CR LF.
 */
#include "fileio/TextLineEnd.h"

namespace zendrik::fileio {

const char kTextLineEnd[] = "\r\n";

}  // namespace zendrik::fileio
