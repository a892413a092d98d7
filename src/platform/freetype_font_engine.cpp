#include "platform/freetype_font_engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "model/cp1252.h"
#include "model/regular_file.h"
#include "platform/font_lookup.h"

namespace vz {

// One FreeType library shared by the engine and every font it made, so that a
// font may outlive the engine.
struct FreeTypeLibrary {
  FT_Library handle = nullptr;
  FreeTypeLibrary() {
    if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
  }
  ~FreeTypeLibrary() {
    if (handle != nullptr) FT_Done_FreeType(handle);
  }
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
};

namespace {

// Beyond this em a single glyph bitmap runs into megabytes; the largest grid
// is 240 pixels, so nothing useful is lost.
constexpr int kMaxPixelSize = 2048;
// Glyph bitmaps up to this size are kept after their first use.
constexpr size_t kMaxCachedBitmapBytes = 64 * 1024;
constexpr int kStockFontPixels = 12;

// A hinted monochrome glyph: rows top first, pitch bytes a row, MSB leftmost.
struct RenderedGlyph {
  int left = 0;  // columns from the pen to the first bitmap column
  int top = 0;   // rows from the baseline up to the top bitmap row
  int width = 0;
  int rows = 0;
  int pitch = 0;
  int advance = 0;  // whole pixels
  std::vector<uint8_t> bits;
};

struct CachedGlyph {
  bool measured = false;
  RenderedGlyph glyph;  // bits empty when not kept
  bool bitsKept = false;
};

// A horizontal band (underline or strikeout) relative to the baseline.
struct Band {
  int offsetBelowBaseline = 0;  // first row, counted from the row under the baseline
  int thickness = 1;
};

int RoundPixels(FT_Long value26_6) {
  return static_cast<int>((value26_6 + 32) >> 6);
}

int ScaleY(const FT_Face face, long units) {
  return RoundPixels(FT_MulFix(units, face->size->metrics.y_scale));
}

int ScaleX(const FT_Face face, long units) {
  return RoundPixels(FT_MulFix(units, face->size->metrics.x_scale));
}

class FreeTypeFont : public Font {
 public:
  FreeTypeFont(std::shared_ptr<FreeTypeLibrary> library, FT_Face face, const FontStyle& style,
               bool synthBold, bool synthItalic)
      : library_(std::move(library)),
        face_(face),
        style_(style),
        synthBold_(synthBold),
        synthItalic_(synthItalic) {
    ComputeMetrics();
  }
  ~FreeTypeFont() override { FT_Done_Face(face_); }
  FreeTypeFont(const FreeTypeFont&) = delete;
  FreeTypeFont& operator=(const FreeTypeFont&) = delete;

  TextMetric Metrics() const override { return metrics_; }
  // Fontconfig's name for a face it found, else the face's own.
  std::string Family() const override {
    if (!family_.empty()) return family_;
    return face_->family_name != nullptr ? face_->family_name : std::string();
  }
  void SetFamily(std::string family) { family_ = std::move(family); }

  bool AbcWidths(int first, int last, AbcWidth* out) const override {
    if (first < 0 || last > 255 || first > last || out == nullptr) return false;
    for (int code = first; code <= last; ++code) {
      const RenderedGlyph& glyph = Glyph(static_cast<uint8_t>(code));
      AbcWidth& abc = out[code - first];
      if (glyph.width == 0) {
        abc = {0, 0, glyph.advance};  // nothing to draw: all of it is space after
      } else {
        abc.a = glyph.left;
        abc.b = static_cast<unsigned>(glyph.width);
        abc.c = glyph.advance - glyph.left - glyph.width;
      }
    }
    return true;
  }

  int TextExtent(const uint8_t* text, int count) const override {
    int width = 0;
    for (int i = 0; i < count; ++i) width += Glyph(text[i]).advance;
    return width;
  }

  void DrawText(const PixelTarget& target, int x, int y, const uint8_t* text, int count,
                uint8_t color) const override {
    if (target.bits == nullptr || target.width <= 0 || target.height <= 0) return;
    const int baselineRow = y + metrics_.ascent;  // the first row below the baseline
    int pen = x;
    for (int i = 0; i < count; ++i) {
      const RenderedGlyph& glyph = Glyph(text[i]);
      if (glyph.width > 0) {
        if (glyph.bits.empty()) {
          const RenderedGlyph fresh = Render(text[i]);  // too large to keep
          Blit(target, fresh, pen + fresh.left, baselineRow - fresh.top, color);
        } else {
          Blit(target, glyph, pen + glyph.left, baselineRow - glyph.top, color);
        }
      }
      pen += glyph.advance;
    }
    const int extent = pen - x;
    if (style_.underline) DrawBand(target, x, extent, y, underline_, color);
    if (style_.strikeout) DrawBand(target, x, extent, y, strikeout_, color);
  }

