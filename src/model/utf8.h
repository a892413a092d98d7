#pragma once
// UTF-8 as the files and the driver's output need it checked.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vz {

// Length of the well-formed UTF-8 character at text[at] (1 to 4; a NUL byte is
// a character of 1), or 0 when the bytes there are no well-formed character.
size_t Utf8Length(std::string_view text, size_t at);

// The UTF-8 bytes of a Unicode scalar value; empty for a surrogate or a value beyond U+10FFFF.
std::string Utf8Of(char32_t ch);

// "U+0416" or "u+416": one to eight hex digits naming U+0000..U+10FFFF;
// nullopt for any other text.
std::optional<char32_t> CodePointOfText(std::string_view text);

// The character `text` starts with; nullopt when it is empty or not well-formed there.
std::optional<char32_t> FirstUtf8Character(std::string_view text);

}  // namespace vz
