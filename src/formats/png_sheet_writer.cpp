// Writes the glyph sheet described in png_sheet.h.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "formats/encoders.h"
#include "formats/png_sheet.h"

namespace vz {
namespace {

using namespace png_sheet;

// Holds everything the libpng callbacks need, since they reach it only through the error and I/O
// pointers. `rows` points into the caller's packed buffer and `texts` into the caller's strings,
// so a job must not outlive the locals of EncodePngSheet. `error` keeps libpng's last message, cut
// to 199 characters, and an empty `error` means libpng never reported one.
struct PngWrite {
  const uint8_t* rows = nullptr;  // packed 2-bit rows
  size_t rowBytes = 0;
  uint32_t width = 0, height = 0;
  png_text* texts = nullptr;
  int textCount = 0;
  Bytes* out = nullptr;
  bool outOfMemory = false;
  char error[200] = {};
};

// libpng's error callback must not return. It saves the message in the job and longjmps back to
// the setjmp in WritePng, which then returns false.
void WriteError(png_structp png, png_const_charp message) {
  auto* job = static_cast<PngWrite*>(png_get_error_ptr(png));
  std::snprintf(job->error, sizeof job->error, "%s", message);
  png_longjmp(png, 1);
}

// Warnings are dropped and do not stop the write.
void WriteWarning(png_structp, png_const_charp) {}

// Appends each piece libpng emits to `out`. A throwing insert must not unwind through libpng's C
// frames, so the exception is caught, noted in `outOfMemory`, and turned into png_error, which
// ends in WriteError.
void WriteBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* job = static_cast<PngWrite*>(png_get_io_ptr(png));
  try {
    job->out->insert(job->out->end(), data, data + size);
  } catch (...) {
    job->outOfMemory = true;
  }
  // Out of the catch block: libpng leaves by longjmp.
  if (job->outOfMemory) png_error(png, "out of memory");
}

// Nothing is buffered here, because every byte goes straight into `out`, so flushing has nothing
// to do.
void FlushBytes(png_structp) {}

// Only plain data lives in this frame, so libpng's longjmp skips nothing.
bool WritePng(PngWrite* job, png_structp png, png_infop info) {
  // Nonzero means WriteError jumped back here. The caller then reads the cause from job->error.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, job, WriteBytes, FlushBytes);
  // Bit depth 2 with a palette gives each pixel a 2-bit index, matching the four-pixels-per-byte
  // packing done by EncodePngSheet.
  png_set_IHDR(png, info, job->width, job->height, 2, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The entries are in the order the Palette text chunk describes (paper, ink, grid, mark).
  // Reordering them means changing that text and the index constants together.
  png_color palette[4] = {
      {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}, {0xA8, 0xC8, 0xF0}, {0xC0, 0x00, 0x00}};
  png_set_PLTE(png, info, palette, 4);
  png_set_text(png, info, job->texts, job->textCount);
  png_write_info(png, info);
  for (uint32_t y = 0; y < job->height; ++y) {
    png_write_row(png, job->rows + y * job->rowBytes);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

// Cells are sized by the largest glyph, at least 1 wide and at least baseline + 1 tall. For
// example, a 7 x 12 largest glyph with baseline 3 gives a 7 x 12 cell.
Result<Bytes> EncodePngSheet(const FontModel& font, const FontProperties& properties) {
  const int first = font.FirstChar;
  const int count = font.LastChar - font.FirstChar + 1;
  // Rounds up. With 95 characters and 16 columns, (95 + 15) / 16 gives 6 sheet rows.
  const int sheetRows = (count + kColumns - 1) / kColumns;
  const int baseline = std::clamp(properties.baseline, 0, kMaxCell - 1);
  int cellWidth = 1;
  int cellHeight = baseline + 1;  // a row above the baseline carries its tick
  for (int code = font.FirstChar; code <= font.LastChar; ++code) {
    const GlyphRecord& record = font.GlyphTable[code];
    // This check keeps every later write inside its cell. It also rejects negative sizes. The \r
    // separates the headline from the detail, as in the other failure messages.
    if (record.width < 0 || record.width > kMaxCell || record.height < 0 ||
        record.height > kMaxCell) {
      return Fail("The font cannot be written as a PNG sheet.\rA glyph is larger than " +
                  std::to_string(kMaxCell) + " pixels.");
    }
    cellWidth = std::max(cellWidth, record.width);
    cellHeight = std::max(cellHeight, record.height);
  }
  // A 7 x 12 cell gives pitches of 8 and 14. With 16 columns and 6 rows the sheet is 129 x 85, and
  // the extra 1 closes the right and bottom grid lines.
  const int pitchX = cellWidth + 1;
  const int pitchY = cellHeight + 2;  // width row, glyph rows, grid line
  const uint32_t width = static_cast<uint32_t>(kColumns * pitchX + 1);
  const uint32_t height = static_cast<uint32_t>(sheetRows * pitchY + 1);

  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, kPaper);
  const auto at = [&](int x, int y) -> uint8_t& {
    return pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x)];
  };
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      // Grid lines fall on every multiple of the pitch. Because of the +1 in the size, that
      // includes x = width - 1 and y = height - 1.
      if (x % pitchX == 0 || y % pitchY == 0) at(x, y) = kGrid;
    }
  }
  for (int index = 0; index < count; ++index) {
    const GlyphRecord& record = font.GlyphTable[first + index];
    const int left = (index % kColumns) * pitchX + 1;
    const int top = (index / kColumns) * pitchY + 1;
    // The cell's top row gets one mark pixel per unit of advance width.
    for (int x = 0; x < record.width; ++x) at(left + x, top) = kMark;
    // Bottom-aligns the glyph in the cell. With top 1, cellHeight 12 and height 9, rows 5 to 13
    // are used, and the next grid line is at 14.
    const int glyphTop = top + 1 + cellHeight - record.height;
    for (int row = 0; row < record.height; ++row) {
      for (int x = 0; x < record.width; ++x) {
        // Bitmap rows are RowBytes() bytes long, with the leftmost pixel in the high bit.
        const uint8_t byte = record.bitmap[static_cast<size_t>(row * record.RowBytes() + x / 8)];
        if (byte & (0x80 >> (x % 8))) at(left + x, glyphTop + row) = kInk;
      }
    }
  }
  for (int sheetRow = 0; sheetRow < sheetRows; ++sheetRow) {
    // Marks the row just above the baseline. With cellHeight 12 and baseline 3 that is row 10,
    // leaving 11 to 13 below it. Since cellHeight is at least baseline + 1, the tick never lands
    // on the width row.
    const int tickY = sheetRow * pitchY + 1 + cellHeight - baseline;
    for (int column = 0; column <= kColumns; ++column) at(column * pitchX, tickY) = kMark;
  }

  // Four pixels per byte, leftmost in the top two bits. A width of 129 needs 33 bytes, and the
  // unused bits stay 0, the paper index.
  const size_t rowBytes = (width * 2 + 7) / 8;
  std::vector<uint8_t> packed(rowBytes * height, 0);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      packed[y * rowBytes + x / 4] |= static_cast<uint8_t>(at(x, y) << (6 - 2 * (x % 4)));
    }
  }

  std::string facts = "first " + std::to_string(first) + "\nbaseline " + std::to_string(baseline) +
                      "\npixel-size " + std::to_string(properties.pixelSize) + "\npoint-size " +
                      std::to_string(properties.pointSize) + "\nresolution " +
                      std::to_string(properties.resolution) + "\nfamily " + properties.family;
  // Cuts at the first NUL, such as one inside the family name, so that text_length agrees with the
  // C string libpng sees.
  facts.erase(std::find(facts.begin(), facts.end(), '\0'), facts.end());
  std::string factsKey = kFactsKey, paletteKey = "Palette",
              paletteText = "0 paper, 1 ink, 2 grid, 3 widths and baseline ticks";
  std::string
      descriptionKey = "Description",
      description =
          "VUZeviv glyph sheet: 16 cells a row from the first code. A cell's top row marks the "
          "glyph's width; the ticks on the grid lines mark the lowest row above the baseline.";
  // The keys and texts point into the local strings above, which must stay alive and unchanged
  // until WritePng returns.
  png_text texts[3] = {};
  const std::pair<std::string*, std::string*> pairs[3] = {
      {&factsKey, &facts}, {&paletteKey, &paletteText}, {&descriptionKey, &description}};
  for (int i = 0; i < 3; ++i) {
    texts[i].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[i].key = pairs[i].first->data();
    texts[i].text = pairs[i].second->data();
    texts[i].text_length = pairs[i].second->size();
  }

  Bytes out;
  PngWrite job;
  job.rows = packed.data();
  job.rowBytes = rowBytes;
  job.width = width;
  job.height = height;
  job.texts = texts;
  job.textCount = 3;
  job.out = &out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, WriteError, WriteWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // If either libpng struct could not be created, `written` stays false and `job.error` is empty.
  const bool written = info != nullptr && WritePng(&job, png, info);
  png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  if (!written) {
    return Fail(std::string("The font cannot be written as a PNG sheet.\r") +
                (job.error[0] ? job.error : "The PNG library could not start.") + ".");
  }
  return out;
}

