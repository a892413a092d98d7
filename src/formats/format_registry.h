#pragma once
// Every font format VUZeviv knows, in one table: File > Open, File > Export,
// Save As and the zvk tool all list and choose formats from it. Adding a
// format is one row here and its reader or writer in a file of its own.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/bitmap_font.h"
#include "model/result.h"

namespace vz {

using Bytes = std::vector<uint8_t>;

struct FontFormat {
  std::string name;                     // on the command line: "bdf", "psf", "zvk"
  std::string title;                    // for people: "BDF font"
  std::vector<std::string> extensions;  // lower case with the dot, the first the usual one
  // Null for a format we cannot read or cannot write.
  Result<BitmapFont> (*read)(const std::string& path) = nullptr;
  Result<Bytes> (*write)(const BitmapFont& font) = nullptr;
  // What the format cannot hold of `font`, one line each for people
  // ("300 glyphs beyond code 255: U+0100, U+0101, ..."); empty when all of it fits.
  std::vector<std::string> (*losses)(const BitmapFont& font) = nullptr;

  bool CanRead() const { return read != nullptr; }
  bool CanWrite() const { return write != nullptr; }
  // "BDF font (*.bdf)" for file dialogs.
  std::string Filter() const;
};

const std::vector<FontFormat>& FontFormats();
const FontFormat* FindFontFormat(std::string_view name);
// By the file name's extension (".pcf.gz" included); null when none matches.
const FontFormat* FontFormatForPath(const std::string& path);
// By the file's contents: the format whose signature it starts with, else ZVK
// when it holds a valid ZVK font; a failure says why it is no font we read.
Result<const FontFormat*> DetectFontFormat(const std::string& path);

// Reads any font we read, in its own format.
Result<BitmapFont> ReadFont(const std::string& path);

// What writing `font` in `format` would lose or change, one line each for
// people, for the report shown before anything is written: the format's own
// limits, and for a format we read, what its bytes give back when read again.
// A failure means the font cannot be written at all.
Result<std::vector<std::string>> WriteLosses(const FontFormat& format, const BitmapFont& font);

// The losses of `written` against `original`: glyphs left out, glyphs whose
// pixels, advance or characters changed, metrics, names and properties not
// kept. Glyphs are matched by their main character, else encoding, else name.
std::vector<std::string> LossLines(const BitmapFont& original, const BitmapFont& written);

// Writes atomically what the format holds of `font`. Before anything is
// written the bytes are read back (for a format we read) and must lose no
// more than the report said; refuses, with the report, a font the format
// cannot hold all of unless `lossy`. After the write the file is read again
// and must hold exactly the bytes meant.
// `losses`, when given, receives the report whether or not the file was written.
// `beforeReplace`, when given, runs once the bytes are checked and before the
// file is replaced (a save's backup); false stops the write with nothing replaced.
Status WriteFont(const std::string& path, const FontFormat& format, const BitmapFont& font,
                 bool lossy, std::vector<std::string>* losses = nullptr,
                 const std::function<bool()>& beforeReplace = {});

// Lines describing how two fonts differ (glyphs by code and metrics); empty
// when they are the same font.
std::vector<std::string> DiffFonts(const BitmapFont& a, const BitmapFont& b, size_t limit = 50);

}  // namespace vz
