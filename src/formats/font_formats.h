#pragma once
// Fonts in the formats other programs use: reading them into our glyph
// records and writing ours out. Every reader checks each size against the
// bytes present and changes nothing on failure; every writer is all or
// nothing, like saving a ZVK file.
#include <optional>
#include <string>

#include "model/font.h"
#include "model/result.h"

namespace vz {

// A font read from another format, placed on our cells: each glyph on the
// baseline, `properties.baseline` rows above the cell's bottom.
struct ImportedFont {
  FontModel font;  // range 96 or 256, records of the range filled
  FontProperties properties;
  int withoutCode = 0;  // glyphs left out: no code of ours for their character
  int cut = 0;          // glyphs whose ink was cut (left of the origin, beyond 240)
};

enum class ForeignFormat { Bdf, Pcf, WinFnt, Psf, PngSheet };

// The format of a file judged by its first bytes (gzip-compressed PCF and PSF
// included); nullopt for ZVK files and for anything else.
std::optional<ForeignFormat> DetectForeignFormat(const std::string& path);

// A font of a format other than ZVK that the format table reads or knows (the
// editor opens it through ReadForeignFont, which says why when it cannot).
bool IsOtherFormatFont(const std::string& path);

// Fails, with the message the user sees, when a file that no other format
// claims is plainly no ZVK font either; succeeds when the ZVK reader should judge it.
Status CheckZvkCandidate(const std::string& path);

// Reads any of the formats above. Glyphs wider than maxColumns or taller than
// maxRows are refused as a ZVK file's would be. Messages name the file and the
// cause.
Result<ImportedFont> ReadForeignFont(const std::string& path, int maxColumns, int maxRows);

enum class ExportFormat { Bdf, Psf2, Psf1, Otb, Ttf, GfxC, PlainC, PngSheet };

// The format a file name asks for by its extension (.bdf .psf .otb .ttf .h
// .c .png); nullopt when the extension names none.
std::optional<ExportFormat> ExportFormatFromPath(const std::string& path);
// The format named on the command line (bdf psf psf1 otb ttf gfx c png).
std::optional<ExportFormat> ExportFormatFromName(const std::string& name);

// Writes the font's range FirstChar..LastChar atomically. A font the format
// cannot hold is refused with a message and nothing is written.
Status ExportFont(const std::string& path, ExportFormat format, const FontModel& font,
                  const FontProperties& properties);

}  // namespace vz
