/*
 * Checks that the bytes of a BDF font file are well formed: a STARTFONT line first, bounding box
 * and property and glyph counts within limits, then each glyph running STARTCHAR, BBX, BITMAP, its
 * hex rows and ENDCHAR, up to ENDFONT. Lines walks the text as string views and counts every line
 * it reads, so each failure names the last line reached. Numbers parses the integers after a
 * keyword, and IsHexRow checks one bitmap row. The first fault found returns a failing Status with
 * the path and the cause; an empty Status means every check passed.
 */
#include "formats/bdf_check.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

namespace vz {
namespace {

// Far beyond any bitmap font, far below what would overflow a size.
constexpr long kMaxSide = 4096;
// 1 << 20 is 1,048,576; a property or glyph count above it is reported as damaged.
constexpr long kMaxCount = 1 << 20;

class Lines {
 public:
  explicit Lines(std::span<const uint8_t> bytes)
      : text_(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}

  // The next line without its line end; nullopt at the end of the text.
  std::optional<std::string_view> Next() {
    if (at_ >= text_.size()) return std::nullopt;
    size_t end = text_.find('\n', at_);
    // A last line without '\n' ends at the text's end; at_ then passes the size, so the next call
    // returns nullopt. A trailing '\n' gives no extra empty line, because at_ equals the size.
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line = text_.substr(at_, end - at_);
    at_ = end + 1;
    ++number_;
    // Only one '\r' is dropped, so lines ending in "\r\n" read the same as lines ending in "\n".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  // The next line that is neither empty nor a comment.
  std::optional<std::string_view> NextContent() {
    while (std::optional<std::string_view> line = Next()) {
      if (!line->empty() && !Starts(*line, "COMMENT")) return line;
    }
    return std::nullopt;
  }
  int Number() const { return number_; }

  static bool Starts(std::string_view line, std::string_view keyword) {
    // The keyword must end at a space, a tab or the line's end, so "CHARSET_REGISTRY" does not
    // count as CHARS.
    return line.substr(0, keyword.size()) == keyword &&
           (line.size() == keyword.size() || line[keyword.size()] == ' ' ||
            line[keyword.size()] == '\t');
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
  int number_ = 0;
};

// The whole numbers after a line's keyword, `count` of them.
template <size_t count>
std::optional<std::array<long, count>> Numbers(std::string_view line) {
  std::array<long, count> values{};
  // Parsing starts at the first blank after the keyword; a line with no blank yields nullopt.
  size_t at = line.find_first_of(" \t");
  for (long& value : values) {
    if (at == std::string_view::npos) return std::nullopt;
    at = line.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) return std::nullopt;
    const char* begin = line.data() + at;
    // from_chars also takes a leading '-', so negative values parse and the callers reject them.
    // Text after the last of the `count` numbers is ignored.
    const auto [end, error] = std::from_chars(begin, line.data() + line.size(), value);
    if (error != std::errc()) return std::nullopt;
    at = static_cast<size_t>(end - line.data());
  }
  return values;
}

bool IsHexRow(std::string_view row, long digits) {
  while (!row.empty() && (row.back() == ' ' || row.back() == '\t')) row.remove_suffix(1);
  // Only a minimum length is checked; a row may have more hex digits than the box needs.
  if (static_cast<long>(row.size()) < digits) return false;
  for (char c : row) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

Status CheckBdfStructure(std::span<const uint8_t> bytes, const std::string& path) {
  Lines lines(bytes);
  const auto damaged = [&](const std::string& cause) -> Status {
    return Fail("The font file\r" + path + "\ris damaged: " + cause + " (line " +
                std::to_string(lines.Number()) + ").");
  };
  std::optional<std::string_view> line = lines.NextContent();
  if (!line || !Lines::Starts(*line, "STARTFONT"))
    return damaged("it does not begin with STARTFONT");

  long chars = -1;
  // Header lines are read until CHARS. FONTBOUNDINGBOX and STARTPROPERTIES are checked only if
  // they come before it, and any other line is skipped.
  while (chars < 0) {
    line = lines.NextContent();
    if (!line) return damaged("it ends before its glyphs");
    if (Lines::Starts(*line, "FONTBOUNDINGBOX")) {
      const auto box = Numbers<4>(*line);
      if (!box || (*box)[0] < 0 || (*box)[1] < 0 || (*box)[0] > kMaxSide || (*box)[1] > kMaxSide) {
        return damaged("its bounding box is not of a sane size");
      }
    } else if (Lines::Starts(*line, "STARTPROPERTIES")) {
      const auto count = Numbers<1>(*line);
      if (!count || (*count)[0] < 0 || (*count)[0] > kMaxCount) {
        return damaged("its count of properties is not a sane number");
      }
      // Every non-empty, non-comment line before ENDPROPERTIES counts as one property.
      long seen = 0;
      for (;;) {
        line = lines.NextContent();
        if (!line) return damaged("it ends inside its properties");
        if (Lines::Starts(*line, "ENDPROPERTIES")) break;
        ++seen;
      }
      if (seen != (*count)[0]) {
        return damaged("it has " + std::to_string(seen) + " properties, not the " +
                       std::to_string((*count)[0]) + " it says");
      }
    } else if (Lines::Starts(*line, "CHARS")) {
      const auto count = Numbers<1>(*line);
      if (!count || (*count)[0] < 0 || (*count)[0] > kMaxCount) {
        return damaged("its count of glyphs is not a sane number");
      }
      chars = (*count)[0];
    }
  }

  long glyphs = 0;
  for (;;) {
    line = lines.NextContent();
    if (!line) return damaged("it ends before ENDFONT");
    if (Lines::Starts(*line, "ENDFONT")) break;
    if (!Lines::Starts(*line, "STARTCHAR")) return damaged("a glyph does not begin with STARTCHAR");
    std::optional<std::array<long, 4>> box;
    for (;;) {
      line = lines.NextContent();
      if (!line) return damaged("it ends inside a glyph");
      if (Lines::Starts(*line, "BITMAP")) break;
      if (Lines::Starts(*line, "ENDCHAR") || Lines::Starts(*line, "STARTCHAR")) {
        return damaged("a glyph has no BITMAP");
      }
      if (Lines::Starts(*line, "BBX")) {
        box = Numbers<4>(*line);
        if (!box || (*box)[0] < 0 || (*box)[1] < 0 || (*box)[0] > kMaxSide ||
            (*box)[1] > kMaxSide) {
          return damaged("a glyph's box is not of a sane size");
        }
      }
    }
    if (!box) return damaged("a glyph has no BBX");
    // Each row takes whole bytes written as two hex digits each; a width of 9 gives (9 + 7) / 8 *
    // 2 = 4 digits.
    const long digits = ((*box)[0] + 7) / 8 * 2;
    for (long row = 0; row < (*box)[1]; ++row) {
      // Next, not NextContent: an empty or COMMENT line inside a bitmap is taken as a row and
      // fails the hex check. The only exception is a width of 0, where 0 digits are required.
      line = lines.Next();
      if (!line) return damaged("it ends inside a glyph's bitmap");
      if (!IsHexRow(*line, digits))
        return damaged("a glyph's bitmap has a row missing or not in hex");
    }
    line = lines.NextContent();
    // An extra hex row would come before ENDCHAR, so it fails here.
    if (!line || !Lines::Starts(*line, "ENDCHAR")) {
      return damaged("a glyph's bitmap has more rows than its box or no ENDCHAR");
    }
    ++glyphs;
  }
  if (glyphs != chars) {
    return damaged("it holds " + std::to_string(glyphs) + " glyphs, not the " +
                   std::to_string(chars) + " its CHARS line says");
  }
  return {};
}

}  // namespace vz
