#pragma once
// UTF-8 as the files and the driver's output need it checked.
#include <cstddef>
#include <string_view>

namespace vz {

// Length of the well-formed UTF-8 character at text[at] (1 to 4; a NUL byte is
// a character of 1), or 0 when the bytes there are no well-formed character.
size_t Utf8Length(std::string_view text, size_t at);

}  // namespace vz
