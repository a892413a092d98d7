#include <algorithm>

#include "formats/encoders.h"
#include "model/cp1252.h"

namespace vz {
namespace {

void Put32(Bytes& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutUtf8(Bytes& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<uint8_t>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<uint8_t>(0xC0 | ch >> 6));
    out.push_back(static_cast<uint8_t>(0x80 | (ch & 0x3F)));
  } else {  // the code page's characters all lie in the Basic Multilingual Plane
    out.push_back(static_cast<uint8_t>(0xE0 | ch >> 12));
    out.push_back(static_cast<uint8_t>(0x80 | (ch >> 6 & 0x3F)));
    out.push_back(static_cast<uint8_t>(0x80 | (ch & 0x3F)));
  }
}

void Put16(Bytes& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

}  // namespace

// One cell holds every glyph of the range: as wide as the widest, as tall as
// the tallest. A glyph keeps its place on the cell's bottom-left corner, so
// all glyphs stay on the font's common baseline.
Result<Bytes> EncodePsf(const FontModel& font, const FontProperties& properties, int version) {
  int width = 1;
  int height = 1;
  for (int code = font.FirstChar; code <= font.LastChar; ++code) {
    width = std::max(width, font.GlyphTable[code].width);
    height = std::max(height, font.GlyphTable[code].height);
  }
  if (version == 1 && width > 8) {
    return Fail(
        "The font cannot be written as PSF1: its glyphs are wider than 8 pixels.\r"
        "PSF2 holds glyphs of any width.");
  }
  if (version == 1 && height > 255) {
    return Fail("The font cannot be written as PSF1: its glyphs are taller than 255 pixels.");
  }
  const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
  const size_t glyphBytes = rowBytes * static_cast<size_t>(height);

  Bytes out;
  if (version == 1) {
    out = {0x36, 0x04, 0x02 /* has a Unicode table */, static_cast<uint8_t>(height)};
  } else {
    out = {0x72, 0xB5, 0x4A, 0x86};
    Put32(out, 0);   // version
    Put32(out, 32);  // header size
    Put32(out, 1);   // flags: has a Unicode table
    Put32(out, 256);
    Put32(out, static_cast<uint32_t>(glyphBytes));
    Put32(out, static_cast<uint32_t>(height));
    Put32(out, static_cast<uint32_t>(width));
  }

  const size_t glyphsAt = out.size();
  out.resize(glyphsAt + 256 * glyphBytes, 0);
  for (int code = font.FirstChar; code <= font.LastChar; ++code) {
    const GlyphRecord& glyph = font.GlyphTable[code];
    const int top = height - glyph.height;  // bottom-aligned
    uint8_t* cell = out.data() + glyphsAt + static_cast<size_t>(code) * glyphBytes;
    const int glyphRowBytes = glyph.RowBytes();
    // Bits past the glyph's width in its last byte are not part of the glyph.
    const int lastBits = glyph.width > 0 ? (glyph.width - 1) % 8 + 1 : 8;
    const uint8_t lastMask = static_cast<uint8_t>(0xFF << (8 - lastBits));
    for (int row = 0; row < glyph.height; ++row) {
      uint8_t* dest = cell + static_cast<size_t>(top + row) * rowBytes;
      std::copy_n(glyph.bitmap.data() + static_cast<size_t>(row * glyphRowBytes), glyphRowBytes,
                  dest);
      if (glyphRowBytes > 0) dest[glyphRowBytes - 1] &= lastMask;
    }
  }

  // Codes outside the font's range stay empty glyphs with empty entries: a
  // console then shows its fallback for them, and reading the file back gives
  // the same range.
  for (int code = 0; code < 256; ++code) {
    const bool inRange = code >= font.FirstChar && code <= font.LastChar;
    const std::optional<char32_t> ch =
        inRange ? Cp1252Character(static_cast<uint8_t>(code)) : std::nullopt;
    if (version == 1) {
      if (ch) Put16(out, static_cast<uint16_t>(*ch));
      Put16(out, 0xFFFF);
    } else {
      if (ch) PutUtf8(out, *ch);
      out.push_back(0xFF);
    }
  }
  return out;
}

}  // namespace vz
