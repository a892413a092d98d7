#pragma once
// The font being edited: its glyph table and range, what is known of its file,
// and whether it has changes not yet saved.
#include <string>

#include "model/font.h"
#include "model/zvk_file.h"

namespace vz {

struct FontDocument {
  FontModel Model;  // GlyphTable, FontCharCount, FirstChar, LastChar
  FontProperties properties;
  FileFacts LastFile;
  std::string FontFileName;
  bool FontModified = false;
  bool BackupPending = false;
};

}  // namespace vz