// Assembles the font at the sheet's size limits, then encodes it. An assembly failure keeps its
// message under the same headline.
Result<Bytes> WritePngSheet(const BitmapFont& font) {
  Result<ImportedFont> view = AssembleFont(font, "", kMaxCell, kMaxCell);
  if (!view) return Fail("The font cannot be written as a PNG sheet.\r" + view.message());
  return EncodePngSheet(view->font, view->properties);
}

// Makes the same AssembleFont call as WritePngSheet, so the counts describe what writing would
// drop. An empty list means nothing is lost, and a failed assembly yields just its message.
std::vector<std::string> PngSheetLosses(const BitmapFont& font) {
  Result<ImportedFont> view = AssembleFont(font, "", kMaxCell, kMaxCell);
  if (!view) return {view.message()};
  std::vector<std::string> lines;
  // Picks singular or plural: 1 gives "1 glyph" and 2 gives "2 glyphs".
  const auto count = [](int n) { return std::to_string(n) + (n == 1 ? " glyph" : " glyphs"); };
  if (view->withoutCode > 0)
    lines.push_back(count(view->withoutCode) +
                    " without a Windows-1252 code of the sheet's range are left out");
  if (view->cut > 0) lines.push_back(count(view->cut) + " with ink outside their cell are cut");
  return lines;
}

}  // namespace vz
