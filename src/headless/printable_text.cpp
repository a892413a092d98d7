#include "headless/printable_text.h"

#include <cstdint>
#include <string_view>

namespace vz {

namespace {

// Length of the well-formed UTF-8 character at text[at], or 0.
size_t Utf8Length(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  size_t extra = 0;
  uint8_t low = 0x80, high = 0xBF;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() - at - 1 < extra) return 0;
  for (size_t i = 1; i <= extra; ++i) {
    const uint8_t b = byte(at + i);
    if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return 0;
  }
  return extra + 1;
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void AppendByteEscape(std::string& out, uint8_t byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

std::string Escaped(std::string_view text, bool controls) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t length = Utf8Length(text, at);
    const auto byte = static_cast<uint8_t>(text[at]);
    const bool readsAsEscape = byte == '\\' && at + 3 < text.size() && text[at + 1] == 'x' &&
                               IsHexDigit(text[at + 2]) && IsHexDigit(text[at + 3]);
    if (length == 0 || readsAsEscape || (controls && (byte < 0x20 || byte == 0x7F))) {
      AppendByteEscape(out, byte);
      ++at;
    } else {
      out.append(text, at, length);
      at += length;
    }
  }
  return out;
}

}  // namespace

std::string Utf8Escaped(const std::string& text) {
  return Escaped(text, false);
}

std::string OneLineText(const std::string& text) {
  return Escaped(text, true);
}

std::string EchoedWord(const std::string& word) {
  if (word.size() <= kMaxEchoedBytes) return "\"" + word + "\"";
  size_t cut = kMaxEchoedBytes;
  // Back to the start of a character (at most three continuation bytes): never half of one.
  for (int step = 0; step < 3 && (static_cast<uint8_t>(word[cut]) & 0xC0) == 0x80; ++step) --cut;
  return "\"" + word.substr(0, cut) + "\"...";
}

}  // namespace vz
