#pragma once
// A font file of any format the editor opens, read for the zvk commands: ZVK
// as the editor's Open reads it, the other formats through the formats
// library.
#include <memory>
#include <string>

#include "model/font.h"
#include "model/result.h"
#include "model/zvk_file.h"

namespace vz::tool {

struct AnyFont {
  std::string path;    // absolute
  std::string format;  // "ZVK", "BDF", "PCF", "Windows FNT/FON", "PSF", "PNG sheet"
  // On the heap: a font is 1.8 MB. Made by LoadAnyFont.
  std::unique_ptr<FontModel> font;
  FontProperties properties;
  bool propertiesInFile = false;  // a ZVK file with a properties block
  FileFacts facts;                // of the file as a ZVK file would hold the font
  int withoutCode = 0;            // glyphs of another format left out
  int cut = 0;                    // glyphs of another format cut
};

// Reads `path` on a grid of `grid` columns and rows; a failure carries the reader's message.
Result<AnyFont> LoadAnyFont(const std::string& path, int grid);

// "N glyphs ... left out" and "M glyphs were cut" lines for standard error,
// or "" when nothing was.
std::string LossLines(const AnyFont& loaded);

}  // namespace vz::tool
