#pragma once
// Text the driver prints, kept well-formed whatever the font, its file name or
// the script holds: every output line is UTF-8 without control characters,
// so line readers and JSON parsers take it.
#include <cstddef>
#include <string>

namespace vz {

// Script words echoed in an error are cut to this many bytes, then "...".
inline constexpr size_t kMaxEchoedBytes = 64;

// `text` as valid UTF-8: each byte that is not part of a UTF-8 character is
// written \xHH, as the settings file stores such names, and a backslash that
// would read as such an escape is written \x5c; replacing every \xHH by its
// byte gives the original back.
std::string Utf8Escaped(const std::string& text);

// Utf8Escaped with control characters (line breaks included) and DEL also
// written \xHH: one printable line.
std::string OneLineText(const std::string& text);

// A script word in an error message: in double quotes, cut after
// kMaxEchoedBytes (never inside a character) with "..." after the quote. The
// driver prints the whole message through OneLineText.
std::string EchoedWord(const std::string& word);

}  // namespace vz
