/*
 * Keeps a font of another format and the document's glyph table in step, where table code N is
 * always glyph N of the model. TakeModelFont builds the model and a drawn table whose records are
 * made from the model's glyphs. InsertModelGlyph and EraseModelGlyph change both at the same
 * index, then reset the range and the walk. SettleRecord writes edited records back into the
 * model. The lookups, caption and walk read the model and never change it. Without a model, most
 * calls do nothing or return empty, nullopt, false or -1.
 */
#include "editor/font_document.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <numeric>
#include <utility>

#include "model/glyph_cell.h"
#include "model/utf8.h"

namespace vz {

namespace {

// What orders the model's glyphs: the main character in a font with
// characters, else the encoding position; -1 for a glyph with neither.
int64_t OrderKey(const Glyph& glyph, bool byCharacter) {
  if (byCharacter) return glyph.codePoints.empty() ? -1 : glyph.codePoints.front();
  return glyph.encoding;
}

// Table codes always run from 0, so a model of 3 glyphs gives 0..2; an empty one gives LastChar
// -1, and a FirstChar..LastChar loop runs no times.
void SetTableRange(FontModel& font, size_t count) {
  font.FontCharCount = static_cast<int32_t>(count);
  font.FirstChar = 0;
  font.LastChar = static_cast<int32_t>(count) - 1;
}

}  // namespace

void FontDocument::TakeModelFont(BitmapFont source, std::string format) {
  model = std::make_unique<ModelFont>();
  model->font = std::move(source);
  model->format = std::move(format);
  model->cellBottom = FontCellBottom(model->font);
  // The drawing callback keeps this raw pointer into `model`, so the table may draw only while
  // this ModelFont is owned. DropModelFont clears a drawn table after the reset.
  const ModelFont* held = model.get();
  const size_t count = held->font.glyphs.size();
  font.GlyphTable = GlyphRecords::Drawn(count, [held](size_t index, GlyphRecord& record) {
    const Glyph& glyph = held->font.glyphs[index];
    DrawGlyphRecord(glyph, CellOf(glyph, held->cellBottom), record);
  });
  SetTableRange(font, count);
  OrderWalk();
}

Glyph FontDocument::NewModelGlyph(char32_t code) const {
  Glyph glyph;
  if (!model) return glyph;
  const BitmapFont& f = model->font;
  std::map<int32_t, size_t> advances;
  // Counts how many glyphs share each advance, to find the most common one.
  for (const Glyph& other : f.glyphs) ++advances[other.advance];
  int32_t advance = 0;
  size_t most = 0;
  for (const auto& [value, count] : advances) {
    // Only a strictly larger count replaces the choice, and the map runs in ascending order. So
    // among equally common advances the smallest wins: {6:3, 8:3, 10:1} gives 6.
    if (count > most) advance = value, most = count;
  }
  // An empty font leaves advance 0, which becomes 1.
  glyph.advance = std::max(advance, 1);
  const int32_t height = f.ascent + f.descent;
  if (height > 0) {
    // An empty box keeps the cell's size; a glyph with no box would be one row tall.
    glyph.bitmap = Bitmap(glyph.advance, height);
    glyph.yOffset = -f.descent;
  }
  const bool byCharacter = f.HasCodePoints();
  // A font with characters that is not Unicode gets a code point but no encoding. A font without
  // characters gets only the encoding.
  if (byCharacter || f.IsUnicode()) glyph.codePoints = {code};
  if (f.IsUnicode() || !byCharacter) glyph.encoding = static_cast<int32_t>(code);
  const bool named = std::any_of(f.glyphs.begin(), f.glyphs.end(),
                                 [](const Glyph& other) { return !other.name.empty(); });
  // Names are given only when some glyph already has one: 0x416 gives "uni0416", 0x1F600 gives
  // "u1F600".
  if (named) {
    char name[16];
    std::snprintf(name, sizeof name, code > 0xFFFF ? "u%X" : "uni%04X",
                  static_cast<unsigned>(code));
    glyph.name = name;
  }
  return glyph;
}

int32_t FontDocument::InsertModelGlyph(Glyph glyph) {
  if (!model) return -1;
  std::vector<Glyph>& glyphs = model->font.glyphs;
  const bool byCharacter = model->font.HasCodePoints();
  const int64_t key = OrderKey(glyph, byCharacter);
  // Before the first glyph of a higher code, so a font in code order stays so.
  size_t at = glyphs.size();
  // The first glyph with a strictly higher key decides the place, so a glyph with an equal key
  // goes after the existing ones. Keys 65, 66, 68 with 67 give at = 2.
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (OrderKey(glyphs[i], byCharacter) > key) {
      at = i;
      break;
    }
  }
  glyphs.insert(glyphs.begin() + static_cast<ptrdiff_t>(at), std::move(glyph));
  // The record goes in at the same index, so every later table code still matches its glyph.
  font.GlyphTable.InsertDrawn(at);
  SetTableRange(font, glyphs.size());
  // The new glyph's box starts at the descent, never below the font's bottom row.
  model->font.Reindex();
  OrderWalk();
  return static_cast<int32_t>(at);
}

