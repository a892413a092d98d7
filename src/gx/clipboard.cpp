// Clipboard transfer of ActiveBuffer rectangles as 8-bit bottom-up DIB blocks.
#include "platform/clipboard.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "gx/gx_state.h"
#include "platform/clipboard_dib.h"
#include "platform/ink_picture.h"

using gx::LayerState;
using gx::State;

namespace {

// Largest pixel block, padded row length times height, that GxCopyToClipboard will build; bigger
// rectangles return -2 before anything is allocated.
constexpr int64_t kMaxClipboardBytes = int64_t{1} << 31;
// Flag bits of GxPasteFromClipboard: 1 skips loading the picture's colours into the palette, 2
// leaves the picture on the clipboard after pasting.
constexpr int kPasteKeepsPalette = 1;
constexpr int kPasteKeepsClipboard = 2;

// Copies the rows of an 8-bit picture into the ActiveBuffer, its first stored
// row on maxy, cut at the rectangle's top and right; the rows' filler columns
// come along.
void CopyRows(const gx::Slot& slot, const vz::DibView& dib, int32_t minx, int32_t maxx,
              int32_t miny, int32_t maxy) {
  // The copy is the smaller of rectangle and picture in each direction; e.g. a 10 × 5 rectangle
  // and a 3-row picture of 12 bytes per row copies 10 bytes into rows maxy, maxy - 1 and maxy - 2.
  const int64_t h = std::min<int64_t>(int64_t{maxy} - miny + 1, dib.height);
  const int64_t w = std::min<int64_t>(int64_t{maxx} - minx + 1, dib.rowLength);
  const uint8_t* row = dib.rows;
  // Nothing is copied when maxx < minx leaves w below 1; each picture row advances by its full
  // padded length.
  for (int64_t i = 0; w >= 1 && i < h; ++i, row += dib.rowLength) {
    std::memcpy(gx::PixelAddress(slot, minx, int64_t{maxy} - i), row, static_cast<size_t>(w));
  }
}

}  // namespace

int32_t GxCopyToClipboard(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy) {
  State& s = LayerState();
  if (!s.open) return 0;
  vz::Clipboard* clipboard = s.platform.clipboard;
  if (!clipboard) return -1;
  // Formed in 64 bits so maxx - minx + 1 cannot overflow; a negative width is clamped only for the
  // row-length call and still fails the check below.
  const int64_t w = int64_t{maxx} - minx + 1;
  const int64_t w4 =
      static_cast<int64_t>(vz::DibRowLength(static_cast<size_t>(std::max<int64_t>(w, 0)), 8));
  const int64_t h = int64_t{maxy} - miny + 1;
  if (w < 1 || h < 1 || w4 * h > kMaxClipboardBytes) return -2;

  std::vector<uint8_t> block;
  try {
    // The header names the padded width: the filler columns are part of the picture.
    block = vz::NewDib8(static_cast<int>(w4), static_cast<int>(h), s.layerColorTable.data());
  } catch (const std::bad_alloc&) {
    return -2;
  }
  // Pixel rows follow the header, written from maxy up to miny, so the first stored row is the
  // rectangle's bottom row as a bottom-up DIB needs; each row's filler bytes are set to 0xFF.
  uint8_t* row = block.data() + vz::kDibHeaderBlockSize;
  for (int64_t y = maxy; y >= miny; --y, row += w4) {
    std::memcpy(row, gx::PixelAddress(*s.open, minx, y), static_cast<size_t>(w));
    std::memset(row + w, 0xFF, static_cast<size_t>(w4 - w));
  }
  // The clipboard is opened only after the block is built, so a size or allocation failure leaves
  // it untouched; Empty drops what it held before the new picture and palette go in.
  if (!clipboard->Open()) return -1;
  clipboard->Empty();
  clipboard->SetDib(std::move(block), s.layerPalette);
  clipboard->Close();
  return 0;
}

int32_t GxPasteFromClipboard(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy,
                             int32_t flags) {
  State& s = LayerState();
  if (!s.open) return 0;
  vz::Clipboard* clipboard = s.platform.clipboard;
  if (!clipboard || !clipboard->Open()) return -1;
  // Every return after a successful Open closes the clipboard first.
  const std::optional<std::vector<uint8_t>> block = clipboard->GetDib();
  if (!block) {
    clipboard->Close();
    return -2;
  }
  const vz::Result<vz::DibView> dib = vz::ReadDib(*block);
  if (!dib || dib->bitsPerPixel != 8) {
    clipboard->Close();
    return -3;
  }
  // The picture's table stores blue, green, red, reserved quads; this reorders the first 256 into
  // red, green, blue triples for GxSetPalettes.
  std::array<uint8_t, 768> colors;
  for (int i = 0; i < 256; ++i) {
    colors[3 * i] = dib->colorTable[4 * i + 2];
    colors[3 * i + 1] = dib->colorTable[4 * i + 1];
    colors[3 * i + 2] = dib->colorTable[4 * i];
  }
  CopyRows(*s.open, *dib, minx, maxx, miny, maxy);
  if (!(flags & kPasteKeepsClipboard)) clipboard->Empty();
  clipboard->Close();
  // Runs after Close and covers entries 10 to 255 only: offset 30 is triple 10, so the first ten
  // layer colours keep their values.
  if (!(flags & kPasteKeepsPalette)) GxSetPalettes(10, 246, colors.data() + 30);
  return 0;
}

int32_t GxReadClipboardPicture(std::vector<uint8_t>& dib, uint8_t ink, uint8_t paper) {
  State& s = LayerState();
  vz::Clipboard* clipboard = s.platform.clipboard;
  if (!clipboard || !clipboard->Open()) return -1;
  std::optional<std::vector<uint8_t>> block = clipboard->GetDib();
  // Closed straight after the read, so the conversion runs with the clipboard free; unlike the
  // other transfers this needs no open buffer.
  clipboard->Close();
  if (!block) return -2;
  try {
    // Out-of-memory is reported as -3 like an unreadable picture, and dib is assigned only on
    // success.
    vz::Result<std::vector<uint8_t>> pasteable =
        vz::PasteableDib(*block, s.layerColorTable.data(), ink, paper);
    if (!pasteable) return -3;
    dib = std::move(*pasteable);
  } catch (const std::bad_alloc&) {
    return -3;
  }
  return 0;
}

int32_t GxPasteDib(const std::vector<uint8_t>& block, int32_t minx, int32_t maxx, int32_t miny,
                   int32_t maxy) {
  State& s = LayerState();
  if (!s.open) return 0;
  // Same checks and row copy as GxPasteFromClipboard, with no clipboard access and no palette
  // change.
  const vz::Result<vz::DibView> dib = vz::ReadDib(block);
  if (!dib || dib->bitsPerPixel != 8) return -3;
  CopyRows(*s.open, *dib, minx, maxx, miny, maxy);
  return 0;
}
