/*
 * Rewrites arbitrary bytes into printable output by walking the input one UTF-8 character at a
 * time. A well-formed character is copied. A stray byte, a backslash that would read as an escape,
 * and, for one-line text, a control byte or DEL each become a four-character \xHH escape.
 * EchoedWord separately bounds a quoted word's length without splitting a multibyte character.
 */
#include "headless/printable_text.h"

#include <cstdint>
#include <string_view>

#include "model/utf8.h"

namespace vz {

namespace {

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
    // For the literal text \x41 the backslash is written \x5c, so turning escapes back into bytes
    // cannot make it byte 0x41.
    const bool readsAsEscape = byte == '\\' && at + 3 < text.size() && text[at + 1] == 'x' &&
                               IsHexDigit(text[at + 2]) && IsHexDigit(text[at + 3]);
    // A length of 0 from Utf8Length means this byte starts no character; escaping it alone and
    // stepping one byte lets the next byte start afresh.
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
  // `cut` is the first dropped byte; for a three-byte character at bytes 63 to 65, word[64] is a
  // continuation, so cut moves to 63 and the character is dropped whole.
  size_t cut = kMaxEchoedBytes;
  // Back to the start of a character (at most three continuation bytes): never half of one.
  for (int step = 0; step < 3 && (static_cast<uint8_t>(word[cut]) & 0xC0) == 0x80; ++step) --cut;
  return "\"" + word.substr(0, cut) + "\"...";
}

}  // namespace vz
