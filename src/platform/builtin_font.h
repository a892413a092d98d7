#pragma once
// A tiny fixed-width bitmap font built into the program: 8 × 16 cells,
// ascent 12, descent 4. Every printable character shows a distinct mark (a
// frame holding its code in binary, bit 0 at the top); codes 0-32 and 127 are
// blank. It is the stock font when no real font engine is present, and the
// font tests draw with.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/font_engine.h"

namespace vz {

class BuiltinFont : public Font {
 public:
  static constexpr int kCellWidth = 8;
  static constexpr int kCellHeight = 16;
  static constexpr int kAscent = 12;

  // The glyph of `code`, top row first, most significant bit leftmost.
  static std::array<uint8_t, kCellHeight> Glyph(uint8_t code);

  TextMetric Metrics() const override;
  std::string Family() const override { return "VUZeviv Builtin"; }
  bool AbcWidths(int first, int last, AbcWidth* out) const override;
  int TextExtent(const uint8_t* text, int count) const override;
  void DrawText(const PixelTarget& target, int x, int y, const uint8_t* text, int count,
                uint8_t color) const override;
};

class BuiltinFontEngine : public FontEngine {
 public:
  static constexpr int kOemFixedFont = 10;

  std::unique_ptr<Font> CreateFont(const FontRequest&) override { return nullptr; }
  // The built-in font for stock font 10, nothing for any other index.
  Font* StockFont(int index) override { return index == kOemFixedFont ? &font_ : nullptr; }

 private:
  BuiltinFont font_;
};

}  // namespace vz
