// libFuzzer target for the clipboard picture readers. Each input is taken
//   - as a clipboard DIB block: when ReadDib reads it, the paste conversion
//     gives an 8-bit DIB of the same size in our colours, the block itself
//     when it is in them, else only ink and paper; the block survives the BMP
//     file round trip;
//   - as a picture file (BMP or PNG): what the file reader gives must be a
//     block ReadDib reads, and it goes through the conversion as above.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/clipboard_dib.h"
#include "platform/ink_picture.h"
#include "platform/picture_file.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr uint8_t kInk = 20, kPaper = 0;

// A colour table with some structure: entry i is (i, 255 - i, i / 2).
std::vector<uint8_t> OwnColors() {
  std::vector<uint8_t> table(vz::kDibColorTableSize);
  for (int i = 0; i < 256; ++i) {
    table[4 * i] = static_cast<uint8_t>(i / 2);
    table[4 * i + 1] = static_cast<uint8_t>(255 - i);
    table[4 * i + 2] = static_cast<uint8_t>(i);
  }
  return table;
}

void CheckBlock(const std::vector<uint8_t>& block, const std::vector<uint8_t>& own) {
  const vz::Result<vz::DibView> picture = vz::ReadDib(block);
  if (!picture) return;
  const bool ownColors = vz::HasOwnColors(*picture, own.data());
  const vz::Result<std::vector<uint8_t>> pasteable =
      vz::PasteableDib(block, own.data(), kInk, kPaper);
  Check(pasteable.ok());
  const vz::Result<vz::DibView> out = vz::ReadDib(*pasteable);
  Check(out.ok() && out->bitsPerPixel == 8);
  Check(out->width == picture->width && out->height == picture->height);
  if (ownColors) {
    Check(*pasteable == block);
  } else {
    Check(vz::HasOwnColors(*out, own.data()));
    for (int y = 0; y < out->height; ++y) {
      for (int x = 0; x < out->width; ++x) {
        const uint8_t value = *out->Pixel(x, y);
        Check(value == kInk || value == kPaper);
      }
    }
  }
  // Blocks with the headers BMP files use survive a file round trip; one with
  // the plain 40-byte header and 8 bits comes back byte for byte.
  const vz::Result<std::vector<uint8_t>> file = vz::BmpFileFromDib(block);
  if (!file) return;
  const vz::Result<std::vector<uint8_t>> back = vz::DibFromBmpFile(*file);
  Check(back.ok() && vz::ReadDib(*back).ok());
  if (picture->bitsPerPixel == 8 && picture->colorTable == block.data() + 40) {
    Check(*back == block);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> own = OwnColors();
  const std::vector<uint8_t> bytes(data, data + size);
  CheckBlock(bytes, own);
  const vz::Result<std::vector<uint8_t>> dib = vz::ClipboardDibFromPictureFile(data, size);
  if (dib) {
    Check(vz::ReadDib(*dib).ok());
    CheckBlock(*dib, own);
  }
  return 0;
}
