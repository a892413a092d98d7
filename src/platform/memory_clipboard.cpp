/*
 * Open, Empty, SetDib and GetDib keep the system rule that the clipboard must be open, and count
 * every call. While it is closed, Empty and SetDib change nothing and GetDib returns nothing.
 * PutDib and Clear act directly on the contents.
 */
#include "platform/memory_clipboard.h"

#include <utility>

namespace vz {

bool MemoryClipboard::Open() {
  // A second Open before Close fails, just as one made to fail does.
  if (openFails_ || open_) {
    ++calls_.failedOpens;
    return false;
  }
  open_ = true;
  ++calls_.opens;
  return true;
}

void MemoryClipboard::Close() {
  // Close is counted even when the clipboard was not open.
  open_ = false;
  ++calls_.closes;
}

void MemoryClipboard::Empty() {
  ++calls_.empties;
  if (!open_) {
    ++calls_.callsWhileClosed;
    return;
  }
  Clear();
}

void MemoryClipboard::SetDib(std::vector<uint8_t> dib, const LogicalPalette& palette) {
  ++calls_.setDibs;
  if (!open_) {
    ++calls_.callsWhileClosed;
    return;
  }
  dib_ = std::move(dib);
  palette_ = palette;
}

std::optional<std::vector<uint8_t>> MemoryClipboard::GetDib() {
  ++calls_.getDibs;
  if (!open_) {
    ++calls_.callsWhileClosed;
    return std::nullopt;
  }
  return dib_;
}

void MemoryClipboard::PutDib(std::vector<uint8_t> dib, std::optional<LogicalPalette> palette) {
  dib_ = std::move(dib);
  palette_ = palette;
}

void MemoryClipboard::Clear() {
  dib_.reset();
  palette_.reset();
  text_.reset();
}

}  // namespace vz
