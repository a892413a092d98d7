// Bitmap-only OpenType (OTB) through FreeType: one strike (the one at the
// font's own size when the OS/2 table or the head's em says it, else the
// first), every glyph in the font's order with its bitmap, advance and
// bearings, the cmap's characters, the post table's names, and the name
// table's family, style and copyright.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "formats/sfnt_formats.h"
#include "model/regular_file.h"
#include "model/utf8.h"

namespace vz {
namespace {

// 64 << 20 bytes is 64 MiB; ReadOtbFont refuses a larger file before FreeType sees it.
constexpr size_t kMaxFileBytes = size_t{64} << 20;
constexpr FT_Long kMaxGlyphs = 0xFFFF;

struct LibraryCloser {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// UTF-16BE name bytes as UTF-8; unpaired surrogates are dropped.
std::string Utf8FromUtf16(const FT_Byte* bytes, FT_UInt length) {
  std::string out;
  // Big-endian 16-bit units; a trailing odd byte is ignored, since the loop needs two bytes left.
  for (FT_UInt i = 0; i + 1 < length; i += 2) {
    char32_t ch = static_cast<char32_t>(bytes[i] << 8 | bytes[i + 1]);
    // A high surrogate with a unit after it is joined to that unit: D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600. A high surrogate in the last unit falls through to the next
    // branch instead.
    if (ch >= 0xD800 && ch <= 0xDBFF && i + 3 < length) {
      const char32_t low = static_cast<char32_t>(bytes[i + 2] << 8 | bytes[i + 3]);
      // Only the high unit is dropped; the unit after it is read again on the next pass.
      if (low < 0xDC00 || low > 0xDFFF) continue;
      ch = 0x10000 + ((ch - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (ch >= 0xD800 && ch <= 0xDFFF) {
      continue;
    }
    out += Utf8Of(ch);
  }
  return out;
}

// The name table's entry `id`, Windows Unicode first, else Mac Roman ASCII.
std::string SfntName(FT_Face face, FT_UShort id) {
  std::string mac;
  // The first Unicode-platform record with this id returns at once, whatever its encoding or
  // language.
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != id) continue;
    if (name.platform_id == TT_PLATFORM_MICROSOFT || name.platform_id == TT_PLATFORM_APPLE_UNICODE)
      return Utf8FromUtf16(name.string, name.string_len);
    // Only the first Mac record that yields printable ASCII is kept; bytes outside 0x20..0x7E are
    // skipped.
    if (name.platform_id == TT_PLATFORM_MACINTOSH && mac.empty()) {
      for (FT_UInt j = 0; j < name.string_len; ++j) {
        if (name.string[j] >= 0x20 && name.string[j] < 0x7F)
          mac += static_cast<char>(name.string[j]);
      }
    }
  }
  return mac;
}

// The XLFD weight word of an OS/2 weight class (X calls the normal weight "Medium").
std::string WeightName(int weightClass) {
  // Bounds lie between hundreds: 400 and 500 give Medium, 700 gives Bold, anything above 850 gives
  // Black.
  if (weightClass <= 150) return "Thin";
  if (weightClass <= 250) return "ExtraLight";
  if (weightClass <= 350) return "Light";
  if (weightClass <= 550) return "Medium";
  if (weightClass <= 650) return "SemiBold";
  if (weightClass <= 750) return "Bold";
  if (weightClass <= 850) return "ExtraBold";
  return "Black";
}

}  // namespace

Result<BitmapFont> ParseOtb(std::span<const uint8_t> bytes, const std::string& path) {
  const auto refuse = [&](const std::string& why) {
    return Fail("The font file\r" + path + "\r" + why);
  };
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0)
    return refuse("cannot be read: the font engine did not start.");
  // The library is wrapped before the face, so it is destroyed after it, and FT_Done_Face runs
  // while the library still exists.
  std::unique_ptr<FT_LibraryRec_, LibraryCloser> library(rawLibrary);
  FT_Face rawFace = nullptr;
  // FreeType reads the face from `bytes` in place, so the span must outlive `owner`, which closes
  // the face before this function returns.
  if (FT_New_Memory_Face(library.get(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                         &rawFace) != 0) {
    return refuse("is damaged: it is not an OpenType bitmap font FreeType can read.");
  }
  std::unique_ptr<FT_FaceRec_, FaceCloser> owner(rawFace);
  FT_Face face = rawFace;
  if (!FT_IS_SFNT(face) || !FT_HAS_FIXED_SIZES(face) || face->num_fixed_sizes < 1)
    return refuse("holds no bitmap strike: it is not an OpenType bitmap font.");
  if (face->num_glyphs < 1 || face->num_glyphs > kMaxGlyphs)
    return refuse("is damaged: it claims " + std::to_string(face->num_glyphs) + " glyphs.");

  // The strike at the font's own size (head's smallest readable size, which
  // our writer sets to it), else the first.
  int strike = 0;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
  if (head != nullptr && head->Lowest_Rec_PPEM > 0) {
    // y_ppem is 26.6 fixed point; adding 32 and shifting by 6 rounds to pixels (1040 gives 16).
    // Scanning downwards keeps the lowest matching index.
    for (int i = face->num_fixed_sizes - 1; i >= 0; --i) {
      if ((face->available_sizes[i].y_ppem + 32) >> 6 == head->Lowest_Rec_PPEM) strike = i;
    }
  }
  if (FT_Select_Size(face, strike) != 0) return refuse("is damaged: its strike cannot be used.");

  BitmapFont font;
  font.source.format = "otb";
  // Metrics are 26.6 and the shift floors: a descender of -160 (-2.5 px) becomes -3, so the
  // descent is 3.
  font.ascent =
      static_cast<int32_t>(std::clamp<FT_Pos>(face->size->metrics.ascender >> 6, -1024, 1024));
  font.descent =
      static_cast<int32_t>(std::clamp<FT_Pos>(-(face->size->metrics.descender >> 6), 0, 1024));
  font.ascent = std::max(0, font.ascent);
  font.pixelSize = std::clamp((face->available_sizes[strike].y_ppem + 32) >> 6, 0L, 100000L);
  font.family = face->family_name != nullptr ? face->family_name : "";
  if (std::string typographic = SfntName(face, 16); !typographic.empty()) font.family = typographic;
  font.copyright = SfntName(face, TT_NAME_ID_COPYRIGHT);
  font.fontName = SfntName(face, TT_NAME_ID_PS_NAME);
  const bool italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  const bool oblique = os2 != nullptr && os2->version != 0xFFFF && (os2->fsSelection & 0x0200);
  // When `oblique` holds, it outranks FreeType's italic flag, so a face with both gets O.
  font.slant = oblique ? "O" : italic ? "I" : "R";
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWeightClass > 0) {
    font.weight = WeightName(os2->usWeightClass);
  } else {
    font.weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? "Bold" : "Medium";
  }

