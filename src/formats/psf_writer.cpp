/*
 * Writes a BitmapFont as PSF1 or PSF2 bytes and lists what that conversion loses. MakePlan decides
 * the cell size, the baseline row, the number of slots and which glyph fills each slot. It also
 * collects the glyphs that fall past the slots, overflow the cell or carry characters the table
 * cannot list, or it records a refusal. WritePsf and PsfLosses both start from that plan. WritePsf
 * draws each glyph into its cell, then writes the header, the glyph bytes and, when there is one,
 * the Unicode table slot by slot. PsfLosses turns the plan's lists into messages, and calls
 * WritePsf and ParsePsf to learn the file size and whether the PSF1 baseline survives.
 */
#include <algorithm>
#include <cstdio>

#include "formats/encoders.h"
#include "formats/glyph_listing.h"
#include "formats/psf_parse.h"
#include "model/zvk_view.h"

namespace vz {
namespace {

// PSF1 mode bits: 512 slots instead of 256, a Unicode table after the glyphs, and sequences in
// that table. The PSF2 flag below marks a table.
constexpr uint32_t kPsf1Mode512 = 0x01;
constexpr uint32_t kPsf1ModeHasTable = 0x02;
constexpr uint32_t kPsf1ModeHasSequences = 0x04;
constexpr uint32_t kPsf2HasTable = 0x01;
// What setfont and the Linux console load.
constexpr uint32_t kConsoleGlyphs = 512;
// Largest cell width and height the console loads; PsfLosses compares the plan against it.
constexpr uint32_t kConsoleSide = 32;
constexpr size_t kConsoleFileBytes = 65536;  // kbd reads no larger font file

// Little-endian, lowest byte first: 0x12345678 is written 78 56 34 12. The PSF2 header fields and
// the stored descent go through here.
void Put32(Bytes& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Low 16 bits, little-endian. PSF1 table characters and their 0xFFFE and 0xFFFF markers are
// written this way.
void Put16(Bytes& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

// UTF-8 by range, 1 to 4 bytes. U+00E9 gives 0xC3 0xA9 (0xC0 | 0xE9 >> 6 = 0xC3, 0x80 | 0x29 =
// 0xA9). WritePsf passes only characters Listable accepts, so nothing above 0x10FFFF reaches the
// 4-byte branch.
void PutUtf8(Bytes& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<uint8_t>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<uint8_t>(0xC0 | ch >> 6));
    out.push_back(static_cast<uint8_t>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(static_cast<uint8_t>(0xE0 | ch >> 12));
    out.push_back(static_cast<uint8_t>(0x80 | (ch >> 6 & 0x3F)));
    out.push_back(static_cast<uint8_t>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<uint8_t>(0xF0 | ch >> 18));
    out.push_back(static_cast<uint8_t>(0x80 | (ch >> 12 & 0x3F)));
    out.push_back(static_cast<uint8_t>(0x80 | (ch >> 6 & 0x3F)));
    out.push_back(static_cast<uint8_t>(0x80 | (ch & 0x3F)));
  }
}

// A character the table of this version can list: PSF1 has 16-bit units with
// 0xFFFE and 0xFFFF taken; PSF2 UTF-8, where surrogates are no characters.
bool Listable(char32_t ch, int version) {
  // PSF1 units are 16 bits, so every character beyond the BMP is unlistable as well as 0xFFFE and
  // 0xFFFF.
  if (version == 1) return ch < 0xFFFE;
  // PSF2 takes any Unicode scalar value, which leaves out the surrogates D800 to DFFF.
  return ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF);
}

// True only for a font read from a PSF file of this very version; only then are its own count and
// flags carried over.
bool FromPsf(const BitmapFont& font, int version) {
  return font.source.format == "psf" && font.source.psfVersion == version;
}

// How the font lands in the file: the cell, which glyph takes each slot, and
// what does not fit.
struct Plan {
  // The defaults of 1 are what a refused plan keeps; refused plans also have count 0 and no slots.
  uint32_t width = 1;
  uint32_t height = 1;
  int32_t top = 1;  // rows of the cell above the baseline; the rest lie below it
  // Slots in the file, and the size of glyphOfSlot. Usually 256 or 512, but a PSF2 source keeps
  // its own count.
  uint32_t count = 0;
  std::vector<int64_t> glyphOfSlot;  // index into the font's glyphs, -1 for an empty slot
  // Set when any placed glyph lists a character or a sequence, or when the source PSF had a table.
  // It decides whether a table follows the glyphs.
  bool hasTable = false;
  // Any placed glyph with sequences. It picks the PSF1 sequence mode when the source gives no mode
  // bits of its own.
  bool hasSequences = false;
  std::vector<size_t> beyond;    // glyphs past the last slot
  std::vector<size_t> cut;       // glyphs with ink outside the cell
  std::vector<size_t> unlisted;  // glyphs with characters the table cannot list
  // When this is not empty, WritePsf fails with it and PsfLosses reports only this line.
  std::string refusal;           // why nothing can be written
};

// Rows of the cell below the baseline, which equals the `below` that MakePlan chose.
int32_t Descent(const Plan& plan) {
  return static_cast<int32_t>(plan.height) - plan.top;
}

// The glyph's ink pixel at column x, row y (from the top) lands in the cell at
// (column, row) = (xOffset + x, top - 1 - (yOffset + height - 1 - y)).
bool InkOutsideCell(const Glyph& glyph, const Plan& plan) {
  const std::optional<Bitmap::Box> box = glyph.bitmap.InkBox();
  // A glyph without ink is never reported as cut.
  if (!box) return false;
  const int64_t left = int64_t{glyph.xOffset} + box->left;
  const int64_t right = int64_t{glyph.xOffset} + box->right;
  // Cell rows count down from the cell's top, and the bitmap's first row lands at top - yOffset -
  // height. With top 12, yOffset -2 and height 16, bitmap row 0 lies at cell row -2, above the
  // cell.
  const int64_t topRow = int64_t{plan.top} - glyph.yOffset - glyph.bitmap.height + box->top;
  const int64_t bottomRow = int64_t{plan.top} - glyph.yOffset - glyph.bitmap.height + box->bottom;
  // Right and bottom are compared with >, which matches MakePlan sizing the width as xOffset +
  // box->right.
  return left < 0 || right > plan.width || topRow < 0 || bottomRow > plan.height;
}

// Returns a refused plan when the cell or the file would be too large, or when PSF1 cannot hold
// the cell. Otherwise it returns a full slot map. Example: 300 glyphs encoded 0 to 299 written as
// PSF2 give limit 512, positional slots, used 300 and, unless the source is a PSF2 file, count
// 512.
Plan MakePlan(const BitmapFont& font, int version) {
  Plan plan;
  const size_t n = font.glyphs.size();

  // The cell: the font's line, the baseline inside it; from the glyphs' ink
  // when the font gives no line.
  int64_t above = std::max(font.ascent, 0);
  int64_t below = std::max(font.descent, 0);
  // When the font gives no line, the cell spans the highest and lowest ink of any glyph. Because
  // high and low both start at 0, the baseline always lies inside the cell.
  if (font.ascent + font.descent <= 0) {
    int64_t low = 0, high = 0;
    for (const Glyph& glyph : font.glyphs) {
      const std::optional<Bitmap::Box> box = glyph.bitmap.InkBox();
      if (!box) continue;
      // Ink rows above the baseline are yOffset + height - box->top. With yOffset -3, height 16
      // and ink starting at row 2, that is 11 rows.
      high = std::max<int64_t>(high, int64_t{glyph.yOffset} + glyph.bitmap.height - box->top);
      low = std::min<int64_t>(low, int64_t{glyph.yOffset} + glyph.bitmap.height - box->bottom);
    }
    above = high;
    below = -low;
  }
  // The width covers the widest advance and the rightmost ink. Ink left of x = 0 does not widen
  // the cell; InkOutsideCell reports it as cut.
  int64_t width = 1;
  for (const Glyph& glyph : font.glyphs) {
    width = std::max<int64_t>(width, glyph.advance);
    if (const std::optional<Bitmap::Box> box = glyph.bitmap.InkBox())
      width = std::max<int64_t>(width, int64_t{glyph.xOffset} + box->right);
  }
  // At least one row, so a font without ink or line still gets a 1-row cell.
  const int64_t height = std::max<int64_t>(above + below, 1);
  if (width > kMaxBitmapSide || height > kMaxBitmapSide) {
    plan.refusal = "The font cannot be written as PSF: its cell of " + std::to_string(width) +
                   " x " + std::to_string(height) + " pixels is larger than " +
                   std::to_string(kMaxBitmapSide) + " x " + std::to_string(kMaxBitmapSide) + ".";
    return plan;
  }
  // Each PSF1 row is a single byte, so the cell cannot be wider than 8 pixels.
  if (version == 1 && width > 8) {
    plan.refusal =
        "The font cannot be written as PSF1: its glyphs are wider than 8 pixels.\r"
        "PSF2 holds glyphs of any width.";
    return plan;
  }
  // PSF1 stores the height in one header byte, so 255 rows is the most it can hold.
  if (version == 1 && height > 255) {
    plan.refusal = "The font cannot be written as PSF1: its glyphs are taller than 255 pixels.";
    return plan;
  }
  plan.width = static_cast<uint32_t>(width);
  plan.height = static_cast<uint32_t>(height);
  // Top is the number of rows above the baseline. When above + below is 0, height is still 1 and
  // top is 1.
  plan.top = static_cast<int32_t>(height - below);

  // Slots: a glyph's encoding when every glyph has its own among the first
  // 512 or as many as the font has glyphs (a console font, a code page), else
  // the font's order.
  const uint32_t limit =
      version == 1 ? 512 : static_cast<uint32_t>(std::clamp<size_t>(n, 512, kMaxPsfGlyphs));
  // PSF1 holds at most 512 slots; PSF2 holds the glyph count, at least 512 and at most
  // kMaxPsfGlyphs. Slots are positional only if every encoding lies in [0, limit) and no two
  // glyphs share one. The first failure falls back to font order. Example: encodings 32 to 126 are
  // positional with highest 126.
  bool positional = true;
  int64_t highest = -1;
  {
    std::vector<bool> taken;
    for (const Glyph& glyph : font.glyphs) {
      if (glyph.encoding < 0 || static_cast<uint32_t>(glyph.encoding) >= limit) {
        positional = false;
        break;
      }
      const auto code = static_cast<size_t>(glyph.encoding);
      if (taken.size() <= code) taken.resize(code + 1, false);
      if (taken[code]) {
        positional = false;
        break;
      }
      taken[code] = true;
      highest = std::max<int64_t>(highest, glyph.encoding);
    }
  }
  // Positional fonts use highest + 1 slots (0 for a font without glyphs); other fonts use one slot
  // per glyph. The cap at limit leaves the extra glyphs for beyond.
  uint64_t used = positional ? static_cast<uint64_t>(highest + 1) : n;
  if (used > limit) used = limit;
  // A console font's own count is kept; others fill 256 or 512 slots, what
  // consoles load, with empty slots that list no character.
  uint64_t count = used;
  // Rounding up to 256 or 512 applies only to counts up to 512; a larger count stays as it is.
  if (version == 1 || !FromPsf(font, 2)) {
    if (count <= 256)
      count = 256;
    else if (count <= 512)
      count = 512;
  }
  // A PSF2 source with no glyphs still gets one blank slot.
  if (version == 2 && FromPsf(font, 2) && count == 0) count = 1;
  // Glyph bytes alone are held to the reader's own kMaxPsfBytes, so the file can be read back.
  // Exceeding it refuses the plan.
  if (count * plan.height * ((plan.width + 7) / 8) > kMaxPsfBytes) {
    plan.refusal = "The font cannot be written as PSF: its " + std::to_string(count) +
                   " glyphs of " + std::to_string(plan.width) + " x " +
                   std::to_string(plan.height) + " pixels need more than 64 MiB.";
    return plan;
  }
  plan.count = static_cast<uint32_t>(count);
  // Every slot starts empty (-1). A slot no glyph claims stays blank in the file and lists no
  // character.
  plan.glyphOfSlot.assign(plan.count, -1);
  for (size_t i = 0; i < n; ++i) {
    const Glyph& glyph = font.glyphs[i];
    // Non-positional glyphs take their index. Only glyphs past 512 in PSF1, or past kMaxPsfGlyphs
    // in PSF2, land in beyond. Positional glyphs always fit, since count is at least highest + 1.
    const uint64_t slot = positional ? static_cast<uint64_t>(glyph.encoding) : i;
    if (slot >= plan.count) {
      plan.beyond.push_back(i);
      continue;
    }
    plan.glyphOfSlot[slot] = static_cast<int64_t>(i);
    // Cut and unlisted are checked only for glyphs that got a slot.
    if (InkOutsideCell(glyph, plan)) plan.cut.push_back(i);
    bool unlisted = false;
    // One unlistable character, alone or inside a sequence, marks the glyph. WritePsf then drops
    // just that character, or the whole sequence that holds it.
    for (char32_t ch : glyph.codePoints) unlisted = unlisted || !Listable(ch, version);
    for (const std::u32string& sequence : glyph.sequences) {
      for (char32_t ch : sequence) unlisted = unlisted || !Listable(ch, version);
    }
    if (unlisted) plan.unlisted.push_back(i);
    if (!glyph.codePoints.empty() || !glyph.sequences.empty()) plan.hasTable = true;
    if (!glyph.sequences.empty()) plan.hasSequences = true;
  }
  // A table the source PSF had is kept even when no glyph lists anything now; every slot then
  // holds only its terminator.
  if (font.source.format == "psf" && font.source.psfHasTable) plan.hasTable = true;
  return plan;
}

// Copies the glyph's ink into its cell; ink outside the cell is left out.
void PlaceGlyph(const Glyph& glyph, const Plan& plan, uint8_t* cell) {
  const size_t rowBytes = (plan.width + 7) / 8;
  const Bitmap& bitmap = glyph.bitmap;
  // Cell row of the bitmap's first row, by the same mapping as InkOutsideCell.
  const int64_t firstRow = int64_t{plan.top} - glyph.yOffset - bitmap.height;
  // A bitmap that already has the cell's size and place is copied whole instead of pixel by pixel.
  if (glyph.xOffset == 0 && bitmap.width == static_cast<int32_t>(plan.width) && firstRow == 0 &&
      bitmap.height == static_cast<int32_t>(plan.height)) {
    std::copy(bitmap.rows.begin(), bitmap.rows.end(), cell);  // a cell already
    return;
  }
  for (int y = 0; y < bitmap.height; ++y) {
    const int64_t row = firstRow + y;
    if (row < 0 || row >= plan.height) continue;
    for (int x = 0; x < bitmap.width; ++x) {
      const int64_t column = int64_t{glyph.xOffset} + x;
      if (column < 0 || column >= plan.width || !bitmap.Ink(x, y)) continue;
      // Bits fill each row byte from the most significant bit: column 10 sets 0x20 in the row's
      // second byte. Bits are ORed into the buffer, which the caller has zeroed.
      cell[static_cast<size_t>(row) * rowBytes + static_cast<size_t>(column / 8)] |=
          static_cast<uint8_t>(0x80 >> (column % 8));
    }
  }
}

// A sequence is written only when all its characters can be; one unlistable character drops the
// whole sequence.
bool AllListable(const std::u32string& sequence, int version) {
  return std::all_of(sequence.begin(), sequence.end(),
                     [version](char32_t ch) { return Listable(ch, version); });
}

// PSF1 writes one 16-bit unit per character, PSF2 writes UTF-8. Callers check Listable first.
void PutCharacter(Bytes& out, char32_t ch, int version) {
  if (version == 1)
    Put16(out, static_cast<uint32_t>(ch));
  else
    PutUtf8(out, ch);
}

// The glyphs kBaselineLetters finds in the file, as the reader looks for them.
std::vector<int64_t> LetterSlots(const BitmapFont& font, const Plan& plan, int version) {
  std::vector<int64_t> slots(kBaselineLetters.size(), -1);
  for (size_t i = 0; i < kBaselineLetters.size(); ++i) {
    const char32_t letter = static_cast<unsigned char>(kBaselineLetters[i]);
    // Without a table the reader takes a slot as its character, so 'H' is slot 72 whenever count
    // exceeds 72.
    if (!plan.hasTable) {
      if (letter < plan.count) slots[i] = static_cast<int64_t>(letter);
      continue;
    }
    // With a table, the lowest slot whose glyph lists the letter as a single character wins;
    // sequences are not searched.
    for (uint32_t slot = 0; slot < plan.count && slots[i] < 0; ++slot) {
      if (plan.glyphOfSlot[slot] < 0) continue;
      const Glyph& glyph = font.glyphs[static_cast<size_t>(plan.glyphOfSlot[slot])];
      for (char32_t ch : glyph.codePoints) {
        if (ch == letter && Listable(ch, version)) slots[i] = slot;
      }
    }
  }
  return slots;
}

// Names a glyph in loss messages: its first character as U+XXXX, else its name, else its encoding.
std::string KeyOf(const Glyph& glyph) {
  char text[32];
  if (!glyph.codePoints.empty()) {
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(glyph.codePoints[0]));
    return text;
  }
  if (!glyph.name.empty()) return glyph.name;
  return "code " + std::to_string(glyph.encoding);
}

// Hands the glyph indices to GlyphListing, with KeyOf naming each glyph under the given phrase.
std::string Listing(const BitmapFont& font, const std::vector<size_t>& glyphs,
                    const std::string& what) {
  return GlyphListing(glyphs, what, [&](size_t i) { return KeyOf(font.glyphs[i]); });
}

}  // namespace