  // The black boxes of the glyphs and the bands: exactly the pixels DrawText sets.
  std::optional<PixelBox> TextInkBox(int x, int y, const uint8_t* text, int count) const override {
    PixelBox box{x, y, x - 1, y - 1};
    const auto add = [&box](int left, int top, int width, int rows) {
      if (width <= 0 || rows <= 0) return;
      if (box.right < box.left) box = {left, top, left - 1, top - 1};
      box.left = std::min(box.left, left);
      box.top = std::min(box.top, top);
      box.right = std::max(box.right, left + width - 1);
      box.bottom = std::max(box.bottom, top + rows - 1);
    };
    const int baselineRow = y + metrics_.ascent;
    int pen = x;
    for (int i = 0; i < count; ++i) {
      const RenderedGlyph& glyph = Glyph(text[i]);
      add(pen + glyph.left, baselineRow - glyph.top, glyph.width, glyph.rows);
      pen += glyph.advance;
    }
    const int extent = pen - x;
    for (const auto& [shown, band] :
         {std::pair{style_.underline, underline_}, std::pair{style_.strikeout, strikeout_}}) {
      if (shown) add(x, baselineRow + band.offsetBelowBaseline, extent, band.thickness);
    }
    return box;
  }

 private:
  void ComputeMetrics() {
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    const TT_HoriHeader* hhea =
        static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
    const TT_Postscript* post =
        static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face_, FT_SFNT_POST));

    long ascentUnits = face_->ascender;
    long descentUnits = -face_->descender;
    const bool winMetrics =
        os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0;
    if (winMetrics) {
      ascentUnits = os2->usWinAscent;
      descentUnits = os2->usWinDescent;
    }
    long gapUnits = 0;
    if (hhea != nullptr) {
      // The line gap minus what the Windows cell already holds beyond hhea's.
      gapUnits =
          hhea->Line_Gap - ((ascentUnits + descentUnits) - (hhea->Ascender - hhea->Descender));
    } else {
      gapUnits = face_->height - (face_->ascender - face_->descender);
    }
    metrics_.ascent = ScaleY(face_, ascentUnits);
    metrics_.descent = ScaleY(face_, descentUnits);
    metrics_.height = metrics_.ascent + metrics_.descent;
    metrics_.externalLeading = std::max(0, ScaleY(face_, std::max(0L, gapUnits)));
    metrics_.internalLeading =
        std::max(0, metrics_.height - static_cast<int>(face_->size->metrics.y_ppem));
    metrics_.maxCharWidth = ScaleX(face_, face_->max_advance_width) + (synthBold_ ? 1 : 0);
    metrics_.aveCharWidth = os2 != nullptr && os2->version != 0xFFFF && os2->xAvgCharWidth > 0
                                ? ScaleX(face_, os2->xAvgCharWidth)
                                : metrics_.maxCharWidth / 2;

    // Underline: post gives the top of the line below the baseline (negative).
    long underlineTop = -(face_->underline_position + face_->underline_thickness / 2);
    long underlineSize = face_->underline_thickness;
    if (post != nullptr && post->underlineThickness > 0) {
      underlineTop = -post->underlinePosition;
      underlineSize = post->underlineThickness;
    }
    underline_.thickness = std::max(1, ScaleY(face_, underlineSize));
    underline_.offsetBelowBaseline = ScaleY(face_, underlineTop);
    // Keep the line inside the cell, as the cell is all a caller reserves.
    underline_.offsetBelowBaseline =
        std::min(underline_.offsetBelowBaseline, metrics_.descent - underline_.thickness);

