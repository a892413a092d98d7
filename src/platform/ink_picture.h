#pragma once
// What a paste makes of any picture on the clipboard: a one-bit shape. A
// picture in the editor's own colours keeps its ink colour as ink; in any other
// picture a pixel is ink when it stands out from the picture's background (the
// colour of most of its border) by more than half the range of luminance or of
// alpha. The desktop and the headless driver both paste through this.
#include <cstdint>
#include <vector>

#include "model/result.h"
#include "platform/clipboard_dib.h"

namespace vz {

// True when `picture` is an 8-bit picture whose colour table is `ownColors`
// (256 entries of blue, green, red, unused; the unused bytes are not compared).
bool HasOwnColors(const DibView& picture, const uint8_t* ownColors);

// The ink pixels of a picture in no colours of ours, the top row first,
// `width` bytes a row: 1 for ink, 0 for background.
std::vector<uint8_t> ContrastMask(const DibView& picture);

// The 8-bit DIB in `ownColors` a paste copies from the clipboard block `dib`:
// a picture already in these colours comes back unchanged; any other has
// `ink` where ContrastMask says and `paper` elsewhere, padding included.
// Blocks ReadDib refuses are refused with its reason.
Result<std::vector<uint8_t>> PasteableDib(const std::vector<uint8_t>& dib, const uint8_t* ownColors,
                                          uint8_t ink, uint8_t paper);

}  // namespace vz
