/*
 * PasteableDib reads the block with ReadDib and hands it back as it came when HasOwnColors finds
 * the editor's colour table in it. Otherwise it builds a new 8-bit DIB from ContrastMask.
 * ContrastMask first picks a background with BackgroundOf, then tests each pixel against it with
 * Contrasts, which weights luminance by alpha through VisibleLuminance.
 */
#include "platform/ink_picture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vz {

namespace {

// Luminance (Rec. 601 weights, 0..255000) scaled by alpha (0..255): what shows
// of the pixel over a dark ground, so that the colour of a transparent pixel
// never counts.
int64_t VisibleLuminance(uint32_t argb) {
  const int64_t red = (argb >> 16) & 0xFF, green = (argb >> 8) & 0xFF, blue = argb & 0xFF;
  return (299 * red + 587 * green + 114 * blue) * static_cast<int64_t>(argb >> 24);
}

bool Contrasts(uint32_t pixel, uint32_t background) {
  // The largest VisibleLuminance is opaque white, 255000 * 255. Opaque grey 128 against opaque
  // black gives 2 * 128000 * 255 = 65280000, just over the range, so it is ink; grey 127 gives
  // 64770000 and is not.
  constexpr int64_t kLuminanceRange = int64_t{255000} * 255;
  const int64_t luminance = std::llabs(VisibleLuminance(pixel) - VisibleLuminance(background));
  // Alpha alone can also decide: a transparent pixel over an opaque background differs by 255, and
  // 2 * 255 > 255.
  const int alpha = std::abs(static_cast<int>(pixel >> 24) - static_cast<int>(background >> 24));
  return 2 * luminance > kLuminanceRange || 2 * alpha > 255;
}

// The colour most of the border has; of equal counts, the lowest value.
uint32_t BackgroundOf(const DibView& picture) {
  std::vector<uint32_t> border;
  const int w = picture.width, h = picture.height;
  border.reserve(2 * static_cast<size_t>(w) + 2 * static_cast<size_t>(h));
  for (int x = 0; x < w; ++x) {
    border.push_back(picture.Argb(x, 0));
    if (h > 1) border.push_back(picture.Argb(x, h - 1));
  }
  // Rows 0 and h - 1 are already taken, so the corners count once; a 3 by 3 picture gives 3 + 3 +
  // 1 + 1 = 8 border pixels.
  for (int y = 1; y + 1 < h; ++y) {
    border.push_back(picture.Argb(0, y));
    if (w > 1) border.push_back(picture.Argb(w - 1, y));
  }
  std::sort(border.begin(), border.end());
  uint32_t best = border.front();
  size_t bestCount = 0;
  for (size_t i = 0; i < border.size();) {
    size_t j = i;
    while (j < border.size() && border[j] == border[i]) ++j;
    if (j - i > bestCount) {
      best = border[i];
      bestCount = j - i;
    }
    i = j;
  }
  return best;
}

}  // namespace

bool HasOwnColors(const DibView& picture, const uint8_t* ownColors) {
  if (picture.bitsPerPixel != 8) return false;
  for (size_t i = 0; i < 256; ++i) {
    if (std::memcmp(picture.colorTable + 4 * i, ownColors + 4 * i, 3) != 0) return false;
  }
  return true;
}

std::vector<uint8_t> ContrastMask(const DibView& picture) {
  const size_t w = static_cast<size_t>(picture.width);
  std::vector<uint8_t> mask(w * static_cast<size_t>(picture.height));
  const uint32_t background = BackgroundOf(picture);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      mask[static_cast<size_t>(y) * w + static_cast<size_t>(x)] =
          Contrasts(picture.Argb(x, y), background) ? 1 : 0;
    }
  }
  return mask;
}

Result<std::vector<uint8_t>> PasteableDib(const std::vector<uint8_t>& dib, const uint8_t* ownColors,
                                          uint8_t ink, uint8_t paper) {
  Result<DibView> picture = ReadDib(dib);
  if (!picture) return picture.error();
  // The block is returned as given, with its own header and padding.
  if (HasOwnColors(*picture, ownColors)) return dib;
  const std::vector<uint8_t> mask = ContrastMask(*picture);
  const int w = picture->width, h = picture->height;
  std::vector<uint8_t> out = NewDib8(w, h, ownColors);
  const size_t rowLength = DibRowLength(static_cast<size_t>(w), 8);
  for (int y = 0; y < h; ++y) {
    // Mask rows run top-down and DIB rows run bottom-up: with h = 4, mask row 0 lands in stored
    // row 3.
    uint8_t* row = out.data() + kDibHeaderBlockSize + rowLength * static_cast<size_t>(h - 1 - y);
    const uint8_t* bits = mask.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    // Bytes at x >= w are the row's padding, and they get paper.
    for (size_t x = 0; x < rowLength; ++x) {
      row[x] = x < static_cast<size_t>(w) && bits[x] ? ink : paper;
    }
  }
  return out;
}

}  // namespace vz
