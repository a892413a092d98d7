#pragma once
// The system clipboard through QClipboard. Bitmaps go out as a BMP file
// ("image/bmp", the exact DIB block) and as an indexed PNG with the same colours
// ("image/png") so that other programs can paste them; coming in, BMP data is
// preferred, then PNG, then any image Qt can decode, each handed to the editor
// as a clipboard DIB (8 bits for its own kind of picture, else 32 bits).
#include "platform/clipboard.h"

namespace vz {

class QtClipboard : public Clipboard {
 public:
  static constexpr const char* kBmpMime = "image/bmp";
  static constexpr const char* kPngMime = "image/png";

  bool Open() override;
  void Close() override;
  void Empty() override;
  void SetDib(std::vector<uint8_t> dib, const LogicalPalette& palette) override;
  std::optional<std::vector<uint8_t>> GetDib() override;

 private:
  bool open_ = false;
};

}  // namespace vz
