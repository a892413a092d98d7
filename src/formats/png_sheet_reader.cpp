// Reads the glyph sheet described in png_sheet.h, also after a paint program
// re-saved it: the colours are judged by lightness, never by palette index.
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include "formats/encoders.h"
#include "formats/png_sheet.h"
#include "model/cp1252.h"
#include "model/regular_file.h"

namespace vz {
namespace {

using namespace png_sheet;

// A sheet file is a few kilobytes; this bounds what we read into memory.
constexpr int64_t kMaxFileBytes = 64 << 20;
constexpr int kSheetRowChoices[] = {6, 16};

// Everything libpng touches, in plain memory: its errors leave by longjmp.
struct PngRead {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t position = 0;
  uint32_t width = 0, height = 0;
  uint8_t* pixels = nullptr;  // RGBA, 8 bits a channel, malloc'd
  png_bytep* rows = nullptr;  // malloc'd
  bool indexed = false;
  bool hasFirstEntry = false;
  uint8_t firstEntry[4] = {};  // palette entry 0 as RGBA
  bool hasFacts = false;
  char facts[1024] = {};
  char error[200] = {};
};

void ReadError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngRead*>(png_get_error_ptr(png));
  std::snprintf(state->error, sizeof state->error, "%s", message);
  png_longjmp(png, 1);
}

void ReadWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, png_size_t size) {
  auto* state = static_cast<PngRead*>(png_get_io_ptr(png));
  if (size > state->size - state->position) png_error(png, "the file ends early");
  std::memcpy(out, state->data + state->position, size);
  state->position += size;
}

// Only plain data lives in this frame, so libpng's longjmp skips nothing. The
// caller frees what `state` holds, success or not.
bool DecodePng(PngRead* state, png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, state, ReadBytes);
  // A damaged chunk of any kind refuses the file: nothing is half read.
  png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
  png_set_user_limits(png, kMaxWidth, kMaxHeight);
  png_set_chunk_cache_max(png, 128);
  png_set_chunk_malloc_max(png, 1 << 20);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colorType = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
  if (width > kMaxWidth || height > kMaxHeight) png_error(png, "the picture is too large");
  // Deflate packs at most 1032 bytes into one: a file too short for its
  // picture size is refused before the picture's memory is taken.
  const uint64_t bitsPerPixel = static_cast<uint64_t>(png_get_channels(png, info)) * depth;
  const uint64_t rawBytes = uint64_t{height} * ((uint64_t{width} * bitsPerPixel + 7) / 8 + 1);
  if (rawBytes / 1032 > state->size) png_error(png, "the file is too short for its picture");
  state->width = width;
  state->height = height;
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    state->indexed = true;
    png_colorp palette = nullptr;
    int entries = 0;
    if (png_get_PLTE(png, info, &palette, &entries) != 0 && entries > 0) {
      state->hasFirstEntry = true;
      state->firstEntry[0] = palette[0].red;
      state->firstEntry[1] = palette[0].green;
      state->firstEntry[2] = palette[0].blue;
      state->firstEntry[3] = 0xFF;
      png_bytep alpha = nullptr;
      int alphas = 0;
      if (png_get_tRNS(png, info, &alpha, &alphas, nullptr) != 0 && alphas > 0 && alpha) {
        state->firstEntry[3] = alpha[0];
      }
    }
  }
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "unexpected pixel format");
  state->pixels = static_cast<uint8_t*>(std::malloc(rowBytes * height));
  state->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
  if (state->pixels == nullptr || state->rows == nullptr) png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < height; ++y) state->rows[y] = state->pixels + y * rowBytes;
  png_read_image(png, state->rows);
  png_read_end(png, info);
  png_textp texts = nullptr;
  int textCount = 0;
  png_get_text(png, info, &texts, &textCount);
  for (int i = 0; i < textCount; ++i) {
    if (texts[i].key != nullptr && texts[i].text != nullptr &&
        std::strcmp(texts[i].key, kFactsKey) == 0) {
      state->hasFacts = true;
      std::snprintf(state->facts, sizeof state->facts, "%s", texts[i].text);
    }
  }
  return true;
}