    // Strikeout: OS/2 gives the top of the stroke above the baseline.
    long strikeTop = ascentUnits * 3 / 10 + underlineSize;
    long strikeSize = underlineSize;
    if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
      strikeTop = os2->yStrikeoutPosition;
      strikeSize = os2->yStrikeoutSize;
    }
    strikeout_.thickness = std::max(1, ScaleY(face_, strikeSize));
    strikeout_.offsetBelowBaseline = -ScaleY(face_, strikeTop);
  }

  const RenderedGlyph& Glyph(uint8_t code) const {
    CachedGlyph& entry = cache_[code];
    if (!entry.measured) {
      entry.glyph = Render(code);
      entry.measured = true;
      if (entry.glyph.bits.size() > kMaxCachedBitmapBytes) {
        entry.glyph.bits.clear();
        entry.glyph.bits.shrink_to_fit();
      }
    }
    return entry.glyph;
  }

  // A code the font has no glyph for gets glyph 0, the font's missing-glyph shape.
  RenderedGlyph Render(uint8_t code) const {
    RenderedGlyph out;
    const FT_UInt index = FT_Get_Char_Index(face_, Cp1252ToUnicode(code));
    if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) != 0) return out;
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return out;
    if (synthItalic_) FT_GlyphSlot_Oblique(slot);
    if (synthBold_) FT_GlyphSlot_Embolden(slot);
    out.advance = RoundPixels(slot->advance.x);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return out;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO || bitmap.width == 0 || bitmap.rows == 0) {
      return out;
    }
    CopyInk(bitmap, slot->bitmap_left, slot->bitmap_top, out);
    return out;
  }

  // The rasteriser's box follows the outline's control points and may hold
  // blank rows and columns; the black box is the ink alone, which is what the
  // A and B widths describe. Copies that box of the bitmap into `out`; an
  // empty bitmap leaves `out` without pixels.
  static void CopyInk(const FT_Bitmap& bitmap, int left, int top, RenderedGlyph& out) {
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    const int rowBytes = (width + 7) / 8;
    const ptrdiff_t stride = std::abs(bitmap.pitch);
    // The rows top first, whichever way the bitmap runs; bits past the width are not ink.
    const auto rowAt = [&](int row) {
      return bitmap.buffer + stride * (bitmap.pitch >= 0 ? row : rows - 1 - row);
    };
    const uint8_t lastMask = static_cast<uint8_t>(0xFF00 >> (width - (rowBytes - 1) * 8));
    const auto byteAt = [&](const uint8_t* row, int i) {
      return i < rowBytes - 1 ? row[i] : static_cast<uint8_t>(row[i] & lastMask);
    };

    int minRow = rows, maxRow = -1, minColumn = width, maxColumn = -1;
    for (int row = 0; row < rows; ++row) {
      const uint8_t* bits = rowAt(row);
      int first = 0;
      while (first < rowBytes && byteAt(bits, first) == 0) ++first;
      if (first == rowBytes) continue;
      int last = rowBytes - 1;
      while (byteAt(bits, last) == 0) --last;
      minRow = std::min(minRow, row);
      maxRow = row;
      minColumn = std::min(minColumn, first * 8 + std::countl_zero(byteAt(bits, first)));
      maxColumn = std::max(maxColumn, last * 8 + 7 - std::countr_zero(byteAt(bits, last)));
    }
    if (maxRow < 0) return;

    out.left = left + minColumn;
    out.top = top - minRow;
    out.width = maxColumn - minColumn + 1;
    out.rows = maxRow - minRow + 1;
    out.pitch = (out.width + 7) / 8;
    out.bits.resize(static_cast<size_t>(out.pitch) * out.rows);
    // Each output byte takes the bits from minColumn on: the rest of one source
    // byte and the start of the next. Columns past maxColumn are clear in every row.
    const int skip = minColumn / 8;
    const int shift = minColumn % 8;
    for (int row = 0; row < out.rows; ++row) {
      const uint8_t* bits = rowAt(minRow + row);
      uint8_t* target = out.bits.data() + static_cast<ptrdiff_t>(row) * out.pitch;
      for (int i = 0; i < out.pitch; ++i) {
        const int source = skip + i;
        const unsigned high = byteAt(bits, source);
        const unsigned low = source + 1 < rowBytes ? byteAt(bits, source + 1) : 0;
        target[i] = static_cast<uint8_t>((high << shift | low >> (8 - shift)) & 0xFF);
      }
    }
  }

  static uint8_t* RowOf(const PixelTarget& target, int row) {
    return target.bits + static_cast<ptrdiff_t>(target.stride) * (target.height - 1 - row);
  }

  // Sets the pixels of the glyph's 1 bits, (left, top) being its top-left pixel.
  static void Blit(const PixelTarget& target, const RenderedGlyph& glyph, int left, int top,
                   uint8_t color) {
    const int firstRow = std::max(0, -top);
    const int lastRow = std::min(glyph.rows, target.height - top);
    const int firstColumn = std::max(0, -left);
    const int lastColumn = std::min(glyph.width, target.width - left);
    if (firstColumn >= lastColumn) return;
    for (int row = firstRow; row < lastRow; ++row) {
      const uint8_t* bits = glyph.bits.data() + static_cast<ptrdiff_t>(row) * glyph.pitch;
      uint8_t* pixels = RowOf(target, top + row) + left;
      for (int byte = firstColumn / 8; byte <= (lastColumn - 1) / 8; ++byte) {
        // Only the set bits are visited.
        for (unsigned set = bits[byte]; set != 0; set &= set - 1) {
          const int column = byte * 8 + 7 - std::countr_zero(set);
          if (column >= firstColumn && column < lastColumn) pixels[column] = color;
        }
      }
    }
  }

  void DrawBand(const PixelTarget& target, int x, int extent, int cellTop, const Band& band,
                uint8_t color) const {
    const int top = cellTop + metrics_.ascent + band.offsetBelowBaseline;
    const int firstRow = std::max(0, top);
    const int lastRow = std::min(target.height, top + band.thickness);
    const int firstColumn = std::max(0, x);
    const int lastColumn = std::min(target.width, x + extent);
    for (int row = firstRow; row < lastRow; ++row) {
      uint8_t* pixels = RowOf(target, row);
      for (int column = firstColumn; column < lastColumn; ++column) pixels[column] = color;
    }
  }

  std::shared_ptr<FreeTypeLibrary> library_;
  FT_Face face_;
  FontStyle style_;
  bool synthBold_;
  bool synthItalic_;
  TextMetric metrics_;
  Band underline_;
  Band strikeout_;
  std::string family_;
  mutable std::array<CachedGlyph, 256> cache_{};
};

