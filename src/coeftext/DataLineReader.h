#pragma once

#include <istream>
#include <string>
#include <string_view>

namespace zendrik {

// The comment character of coefficients files: a comment runs from it to the end of the line.
inline constexpr char kCommentCharacter = ';';

// White space of coefficients files: exactly these six, the ones stream extraction skips in the
// classic locale. Bytes of 0x80 and above are text in the user's code page, never space.
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// Hands out the next data line of `in`: a line that still has text once its comment and its
// leading and trailing white space (blank, tab, LF, VT, FF, CR) are removed; blank and comment
// lines are skipped. Returns false at the end of the stream or when it fails; `line` then holds
// the raw text of the last attempt (comment and white space kept), empty when nothing was left.
// A last line without a line feed is therefore never handed out as a data line.
bool ReadDataLine(std::istream& in, std::string& line, char commentCharacter);

// The same, and adds to `lineNumber` every line it takes from the stream, so that the caller
// knows the number of the line it got (or of the raw last line, when it returns false).
bool ReadDataLine(std::istream& in, std::string& line, char commentCharacter, int& lineNumber);

// What is left of a raw line once its comment and its outer white space are removed; a data line
// is one where something is left.
std::string_view DataLineText(std::string_view raw, char commentCharacter);

}  // namespace zendrik
