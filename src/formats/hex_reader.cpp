#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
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

// One glyph line: its code point and its digits.
struct Entry {
  char32_t code = 0;
  const uint8_t* digitsAt = nullptr;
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

namespace {

// Reads a hex font in two passes over its lines, as the glyphs' size may
// depend on all of them: the first checks every line and counts the glyphs,
// the second makes them. The lines come in pieces, so a file is read twice in
// small pieces rather than held whole: Unifont's glyphs are 9 MB, its file
// another 3.8 MB, and a table of its lines in between would be 3 MB more
// (open_large_font_peak_memory, docs/performance.md).
class HexParser {
 public:
  explicit HexParser(const std::string& path) : path_(path) {
    font_.source.format = "hex";
    font_.family = FamilyFromPath(path);
    font_.charsetRegistry = "ISO10646";
    font_.charsetEncoding = "1";
    font_.spacing = "C";
  }

  // Takes whole lines: the piece ends with a newline, or at the end of the file.
  std::optional<Error> Feed(std::span<const uint8_t> bytes) {
    for (size_t at = 0; at < bytes.size();) {
      ++line_;
      const void* newline = std::memchr(bytes.data() + at, '\n', bytes.size() - at);
      const size_t end =
          newline != nullptr
              ? static_cast<size_t>(static_cast<const uint8_t*>(newline) - bytes.data())
              : bytes.size();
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
        if (!making_) font_.comments.emplace_back(bytes.begin() + text, bytes.begin() + last);
        at = next;
        continue;
      }
      Entry entry;
      entry.line = line_;
      size_t colon = at;
      uint32_t code = 0;
      while (colon < last && IsDigit(bytes[colon]) && colon - at < 7) {
        code = code << 4 | kDigitValue[bytes[colon]];
        ++colon;
      }
      if (colon - at < 4 || colon - at > 6 || colon == last || bytes[colon] != ':')
        return Damaged(path_, line_,
                       "does not start with a code point of 4 to 6 hex digits and ':'");
      if (code > 0x10FFFF) return Damaged(path_, line_, "has a code point past U+10FFFF");
      entry.code = code;
      // The digits themselves are checked as they are read, when the glyph is made.
      entry.digitsAt = bytes.data() + colon + 1;
      entry.digits = static_cast<uint32_t>(last - colon - 1);
      if (entry.digits == 0) return Damaged(path_, line_, "has no bitmap");
      if (std::optional<Error> error = making_ ? Make(entry) : Count(entry)) return error;
      at = next;
    }
    return std::nullopt;
  }

  // From counting to making: the lines come again from the start.
  void StartMaking() {
    for (size_t h = 0; h < kHeights.size() && height_ == 0; ++h) {
      if (allFit_[h]) height_ = kHeights[h];
    }
    font_.glyphs.reserve(count_);
    making_ = true;
    line_ = 0;
  }

  Result<BitmapFont> Finish() {
    if (made_ != count_) return Changed();
    return std::move(font_);
  }

 private:
  static constexpr std::array<int32_t, 3> kHeights = {16, 24, 32};

  std::optional<Error> Count(const Entry& entry) {
    ++count_;
    for (size_t h = 0; h < kHeights.size(); ++h)
      allFit_[h] = allFit_[h] && WithHeight(entry.digits, kHeights[h]).has_value();
    return std::nullopt;
  }

