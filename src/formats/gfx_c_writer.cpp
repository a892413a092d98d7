// The GFXfont layout of Arduino-style display libraries: each glyph's ink box
// packed bit after bit, MSB first, with no padding between rows; offsets from
// the cursor on the baseline, y growing downward.
#include <algorithm>
#include <string>

#include "formats/c_source_formats.h"
#include "formats/c_source_glyphs.h"
#include "formats/c_source_names.h"
#include "formats/encoders.h"
#include "model/zvk_view.h"

namespace vz {
namespace {

constexpr uint32_t kMaxOffset = 0xFFFF;  // bitmapOffset is 16 bits

// The library's own header declares the same types under the same guard, so
// the file compiles alone and beside it.
constexpr const char* kTypes = R"(#include <stdint.h>

#ifndef PROGMEM
#define PROGMEM
#endif

#ifndef _GFXFONT_H_
#define _GFXFONT_H_
typedef struct {
  uint16_t bitmapOffset;
  uint8_t width;
  uint8_t height;
  uint8_t xAdvance;
  int8_t xOffset;
  int8_t yOffset;
} GFXglyph;

typedef struct {
  uint8_t *bitmap;
  GFXglyph *glyph;
  uint16_t first;
  uint16_t last;
  uint8_t yAdvance;
} GFXfont;
#endif
)";

// The glyphs as the table holds them: by code, the last one the one whose
// bitmap still starts within 16-bit offsets.
struct GfxPlan {
  CodedGlyphs coded;
  int lastCode = -1;
  std::string firstBeyond;  // the first glyph past the offsets, for a refusal
};

size_t InkBytes(const Glyph& glyph) {
  const std::optional<Bitmap::Box> box = glyph.bitmap.InkBox();
  if (!box) return 0;
  return (static_cast<size_t>(box->right - box->left) * (box->bottom - box->top) + 7) / 8;
}

GfxPlan PlanGfx(const BitmapFont& font) {
  GfxPlan plan;
  plan.coded = GlyphsByCode(font, 0xFFFF, 0x10000);
  size_t offset = 0, dropped = 0;
  std::vector<std::string> first;
  for (const auto& [code, glyph] : plan.coded.byCode) {
    if (offset > kMaxOffset) {
      if (++dropped <= 3) first.push_back(CodeComment(code, MainCharacter(*glyph)));
      if (dropped == 1) plan.firstBeyond = first.back();
      continue;
    }
    plan.lastCode = code;
    offset += InkBytes(*glyph);
  }
  if (dropped > 0)
    plan.coded.losses.push_back(
        LossLine(dropped, "start beyond the 16-bit bitmap offset (65535)", first));
  return plan;
}

}  // namespace

std::vector<std::string> GfxCLosses(const BitmapFont& font) {
  return PlanGfx(font).coded.losses;
}

