#pragma once
// The font named on the command line, read on a thread of its own while the
// window is being made. Reading Unifont takes about as long as making the
// window, so the two together take the longer of them rather than the sum
// (open_large_font, docs/performance.md). The open itself is unchanged: it
// takes the font read ahead for its path, or reads the file as it always does.
#include <future>
#include <optional>
#include <string>

#include "model/bitmap_font.h"
#include "model/result.h"

namespace vz {

class FontReadAhead {
 public:
  FontReadAhead() = default;
  // Starts reading `path` when it holds a font of another format (a ZVK file
  // is read into the editor's own table, in place).
  static FontReadAhead Start(const std::string& path);

  // The font read for `path`, once it is read; nullopt when none was read for
  // that path. A second call gives nullopt.
  std::optional<Result<BitmapFont>> Take(const std::string& path);

 private:
  std::string path_;
  std::future<Result<BitmapFont>> font_;
};

// The path a file named on the command line is opened by: absolute, without "." and "..".
std::string CommandLinePath(const std::string& path);

}  // namespace vz
