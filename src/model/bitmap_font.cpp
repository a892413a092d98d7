/*
 * Implements the packed one-bit Bitmap and the glyph look-ups of BitmapFont. A row is (width + 7)
 * / 8 bytes with the most significant bit leftmost, so SetInk, Ink and InkBox address a pixel by
 * byte x / 8 and bit x % 8, and ClearPadding and CheckFont deal with the bits past the width.
 * BitmapFont keeps two mutable sorted indexes, by code point and by encoding: Reindex rebuilds
 * them, and EnsureIndex does so when the glyph count has changed since the last build.
 * FindCodePoint and FindEncoding search these indexes by binary search, while FindName and
 * Property scan in order. CheckFont reports the first broken invariant as text.
 */
#include "model/bitmap_font.h"

#include <algorithm>

namespace vz {

Bitmap::Bitmap(int32_t w, int32_t h) : width(w), height(h) {
  // Every byte starts at zero, which is paper: width 10 and height 3 give 2 bytes a row, 6 in all.
  rows.assign(static_cast<size_t>(RowBytes()) * static_cast<size_t>(h), 0);
}

void Bitmap::SetInk(int x, int y, bool ink) {
  uint8_t& byte = Row(y)[x / 8];
  // x = 10 lands in byte 1 with bit 0x80 >> 2 = 0x20.
  const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
  byte = ink ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
}

bool Bitmap::HasInk() const {
  return std::any_of(rows.begin(), rows.end(), [](uint8_t b) { return b != 0; });
}

std::optional<Bitmap::Box> Bitmap::InkBox() const {
  std::optional<Box> box;
  // Rows are scanned top down, so the first ink pixel fixes `top`; later pixels only widen left
  // and right and move bottom down. Ink at (3,1) and (1,4) gives the box {1, 1, 4, 5}.
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = Row(y);
    for (int x = 0; x < width; ++x) {
      if (((row[x / 8] >> (7 - x % 8)) & 1) == 0) continue;
      if (!box) {
        box = Box{x, y, x + 1, y + 1};
        continue;
      }
      box->left = std::min(box->left, x);
      box->right = std::max(box->right, x + 1);
      box->bottom = y + 1;
    }
  }
  return box;
}

void Bitmap::ClearPadding() {
  if (width % 8 == 0 || height == 0) return;
  // The mask keeps the width % 8 leftmost bits: width 10 gives 0xFF00 >> 2 = 0x3FC0, which becomes
  // 0xC0 as a byte and keeps two bits.
  const auto mask = static_cast<uint8_t>(0xFF00 >> (width % 8));
  for (int y = 0; y < height; ++y) Row(y)[RowBytes() - 1] &= mask;
}

bool BitmapFont::operator==(const BitmapFont& other) const {
  // The index caches and `source` take no part in the comparison.
  return glyphs == other.glyphs && ascent == other.ascent && descent == other.descent &&
         pixelSize == other.pixelSize && pointSize == other.pointSize &&
         resolutionX == other.resolutionX && resolutionY == other.resolutionY &&
         fontName == other.fontName && family == other.family && foundry == other.foundry &&
         copyright == other.copyright && weight == other.weight && slant == other.slant &&
         setWidth == other.setWidth && spacing == other.spacing &&
         charsetRegistry == other.charsetRegistry && charsetEncoding == other.charsetEncoding &&
         defaultChar == other.defaultChar && properties == other.properties &&
         comments == other.comments;
}

bool BitmapFont::IsUnicode() const {
  std::string registry = charsetRegistry;
  // The registry is compared without regard to case, so "iso10646" counts.
  for (char& c : registry) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return registry == "ISO10646";
}

bool BitmapFont::HasCodePoints() const {
  return std::any_of(glyphs.begin(), glyphs.end(),
                     [](const Glyph& g) { return !g.codePoints.empty(); });
}

