#pragma once
// The system clipboard, carrying a picture: an 8-bit bitmap as a BMP file's
// body holds it (header, colour table, pixel rows), with its palette.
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
  // Puts a picture and its palette on the clipboard (only while open); the
  // clipboard keeps copies.
  virtual void SetDib(std::vector<uint8_t> dib, const LogicalPalette& palette) = 0;
  // The picture on the clipboard, or nothing when it holds none (only while open).
  virtual std::optional<std::vector<uint8_t>> GetDib() = 0;
};

}  // namespace vz
