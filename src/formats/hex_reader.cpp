#include <algorithm>
#include <array>
#include <vector>

#include "formats/encoders.h"
#include "formats/hex_font.h"
#include "model/regular_file.h"

namespace vz {
namespace {

// The value of a hex digit, 16 for anything else.
constexpr std::array<uint8_t, 256> kDigitValue = [] {
  std::array<uint8_t, 256> table{};
  table.fill(16);
  for (int c = 0; c < 10; ++c) table['0' + c] = static_cast<uint8_t>(c);
  for (int c = 0; c < 6; ++c) {
    table['A' + c] = static_cast<uint8_t>(10 + c);
    table['a' + c] = static_cast<uint8_t>(10 + c);
  }
  return table;
}();

bool IsDigit(uint8_t c) {
  return kDigitValue[c] < 16;
}

Error Damaged(const std::string& path, size_t line, const std::string& cause) {
  return Fail("The font file\r" + path + "\ris not a valid hex font: line " + std::to_string(line) +
              " " + cause + ".");
}

// One glyph line: where its digits lie in the file.
struct Entry {
  char32_t code = 0;
  size_t digitsAt = 0;
  uint32_t digits = 0;
  size_t line = 0;
};

struct Size {
  int32_t width = 0;
  int32_t height = 0;
};

// A glyph of `digits` hex digits, `height` rows tall, in Unifont's widths.
std::optional<Size> WithHeight(uint32_t digits, int32_t height) {
  const uint64_t bits = uint64_t{digits} * 4;
  if (bits % static_cast<uint64_t>(height) != 0) return std::nullopt;
  const uint64_t width = bits / static_cast<uint64_t>(height);
  if (width != 8 && width != 16 && width != 24 && width != 32) return std::nullopt;
  return Size{static_cast<int32_t>(width), height};
}

// A glyph of the extended form: 8 columns of fewer than 32 rows, else 16 columns.
std::optional<Size> Extended(uint32_t digits) {
  if (digits < 64) {
    if (digits % 2 != 0 || digits == 0) return std::nullopt;
    return Size{8, static_cast<int32_t>(digits / 2)};
  }
  if (digits % 4 != 0 || digits / 4 > static_cast<uint32_t>(kMaxBitmapSide)) return std::nullopt;
  return Size{16, static_cast<int32_t>(digits / 4)};
}

std::string FamilyFromPath(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

}  // namespace

bool LooksLikeHex(std::span<const uint8_t> head) {
  size_t at = 0;
  while (at < head.size()) {
    size_t end = at;
    while (end < head.size() && head[end] != '\n') ++end;
    const bool whole = end < head.size();
    size_t last = end;
    if (last > at && head[last - 1] == '\r') --last;
    if (last == at || head[at] == '#') {  // a blank or comment line
      if (!whole) return false;
      at = end + 1;
      continue;
    }
    size_t code = at;
    while (code < last && IsDigit(head[code])) ++code;
    if (code - at < 4 || code - at > 6 || code == last || head[code] != ':') return false;
    size_t digit = code + 1;
    while (digit < last && IsDigit(head[digit])) ++digit;
    if (digit != last) return false;
    const size_t digits = last - code - 1;
    // A line the head cuts (or a file without its last newline) may end anywhere.
    return digits >= 2 && (digits % 2 == 0 || !whole);
  }
  return false;
}

Result<BitmapFont> ParseHex(std::span<const uint8_t> bytes, const std::string& path) {
  if (bytes.size() > kMaxHexBytes)
    return Fail("The font file\r" + path + "\ris not a valid hex font: it is larger than 64 MiB.");
  BitmapFont font;
  font.source.format = "hex";
  font.family = FamilyFromPath(path);
  font.charsetRegistry = "ISO10646";
  font.charsetEncoding = "1";
  font.spacing = "C";

  // First the lines, then the glyphs' size, which may depend on all of them.
  std::vector<Entry> entries;
  entries.reserve(bytes.size() / 40);
  size_t line = 0;
  for (size_t at = 0; at < bytes.size();) {
    ++line;
    size_t end = at;
    while (end < bytes.size() && bytes[end] != '\n') ++end;
    size_t last = end;
    if (last > at && bytes[last - 1] == '\r') --last;
    const size_t next = end + 1;
    if (last == at) {
      at = next;
      continue;
    }
    if (bytes[at] == '#') {
      size_t text = at + 1;
      if (text < last && bytes[text] == ' ') ++text;
      font.comments.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(text),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(last));
      at = next;
      continue;
    }
    Entry entry;
    entry.line = line;
    size_t colon = at;
    uint32_t code = 0;
    while (colon < last && IsDigit(bytes[colon]) && colon - at < 7) {
      code = code << 4 | kDigitValue[bytes[colon]];
      ++colon;
    }
    if (colon - at < 4 || colon - at > 6 || colon == last || bytes[colon] != ':')
      return Damaged(path, line, "does not start with a code point of 4 to 6 hex digits and ':'");
    if (code > 0x10FFFF) return Damaged(path, line, "has a code point past U+10FFFF");
    entry.code = code;
    entry.digitsAt = colon + 1;
    size_t digit = entry.digitsAt;
    while (digit < last && IsDigit(bytes[digit])) ++digit;
    if (digit != last) return Damaged(path, line, "holds a character that is no hex digit");
    entry.digits = static_cast<uint32_t>(last - entry.digitsAt);
    if (entry.digits == 0) return Damaged(path, line, "has no bitmap");
    entries.push_back(entry);
    at = next;
  }

  int32_t height = 0;
  for (const int32_t candidate : {16, 24, 32}) {
    if (std::all_of(entries.begin(), entries.end(), [candidate](const Entry& e) {
          return WithHeight(e.digits, candidate).has_value();
        })) {
      height = candidate;
      break;
    }
  }

  font.glyphs.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    const std::optional<Size> size =
        height > 0 ? WithHeight(entry.digits, height) : Extended(entry.digits);
    if (!size) {
      return Damaged(path, entry.line,
                     "has " + std::to_string(entry.digits) +
                         " hex digits, which make no glyph 8 or 16 columns wide");
    }
    Glyph& glyph = font.glyphs[i];
    glyph.bitmap.width = size->width;
    glyph.bitmap.height = size->height;
    glyph.bitmap.rows.resize(entry.digits / 2);
    const uint8_t* digits = bytes.data() + entry.digitsAt;
    for (size_t b = 0; b < glyph.bitmap.rows.size(); ++b) {
      glyph.bitmap.rows[b] =
          static_cast<uint8_t>(kDigitValue[digits[2 * b]] << 4 | kDigitValue[digits[2 * b + 1]]);
    }
    const int32_t descent = HexDescent(size->height);
    glyph.yOffset = -descent;
    glyph.advance = size->width;
    glyph.encoding = static_cast<int32_t>(entry.code);
    glyph.codePoints.push_back(entry.code);
    font.ascent = std::max(font.ascent, size->height - descent);
    font.descent = std::max(font.descent, descent);
    font.pixelSize = std::max(font.pixelSize, size->height);
  }
  return font;
}

Result<BitmapFont> ReadHexFont(const std::string& path) {
  Result<std::vector<uint8_t>> bytes = ReadRegularFile(path, kMaxHexBytes, "The font file",
                                                       "cannot be read: it is larger than 64 MiB.");
  if (!bytes) return bytes.error();
  return ParseHex(*bytes, path);
}

}  // namespace vz
