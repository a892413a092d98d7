/*
 * Lays out a bitmap font's glyphs as rows of kColumns cells for the overview panel. Build sorts
 * the glyphs' keys (their code points, or else their encodings) and groups them under named
 * headings. A heading is a Unicode block, a 256-key page between blocks, or one group for a font
 * whose keys are not Unicode. Glyphs with no key follow in a last group, in glyph order. CodeAt
 * maps a cell to a glyph index and PlaceOf maps back through RowOfKey's binary search, so Build
 * must run again whenever the font changes.
 */
#include "qt/overview_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "qt/unicode_blocks.h"

namespace vz {

namespace {

// Characters outside the block table are grouped by 256.
constexpr int64_t kPageSize = 256;

// The key is rounded down to its page: 0x1234 gives 0x1200 and "U+1200..U+12FF". %04llX pads each
// value to at least four hex digits.
std::string PageName(int64_t key) {
  const int64_t first = key / kPageSize * kPageSize;
  char name[48];
  std::snprintf(name, sizeof name, "U+%04llX..U+%04llX", static_cast<long long>(first),
                static_cast<long long>(first + kPageSize - 1));
  return name;
}

}  // namespace

// Only the first code point places a glyph. Build lays out every code point, so PlaceOf finds a
// glyph with several characters only at its first one.
std::optional<int64_t> OverviewLayout::KeyOf(const Glyph& glyph) const {
  if (byCharacter_) {
    if (glyph.codePoints.empty()) return std::nullopt;
    return static_cast<int64_t>(glyph.codePoints.front());
  }
  if (glyph.encoding < 0) return std::nullopt;
  return glyph.encoding;
}

// The layout keeps a pointer to `font`, so the font must outlive it or Build must run again. The
// containers are cleared so that a rebuild starts afresh.
void OverviewLayout::Build(const BitmapFont& font) {
  font_ = &font;
  byCharacter_ = font.HasCodePoints();
  unicodeKeys_ = byCharacter_ || font.IsUnicode();
  rows_.clear();
  groups_.clear();
  unkeyed_.clear();

  std::vector<int64_t> keys;
  keys.reserve(font.glyphs.size());
  // unkeyed_ fills in ascending glyph index, and PlaceOf's binary search relies on that order.
  for (size_t i = 0; i < font.glyphs.size(); ++i) {
    const Glyph& glyph = font.glyphs[i];
    if (byCharacter_) {
      for (char32_t ch : glyph.codePoints) keys.push_back(ch);
      if (glyph.codePoints.empty()) unkeyed_.push_back(static_cast<int32_t>(i));
    } else if (glyph.encoding >= 0) {
      keys.push_back(glyph.encoding);
    } else {
      unkeyed_.push_back(static_cast<int32_t>(i));
    }
  }
  // Duplicates are dropped, so two glyphs sharing a key get one cell, and CodeAt shows whichever
  // glyph the font's lookup returns.
  if (!std::is_sorted(keys.begin(), keys.end())) std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

  // For example, registry "ISO8859" and encoding "1" give "Encoding ISO8859-1". An empty registry
  // leaves plain "Encoding" and ignores the encoding.
  std::string encodingName = "Encoding";
  if (!font.charsetRegistry.empty()) {
    encodingName += " " + font.charsetRegistry;
    if (!font.charsetEncoding.empty()) encodingName += "-" + font.charsetEncoding;
  }
  // A group is a block of the table, else a page of 256 outside it (the
  // encoding's positions are one group): named once, when its first row comes.
  int64_t groupEnd = -1;  // the last key of the group being laid out
  int64_t lastRow = -1;
  for (int64_t key : keys) {
    // The key is rounded down to a multiple of kColumns; if kColumns were 16, key 65 would lie in
    // the row starting at 64.
    const int64_t rowStart = key / kColumns * kColumns;
    // A key past the current group's end opens a new group. Resetting lastRow makes a keys row
    // follow the heading even when the previous group ended in the same row.
    if (groups_.empty() || key > groupEnd) {
      std::string name;
      if (!unicodeKeys_) {
        name = encodingName;
        // INT64_MAX never ends, so a font with keys that are not Unicode gets a single heading.
        groupEnd = INT64_MAX;
      } else if (const UnicodeBlock* block = BlockOf(static_cast<char32_t>(key))) {
        name = block->name;
        groupEnd = block->last;
      } else {
        name = PageName(key);
        // Up to the page's end or the next block, whichever comes first.
        groupEnd = key / kPageSize * kPageSize + kPageSize - 1;
        // The scan looks for a block starting inside the rest of the page and stops the group just
        // before it. That takes at most 255 BlockOf calls.
        for (int64_t next = key + 1; next <= groupEnd; ++next) {
          if (BlockOf(static_cast<char32_t>(next)) != nullptr) {
            groupEnd = next - 1;
            break;
          }
        }
      }
      groups_.push_back({std::move(name), rows_.size()});
      rows_.push_back({static_cast<int32_t>(rowStart), static_cast<int32_t>(groups_.size() - 1),
                       RowKind::Heading});
      lastRow = -1;
    }
    if (rowStart != lastRow) {
      rows_.push_back({static_cast<int32_t>(rowStart), static_cast<int32_t>(groups_.size() - 1),
                       RowKind::Keys});
      lastRow = rowStart;
    }
  }
  // RowOfKey searches only the rows before keyedRows_, and the rows of unkeyed glyphs come after
  // them.
  keyedRows_ = rows_.size();
  if (!unkeyed_.empty()) {
    groups_.push_back({keys.empty() ? "Glyphs" : "Glyphs without a character", rows_.size()});
    const auto group = static_cast<int32_t>(groups_.size() - 1);
    rows_.push_back({0, group, RowKind::Heading});
    // In an Unkeyed row, start is an index into unkeyed_ and not a key: the row starting at 0
    // holds unkeyed_[0] to unkeyed_[kColumns-1].
    for (size_t i = 0; i < unkeyed_.size(); i += kColumns)
      rows_.push_back({static_cast<int32_t>(i), group, RowKind::Unkeyed});
  }
}

// Returns a glyph index, or -1 for a heading, a cell out of range, an empty cell, or a layout that
// was never built.
int OverviewLayout::CodeAt(Place place) const {
  if (font_ == nullptr || place.row >= rows_.size() || place.column < 0 || place.column >= kColumns)
    return -1;
  const Row& row = rows_[place.row];
  switch (row.kind) {
    case RowKind::Heading:
      return -1;
    case RowKind::Unkeyed: {
      const size_t index = static_cast<size_t>(row.start) + static_cast<size_t>(place.column);
      return index < unkeyed_.size() ? unkeyed_[index] : -1;
    }
    case RowKind::Keys:
      break;
  }
  // A key that is in the row's range but not in the font is an empty cell, so the lookup fails and
  // gives -1.
  const int64_t key = static_cast<int64_t>(row.start) + place.column;
  const std::optional<size_t> found = byCharacter_
                                          ? font_->FindCodePoint(static_cast<char32_t>(key))
                                          : font_->FindEncoding(static_cast<int32_t>(key));
  return found ? static_cast<int>(*found) : -1;
}

std::optional<OverviewLayout::Place> OverviewLayout::PlaceOf(int code) const {
  if (font_ == nullptr || code < 0 || static_cast<size_t>(code) >= font_->glyphs.size())
    return std::nullopt;
  if (const std::optional<int64_t> key = KeyOf(font_->glyphs[static_cast<size_t>(code)])) {
    // RowOfKey returns the nearest row, so comparing that row's start rejects a key that no keys
    // row holds.
    const size_t row = RowOfKey(*key);
    if (row >= rows_.size() || rows_[row].kind != RowKind::Keys ||
        rows_[row].start != *key / kColumns * kColumns)
      return std::nullopt;
    return Place{row, static_cast<int>(*key - rows_[row].start)};
  }
  const auto found = std::lower_bound(unkeyed_.begin(), unkeyed_.end(), code);
  if (found == unkeyed_.end() || *found != code) return std::nullopt;
  const auto index = static_cast<size_t>(found - unkeyed_.begin());
  // The unkeyed glyphs' rows start at the first Unkeyed row, so the index divided by kColumns
  // counts rows from there.
  const auto first = std::find_if(rows_.begin(), rows_.end(),
                                  [](const Row& row) { return row.kind == RowKind::Unkeyed; });
  return Place{static_cast<size_t>(first - rows_.begin()) + index / kColumns,
               static_cast<int>(index % kColumns)};
}

// Binary search over the keyed rows. A heading sorts below a keys row with the same start, so the
// search lands on the keys row. A key beyond every row clamps to the last keyed row, and no keyed
// rows give 0.
size_t OverviewLayout::RowOfKey(int64_t key) const {
  // Rows of keys ascend; headings share the start of the row after them.
  const int64_t start = key < 0 ? -1 : key / kColumns * kColumns;
  const auto end = rows_.begin() + static_cast<ptrdiff_t>(keyedRows_);
  const auto found = std::lower_bound(rows_.begin(), end, start, [](const Row& row, int64_t value) {
    return row.start < value || (row.start == value && row.kind == RowKind::Heading);
  });
  if (found == end) return keyedRows_ > 0 ? keyedRows_ - 1 : 0;
  return static_cast<size_t>(found - rows_.begin());
}

}  // namespace vz