// The decoded picture, freed on every way out.
struct Decoded {
  PngRead state;
  ~Decoded() {
    std::free(state.pixels);
    std::free(state.rows);
  }
};

struct Geometry {
  int sheetRows = 0;
  int pitchX = 0, pitchY = 0;         // cell plus its grid line
  int cellWidth = 0, cellHeight = 0;  // glyph columns and rows, the width row not counted
};

std::optional<Geometry> GeometryFor(uint32_t width, uint32_t height, int sheetRows) {
  if (width < 1 || height < 1 || (width - 1) % kColumns != 0 || (height - 1) % sheetRows != 0) {
    return std::nullopt;
  }
  Geometry g;
  g.sheetRows = sheetRows;
  g.pitchX = static_cast<int>((width - 1) / kColumns);
  g.pitchY = static_cast<int>((height - 1) / static_cast<uint32_t>(sheetRows));
  g.cellWidth = g.pitchX - 1;
  g.cellHeight = g.pitchY - 2;
  if (g.cellWidth < 1 || g.cellWidth > kMaxCell || g.cellHeight < 1 || g.cellHeight > kMaxCell) {
    return std::nullopt;
  }
  return g;
}

bool AnyGeometry(uint32_t width, uint32_t height) {
  for (const int rows : kSheetRowChoices) {
    if (GeometryFor(width, height, rows)) return true;
  }
  return false;
}

// The PNG header's picture size, read before any pixel is decoded.
std::optional<std::pair<uint32_t, uint32_t>> HeaderSize(std::span<const uint8_t> bytes) {
  if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  const auto be32 = [&](size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
           uint32_t{bytes[at + 2]} << 8 | uint32_t{bytes[at + 3]};
  };
  return std::make_pair(be32(16), be32(20));
}

// Every chunk's length lies within the file. libpng takes a chunk's memory
// before reading it, so a length that lies would cost that much first.
bool ChunksFit(std::span<const uint8_t> bytes) {
  size_t at = 8;
  while (bytes.size() - at >= 8) {
    const uint32_t length = uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
                            uint32_t{bytes[at + 2]} << 8 | uint32_t{bytes[at + 3]};
    if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4) return false;
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
    at += 12 + static_cast<size_t>(length);
  }
  return at == bytes.size();
}

struct Facts {
  int first = -1;
  int baseline = -1;
  FontProperties properties;
};

Facts ParseFacts(const std::string& text) {
  Facts facts;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const size_t space = text.find(' ', start);
    if (space == std::string::npos || (end != std::string::npos && space > end)) {
      if (end == std::string::npos) break;
      start = end + 1;
      continue;
    }
    const std::string key = text.substr(start, space - start);
    if (key == "family") {  // the last line: the rest is the name
      facts.properties.family = text.substr(space + 1);
      break;
    }
    if (end == std::string::npos) end = text.size();
    int value = -1;
    const auto [at, error] = std::from_chars(text.data() + space + 1, text.data() + end, value);
    const bool number =
        error == std::errc{} && at == text.data() + end && value >= 0 && value <= 100000;
    if (number) {
      if (key == "first") facts.first = value;
      if (key == "baseline") facts.baseline = value;
      if (key == "pixel-size") facts.properties.pixelSize = value;
      if (key == "point-size") facts.properties.pointSize = value;
      if (key == "resolution") facts.properties.resolution = value;
    }
    start = end + 1;
  }
  return facts;
}

class Picture {
 public:
  explicit Picture(const PngRead& state) : state_(state) {}
  const uint8_t* At(int x, int y) const {
    return state_.pixels + (static_cast<size_t>(y) * state_.width + static_cast<size_t>(x)) * 4;
  }
  bool Same(int x, int y, const uint8_t* colour) const {
    return std::memcmp(At(x, y), colour, 4) == 0;
  }
  // Every pixel of row y is the colour of the top-left corner.
  bool GridRow(int y) const {
    for (uint32_t x = 0; x < state_.width; ++x) {
      if (!Same(static_cast<int>(x), y, At(0, 0))) return false;
    }
    return true;
  }

 private:
  const PngRead& state_;
};

