#include "formats/c_source_names.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "model/cp1252.h"

namespace vz {

std::string CIdentifier(const FontProperties& properties) {
  std::string name;
  for (const char c : properties.family) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    name += alnum ? c : '_';
  }
  if (name.empty()) name = "font";
  if (properties.pixelSize > 0) name += std::to_string(properties.pixelSize) + "px";
  if (name[0] >= '0' && name[0] <= '9') name.insert(0, "_");
  static constexpr std::array<std::string_view, 37> kKeywords = {
      "auto",     "break",  "case",   "char",     "const",     "continue", "default",  "do",
      "double",   "else",   "enum",   "extern",   "float",     "for",      "goto",     "if",
      "inline",   "int",    "long",   "register", "restrict",  "return",   "short",    "signed",
      "sizeof",   "static", "struct", "switch",   "typedef",   "union",    "unsigned", "void",
      "volatile", "while",  "_Bool",  "_Complex", "_Imaginary"};
  for (const std::string_view keyword : kKeywords) {
    if (name == keyword) name += '_';
  }
  return name;
}

std::string CodeComment(int code) {
  char text[32];
  if (code > 32 && code < 127) {
    std::snprintf(text, sizeof text, "%d 0x%02X '%c'", code, code, code);
  } else if (code == 32) {
    std::snprintf(text, sizeof text, "%d 0x%02X space", code, code);
  } else if (const auto ch = Cp1252Character(static_cast<uint8_t>(code)); ch && code >= 128) {
    std::snprintf(text, sizeof text, "%d 0x%02X U+%04X", code, code, static_cast<unsigned>(*ch));
  } else {
    std::snprintf(text, sizeof text, "%d 0x%02X", code, code);
  }
  return text;
}

std::string HexByte(uint8_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{'0', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
}

}  // namespace vz
