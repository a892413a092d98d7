#pragma once
// The font engine behind the raster layer's text operations.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/types.h"

namespace vz {

// The font's metrics in pixels, as TEXTMETRIC reports them.
struct TextMetric {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
};

struct AbcWidth {
  int a = 0;
  unsigned b = 0;
  int c = 0;
};

// A bottom-up 8-bit pixel store: the first row in memory is the bottom row.
struct PixelTarget {
  uint8_t* bits = nullptr;
  int stride = 0;
  int width = 0;
  int height = 0;
};

// A rectangle of pixels, edges included, y counted downwards.
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
};

class Font {
 public:
  virtual ~Font() = default;
  virtual TextMetric Metrics() const = 0;
  // The family of the face that serves the font, by the name the installed
  // fonts know it (the family a generic name such as Sans Serif resolved to;
  // a font file's own family name); empty when not known.
  virtual std::string Family() const { return {}; }
  // A, B and C widths of the 8-bit codes first..last; false when the font has none.
  virtual bool AbcWidths(int first, int last, AbcWidth* out) const = 0;
  // Advance width in pixels of the 8-bit (Windows ANSI) string.
  virtual int TextExtent(const uint8_t* text, int count) const = 0;
  // Draws the string transparently with the top-left of its cell at (x, y),
  // y counted downwards from the target's top row. Every covered pixel becomes
  // `color`; nothing outside the target is touched.
  virtual void DrawText(const PixelTarget& target, int x, int y, const uint8_t* text, int count,
                        uint8_t color) const = 0;
  // A box holding every pixel DrawText would set for the string drawn at (x, y)
  // (right < left when none), so that a caller need look only there; nullopt
  // when the font cannot tell, and any pixel may be set.
  virtual std::optional<PixelBox> TextInkBox(int x, int y, const uint8_t* text, int count) const {
    (void)x, (void)y, (void)text, (void)count;
    return std::nullopt;
  }
};

class FontEngine {
 public:
  virtual ~FontEngine() = default;
  // nullptr when no installed font can serve the request.
  virtual std::unique_ptr<Font> CreateFont(const FontRequest& request) = 0;
  // A stock font owned by the engine (10 is the OEM fixed font); may be nullptr.
  virtual Font* StockFont(int index) = 0;
};

}  // namespace vz