// Darker than half grey once laid over white paper.
bool Dark(const uint8_t* pixel) {
  const int alpha = pixel[3];
  int luma = 0;
  static constexpr int kWeights[3] = {299, 587, 114};
  for (int c = 0; c < 3; ++c) {
    luma += kWeights[c] * ((pixel[c] * alpha + 255 * (255 - alpha)) / 255);
  }
  return luma < 127500;
}

// The grid our sheets carry: every grid line in one colour, but for the
// baseline ticks (one row of each row of cells, across all its vertical
// lines, in another colour), and that colour not the cells' paper.
bool HasSheetGrid(const Picture& picture, const Geometry& g, uint32_t width) {
  const uint8_t* grid = picture.At(0, 0);
  for (int r = 0; r <= g.sheetRows; ++r) {
    if (!picture.GridRow(r * g.pitchY)) return false;
  }
  for (int r = 0; r < g.sheetRows; ++r) {
    int ticks = 0;
    for (int y = r * g.pitchY + 1; y < (r + 1) * g.pitchY; ++y) {
      const bool tick = !picture.Same(0, y, grid);
      for (int c = 0; c <= kColumns; ++c) {
        const int x = c * g.pitchX;
        if (static_cast<uint32_t>(x) >= width) return false;
        if (tick ? !picture.Same(x, y, picture.At(0, y)) : !picture.Same(x, y, grid)) return false;
      }
      if (tick && ++ticks > 1) return false;
    }
  }
  // The grid's colour covering most of the cells is no grid: a blank picture.
  int64_t gridColoured = 0, all = 0;
  for (int r = 0; r < g.sheetRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      for (int y = 0; y < g.pitchY - 1; ++y) {
        for (int x = 0; x < g.cellWidth; ++x) {
          ++all;
          if (picture.Same(c * g.pitchX + 1 + x, r * g.pitchY + 1 + y, grid)) ++gridColoured;
        }
      }
    }
  }
  return gridColoured * 2 < all;
}

}  // namespace