  // Characters from the Unicode cmap, in code order, grouped by glyph.
  std::map<FT_UInt, std::vector<char32_t>> characters;
  // The registry and encoding are set only when a Unicode charmap can be selected; otherwise no
  // glyph gets code points or an encoding here.
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
    font.charsetRegistry = "ISO10646";
    font.charsetEncoding = "1";
    FT_UInt index = 0;
    // FT_Get_Next_Char walks codes upwards and ends with glyph index 0, so each glyph's list is
    // ascending; codes beyond 0x10FFFF are skipped.
    for (FT_ULong ch = FT_Get_First_Char(face, &index); index != 0;
         ch = FT_Get_Next_Char(face, ch, &index)) {
      if (ch <= 0x10FFFF) characters[index].push_back(static_cast<char32_t>(ch));
    }
  }

  const bool names = FT_HAS_GLYPH_NAMES(face);
  bool fixed = true;
  int pitch = -1;
  font.glyphs.reserve(static_cast<size_t>(face->num_glyphs));
  for (FT_Long i = 0; i < face->num_glyphs; ++i) {
    const FT_UInt index = static_cast<FT_UInt>(i);
    Glyph glyph;
    if (auto it = characters.find(index); it != characters.end()) {
      glyph.codePoints.assign(it->second.begin(), it->second.end());
      // The smallest mapped code is the encoding: a glyph reached from 0x41 and 0x391 gets 65.
      glyph.encoding = static_cast<int32_t>(it->second.front());
    }
    if (names) {
      char name[64] = {};
      if (FT_Get_Glyph_Name(face, index, name, sizeof name) == 0) glyph.name = name;
    }
    // A glyph the strike leaves out has no bitmap: it stays, blank.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
      const FT_GlyphSlot slot = face->glyph;
      const FT_Bitmap& bitmap = slot->bitmap;
      if (bitmap.width > static_cast<unsigned>(kMaxBitmapSide) ||
          bitmap.rows > static_cast<unsigned>(kMaxBitmapSide))
        return refuse("is damaged: a glyph is larger than any bitmap glyph.");
      // Only 1-bit and 8-bit gray images are copied; any other mode stops the whole read, unless
      // the bitmap is empty.
      if (bitmap.width > 0 && bitmap.rows > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_MONO &&
          bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return refuse("has glyphs in a pixel format VUZeviv cannot read.");
      // A bitmap of no area is no bitmap: its box says nothing.
      const bool area = bitmap.width > 0 && bitmap.rows > 0;
      glyph.bitmap =
          area ? Bitmap(static_cast<int32_t>(bitmap.width), static_cast<int32_t>(bitmap.rows))
               : Bitmap();
      glyph.xOffset = area ? slot->bitmap_left : 0;
      // bitmap_top counts up from the baseline to the top row, so the bottom row is top minus
      // height: top 10 with 12 rows gives -2.
      glyph.yOffset = area ? slot->bitmap_top - glyph.bitmap.height : 0;
      glyph.advance =
          static_cast<int32_t>(std::clamp<FT_Pos>((slot->advance.x + 32) >> 6, 0, 65535));
      for (unsigned row = 0; area && row < bitmap.rows; ++row) {
        // A negative pitch stores the rows bottom-up, so row 0, FreeType's top row, lies (rows -
        // 1) times the absolute pitch bytes in.
        const unsigned char* source =
            bitmap.buffer + (bitmap.pitch >= 0
                                 ? static_cast<ptrdiff_t>(row) * bitmap.pitch
                                 : static_cast<ptrdiff_t>(bitmap.rows - 1 - row) * -bitmap.pitch);
        for (unsigned column = 0; column < bitmap.width; ++column) {
          // Mono packs eight pixels into a byte, leftmost in the high bit: column 10 is bit 5 of
          // byte 1. In gray, a value of 128 or more is ink.
          const bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                               ? (source[column / 8] >> (7 - column % 8)) & 1
                               : source[column] >= 128;
          if (ink) glyph.bitmap.SetInk(static_cast<int>(column), static_cast<int>(row), true);
        }
      }
    }
    // Glyph 0 is the format's stand-in for missing characters: kept only
    // when it is drawn or mapped.
    if (i == 0 && glyph.codePoints.empty() && !glyph.bitmap.HasInk()) continue;
    // The first positive advance sets the pitch, and any other positive advance makes the font
    // proportional; zero advances count for neither.
    if (glyph.advance > 0) {
      if (pitch < 0) pitch = glyph.advance;
      if (glyph.advance != pitch) fixed = false;
    }
    font.glyphs.push_back(std::move(glyph));
  }
  // A fixed-pitch font is a cell font only while every glyph's ink lies within 0..pitch across and
  // between the ascent and descent lines; with pitch 8, ink in column 0 at xOffset -1 fails.
  bool inCell = fixed;
  for (const Glyph& g : font.glyphs) {
    if (!inCell) break;
    if (const auto box = g.bitmap.InkBox()) {
      inCell = g.xOffset + box->left >= 0 && g.xOffset + box->right <= pitch &&
               g.yOffset + g.bitmap.height - box->top <= font.ascent &&
               g.yOffset + g.bitmap.height - box->bottom >= -font.descent;
    }
  }
  // P when advances differ or none is positive (pitch still -1), C for fixed pitch with all ink in
  // the cell, else M.
  font.spacing = !fixed || pitch < 0 ? "P" : inCell ? "C" : "M";
  return font;
}

Result<BitmapFont> ReadOtbFont(const std::string& path) {
  Result<Bytes> bytes =
      ReadRegularFile(path, kMaxFileBytes, "The font file", "is too large to be a bitmap font.");
  if (!bytes) return bytes.error();
  return ParseOtb(*bytes, path);
}

}  // namespace vz
