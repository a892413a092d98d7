#pragma once
// The system clipboard, carrying 8-bit device-independent bitmaps (a CF_DIB
// block: BITMAPINFOHEADER, colour table, pixel rows) and their palette.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/types.h"

namespace vz {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Opens the clipboard for one operation; false when another program holds it.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  // Removes everything from the clipboard (only while open).
  virtual void Empty() = 0;
  // Puts a DIB block and its palette on the clipboard (only while open); the clipboard keeps
  // copies.
  virtual void SetDib(std::vector<uint8_t> dib, const LogicalPalette& palette) = 0;
  // The DIB block on the clipboard, or nothing when it holds no bitmap (only while open).
  virtual std::optional<std::vector<uint8_t>> GetDib() = 0;
};

}  // namespace vz
