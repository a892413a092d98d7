#pragma once
// Reading and writing ZVK font files.
#include <cstdint>
#include <cstdio>
#include <string>

#include "model/font.h"

namespace vz {

// Facts of the last font file read or written, as the Status command reports them.
struct FileFacts {
  int32_t FileCellWidthBytes = 0;
  int32_t FileCellHeight = 0;
  int32_t FileCellBytes = 0;
  int32_t FileCharCount = 0;
  int64_t FileSizeBytes = 0;
};

enum class ReadResult { Loaded, CannotOpen, DoesNotFit, Damaged };

struct ReadOutcome {
  ReadResult result = ReadResult::Loaded;
  // For every result but Loaded: the text of the error box, lines separated by '\r'.
  std::string message;
};

struct WriteOutcome {
  bool ok = true;
  std::string message;  // the platform's text for a failed write
};

// Replaces the records of the file's range, the font's range and `facts` only
// when the whole file is valid; otherwise nothing changes.
ReadOutcome ReadFontFile(const std::string& path, int maxColumns, int maxRows, FontModel& font,
                         FileFacts& facts);

// Writes FirstChar..LastChar atomically: on failure the old file stays as it was.
WriteOutcome WriteFontFile(const std::string& path, const FontModel& font, FileFacts& facts);

}  // namespace vz
