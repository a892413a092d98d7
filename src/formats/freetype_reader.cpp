// Windows FNT/FON through FreeType (BDF and PCF have readers of their own,
// though FreeType reads them here too): the first bitmap strike of the first
// face, every glyph as FreeType renders it, the font's ascent, descent, size
// and charset from the format's own header or properties.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include FT_WINFONTS_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/bdf_check.h"
#include "formats/charset_table.h"
#include "formats/encoders.h"
#include "model/cp1252.h"
#include "model/little_endian.h"
#include "model/regular_file.h"

namespace vz {
namespace {

// Far beyond any real bitmap font; keeps a lying file from making us
// allocate and render without end.
constexpr FT_Long kMaxGlyphs = 1 << 20;
constexpr unsigned kMaxGlyphSide = 4096;
constexpr off_t kMaxFileBytes = off_t{256} << 20;

struct LibraryCloser {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryPtr = std::unique_ptr<FT_LibraryRec_, LibraryCloser>;
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceCloser>;

std::string Refusal(const std::string& path, const std::string& cause) {
  return "The font file\r" + path + "\r" + cause;
}

std::string CauseOf(FT_Error error) {
  switch (error) {
    case FT_Err_Cannot_Open_Resource:
      return "cannot be opened.";
    case FT_Err_Out_Of_Memory:
      return "needs more memory than there is.";
    case FT_Err_Unknown_File_Format:
    case FT_Err_Invalid_File_Format:
    default:
      return "is damaged or not a font FreeType can read.";
  }
}

std::optional<int32_t> IntegerProperty(FT_Face face, const char* name) {
  BDF_PropertyRec property;
  if (FT_Get_BDF_Property(face, name, &property) != 0) return std::nullopt;
  if (property.type == BDF_PROPERTY_TYPE_INTEGER) return property.u.integer;
  if (property.type == BDF_PROPERTY_TYPE_CARDINAL && property.u.cardinal <= INT32_MAX) {
    return static_cast<int32_t>(property.u.cardinal);
  }
  return std::nullopt;
}

std::optional<std::string> AtomProperty(FT_Face face, const char* name) {
  BDF_PropertyRec property;
  if (FT_Get_BDF_Property(face, name, &property) != 0) return std::nullopt;
  if (property.type != BDF_PROPERTY_TYPE_ATOM || property.u.atom == nullptr) return std::nullopt;
  return std::string(property.u.atom);
}

int32_t Sane(int64_t value) {
  return value > 0 && value <= 100000 ? static_cast<int32_t>(value) : 0;
}

// The converter name for a Windows FNT charset byte; empty when its
// positions are ours already (ANSI) or mean nothing we can map.
std::string WinCharsetName(int charset) {
  switch (charset) {
    case 77:
      return "MACINTOSH";
    case 161:
      return "CP1253";
    case 162:
      return "CP1254";
    case 163:
      return "CP1258";
    case 177:
      return "CP1255";
    case 178:
      return "CP1256";
    case 186:
      return "CP1257";
    case 204:
      return "CP1251";
    case 222:
      return "CP874";
    case 238:
      return "CP1250";
    case 255:
      return "CP437";
    default:
      return "";
  }
}

// Where a glyph's raw charmap code goes when the font has no Unicode map.
struct RawCodes {
  bool ours = false;  // the codes are Windows-1252 already
  // The charset converter's name; its table is built only when the font has
  // no Unicode map (opening a converter loads modules: most of a small run).
  std::string charset;
  std::optional<std::array<int32_t, 256>> table;