// The steps run in order: plan, glyph bytes, header, then the table. The header comes after the
// glyphs because choosing the PSF2 baseline tag needs the glyph bytes. A refused plan fails with
// its message.
Result<Bytes> WritePsf(const BitmapFont& font, int version) {
  const Plan plan = MakePlan(font, version);
  if (!plan.refusal.empty()) return Fail(plan.refusal);
  const size_t rowBytes = (plan.width + 7) / 8;
  const size_t glyphBytes = rowBytes * plan.height;

  // Zeroed, so empty slots and pixels without ink stay blank; PlaceGlyph only sets bits.
  Bytes glyphs(glyphBytes * plan.count, 0);
  for (uint32_t slot = 0; slot < plan.count; ++slot) {
    if (plan.glyphOfSlot[slot] < 0) continue;
    PlaceGlyph(font.glyphs[static_cast<size_t>(plan.glyphOfSlot[slot])], plan,
               glyphs.data() + slot * glyphBytes);
  }

  // The baseline goes in the header only where the reader's estimate would miss it.
  const int32_t descent = Descent(plan);
  // PSF2 only. The reader's estimate runs on the exact bytes being written, with the slots the
  // reader would find. The descent is stored only when the estimate differs. PSF1 has no room for
  // it, and PsfLosses reports the difference instead.
  const bool storeDescent = version == 2 && descent >= 0 &&
                            EstimatePsfDescent(glyphs.data(), glyphBytes, plan.width, plan.height,
                                               LetterSlots(font, plan, version)) != descent;

  Bytes out;
  if (version == 1) {
    // Mode starts with the 512-slot bit. A PSF1 source's own table and sequence bits are reused.
    // Otherwise the sequence bit is used when any glyph has sequences, else the plain table bit.
    uint32_t mode = plan.count == 512 ? kPsf1Mode512 : 0;
    if (plan.hasTable) {
      const uint32_t kept =
          FromPsf(font, 1) ? font.source.psfFlags & (kPsf1ModeHasTable | kPsf1ModeHasSequences) : 0;
      mode |= kept != 0 ? kept : plan.hasSequences ? kPsf1ModeHasSequences : kPsf1ModeHasTable;
    }
    // PSF1 header: two magic bytes, the mode and the cell height. The width is not stored; each
    // row is one byte.
    out = {0x36, 0x04, static_cast<uint8_t>(mode), static_cast<uint8_t>(plan.height)};
  } else {
    // A PSF2 source's other flags are carried over. The table bit is always taken from the plan.
    const uint32_t kept = FromPsf(font, 2) ? font.source.psfFlags & ~kPsf2HasTable : 0;
    out = {0x72, 0xB5, 0x4A, 0x86};
    Put32(out, 0);  // version
    // Header size is 40 when the tag and the descent follow, else 32. The reader starts the glyphs
    // at this offset.
    Put32(out, storeDescent ? kPsfBaselineHeaderSize : 32);
    Put32(out, kept | (plan.hasTable ? kPsf2HasTable : 0));
    Put32(out, plan.count);
    Put32(out, static_cast<uint32_t>(glyphBytes));
    Put32(out, plan.height);
    Put32(out, plan.width);
    if (storeDescent) {
      out.insert(out.end(), std::begin(kPsfBaselineTag), std::end(kPsfBaselineTag));
      Put32(out, static_cast<uint32_t>(descent));
    }
  }
  out.insert(out.end(), glyphs.begin(), glyphs.end());
  // Without a table the file ends after the glyphs.
  if (!plan.hasTable) return out;

  // Each slot's characters, then its sequences; empty slots list nothing.
  for (uint32_t slot = 0; slot < plan.count; ++slot) {
    if (plan.glyphOfSlot[slot] >= 0) {
      const Glyph& glyph = font.glyphs[static_cast<size_t>(plan.glyphOfSlot[slot])];
      for (char32_t ch : glyph.codePoints) {
        if (Listable(ch, version)) PutCharacter(out, ch, version);
      }
      for (const std::u32string& sequence : glyph.sequences) {
        if (!AllListable(sequence, version)) continue;
        // Each sequence opens with a marker: 0xFFFE in PSF1, the byte 0xFE in PSF2.
        if (version == 1)
          Put16(out, 0xFFFE);
        else
          out.push_back(0xFE);
        for (char32_t ch : sequence) PutCharacter(out, ch, version);
      }
    }
    // Slot terminator: 0xFFFF in PSF1, 0xFF in PSF2. Neither can be a listed character here, nor a
    // UTF-8 byte.
    if (version == 1)
      Put16(out, 0xFFFF);
    else
      out.push_back(0xFF);
  }
  return out;
}

