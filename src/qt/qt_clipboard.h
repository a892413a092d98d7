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
  // A copy puts the glyph alone here (its box, one pixel a glyph pixel, black
  // ink on white paper), what other programs paste; a paste reads any PNG here.
  static constexpr const char* kPngMime = "image/png";
  // The editor's picture in its own 256 colours, beside the BMP of it.
  static constexpr const char* kPicturePngMime = "image/x-vuzeviv-picture+png";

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