  void Place(FT_ULong charcode, Glyph& glyph) const {
    if (charcode > 255 || ours || !table) return;
    if ((*table)[charcode] >= 0)
      glyph.codePoints.push_back(static_cast<char32_t>((*table)[charcode]));
  }
};

Result<Glyph> RenderGlyph(FT_Face face, FT_UInt index, const std::string& path) {
  const FT_Error error = FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO);
  if (error != 0) return Fail(Refusal(path, "has a glyph FreeType cannot load: " + CauseOf(error)));
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.width > kMaxGlyphSide || bitmap.rows > kMaxGlyphSide) {
    return Fail(Refusal(path, "has a glyph too large to be a bitmap font's glyph."));
  }
  if (bitmap.rows > 0 && bitmap.width > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_MONO &&
      bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
    return Fail(Refusal(path, "has glyphs in a pixel format VUZeviv cannot read."));
  }
  Glyph glyph;
  glyph.bitmap.width = static_cast<int32_t>(bitmap.width);
  glyph.bitmap.height = static_cast<int32_t>(bitmap.rows);
  glyph.xOffset = slot->bitmap_left;
  glyph.yOffset = slot->bitmap_top - glyph.bitmap.height;
  glyph.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
  const size_t rowBytes = (bitmap.width + 7) / 8;
  glyph.bitmap.rows.assign(rowBytes * bitmap.rows, 0);
  const int pitch = bitmap.pitch;
  // A glyph no pixel wide has no bytes to copy (and maybe no buffer).
  for (unsigned row = 0; rowBytes > 0 && row < bitmap.rows; ++row) {
    // A negative pitch stores the rows bottom first.
    const unsigned char* source =
        bitmap.buffer + (pitch >= 0 ? static_cast<ptrdiff_t>(row) * pitch
                                    : static_cast<ptrdiff_t>(bitmap.rows - 1 - row) * -pitch);
    uint8_t* target = glyph.bitmap.rows.data() + row * rowBytes;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
      // Same layout as ours; the bits past the width are not the glyph's.
      std::memcpy(target, source, rowBytes);
      if (bitmap.width % 8 != 0)
        target[rowBytes - 1] &= static_cast<uint8_t>(0xFF00 >> (bitmap.width % 8));
      continue;
    }
    for (unsigned column = 0; column < bitmap.width; ++column) {
      if (source[column] >= 128) target[column / 8] |= static_cast<uint8_t>(0x80 >> (column % 8));
    }
  }
  return glyph;
}

}  // namespace

