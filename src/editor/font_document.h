#pragma once
// The font being edited: its glyph table and range, what is known of its file,
// and whether it has changes not yet saved.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/bitmap_font.h"
#include "model/font.h"
#include "model/zvk_file.h"

namespace vz {

// A font of another format, held whole in the font model: every glyph in the
// font's order with its metrics, characters and name, and the font's
// properties. The document's glyph table is a drawn view of it, one record per
// glyph (glyph_cell.h), so the editor edits glyph N as it edits code N of a
// ZVK font; records the editor has reached go back into the model when the
// editor leaves them and before the font is written.
struct ModelFont {
  BitmapFont font;
  std::string format;  // the format table's name of the format it came from
  int32_t cellBottom = 0;
};

struct FontDocument {
  FontModel font;  // GlyphTable, FontCharCount, FirstChar, LastChar
  FontProperties properties;
  // The file holds a properties block (it was read with one or saved with one).
  bool propertiesInFile = false;
  FileFacts lastFile;
  std::string FontFileName;
  bool FontModified = false;
  bool BackupPending = false;
  // Read from a file of another format and not yet saved: Save asks for a ZVK name.
  bool fromOtherFormat = false;
  // Null for a ZVK font (96 or 256 codes in the table itself).
  std::unique_ptr<ModelFont> model;

  // The properties Save writes after the glyphs: only when the file had them or
  // the user set a value, so a file without them is written byte for byte as
  // it was read.
  const FontProperties* PropertiesToSave() const {
    return propertiesInFile || properties != FontProperties{} ? &properties : nullptr;
  }

  // The document edits `font`, read from a file of `format`: glyph N of it is
  // code N of the table. The caller has checked that every glyph's cell fits the grid.
  void TakeModelFont(BitmapFont font, std::string format);
  // Back to a font of the table alone (a ZVK font).
  void DropModelFont();
  // The glyph of table code N goes back into the model, and the record is drawn
  // afresh when next reached; nothing for a ZVK font.
  void SettleRecord(int32_t code);
  // SettleRecord for every record reached: the model is the font as edited.
  void SettleRecords();
  // Whether any glyph's record, as it stands, is wider or taller than given.
  bool AnyCellLargerThan(int32_t columns, int32_t rows) const;
  // The table code of `code`: itself in a ZVK font; in a font of another
  // format, the glyph of that Unicode character in a font with characters,
  // else the glyph at that position of its encoding. Nullopt when absent.
  std::optional<int32_t> CodeOfCharacter(int64_t code) const;
  // The table code of the glyph named `name` (another format's font only).
  std::optional<int32_t> CodeOfName(const std::string& name) const;
  // A new glyph for character `code` of a font of another format: no ink, the
  // font's cell (ascent + descent tall, its most common advance wide), the
  // character as a code point and, in a Unicode font or one without
  // characters, as its encoding position.
  Glyph NewModelGlyph(char32_t code) const;
  // Puts `glyph` into the model among the others in code order, with a record
  // to be drawn when reached; its table code.
  int32_t InsertModelGlyph(Glyph glyph);
  // Removes glyph `code` from the model and its record from the table.
  void EraseModelGlyph(int32_t code);
  // The glyph panel's text for table code `code` of a font of another format:
  // " U+0416 Ж ", its position in the encoding, or its name.
  std::string ModelCaption(int32_t code) const;

  // The walk through a font of another format in code order (its characters,
  // else its encoding; glyphs with neither last, in the file's order): the
  // table code `step` glyphs from `code` (-1 past either end), the first and
  // the last. The table codes follow the file's order, which Save keeps. A
  // ZVK font's first and last are its range's.
  int32_t WalkFrom(int32_t code, int32_t step) const;
  int32_t WalkFirst() const;
  int32_t WalkLast() const;

  // Table codes in code order and each code's place in it; both empty when
  // the file has its glyphs in code order, as nearly every font has.
  std::vector<int32_t> walkOrder;
  std::vector<int32_t> walkRank;
  // Works the walk out again after the model's glyphs change.
  void OrderWalk();
};

}  // namespace vz
