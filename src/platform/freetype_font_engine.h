#pragma once
// The font engine of this platform: installed TrueType and OpenType fonts,
// found with fontconfig and rasterised by FreeType as hinted, monochrome
// glyphs, measured the way the Windows font engine reports them.
//
// Sizes: a request in points becomes an em of round(points x 96 / 72) whole
// pixels, as a 96-dpi display asks for it. The cell is ascent + descent, taken
// from the font's Windows metrics (OS/2 usWinAscent/usWinDescent, hhea when the
// font has none) scaled to that em and rounded to whole pixels the way hinted
// sizes are; the external leading is what the hhea line gap adds beyond them.
// Bold and italic are synthesised (emboldened outline, 12-degree shear) when
// the family has no such face.
#include <memory>
#include <optional>
#include <string>

#include "platform/font_engine.h"

namespace vz {

struct FreeTypeLibrary;

struct FontStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
};

class FreeTypeFontEngine : public FontEngine {
 public:
  FreeTypeFontEngine();
  ~FreeTypeFontEngine() override;
  FreeTypeFontEngine(const FreeTypeFontEngine&) = delete;
  FreeTypeFontEngine& operator=(const FreeTypeFontEngine&) = delete;

  // The face is a family name, or the path of a font file when it contains a '/'
  // and names an existing file. nullptr when no installed outline font serves it.
  std::unique_ptr<Font> CreateFont(const FontRequest& request) override;
  // 10: some installed fixed-width font at 12 pixels; nullptr for other indices
  // or when the machine has none.
  Font* StockFont(int index) override;

  // A face of a font file at an em of `pixelSize` pixels; styles the face
  // lacks are synthesised. nullptr when the file cannot be read as an outline font.
  std::unique_ptr<Font> OpenFontFile(const std::string& path, int faceIndex, int pixelSize,
                                     const FontStyle& style);

  // round(points x 96 / 72); 0 for sizes that are not positive.
  static int PixelSizeForPoints(int points);

 private:
  // faceBold/faceItalic: whether the face has the style itself; unknown means
  // the file's style flags decide.
  std::unique_ptr<Font> OpenFace(const std::string& path, int faceIndex, int pixelSize,
                                 const FontStyle& style, std::optional<bool> faceBold,
                                 std::optional<bool> faceItalic);

  std::shared_ptr<FreeTypeLibrary> library_;
  std::unique_ptr<Font> stockFont_;
  bool stockFontTried_ = false;
};

}  // namespace vz
