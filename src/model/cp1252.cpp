/*
 * Converts between Windows-1252 byte codes and Unicode through a 32-entry table for 0x80-0x9F;
 * every other byte maps to the code point of the same value. Cp1252Character also withholds the
 * five unassigned codes, which the table maps to C1 controls.
 */
#include "model/cp1252.h"

namespace vz {

namespace {

// 0x80-0x9F; every other code is its own code point (ISO 8859-1).
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

char32_t Cp1252ToUnicode(uint8_t code) {
  if (code >= 0x80 && code <= 0x9F) return kHighControls[code - 0x80];
  return code;
}

int UnicodeToCp1252(char32_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<int>(ch);
  // A linear scan of the table: U+0081 maps back to 0x81, while U+0080 gives -1 because slot 0x80
  // holds U+20AC.
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == ch) return 0x80 + i;
  }
  return -1;
}

std::optional<char32_t> Cp1252Character(uint8_t code) {
  switch (code) {
    case 0x81:
    case 0x8D:
    case 0x8F:
    case 0x90:
    case 0x9D:
      return std::nullopt;
    default:
      return Cp1252ToUnicode(code);
  }
}

}  // namespace vz