Result<BitmapFont> ParsePngSheet(std::span<const uint8_t> bytes, const std::string& path) {
  const auto refuse = [&](const std::string& why) {
    return Fail("The font file\r" + path + "\rcannot be loaded as a PNG glyph sheet.\r" + why);
  };
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    return refuse("It is not a PNG picture.");
  }
  const auto size = HeaderSize(bytes);
  if (!size) return refuse("The PNG data is damaged: it does not start with its header.");
  const std::string sizeText =
      std::to_string(size->first) + " x " + std::to_string(size->second) + " pixels";
  if (size->first > kMaxWidth || size->second > kMaxHeight) {
    return refuse("The picture, " + sizeText + ", is larger than a sheet of the largest glyphs (" +
                  std::to_string(kMaxWidth) + " x " + std::to_string(kMaxHeight) + ").");
  }
  if (!AnyGeometry(size->first, size->second)) {
    return refuse("The picture, " + sizeText +
                  ", does not have the size of a sheet: 16 cells a row and 6 or 16 rows of "
                  "cells, each cell with a one-pixel grid line around it.");
  }

  if (!ChunksFit(bytes)) {
    return refuse("The PNG data is damaged: a chunk reaches beyond the end of the file.");
  }

  Decoded decoded;
  PngRead& state = decoded.state;
  state.data = bytes.data();
  state.size = bytes.size();
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, ReadError, ReadWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  const bool read = info != nullptr && DecodePng(&state, png, info);
  png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  if (!read) {
    return refuse(std::string("The PNG data is damaged: ") +
                  (state.error[0] ? state.error : "the PNG library could not start") + ".");
  }

  const Picture picture(state);
  const Facts facts = state.hasFacts ? ParseFacts(state.facts) : Facts{};
  // Only a picture with a sheet's grid is a sheet; 6 and 16 rows of cells can
  // both fit a size, and the grid decides between them.
  std::optional<Geometry> geometry;
  int fits = 0;
  for (const int rows : kSheetRowChoices) {
    const auto candidate = GeometryFor(state.width, state.height, rows);
    if (!candidate) continue;
    ++fits;
    if (!geometry && HasSheetGrid(picture, *candidate, state.width)) geometry = candidate;
  }
  if (!geometry) {
    return refuse(
        "The picture is not a glyph sheet: it has no grid of one colour around 16 "
        "cells a row.");
  }
  if (fits > 1 && facts.first >= 0) {
    const auto named = GeometryFor(state.width, state.height, facts.first == 0 ? 16 : 6);
    if (named && HasSheetGrid(picture, *named, state.width)) geometry = named;
  }
  const Geometry g = *geometry;
  const int first = g.sheetRows == 16 ? 0 : 32;
  const int count = g.sheetRows * kColumns;

  // Paper and ink.
  const auto glyphArea = [&](auto visit) {
    for (int index = 0; index < count; ++index) {
      const int left = (index % kColumns) * g.pitchX + 1;
      const int top = (index / kColumns) * g.pitchY + 2;
      for (int y = 0; y < g.cellHeight; ++y) {
        for (int x = 0; x < g.cellWidth; ++x) visit(left + x, top + y);
      }
    }
  };
  bool paperIsFirstEntry = false;
  if (state.indexed && state.hasFirstEntry && Dark(state.firstEntry)) {
    int64_t paper = 0, all = 0;
    glyphArea([&](int x, int y) {
      ++all;
      if (picture.Same(x, y, state.firstEntry)) ++paper;
    });
    paperIsFirstEntry = paper * 2 > all;
  }
  const auto ink = [&](int x, int y) {
    return paperIsFirstEntry ? !picture.Same(x, y, state.firstEntry) : Dark(picture.At(x, y));
  };

  // The baseline: the tick on the first grid line, else the facts chunk.
  int baseline = -1;
  for (int row = g.cellHeight - 1; row >= 0 && baseline < 0; --row) {
    if (!picture.Same(0, 2 + row, picture.At(0, 0))) baseline = g.cellHeight - 1 - row;
  }
  if (baseline < 0)
    baseline = facts.baseline >= 0 && facts.baseline < g.cellHeight ? facts.baseline : 0;

  BitmapFont font;
  font.source.format = "png";
  font.charsetRegistry = "microsoft";
  font.charsetEncoding = "cp1252";
  font.family = facts.properties.family;
  font.pixelSize = facts.properties.pixelSize;
  font.pointSize = facts.properties.pointSize * 10;
  font.resolutionX = font.resolutionY = facts.properties.resolution;
  font.descent = baseline;
  font.ascent = g.cellHeight - baseline;
  const int rowBytes = (g.cellWidth + 7) / 8;
  for (int index = 0; index < count; ++index) {
    const int left = (index % kColumns) * g.pitchX + 1;
    const int top = (index / kColumns) * g.pitchY + 1;
    Glyph glyph;
    glyph.encoding = first + index;
    if (std::optional<char32_t> ch = Cp1252Character(static_cast<uint8_t>(first + index)))
      glyph.codePoints.push_back(*ch);
    glyph.bitmap = Bitmap(g.cellWidth, g.cellHeight);
    glyph.yOffset = -baseline;
    int inkWidth = 0, markedWidth = 0;
    for (int x = 0; x < g.cellWidth; ++x) {
      if (ink(left + x, top)) markedWidth = x + 1;
    }
    for (int y = 0; y < g.cellHeight; ++y) {
      for (int x = 0; x < g.cellWidth; ++x) {
        if (!ink(left + x, top + 1 + y)) continue;
        glyph.bitmap.rows[static_cast<size_t>(y * rowBytes + x / 8)] |=
            static_cast<uint8_t>(0x80 >> (x % 8));
        inkWidth = std::max(inkWidth, x + 1);
      }
    }
    glyph.advance = markedWidth > 0 ? markedWidth : inkWidth;
    font.glyphs.push_back(std::move(glyph));
  }
  return font;
}

Result<BitmapFont> ReadPngSheet(const std::string& path) {
  Result<std::vector<uint8_t>> bytes = ReadRegularFile(
      path, static_cast<size_t>(kMaxFileBytes), "The font file", "is larger than any glyph sheet.");
  if (!bytes) return bytes.error();
  return ParsePngSheet(*bytes, path);
}

}  // namespace vz