// A glyph with several code points gets an entry for each, and a glyph with encoding -1 gets no
// entry in the encoding index.
void BitmapFont::Reindex() const {
  byCodePoint_.clear();
  byEncoding_.clear();
  byCodePoint_.reserve(glyphs.size());
  byEncoding_.reserve(glyphs.size());
  for (uint32_t i = 0; i < glyphs.size(); ++i) {
    for (char32_t ch : glyphs[i].codePoints) byCodePoint_.emplace_back(ch, i);
    if (glyphs[i].encoding >= 0) byEncoding_.emplace_back(glyphs[i].encoding, i);
  }
  // Stable, so the first glyph of a key stays first. Most fonts come in code
  // order already, and a check is a tenth of a sort of Unifont.
  const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (!std::is_sorted(byCodePoint_.begin(), byCodePoint_.end(), byKey))
    std::stable_sort(byCodePoint_.begin(), byCodePoint_.end(), byKey);
  if (!std::is_sorted(byEncoding_.begin(), byEncoding_.end(), byKey))
    std::stable_sort(byEncoding_.begin(), byEncoding_.end(), byKey);
  // Only the count is remembered, so a change to a glyph's codes that keeps the count needs an
  // explicit Reindex.
  indexedCount_ = glyphs.size();
}

void BitmapFont::EnsureIndex() const {
  // indexedCount_ starts at the largest size_t, so the first look-up always builds the index, even
  // for an empty font.
  if (indexedCount_ != glyphs.size()) Reindex();
}

namespace {

template <typename Key>
std::optional<size_t> Find(const std::vector<std::pair<Key, uint32_t>>& index, Key key) {
  // lower_bound finds the first entry whose key is not below `key`. The stable sort keeps the
  // lowest glyph index first among equal keys, so that glyph is the one returned.
  auto it = std::lower_bound(index.begin(), index.end(), key,
                             [](const auto& entry, Key k) { return entry.first < k; });
  if (it == index.end() || it->first != key) return std::nullopt;
  return it->second;
}

}  // namespace

std::optional<size_t> BitmapFont::FindCodePoint(char32_t ch) const {
  EnsureIndex();
  return Find(byCodePoint_, ch);
}

std::optional<size_t> BitmapFont::FindEncoding(int32_t code) const {
  EnsureIndex();
  return Find(byEncoding_, code);
}

std::optional<size_t> BitmapFont::FindName(const std::string& name) const {
  // The first glyph with the name wins; an empty name finds the first glyph without a name.
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (glyphs[i].name == name) return i;
  }
  return std::nullopt;
}

const FontProperty* BitmapFont::Property(const std::string& name) const {
  for (const FontProperty& property : properties) {
    if (property.name == name) return &property;
  }
  return nullptr;
}

std::string CheckFont(const BitmapFont& font) {
  for (size_t i = 0; i < font.glyphs.size(); ++i) {
    const Bitmap& bitmap = font.glyphs[i].bitmap;
    // Glyphs are checked in order, so the message names the lowest-numbered glyph that fails.
    const std::string which = "glyph " + std::to_string(i) + ": ";
    if (bitmap.width < 0 || bitmap.height < 0 || bitmap.width > kMaxBitmapSide ||
        bitmap.height > kMaxBitmapSide) {
      return which + "size out of range";
    }
    // The size is checked first, so RowBytes and height are within range by the time they are used
    // here.
    if (bitmap.rows.size() != static_cast<size_t>(bitmap.RowBytes()) * bitmap.height) {
      return which + "rows do not match the size";
    }
    if (bitmap.width % 8 != 0) {
      // This mask covers the padding bits: width 10 gives 0x3F, the six bits past column 9.
      const auto mask = static_cast<uint8_t>(0xFF >> (bitmap.width % 8));
      for (int y = 0; y < bitmap.height; ++y) {
        if (bitmap.Row(y)[bitmap.RowBytes() - 1] & mask) return which + "ink past the width";
      }
    }
    for (char32_t ch : font.glyphs[i].codePoints) {
      if (ch > 0x10FFFF) return which + "code point beyond Unicode";
    }
  }
  return "";
}

}  // namespace vz
