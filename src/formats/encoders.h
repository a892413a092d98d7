#pragma once
// The readers and writers behind font_formats.h, one format a file. Readers
// give the glyphs as the format describes them; writers give the file's bytes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/format_registry.h"
#include "formats/glyph_assembly.h"

namespace vz {

// Windows FNT/FON through FreeType (BDF and PCF have readers of their own).
Result<BitmapFont> ReadFreeTypeFont(const std::string& path);
// PSF1 and PSF2, also gzip-compressed.
Result<BitmapFont> ReadPsfFont(const std::string& path);
// GNU Unifont .hex.
Result<BitmapFont> ReadHexFont(const std::string& path);
// A PNG glyph sheet in the layout EncodePngSheet writes.
Result<BitmapFont> ReadPngSheet(const std::string& path);

// A ZVK font as BDF: BdfViewOfZvk written.
Result<Bytes> EncodeBdf(const FontModel& font, const FontProperties& properties);
// Any font as BDF 2.1; a font read from ZVK is written as its BDF view.
Result<Bytes> WriteBdf(const BitmapFont& font);
// What BDF cannot hold of the font (characters beyond a glyph's first, sequences).
std::vector<std::string> BdfLosses(const BitmapFont& font);
// A ZVK font as a BDF font: each glyph its ink box on the baseline, encoded by
// its character (unencoded without one), with the X11 properties consumers look
// for; refuses a baseline beyond the cells.
Result<BitmapFont> BdfViewOfZvk(const BitmapFont& zvk);
// PSF version 1 or 2 of any font: a PSF's own slots, flags and Unicode table,
// other fonts' glyphs placed in one cell by the font's line metrics. Refuses
// what PSF cannot hold at all (PSF1 wider than 8); PsfLosses lists the rest.
Result<Bytes> WritePsf(const BitmapFont& font, int version);
std::vector<std::string> PsfLosses(const BitmapFont& font, int version);
// The ZVK view's PSF: WritePsf of FontFromZvk.
Result<Bytes> EncodePsf(const FontModel& font, const FontProperties& properties, int version);
// GNU Unifont .hex: glyphs 16 rows high, 8 or 16 wide, by code point.
Result<Bytes> WriteHex(const BitmapFont& font);
std::vector<std::string> HexLosses(const BitmapFont& font);
Result<Bytes> EncodeOtb(const FontModel& font, const FontProperties& properties);
Result<Bytes> EncodeTtf(const FontModel& font, const FontProperties& properties);
Result<Bytes> EncodeGfxC(const FontModel& font, const FontProperties& properties);
Result<Bytes> EncodePlainC(const FontModel& font, const FontProperties& properties);
Result<Bytes> EncodePngSheet(const FontModel& font, const FontProperties& properties);

}  // namespace vz
