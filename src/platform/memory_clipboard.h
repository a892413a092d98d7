#pragma once
// An in-memory system clipboard: one optional DIB block with its palette and
// one optional text. Tests and the headless driver inspect and preset it, can
// make Open fail as if another program held the clipboard, and read counters
// of the calls made.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard.h"

namespace vz {

class MemoryClipboard : public Clipboard {
 public:
  struct Counters {
    int opens = 0;  // successful Open calls
    int failedOpens = 0;
    int closes = 0;
    int empties = 0;
    int setDibs = 0;
    int getDibs = 0;
    int callsWhileClosed = 0;  // Empty/SetDib/GetDib without a successful Open
  };

  bool Open() override;
  void Close() override;
  void Empty() override;
  void SetDib(std::vector<uint8_t> dib, const LogicalPalette& palette) override;
  std::optional<std::vector<uint8_t>> GetDib() override;

  // Test and driver side: no Open needed.
  void SetOpenFails(bool fails) { openFails_ = fails; }
  void PutDib(std::vector<uint8_t> dib, std::optional<LogicalPalette> palette = std::nullopt);
  void SetText(std::string text) { text_ = std::move(text); }
  bool HasText() const { return text_.has_value(); }
  const std::optional<std::string>& Text() const { return text_; }
  bool HasDib() const { return dib_.has_value(); }
  const std::optional<std::vector<uint8_t>>& Dib() const { return dib_; }
  const std::optional<LogicalPalette>& Palette() const { return palette_; }
  void Clear();
  bool IsOpen() const { return open_; }
  const Counters& Calls() const { return calls_; }

 private:
  bool openFails_ = false;
  bool open_ = false;
  std::optional<std::vector<uint8_t>> dib_;
  std::optional<LogicalPalette> palette_;
  std::optional<std::string> text_;
  Counters calls_;
};

}  // namespace vz
