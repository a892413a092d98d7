#pragma once
// The system clipboard through QClipboard. Bitmaps go out as a BMP file
// ("image/bmp", the exact DIB block) and as an indexed PNG with the same colours
// ("image/png") so that other programs can paste them; coming in, BMP data is
// preferred, then PNG, then any image Qt can decode, each handed to the editor
// as a clipboard DIB (8 bits for its own kind of picture, else 32 bits).
// A copy also offers the glyph alone, black on white, for programs that want
// the glyph rather than the editor's preview.
#include <QImage>
#include <functional>

#include "platform/clipboard.h"

namespace vz {

class QtClipboard : public Clipboard {
 public:
  static constexpr const char* kBmpMime = "image/bmp";
  static constexpr const char* kPngMime = "image/png";
  // The glyph alone: its box, one pixel a glyph pixel, black ink on white paper, as PNG.
  static constexpr const char* kGlyphPngMime = "image/x-vuzeviv-glyph+png";

  // What a copy offers besides the editor's picture: the glyph being copied.
  void SetGlyphSource(std::function<QImage()> glyph) { glyph_ = std::move(glyph); }

  bool Open() override;
  void Close() override;
  void Empty() override;
  void SetDib(std::vector<uint8_t> dib, const LogicalPalette& palette) override;
  std::optional<std::vector<uint8_t>> GetDib() override;

 private:
  bool open_ = false;
  std::function<QImage()> glyph_;
};

}  // namespace vz