void FontDocument::EraseModelGlyph(int32_t code) {
  if (!model || code < 0 || static_cast<size_t>(code) >= model->font.glyphs.size()) return;
  std::vector<Glyph>& glyphs = model->font.glyphs;
  // Glyphs after `code` move down by one in the model and in the table alike.
  glyphs.erase(glyphs.begin() + code);
  font.GlyphTable.EraseDrawn(static_cast<size_t>(code));
  SetTableRange(font, glyphs.size());
  model->font.Reindex();
  OrderWalk();
}

void FontDocument::DropModelFont() {
  // OrderWalk with no model only empties the walk vectors.
  model.reset();
  OrderWalk();
  if (font.GlyphTable.IsDrawn()) font.GlyphTable.Clear();
}

void FontDocument::SettleRecord(int32_t code) {
  if (!model || code < 0 || static_cast<size_t>(code) >= model->font.glyphs.size()) return;
  // A record the editor never reached still matches its glyph, so nothing is written. Forget makes
  // the next access draw the record again from the model.
  if (!font.GlyphTable.Reached(static_cast<size_t>(code))) return;
  Glyph& glyph = model->font.glyphs[static_cast<size_t>(code)];
  StoreGlyphRecord(font.GlyphTable[static_cast<size_t>(code)], CellOf(glyph, model->cellBottom),
                   glyph);
  font.GlyphTable.Forget(static_cast<size_t>(code));
}

void FontDocument::SettleRecords() {
  if (!model) return;
  for (size_t code = 0; code < model->font.glyphs.size(); ++code)
    SettleRecord(static_cast<int32_t>(code));
}

bool FontDocument::AnyCellLargerThan(int32_t columns, int32_t rows) const {
  if (!model) return false;
  for (size_t code = 0; code < model->font.glyphs.size(); ++code) {
    GlyphCell size = CellOf(model->font.glyphs[code], model->cellBottom);
    // A reached record may have been resized in the editor, so its own size counts rather than the
    // model's cell.
    if (font.GlyphTable.Reached(code)) {
      size.width = font.GlyphTable[code].width;
      size.height = font.GlyphTable[code].height;
    }
    if (size.width > columns || size.height > rows) return true;
  }
  return false;
}

std::optional<int32_t> FontDocument::CodeOfCharacter(int64_t code) const {
  if (!model) {
    // A ZVK font's table code is the character itself within its range.
    if (code < font.FirstChar || code > font.LastChar) return std::nullopt;
    return static_cast<int32_t>(code);
  }
  const BitmapFont& f = model->font;
  std::optional<size_t> index;
  // A value past 0x10FFFF, or any value in a font without characters, is looked up as an encoding
  // position. Negative values find nothing.
  if (code >= 0 && code <= 0x10FFFF && f.HasCodePoints())
    index = f.FindCodePoint(static_cast<char32_t>(code));
  else if (code >= 0 && code <= INT32_MAX)
    index = f.FindEncoding(static_cast<int32_t>(code));
  if (!index) return std::nullopt;
  return static_cast<int32_t>(*index);
}

