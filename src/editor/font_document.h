#pragma once
// The font being edited: its glyph table and range, what is known of its file,
// and whether it has changes not yet saved.
#include <string>

#include "model/font.h"
#include "model/zvk_file.h"

namespace vz {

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

  // The properties Save writes after the glyphs: only when the file had them or
  // the user set a value, so a file without them is written byte for byte as
  // it was read.
  const FontProperties* PropertiesToSave() const {
    return propertiesInFile || properties != FontProperties{} ? &properties : nullptr;
  }
};

}  // namespace vz
