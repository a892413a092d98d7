#pragma once
// Any bitmap font as its source describes it: the glyphs in the font's own
// order, each with its bitmap, metrics, characters, position in the font's
// encoding and name; the font's line metrics, style, and every property and
// comment the source had. Every reader fills one and every writer writes one;
// a ZVK font is a view of it (zvk_view.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/small_vector.h"

namespace vz {

// The largest glyph side the model holds: far beyond any bitmap font, small
// enough that a lying file cannot make us allocate without end.
constexpr int kMaxBitmapSide = 1024;

// Rows top to bottom, (width + 7) / 8 bytes a row, most significant bit
// leftmost, 1 = ink; the bits past the width are always clear.
struct Bitmap {
  int32_t width = 0;
  int32_t height = 0;
  SmallVector<uint8_t, 32> rows;  // inside the glyph up to 32 bytes (16 x 16)

  Bitmap() = default;
  Bitmap(int32_t w, int32_t h);  // all paper

  int RowBytes() const { return (width + 7) / 8; }
  const uint8_t* Row(int y) const { return rows.data() + static_cast<size_t>(y) * RowBytes(); }
  uint8_t* Row(int y) { return rows.data() + static_cast<size_t>(y) * RowBytes(); }
  // x from the left, y from the top; the caller keeps them inside.
  bool Ink(int x, int y) const { return (Row(y)[x / 8] >> (7 - x % 8)) & 1; }
  void SetInk(int x, int y, bool ink);
  bool HasInk() const;
  // The smallest box holding every ink pixel; nullopt for a glyph of no ink.
  struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  };
  std::optional<Box> InkBox() const;
  // Clears the bits past the width (readers call it on rows they copied).
  void ClearPadding();

  bool operator==(const Bitmap&) const = default;
};

struct Glyph {
  Bitmap bitmap;
  int32_t xOffset = 0;  // left column of the bitmap from the origin
  int32_t yOffset = 0;  // bottom row of the bitmap from the baseline (negative below it)
  int32_t advance = 0;  // pen advance in pixels
  // The scalable width (BDF SWIDTH, 1/1000 em) when the source gives one.
  std::optional<int32_t> scalableWidth;
  // Its position in the font's own encoding (a charset code, a console slot,
  // a ZVK code); -1 for an unencoded glyph.
  int32_t encoding = -1;
  // The Unicode characters the glyph serves, its main one first; empty when
  // the font does not say. Sequences (PSF) are kept apart.
  SmallVector<char32_t, 2> codePoints;
  std::vector<std::u32string> sequences;
  std::string name;  // empty when the source has none
  // An unencoded glyph's code in some other encoding (BDF "ENCODING -1 N"); -1 when none.
  int32_t otherEncoding = -1;

  bool operator==(const Glyph&) const = default;
};

// A property the font's source carries and the model has no field for, in
// the source's order. Strings are kept unquoted.
struct FontProperty {
  std::string name;
  std::string value;
  bool isString = false;

  bool operator==(const FontProperty&) const = default;
};

struct BitmapFont {
  std::vector<Glyph> glyphs;  // the font's own order

  // Line metrics in pixels; the size it was made at.
  int32_t ascent = 0;       // rows above the baseline
  int32_t descent = 0;      // rows below it
  int32_t pixelSize = 0;    // 0 when not known
  int32_t pointSize = 0;    // decipoints (BDF POINT_SIZE), 0 when not known
  int32_t resolutionX = 0;  // dots per inch, 0 when not known
  int32_t resolutionY = 0;

  // Names and style, as XLFD words ("Bold", "R", "Normal", "C"); empty when not known.
  std::string fontName;  // the XLFD or the source's own name of the font
  std::string family;
  std::string foundry;
  std::string copyright;
  std::string weight;
  std::string slant;
  std::string setWidth;
  std::string spacing;  // "P", "M" or "C"
  // The encoding `Glyph::encoding` counts in, e.g. "ISO10646"-"1",
  // "ISO8859"-"1", "JISX0201.1976"-"0", "microsoft"-"cp1252"; empty: none known.
  std::string charsetRegistry;
  std::string charsetEncoding;
  int32_t defaultChar = -1;  // in the font's encoding, -1 when not known

  std::vector<FontProperty> properties;  // every other property
  std::vector<std::string> comments;

  // What a writer of the same format needs to give the file back as it was.
  struct Source {
    std::string format;  // the registry's name of the format it was read from
    int32_t psfVersion = 0;
    uint32_t psfFlags = 0;
    bool psfHasTable = false;
    std::string bdfVersion;  // "2.1"
    // The names of all the X11 properties (BDF/PCF) in the source's order,
    // those the model keeps in fields included, so a writer puts each back in its place.
    std::vector<std::string> propertyOrder;
  } source;

  bool operator==(const BitmapFont& other) const;

  // The font's encoding is Unicode (ISO 10646), so `encoding` is a code point.
  bool IsUnicode() const;
  // Any glyph carries a Unicode character.
  bool HasCodePoints() const;
  // Finding glyphs: by Unicode character, by position in the font's encoding,
  // by name. Index into `glyphs`; nullopt when absent. The index is rebuilt
  // after `glyphs` changes (Reindex, or the first look-up after a change of count).
  std::optional<size_t> FindCodePoint(char32_t ch) const;
  std::optional<size_t> FindEncoding(int32_t code) const;
  std::optional<size_t> FindName(const std::string& name) const;
  void Reindex() const;

  // The first value of a property the model keeps in `properties`.
  const FontProperty* Property(const std::string& name) const;

 private:
  // Sorted (key, glyph index) pairs; the first glyph of a key wins.
  mutable std::vector<std::pair<char32_t, uint32_t>> byCodePoint_;
  mutable std::vector<std::pair<int32_t, uint32_t>> byEncoding_;
  mutable size_t indexedCount_ = static_cast<size_t>(-1);
  void EnsureIndex() const;
};

// The font's invariants, for readers' tests and fuzz targets: every bitmap's
// rows match its size with clear padding, sizes within kMaxBitmapSide. An
// empty string when the font is sound, else what is wrong.
std::string CheckFont(const BitmapFont& font);

}  // namespace vz
