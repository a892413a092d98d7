#include "formats/c_source_names.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "model/cp1252.h"

namespace vz {
namespace {

constexpr size_t kMaxIdentifier = 48;

// The keywords of C (to C23) and C++ (to C++20, alternative tokens included),
// and the names the headers we write declare or include.
constexpr std::string_view kTaken[] = {
    // C and C++
    "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else", "enum",
    "extern", "float", "for", "goto", "if", "inline", "int", "long", "register", "restrict",
    "return", "short", "signed", "sizeof", "static", "struct", "switch", "typedef", "union",
    "unsigned", "void", "volatile", "while", "alignas", "alignof", "bool", "constexpr", "false",
    "nullptr", "static_assert", "thread_local", "true", "typeof", "typeof_unqual",
    // C++ only
    "asm", "catch", "char8_t", "char16_t", "char32_t", "class", "concept", "consteval", "constinit",
    "const_cast", "co_await", "co_return", "co_yield", "decltype", "delete", "dynamic_cast",
    "explicit", "export", "friend", "mutable", "namespace", "new", "noexcept", "operator",
    "private", "protected", "public", "reinterpret_cast", "requires", "static_cast", "template",
    "this", "throw", "try", "typeid", "typename", "using", "virtual", "wchar_t", "and", "and_eq",
    "bitand", "bitor", "compl", "not", "not_eq", "or", "or_eq", "xor", "xor_eq",
    // The header's own (stdint.h's types end in _t, its macros have no lower case)
    "GFXfont", "GFXglyph", "PROGMEM", "main"};

bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}
bool IsAlnum(char c) {
  return IsLower(c) || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool ClashesInC(std::string_view name) {
  if (std::find(std::begin(kTaken), std::end(kTaken), name) != std::end(kTaken)) return true;
  // Type names ending in _t are the C library's (and POSIX reserves them all).
  if (name.size() >= 2 && name.substr(name.size() - 2) == "_t") return true;
  // A name without a lower-case letter could be a macro (INT8_MAX, NULL, EOF).
  return std::none_of(name.begin(), name.end(), IsLower);
}

std::string CIdentifier(const std::string& family, int pixelSize) {
  std::string name;
  for (const char c : family) {
    if (IsAlnum(c)) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  if (!name.empty() && name[0] >= '0' && name[0] <= '9') name.insert(0, "font_");
  if (name.size() > kMaxIdentifier - 10) name.resize(kMaxIdentifier - 10);
  while (!name.empty() && name.back() == '_') name.pop_back();
  if (name.empty()) name = "font";
  if (pixelSize > 0) name += std::to_string(std::min(pixelSize, 99999)) + "px";
  if (ClashesInC(name)) name += "_font";
  return name;
}

std::string CIdentifier(const FontProperties& properties) {
  return CIdentifier(properties.family, properties.pixelSize);
}

std::string CodeComment(int code, std::optional<char32_t> character) {
  char text[48];
  if (code > 32 && code < 127 && character == static_cast<char32_t>(code)) {
    std::snprintf(text, sizeof text, "%d 0x%02X '%c'", code, code, code);
  } else if (code == 32 && character == U' ') {
    std::snprintf(text, sizeof text, "%d 0x%02X space", code, code);
  } else if (character && *character >= 128) {
    std::snprintf(text, sizeof text, "%d 0x%02X U+%04X", code, code,
                  static_cast<unsigned>(*character));
  } else {
    std::snprintf(text, sizeof text, "%d 0x%02X", code, code);
  }
  return text;
}

std::string CodeComment(int code) {
  return CodeComment(code, Cp1252Character(static_cast<uint8_t>(code)));
}

std::string HexByte(uint8_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{'0', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
}

}  // namespace vz