// Returns one line per kind of loss, or only the refusal. An empty result means none of the
// checked losses occur.
std::vector<std::string> PsfLosses(const BitmapFont& font, int version) {
  std::vector<std::string> lines;
  const Plan plan = MakePlan(font, version);
  if (!plan.refusal.empty()) {
    lines.push_back(plan.refusal);
    return lines;
  }
  const std::string cell = std::to_string(plan.width) + " x " + std::to_string(plan.height);
  if (!plan.beyond.empty())
    lines.push_back(Listing(font, plan.beyond,
                            "beyond the " + std::to_string(plan.count) + " a PSF" +
                                std::to_string(version) + " holds"));
  if (!plan.cut.empty())
    lines.push_back(Listing(font, plan.cut, "with ink outside the " + cell + " cell, cut"));
  if (!plan.unlisted.empty())
    lines.push_back(Listing(font, plan.unlisted,
                            version == 1 ? "with characters past U+FFFD, which PSF1 cannot list"
                                         : "with surrogates or characters past U+10FFFF"));
  // The console limits come first. The 64 KiB note is made only when the font otherwise fits the
  // console, and it needs a full WritePsf to know the size.
  if (plan.count > kConsoleGlyphs || plan.width > kConsoleSide || plan.height > kConsoleSide) {
    lines.push_back("setfont loads at most " + std::to_string(kConsoleGlyphs) +
                    " glyphs of at most 32 x 32 pixels, and this font has " +
                    std::to_string(plan.count) + " of " + cell +
                    ": the file is written, but the Linux console refuses it");
  } else if (Result<Bytes> bytes = WritePsf(font, version);
             bytes && bytes->size() > kConsoleFileBytes) {
    lines.push_back("setfont and psfxtable read files of at most 64 KiB, and this one takes " +
                    std::to_string(bytes->size()) + " bytes: it is written all the same");
  }
  // Writes and re-reads the PSF1 bytes to see which baseline the reader's estimate finds. Nothing
  // is reported if writing or parsing fails.
  if (version == 1 && Descent(plan) >= 0) {
    // PSF1's header has no room: the reader estimates the baseline.
    Result<Bytes> bytes = WritePsf(font, 1);
    Result<BitmapFont> back = bytes ? ParsePsf(*bytes, "") : Result<BitmapFont>(bytes.error());
    if (back && back->descent != Descent(plan)) {
      lines.push_back("PSF1 keeps no baseline: read back, it is taken " +
                      std::to_string(back->descent) + " rows above the cell's bottom, not " +
                      std::to_string(Descent(plan)) + " (PSF2 keeps it)");
    }
  }
  // Names and properties: counted in one line.
  size_t names = 0;
  // Each glyph with a name counts once; PSF keeps none of them.
  for (const Glyph& glyph : font.glyphs) names += glyph.name.empty() ? 0 : 1;
  size_t properties = font.properties.size() + font.comments.size();
  for (const std::string* field : {&font.fontName, &font.foundry, &font.copyright, &font.weight,
                                   &font.slant, &font.setWidth}) {
    properties += field->empty() ? 0 : 1;
  }
  // A PSF source's family came from its file name, so only other sources count a family as lost.
  if (font.source.format != "psf" && !font.family.empty()) ++properties;
  // Point size counts once, and the two resolutions together count once.
  properties += (font.pointSize > 0) + (font.resolutionX > 0 || font.resolutionY > 0);
  // Picks the singular for exactly 1: "1 glyph name", "3 glyph names".
  const auto count = [](size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  std::string left;
  if (names > 0) left = count(names, "glyph name", "glyph names");
  if (properties > 0) {
    left += (left.empty() ? "" : " and ") +
            count(properties, "property or comment", "properties and comments");
  }
  if (!left.empty()) lines.push_back("PSF keeps no names or properties: " + left + " left out");
  return lines;
}

// Converts the model with FontFromZvk; every check happens in WritePsf.
Result<Bytes> EncodePsf(const FontModel& font, const FontProperties& properties, int version) {
  return WritePsf(FontFromZvk(font, properties), version);
}

}  // namespace vz