Result<Bytes> WriteGfxC(const BitmapFont& font) {
  const std::string name = CIdentifier(font.family, font.pixelSize);
  const auto refuse = [&](const std::string& why) {
    return Fail("The font cannot be written as a GFXfont header.\r" + why);
  };
  const GfxPlan plan = PlanGfx(font);
  const std::map<int, const Glyph*>& byCode = plan.coded.byCode;
  const int firstCode = byCode.empty() ? 32 : byCode.begin()->first;
  const int lastCode = byCode.empty() ? 31 : plan.lastCode;

  // The line: the font's, else as tall as the glyphs reach.
  int yAdvance = font.ascent + font.descent;
  if (yAdvance <= 0) {
    for (const auto& [code, glyph] : byCode) yAdvance = std::max(yAdvance, glyph->bitmap.height);
  }
  yAdvance = std::max(yAdvance, 1);
  if (yAdvance > 255)
    return refuse("Its line height " + std::to_string(yAdvance) + " is above 255.");

  std::string bitmaps;
  std::string glyphs;
  uint32_t offset = 0;
  int bytesOnLine = 0;
  const auto emit = [&](uint8_t value) {
    bitmaps += bytesOnLine == 0 ? "  " : " ";
    bitmaps += HexByte(value) + ",";
    if (++bytesOnLine == 12) {
      bitmaps += "\n";
      bytesOnLine = 0;
    }
    ++offset;
  };
  for (int code = firstCode; code <= lastCode; ++code) {
    const auto it = byCode.find(code);
    if (it == byCode.end()) {
      // A code the font lacks: no ink and no advance.
      glyphs += "  {" + std::to_string(offset) + ", 0, 0, 0, 0, 0},  /* " +
                CodeComment(code, std::nullopt) + ": none */\n";
      continue;
    }
    const Glyph& glyph = *it->second;
    const std::string comment = CodeComment(code, MainCharacter(glyph));
    const std::optional<Bitmap::Box> box = glyph.bitmap.InkBox();
    const int width = box ? box->right - box->left : 0;
    const int height = box ? box->bottom - box->top : 0;
    const int xOffset = box ? glyph.xOffset + box->left : 0;
    // The top row's distance from the cursor: rows above the baseline are
    // negative, the row just below it is 0.
    const int yOffset = box ? -(glyph.yOffset + glyph.bitmap.height - box->top) : 0;
    if (glyph.advance < 0 || glyph.advance > 255 || width > 255 || height > 255)
      return refuse("The glyph " + comment + " is wider or taller than 255 pixels.");
    if (xOffset > 127)
      return refuse("The glyph " + comment +
                    " has its ink more than 127 pixels right of its origin.");
    if (xOffset < -128)
      return refuse("The glyph " + comment +
                    " has its ink more than 128 pixels left of its origin.");
    if (yOffset < -128 || yOffset > 127)
      return refuse("The glyph " + comment + " has its ink more than 128 rows from the baseline.");
    glyphs += "  {" + std::to_string(offset) + ", " + std::to_string(width) + ", " +
              std::to_string(height) + ", " + std::to_string(glyph.advance) + ", " +
              std::to_string(xOffset) + ", " + std::to_string(yOffset) + "},  /* " + comment +
              " */\n";
    if (!box) continue;
    uint8_t byte = 0;
    int bits = 0;
    for (int row = box->top; row < box->bottom; ++row) {
      for (int column = box->left; column < box->right; ++column) {
        byte = static_cast<uint8_t>(byte << 1 | (glyph.bitmap.Ink(column, row) ? 1 : 0));
        if (++bits == 8) {
          emit(byte);
          byte = 0;
          bits = 0;
        }
      }
    }
    if (bits > 0) emit(static_cast<uint8_t>(byte << (8 - bits)));
  }
  if (bytesOnLine > 0) bitmaps += "\n";
  if (offset == 0) bitmaps += "  0x00\n";  // C has no empty arrays
  if (glyphs.empty()) glyphs = "  {0, 0, 0, 0, 0, 0}  /* no glyphs */\n";

  std::string guard = name + "_GFX_H";
  std::transform(guard.begin(), guard.end(), guard.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  std::string text = "/* " + name + ": a GFXfont of codes " + std::to_string(firstCode) + " to " +
                     std::to_string(lastCode) + ", line height " + std::to_string(yAdvance) +
                     ", written by VUZeviv. */\n";
  text += "#ifndef " + guard + "\n#define " + guard + "\n\n";
  text += kTypes;
  text += "\nconst uint8_t " + name + "Bitmaps[] PROGMEM = {\n" + bitmaps + "};\n";
  text += "\n/* bitmapOffset, width, height, xAdvance, xOffset, yOffset */\n";
  text += "const GFXglyph " + name + "Glyphs[] PROGMEM = {\n" + glyphs + "};\n";
  text += "\nconst GFXfont " + name + " PROGMEM = {(uint8_t *)" + name + "Bitmaps, (GFXglyph *)" +
          name + "Glyphs, " + std::to_string(firstCode) + ", " + std::to_string(lastCode) + ", " +
          std::to_string(yAdvance) + "};\n";
  text += "\n#endif\n";
  return Bytes(text.begin(), text.end());
}

Result<Bytes> EncodeGfxC(const FontModel& model, const FontProperties& properties) {
  const BitmapFont font = FontFromZvk(model, properties);
  // The editor's export writes all of the font or nothing.
  if (const GfxPlan plan = PlanGfx(font); !plan.firstBeyond.empty()) {
    return Fail("The font cannot be written as a GFXfont header.\rThe glyph " + plan.firstBeyond +
                " starts beyond the 16-bit bitmap offset (65535).");
  }
  return WriteGfxC(font);
}

}  // namespace vz
