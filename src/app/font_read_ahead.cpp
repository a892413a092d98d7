/*
 * Reads a command-line font of another format on its own std::async thread, so the later open can
 * take the finished Result instead of reading the file again.
 */
#include "app/font_read_ahead.h"

#include <filesystem>

#include "formats/font_formats.h"
#include "formats/format_registry.h"

namespace vz {

std::string CommandLinePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  // If absolute() fails, the path is kept as given; otherwise "x/../a.fnt" run from /work becomes
  // "/work/a.fnt".
  return error ? path : full.lexically_normal().string();
}

FontReadAhead FontReadAhead::Start(const std::string& path) {
  FontReadAhead ahead;
  if (path.empty()) return ahead;
  ahead.path_ = CommandLinePath(path);
  if (!IsOtherFormatFont(ahead.path_)) return ahead;
  ahead.font_ = std::async(std::launch::async, [path = ahead.path_] {
    Result<BitmapFont> font = ReadFont(path);
    if (font) font->Reindex();  // the open looks its first glyph up by character
    return font;
  });
  return ahead;
}

std::optional<Result<BitmapFont>> FontReadAhead::Take(const std::string& path) {
  // Only a read started for this exact normalized path is handed over. get() leaves the future
  // invalid, so the next call returns nullopt.
  if (!font_.valid() || path != path_) return std::nullopt;
  return font_.get();
}

}  // namespace vz
