/*
 * Checks, decodes and encodes UTF-8 one character at a time. Utf8Length measures a well-formed
 * character or returns 0. FirstUtf8Character assembles bits only after Utf8Length has accepted the
 * sequence. Utf8Of encodes the other way, and CodePointOfText parses the "U+" notation.
 */
#include "model/utf8.h"

#include <cstdint>

namespace vz {

size_t Utf8Length(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  size_t extra = 0;
  // These bounds apply to the second byte only; later continuation bytes always take 0x80..0xBF.
  // Narrowing them for E0, ED, F0 and F4 rejects overlong forms, surrogates and values above
  // U+10FFFF.
  uint8_t low = 0x80, high = 0xBF;
  if (lead < 0x80) return 1;
  // C0 and C1 could only start overlong two-byte forms, so they fall through to 0.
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
  // `at` is a valid index, so this counts the bytes after the lead without wrapping.
  if (text.size() - at - 1 < extra) return 0;
  for (size_t i = 1; i <= extra; ++i) {
    const uint8_t b = byte(at + i);
    if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return 0;
  }
  return extra + 1;
}

std::string Utf8Of(char32_t ch) {
  std::string out;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    // For U+0416: 0xC0 | 0x10 gives D0, then 0x80 | 0x16 gives 96.
    out += static_cast<char>(0xC0 | ch >> 6);
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    if (ch >= 0xD800 && ch <= 0xDFFF) return {};
    out += static_cast<char>(0xE0 | ch >> 12);
    out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch <= 0x10FFFF) {
    out += static_cast<char>(0xF0 | ch >> 18);
    out += static_cast<char>(0x80 | (ch >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
  return out;
}

std::optional<char32_t> CodePointOfText(std::string_view text) {
  // A size of 3..10 allows one to eight digits, so value * 16 never overflows 32 bits before the
  // range check.
  if (text.size() < 3 || text.size() > 10 || (text[0] != 'U' && text[0] != 'u') || text[1] != '+')
    return std::nullopt;
  uint32_t value = 0;
  for (const char c : text.substr(2)) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  if (value > 0x10FFFF) return std::nullopt;
  return static_cast<char32_t>(value);
}

std::optional<char32_t> FirstUtf8Character(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const size_t length = Utf8Length(text, 0);
  if (length == 0) return std::nullopt;
  const auto byte = [&](size_t i) { return static_cast<char32_t>(static_cast<uint8_t>(text[i])); };
  if (length == 1) return byte(0);
  // 0x7F >> length keeps the lead's payload bits: 0x1F for two bytes, so D0 96 gives (0x10 << 6) |
  // 0x16 = 0x416.
  char32_t ch = byte(0) & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) ch = ch << 6 | (byte(i) & 0x3F);
  return ch;
}

}  // namespace vz