  std::optional<Error> Make(const Entry& entry) {
    const std::optional<Size> size =
        height_ > 0 ? WithHeight(entry.digits, height_) : Extended(entry.digits);
    if (!size) {
      if (!std::all_of(entry.digitsAt, entry.digitsAt + entry.digits, IsDigit))
        return Damaged(path_, entry.line, "holds a character that is no hex digit");
      return Damaged(path_, entry.line,
                     "has " + std::to_string(entry.digits) +
                         " hex digits, which make no glyph 8 or 16 columns wide");
    }
    if (made_++ == count_) return Changed();
    // Made in place, each glyph written once while its memory is at hand.
    Glyph& glyph = font_.glyphs.emplace_back();
    glyph.bitmap.width = size->width;
    glyph.bitmap.height = size->height;
    glyph.bitmap.rows.resize(entry.digits / 2);
    const uint8_t* digits = entry.digitsAt;
    uint8_t seen = 0;  // every digit's value or'd: 16 marks a character that is no digit
    for (size_t b = 0; b < glyph.bitmap.rows.size(); ++b) {
      const uint8_t high = kDigitValue[digits[2 * b]];
      const uint8_t low = kDigitValue[digits[2 * b + 1]];
      seen |= high | low;
      glyph.bitmap.rows[b] = static_cast<uint8_t>(high << 4 | low);
    }
    if (seen >= 16) return Damaged(path_, entry.line, "holds a character that is no hex digit");
    const int32_t descent = HexDescent(size->height);
    glyph.yOffset = -descent;
    glyph.advance = size->width;
    glyph.encoding = static_cast<int32_t>(entry.code);
    glyph.codePoints.push_back(entry.code);
    font_.ascent = std::max(font_.ascent, size->height - descent);
    font_.descent = std::max(font_.descent, descent);
    font_.pixelSize = std::max(font_.pixelSize, size->height);
    return std::nullopt;
  }

  // The file's lines were not the same the second time.
  Error Changed() const {
    return Fail("The font file\r" + path_ + "\rchanged while it was being read.");
  }

  std::string path_;
  BitmapFont font_;
  bool making_ = false;
  size_t line_ = 0;
  size_t count_ = 0;
  size_t made_ = 0;
  std::array<bool, 3> allFit_ = {true, true, true};
  int32_t height_ = 0;
};

Error TooLarge(const std::string& path) {
  return Fail("The font file\r" + path + "\ris not a valid hex font: it is larger than 64 MiB.");
}

// Feeds the file to `parser` in pieces of whole lines (a longer line makes the piece grow).
std::optional<Error> FeedFile(const RegularFile& file, HexParser& parser) {
  std::vector<uint8_t> piece(size_t{64} << 10);
  size_t held = 0;
  int64_t offset = 0;
  for (;;) {
    if (held == piece.size()) piece.resize(piece.size() * 2);
    const size_t wanted = piece.size() - held;
    Result<size_t> got = file.ReadAt(offset, piece.data() + held, wanted);
    if (!got) return got.error();
    offset += static_cast<int64_t>(*got);
    held += *got;
    if (static_cast<uint64_t>(offset) > kMaxHexBytes) return TooLarge(file.Path());
    const bool atEnd = *got < wanted;
    size_t whole = held;
    if (!atEnd) {
      while (whole > 0 && piece[whole - 1] != '\n') --whole;
    }
    if (std::optional<Error> error = parser.Feed({piece.data(), whole})) return error;
    if (atEnd) return std::nullopt;
    std::copy(piece.begin() + static_cast<std::ptrdiff_t>(whole),
              piece.begin() + static_cast<std::ptrdiff_t>(held), piece.begin());
    held -= whole;
  }
}

}  // namespace

Result<BitmapFont> ParseHex(std::span<const uint8_t> bytes, const std::string& path) {
  if (bytes.size() > kMaxHexBytes) return TooLarge(path);
  HexParser parser(path);
  if (std::optional<Error> error = parser.Feed(bytes)) return *error;
  parser.StartMaking();
  if (std::optional<Error> error = parser.Feed(bytes)) return *error;
  return parser.Finish();
}

Result<BitmapFont> ReadHexFont(const std::string& path) {
  Result<RegularFile> file = RegularFile::Open(path, "The font file");
  if (!file) return file.error();
  if (file->Size() < 0 || static_cast<uint64_t>(file->Size()) > kMaxHexBytes) return TooLarge(path);
  HexParser parser(path);
  if (std::optional<Error> error = FeedFile(*file, parser)) return *error;
  parser.StartMaking();
  if (std::optional<Error> error = FeedFile(*file, parser)) return *error;
  return parser.Finish();
}

}  // namespace vz