bool LooksLikePath(const std::string& face) {
  if (face.find('/') == std::string::npos) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(face, error);
}

}  // namespace

FreeTypeFontEngine::FreeTypeFontEngine() : library_(std::make_shared<FreeTypeLibrary>()) {}

FreeTypeFontEngine::~FreeTypeFontEngine() = default;

int FreeTypeFontEngine::PixelSizeForPoints(int points) {
  if (points <= 0) return 0;
  return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

std::unique_ptr<Font> FreeTypeFontEngine::CreateFont(const FontRequest& request) {
  const int pixels = PixelSizeForPoints(request.pointSize);
  if (pixels <= 0) return nullptr;
  const FontStyle style{request.bold, request.italic, request.underline, request.strikeout};
  if (LooksLikePath(request.face)) return OpenFontFile(request.face, 0, pixels, style);
  const std::optional<FontFileMatch> match =
      FindOutlineFont(request.face, request.bold, request.italic);
  if (!match) return nullptr;
  std::unique_ptr<Font> font =
      OpenFace(match->path, match->faceIndex, pixels, style, match->bold, match->italic);
  // By fontconfig's name: a generic request then names a family that imports the same face.
  if (font != nullptr) static_cast<FreeTypeFont&>(*font).SetFamily(match->family);
  return font;
}

std::unique_ptr<Font> FreeTypeFontEngine::OpenFontFile(const std::string& path, int faceIndex,
                                                       int pixelSize, const FontStyle& style) {
  return OpenFace(path, faceIndex, pixelSize, style, std::nullopt, std::nullopt);
}

std::unique_ptr<Font> FreeTypeFontEngine::OpenFace(const std::string& path, int faceIndex,
                                                   int pixelSize, const FontStyle& style,
                                                   std::optional<bool> faceBold,
                                                   std::optional<bool> faceItalic) {
  if (library_->handle == nullptr || pixelSize <= 0 || pixelSize > kMaxPixelSize) return nullptr;
  // A FIFO or a device given as a font file would stall FreeType's open or read.
  if (!RegularFile::Open(path).ok()) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library_->handle, path.c_str(), faceIndex, &face) != 0) return nullptr;
  if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  // Without fontconfig's word on the face, the file's own style flags tell.
  const bool isBold = faceBold.value_or((face->style_flags & FT_STYLE_FLAG_BOLD) != 0);
  const bool isItalic = faceItalic.value_or((face->style_flags & FT_STYLE_FLAG_ITALIC) != 0);
  return std::make_unique<FreeTypeFont>(library_, face, style, style.bold && !isBold,
                                        style.italic && !isItalic);
}

Font* FreeTypeFontEngine::StockFont(int index) {
  if (index != 10) return nullptr;
  if (!stockFontTried_) {
    stockFontTried_ = true;
    if (const std::optional<FontFileMatch> match = FindFixedWidthFont()) {
      stockFont_ = OpenFace(match->path, match->faceIndex, kStockFontPixels, FontStyle{},
                            match->bold, match->italic);
    }
  }
  return stockFont_.get();
}

}  // namespace vz