Result<BitmapFont> ReadFreeTypeFont(const std::string& path) {
  // The bytes are read once, here: what FreeType reads is what was checked,
  // and a FIFO or a device never makes us wait.
  Result<Bytes> bytes = ReadRegularFile(path, static_cast<size_t>(kMaxFileBytes), "The font file",
                                        "is too large to be a bitmap font.");
  if (!bytes) return bytes.error();
  if (bytes->size() >= 9 && std::memcmp(bytes->data(), "STARTFONT", 9) == 0) {
    if (Status sound = CheckBdfStructure(*bytes, path); !sound) return sound.error();
  }

  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) {
    return Fail(Refusal(path, "cannot be read: the font engine did not start."));
  }
  LibraryPtr library(rawLibrary);
  FT_Face rawFace = nullptr;
  const FT_Error openError = FT_New_Memory_Face(library.get(), bytes->data(),
                                                static_cast<FT_Long>(bytes->size()), 0, &rawFace);
  if (openError != 0) return Fail(Refusal(path, CauseOf(openError)));
  FacePtr face(rawFace);

  if (!FT_HAS_FIXED_SIZES(face.get()) || face->num_fixed_sizes < 1) {
    return Fail(Refusal(path, "holds no bitmap glyphs."));
  }
  if (face->num_glyphs < 0 || face->num_glyphs > kMaxGlyphs) {
    return Fail(Refusal(path, "claims more glyphs than a bitmap font can hold."));
  }
  if (FT_Select_Size(face.get(), 0) != 0) {
    return Fail(Refusal(path, "is damaged or not a font FreeType can read."));
  }

  BitmapFont font;
  const FT_Bitmap_Size& strike = face->available_sizes[0];
  RawCodes raw;

  FT_WinFNT_HeaderRec fnt;
  if (FT_Get_WinFNT_Header(face.get(), &fnt) == 0) {
    font.source.format = "fnt";
    font.ascent = fnt.ascent;
    font.descent = std::max(0, fnt.pixel_height - fnt.ascent);
    font.pixelSize = Sane(fnt.pixel_height);
    font.pointSize = Sane(fnt.nominal_point_size) * 10;
    font.resolutionX = Sane(fnt.horizontal_resolution);
    font.resolutionY = Sane(fnt.vertical_resolution);
    font.weight = fnt.weight >= 600 ? "Bold" : "Medium";
    font.slant = fnt.italic ? "I" : "R";
    raw.ours = fnt.charset == 0;
    raw.charset = WinCharsetName(fnt.charset);
    if (raw.ours) {
      font.charsetRegistry = "microsoft";
      font.charsetEncoding = "cp1252";
    } else if (!raw.charset.empty()) {
      font.charsetRegistry = "microsoft";
      font.charsetEncoding = raw.charset;
    }
  } else {
    const std::optional<int32_t> ascent = IntegerProperty(face.get(), "FONT_ASCENT");
    const std::optional<int32_t> descent = IntegerProperty(face.get(), "FONT_DESCENT");
    font.source.format = "bdf";
    font.ascent = ascent ? *ascent : static_cast<int32_t>(face->size->metrics.ascender >> 6);
    const int64_t fallbackDescent = -(face->size->metrics.descender >> 6);
    font.descent = static_cast<int32_t>(
        std::clamp<int64_t>(descent ? *descent : fallbackDescent, 0, kMaxBitmapSide));
    const std::optional<int32_t> pixels = IntegerProperty(face.get(), "PIXEL_SIZE");
    font.pixelSize = Sane(pixels ? *pixels : (strike.y_ppem + 32) >> 6);
    if (const std::optional<int32_t> decipoints = IntegerProperty(face.get(), "POINT_SIZE")) {
      font.pointSize = Sane(*decipoints);
    }
    if (const std::optional<int32_t> dpi = IntegerProperty(face.get(), "RESOLUTION_X")) {
      font.resolutionX = Sane(*dpi);
    }
    if (const std::optional<int32_t> dpi = IntegerProperty(face.get(), "RESOLUTION_Y")) {
      font.resolutionY = Sane(*dpi);
    }
    if (std::optional<std::string> family = AtomProperty(face.get(), "FAMILY_NAME")) {
      font.family = *family;
    }
    if (std::optional<std::string> text = AtomProperty(face.get(), "FOUNDRY")) font.foundry = *text;
    if (std::optional<std::string> text = AtomProperty(face.get(), "COPYRIGHT"))
      font.copyright = *text;
    if (std::optional<std::string> text = AtomProperty(face.get(), "WEIGHT_NAME"))
      font.weight = *text;
    if (std::optional<std::string> text = AtomProperty(face.get(), "SLANT")) font.slant = *text;
    if (std::optional<std::string> text = AtomProperty(face.get(), "SETWIDTH_NAME"))
      font.setWidth = *text;
    if (std::optional<std::string> text = AtomProperty(face.get(), "SPACING")) font.spacing = *text;
    if (const std::optional<int32_t> code = IntegerProperty(face.get(), "DEFAULT_CHAR"))
      font.defaultChar = *code;
    const char* encoding = nullptr;
    const char* registry = nullptr;
    if (FT_Get_BDF_Charset_ID(face.get(), &encoding, &registry) == 0 && encoding != nullptr &&
        registry != nullptr) {
      font.charsetRegistry = registry;
      font.charsetEncoding = encoding;
      const std::string name = XCharsetName(registry, encoding);
      raw.ours = name == "CP1252";
      if (!raw.ours) raw.charset = name;
    }
  }
  if (font.family.empty() && face->family_name != nullptr) font.family = face->family_name;

  // Characters by the Unicode map when the font has one, else raw positions.
  const bool unicode = FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) == 0;
  if (!unicode && face->num_charmaps > 0) FT_Set_Charmap(face.get(), face->charmaps[0]);
  if (!unicode && !raw.ours && !raw.charset.empty()) raw.table = CharsetTable(raw.charset);

  std::vector<bool> reached(static_cast<size_t>(face->num_glyphs), false);
  FT_UInt index = 0;
  for (FT_ULong charcode = FT_Get_First_Char(face.get(), &index); index != 0;
       charcode = FT_Get_Next_Char(face.get(), charcode, &index)) {
    if (index < reached.size()) reached[index] = true;
    Result<Glyph> glyph = RenderGlyph(face.get(), index, path);
    if (!glyph) return glyph.error();
    glyph->encoding = static_cast<int32_t>(std::min<FT_ULong>(charcode, INT32_MAX));
    if (unicode) {
      if (charcode <= 0x10FFFF) glyph->codePoints.push_back(static_cast<char32_t>(charcode));
    } else {
      raw.Place(charcode, *glyph);
    }
    font.glyphs.push_back(std::move(*glyph));
  }
  // Glyphs no character reaches are kept unencoded (index 0 is the engine's
  // own stand-in for missing characters).
  for (size_t i = 1; i < reached.size(); ++i) {
    if (reached[i]) continue;
    Result<Glyph> glyph = RenderGlyph(face.get(), static_cast<FT_UInt>(i), path);
    if (!glyph) return glyph.error();
    font.glyphs.push_back(std::move(*glyph));
  }
  return font;
}

}  // namespace vz