std::optional<int32_t> FontDocument::CodeOfName(const std::string& name) const {
  if (!model || name.empty()) return std::nullopt;
  const std::optional<size_t> index = model->font.FindName(name);
  if (!index) return std::nullopt;
  return static_cast<int32_t>(*index);
}

std::string FontDocument::ModelCaption(int32_t code) const {
  if (!model || code < 0 || static_cast<size_t>(code) >= model->font.glyphs.size()) return {};
  const Glyph& glyph = model->font.glyphs[static_cast<size_t>(code)];
  char text[48];
  // The character comes first, then an encoding position of 0 or more (65 gives " code 65 (41 hex)
  // "), then the name, then the 1-based index, so code 0 gives " glyph 1 ".
  if (!glyph.codePoints.empty()) {
    const char32_t ch = glyph.codePoints.front();
    std::snprintf(text, sizeof text, " U+%04X ", static_cast<unsigned>(ch));
    // Control characters and spaces would show as nothing; their code says it.
    const bool visible = ch > 0x20 && !(ch >= 0x7F && ch <= 0xA0);
    return text + (visible ? Utf8Of(ch) + " " : std::string());
  }
  if (glyph.encoding >= 0) {
    std::snprintf(text, sizeof text, " code %d (%02X hex) ", static_cast<int>(glyph.encoding),
                  static_cast<unsigned>(glyph.encoding));
    return text;
  }
  if (!glyph.name.empty()) return " " + glyph.name + " ";
  std::snprintf(text, sizeof text, " glyph %d ", static_cast<int>(code) + 1);
  return text;
}

void FontDocument::OrderWalk() {
  walkOrder.clear();
  walkRank.clear();
  if (!model) return;
  const std::vector<Glyph>& glyphs = model->font.glyphs;
  const bool byCharacter = model->font.HasCodePoints();
  // A glyph with no code goes after every glyph with one.
  const auto key = [&](int32_t code) {
    const int64_t k = OrderKey(glyphs[static_cast<size_t>(code)], byCharacter);
    // A key of -1 becomes the largest key, which puts glyphs without a code after all others.
    return k < 0 ? std::numeric_limits<int64_t>::max() : k;
  };
  const auto before = [&](int32_t a, int32_t b) { return key(a) < key(b); };
  std::vector<int32_t> order(glyphs.size());
  std::iota(order.begin(), order.end(), 0);
  // In file order the walk vectors stay empty, and the walk uses table codes directly.
  if (std::is_sorted(order.begin(), order.end(), before)) return;
  // The stable sort keeps the file's order among equal keys. Keys [66, 65, -1] give order [1, 0,
  // 2] and rank [1, 0, 2].
  std::stable_sort(order.begin(), order.end(), before);
  walkRank.resize(order.size());
  for (size_t rank = 0; rank < order.size(); ++rank)
    walkRank[static_cast<size_t>(order[rank])] = static_cast<int32_t>(rank);
  walkOrder = std::move(order);
}

int32_t FontDocument::WalkFrom(int32_t code, int32_t step) const {
  // With no model the count is 0, so every call returns -1.
  const int64_t count = model ? static_cast<int64_t>(model->font.glyphs.size()) : 0;
  if (code < 0 || code >= count) return -1;
  const int64_t rank =
      int64_t{walkOrder.empty() ? code : walkRank[static_cast<size_t>(code)]} + step;
  if (rank < 0 || rank >= count) return -1;
  return walkOrder.empty() ? static_cast<int32_t>(rank) : walkOrder[static_cast<size_t>(rank)];
}

int32_t FontDocument::WalkFirst() const {
  // In file order the first glyph is FirstChar, which SetTableRange makes 0.
  return walkOrder.empty() ? font.FirstChar : walkOrder.front();
}

int32_t FontDocument::WalkLast() const {
  return walkOrder.empty() ? font.LastChar : walkOrder.back();
}

}  // namespace vz
