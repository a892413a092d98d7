#pragma once
// Where the overview of a font of another format puts each glyph: rows of 16
// characters grouped by Unicode block, a heading row before each block, only
// rows holding a glyph of the font. A font without characters is laid out by
// its encoding's positions instead; glyphs with neither come last, in the
// font's order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/bitmap_font.h"

namespace vz {

class OverviewLayout {
 public:
  static constexpr int kColumns = 16;
  enum class RowKind : uint8_t { Heading, Keys, Unkeyed };
  struct Row {
    int32_t start = 0;  // the first key of a row of keys, the first index into Unkeyed()
    int32_t group = 0;
    RowKind kind = RowKind::Heading;
  };
  struct Group {
    std::string name;
    size_t heading = 0;  // its heading row
  };
  // A place in the layout: a row and a column.
  struct Place {
    size_t row = 0;
    int column = 0;
    bool operator==(const Place&) const = default;
  };

  // Lays out `font`, which must outlive the layout or the next Build.
  void Build(const BitmapFont& font);

  const std::vector<Row>& Rows() const { return rows_; }
  const std::vector<Group>& Groups() const { return groups_; }
  // Keys are Unicode characters (shown "U+0416"), or else the encoding's positions.
  bool KeysAreCharacters() const { return unicodeKeys_; }
  // The glyph (its index) shown in a row's column; -1 for an empty cell.
  int CodeAt(Place place) const;
  // The glyph's place; nullopt for a glyph outside the font.
  std::optional<Place> PlaceOf(int code) const;
  // The row of keys holding `key`, else the first row after it (or the last row).
  size_t RowOfKey(int64_t key) const;

 private:
  std::optional<int64_t> KeyOf(const Glyph& glyph) const;

  const BitmapFont* font_ = nullptr;
  bool byCharacter_ = false;  // keys are the glyphs' characters (else their encoding)
  bool unicodeKeys_ = false;
  std::vector<Row> rows_;
  std::vector<Group> groups_;
  size_t keyedRows_ = 0;          // the rows before the glyphs without a key
  std::vector<int32_t> unkeyed_;  // glyphs without a key, in the font's order
};

}  // namespace vz
