/*
 * Reads an X11 PCF font, gzip-compressed or not, into a BitmapFont. Parser first reads the table
 * of contents, then reads each table through a Cursor. The Cursor checks every read against the
 * table's bounds and takes its byte order from the table's format word. Metrics are read first,
 * because encodings, scalable widths, names and bitmaps are all checked against that glyph count.
 * The codes are then sorted by glyph, so ReadBitmaps, walking the glyphs in order, hands each its
 * codes through AddGlyphs. Properties, the FONT name, the accelerators' ascent and descent and the
 * default character are merged last.
 */
#include "formats/pcf_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "formats/bdf_reader.h"
#include "formats/gunzip.h"
#include "formats/x11_properties.h"
#include "model/regular_file.h"

namespace vz {
namespace {

// Bits of a table's type word. Find compares the whole word, so each table is looked up by its
// single bit.
enum TableType : uint32_t {
  kProperties = 1 << 0,
  kAccelerators = 1 << 1,
  kMetrics = 1 << 2,
  kBitmaps = 1 << 3,
  kEncodings = 1 << 5,
  kScalableWidths = 1 << 6,
  kGlyphNames = 1 << 7,
  kBdfAccelerators = 1 << 8,
};
// The high 24 bits of a format word pick a table's layout. The low byte holds the padding (bits
// 0-1), byte order (bit 2), bit order (bit 3) and scan unit (bits 4-5) that ReadBitmaps decodes.
constexpr uint32_t kFormatMask = 0xFFFFFF00;
constexpr uint32_t kDefaultFormat = 0x000;
// Means compressed metrics in a metrics table and ink bounds in an accelerator table. Each is
// compared only against its own table's format.
constexpr uint32_t kCompressedMetrics = 0x100;
constexpr uint32_t kAcceleratorsWithInkBounds = 0x100;
constexpr uint32_t kMostSignificantByteFirst = 1 << 2;
constexpr uint32_t kMostSignificantBitFirst = 1 << 3;
// An encoding cell or default character of 0xFFFF names no glyph.
constexpr uint16_t kNoGlyph = 0xFFFF;
// Caps the table-of-contents count before tables_ is sized from it.
constexpr uint32_t kMaxTables = 1024;
// Glyphs may share their bitmap bytes and their codes; the bitmaps they
// unfold to are bounded too (Unifont's 57,000 glyphs take under 2 MiB).
constexpr size_t kMaxGlyphBytes = size_t{64} << 20;

// Offset and size are bytes within the whole file. Parse clips size to the file's end, so At
// always takes an in-range subspan.
struct Table {
  uint32_t type = 0;
  uint32_t offset = 0;
  uint32_t size = 0;
};

// Reads a table's fields in its byte order; every read is checked.
class Cursor {
 public:
  // A new cursor reads least significant byte first until Format sets the order for the table.
  Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // The table's format word, always least significant byte first; sets the order of the rest.
  bool Format(uint32_t& format) {
    if (!Need(4)) return false;
    format = static_cast<uint32_t>(bytes_[at_]) | static_cast<uint32_t>(bytes_[at_ + 1]) << 8 |
             static_cast<uint32_t>(bytes_[at_ + 2]) << 16 |
             static_cast<uint32_t>(bytes_[at_ + 3]) << 24;
    at_ += 4;
    // Only U32 and U16, and I32 and I16 through them, follow this order. Single bytes, Skip and
    // Bytes have none.
    msb_ = (format & kMostSignificantByteFirst) != 0;
    return true;
  }
  bool U32(uint32_t& value) {
    if (!Need(4)) return false;
    const uint8_t* p = bytes_.data() + at_;
    value = msb_ ? (uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3])
                 : (uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]);
    at_ += 4;
    return true;
  }
  bool I32(int32_t& value) {
    uint32_t raw = 0;
    if (!U32(raw)) return false;
    value = static_cast<int32_t>(raw);
    return true;
  }
  bool U16(uint16_t& value) {
    if (!Need(2)) return false;
    const uint8_t* p = bytes_.data() + at_;
    value = static_cast<uint16_t>(msb_ ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]));
    at_ += 2;
    return true;
  }
  bool I16(int16_t& value) {
    uint16_t raw = 0;
    if (!U16(raw)) return false;
    value = static_cast<int16_t>(raw);
    return true;
  }
  bool U8(uint8_t& value) {
    if (!Need(1)) return false;
    value = bytes_[at_++];
    return true;
  }
  bool Skip(size_t count) {
    if (!Need(count)) return false;
    at_ += count;
    return true;
  }
  bool Bytes(size_t count, std::span<const uint8_t>& out) {
    if (!Need(count)) return false;
    out = bytes_.subspan(at_, count);
    at_ += count;
    return true;
  }
  size_t Left() const { return bytes_.size() - at_; }

 private:
  // Written as a difference rather than at_ + count, so a huge count cannot wrap around. at_ never
  // exceeds the size, so the subtraction cannot underflow.
  bool Need(size_t count) const { return count <= bytes_.size() - at_; }

  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool msb_ = false;
};

// A NUL-terminated string at `offset` of a string table; nullopt when it lies outside.
std::optional<std::string> StringAt(std::span<const uint8_t> strings, int32_t offset) {
  // An offset at or past the end is refused. A string with no NUL stops at the table's end instead
  // of reading past it.
  if (offset < 0 || static_cast<size_t>(offset) >= strings.size()) return std::nullopt;
  const uint8_t* begin = strings.data() + offset;
  const uint8_t* end = strings.data() + strings.size();
  const uint8_t* nul = std::find(begin, end, uint8_t{0});
  return std::string(reinterpret_cast<const char*>(begin), static_cast<size_t>(nul - begin));
}

// A glyph's box from its origin: left and right columns, advance width, and rows above and below
// the baseline.
struct Metric {
  int16_t left = 0, right = 0, width = 0, ascent = 0, descent = 0;
};

// The bytes of a glyph's bitmap in the model.
size_t BytesOf(const Metric& m) {
  // Rows are packed to whole bytes. Left 0, right 9, ascent 12 and descent 4 give 2 bytes a row
  // times 16 rows, or 32. It is called only on metrics ReadMetrics has found non-negative.
  return static_cast<size_t>((m.right - m.left + 7) / 8) *
         static_cast<size_t>(m.ascent + m.descent);
}

// Holds the bytes and the path by reference, so it must not outlive them; ParsePcf uses it as a
// temporary. The Read methods fill the fields that ReadBitmaps and AddGlyphs then consume.
class Parser {
 public:
  Parser(std::span<const uint8_t> bytes, const std::string& path) : bytes_(bytes), path_(path) {}
  Result<BitmapFont> Parse();

 private:
  Error Damaged(const std::string& cause) const {
    return Fail("The font file\r" + path_ + "\ris not a valid PCF font: " + cause + ".");
  }
  std::optional<Table> Find(uint32_t type) const {
    for (const Table& table : tables_)
      if (table.type == type) return table;
    return std::nullopt;
  }
  Cursor At(const Table& table) const { return Cursor(bytes_.subspan(table.offset, table.size)); }

  std::optional<Error> ReadProperties(std::vector<FontProperty>& properties);
  std::optional<Error> ReadMetrics();
  std::optional<Error> ReadBitmaps(BitmapFont& font);
  void AddGlyphs(uint32_t index, Bitmap bitmap, size_t& nextCode, BitmapFont& font);
  std::optional<Error> ReadEncodings();
  std::optional<Error> ReadScalableWidths();
  std::optional<Error> ReadGlyphNames();
  std::optional<Error> ReadAccelerators(int32_t& ascent, int32_t& descent, bool& found);

  std::span<const uint8_t> bytes_;
  const std::string& path_;
  std::vector<Table> tables_;
  std::vector<Metric> metrics_;
  std::vector<std::pair<uint32_t, int32_t>> codes_;  // (glyph index, code), by code
  // Set only when the encodings table names a default character other than 0xFFFF.
  std::optional<uint16_t> defaultChar_;
  // Each of these stays empty without its table. Otherwise it has exactly one entry per glyph, so
  // AddGlyphs can index it by glyph.
  std::vector<int32_t> scalableWidths_;
  std::vector<int32_t> nameOffsets_;
  // Points into bytes_, so names are copied out only when glyphs are made.
  std::span<const uint8_t> nameStrings_;
};

// Entries are 9 bytes each: a name offset, a string flag, and a value that is a string offset when
// the flag is set and the number itself otherwise. Padding to 4 bytes follows, then the string
// table's size, then the strings.
std::optional<Error> Parser::ReadProperties(std::vector<FontProperty>& properties) {
  const std::optional<Table> table = Find(kProperties);
  if (!table) return std::nullopt;
  Cursor in = At(*table);
  uint32_t format = 0;
  int32_t count = 0;
  if (!in.Format(format) || !in.I32(count)) return Damaged("its properties are cut short");
  if ((format & kFormatMask) != kDefaultFormat)
    return Damaged("its properties are in an unknown format");
  // Checked against the bytes left before the vector is sized, so a huge count fails here instead
  // of allocating.
  if (count < 0 || static_cast<size_t>(count) > in.Left() / 9)
    return Damaged("its count of properties does not fit its table");
  struct Raw {
    int32_t name = 0;
    uint8_t isString = 0;
    int32_t value = 0;
  };
  std::vector<Raw> raw(static_cast<size_t>(count));
  for (Raw& entry : raw) {
    if (!in.I32(entry.name) || !in.U8(entry.isString) || !in.I32(entry.value))
      return Damaged("its properties are cut short");
  }
  int32_t stringSize = 0;
  std::span<const uint8_t> strings;
  // Pads the 9-byte entries to a multiple of 4: 5 entries take 45 bytes, so 3 are skipped.
  if ((count & 3) != 0 && !in.Skip(static_cast<size_t>(4 - (count & 3))))
    return Damaged("its properties are cut short");
  if (!in.I32(stringSize) || stringSize < 0 || !in.Bytes(static_cast<size_t>(stringSize), strings))
    return Damaged("its property names are cut short");
  properties.reserve(raw.size());
  for (const Raw& entry : raw) {
    std::optional<std::string> name = StringAt(strings, entry.name);
    if (!name) return Damaged("a property's name lies outside its table");
    FontProperty property;
    property.name = std::move(*name);
    property.isString = entry.isString != 0;
    if (property.isString) {
      std::optional<std::string> value = StringAt(strings, entry.value);
      if (!value) return Damaged("a property's value lies outside its table");
      property.value = std::move(*value);
    } else {
      // Numeric values are kept as decimal text in the model.
      property.value = std::to_string(entry.value);
    }
    properties.push_back(std::move(property));
  }
  return std::nullopt;
}

// Fills metrics_, which fixes the glyph count every later table is checked against. A file without
// a metrics table is refused.
std::optional<Error> Parser::ReadMetrics() {
  const std::optional<Table> table = Find(kMetrics);
  if (!table) return Damaged("it has no metrics");
  Cursor in = At(*table);
  uint32_t format = 0;
  if (!in.Format(format)) return Damaged("its metrics are cut short");
  // Compressed metrics take 5 bytes, each stored plus 0x80: 0x7E reads as -2 and 0x85 as 5. The
  // count was checked against the bytes left, so the unchecked reads below cannot run short.
  if ((format & kFormatMask) == kCompressedMetrics) {
    uint16_t count = 0;
    if (!in.U16(count) || count > in.Left() / 5) return Damaged("its metrics are cut short");
    metrics_.resize(count);
    for (Metric& m : metrics_) {
      uint8_t v[5] = {};
      for (uint8_t& byte : v) in.U8(byte);
      m = {static_cast<int16_t>(v[0] - 0x80), static_cast<int16_t>(v[1] - 0x80),
           static_cast<int16_t>(v[2] - 0x80), static_cast<int16_t>(v[3] - 0x80),
           static_cast<int16_t>(v[4] - 0x80)};
    }
  } else if ((format & kFormatMask) == kDefaultFormat) {
    int32_t count = 0;
    if (!in.I32(count) || count < 0 || static_cast<size_t>(count) > in.Left() / 12)
      return Damaged("its metrics are cut short");
    metrics_.resize(static_cast<size_t>(count));
    for (Metric& m : metrics_) {
      uint16_t attributes = 0;
      // 12 bytes a glyph: five 16-bit metrics and an attributes word, which is read and dropped.
      in.I16(m.left), in.I16(m.right), in.I16(m.width), in.I16(m.ascent), in.I16(m.descent);
      in.U16(attributes);
    }
  } else {
    return Damaged("its metrics are in an unknown format");
  }
  for (const Metric& m : metrics_) {
    const int width = m.right - m.left;
    const int height = m.ascent + m.descent;
    // Bounds every box before any bitmap is sized from it. A right column left of the left one, or
    // a negative height, is refused.
    if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide)
      return Damaged("a glyph's box is negative or larger than " + std::to_string(kMaxBitmapSide) +
                     " pixels");
  }
  return std::nullopt;
}

// The model's glyphs of glyph `index`: one a code, as BDF lists them; a glyph
// no code reaches stays, unencoded.
void Parser::AddGlyphs(uint32_t index, Bitmap bitmap, size_t& nextCode, BitmapFont& font) {
  const Metric& m = metrics_[index];
  Glyph glyph;
  glyph.xOffset = m.left;
  glyph.yOffset = -m.descent;
  glyph.advance = m.width;
  if (index < scalableWidths_.size()) glyph.scalableWidth = scalableWidths_[index];
  // The dereference relies on ReadGlyphNames having refused every offset outside the string table.
  if (index < nameOffsets_.size()) glyph.name = *StringAt(nameStrings_, nameOffsets_[index]);
  // codes_ is sorted by glyph index and this is called once per index in order, so this glyph's
  // codes start at nextCode. nextCode is left at the next glyph's first code.
  const size_t first = nextCode;
  while (nextCode < codes_.size() && codes_[nextCode].first == index) ++nextCode;
  // Each code but the last gets a copy with a copied bitmap. The last gets this glyph with the
  // bitmap moved in, so a glyph reached by three codes becomes three model glyphs.
  for (size_t at = first; at + 1 < nextCode; ++at) {
    font.glyphs.push_back(glyph);
    font.glyphs.back().bitmap = bitmap;
    font.glyphs.back().encoding = codes_[at].second;
  }
  // A glyph no code reaches keeps Glyph's default encoding.
  if (first < nextCode) glyph.encoding = codes_[nextCode - 1].second;
  glyph.bitmap = std::move(bitmap);
  font.glyphs.push_back(std::move(glyph));
}

std::optional<Error> Parser::ReadBitmaps(BitmapFont& font) {
  const std::optional<Table> table = Find(kBitmaps);
  if (!table) return Damaged("it has no bitmaps");
  Cursor in = At(*table);
  uint32_t format = 0;
  int32_t count = 0;
  if (!in.Format(format) || !in.I32(count)) return Damaged("its bitmaps are cut short");
  if ((format & kFormatMask) != kDefaultFormat)
    return Damaged("its bitmaps are in an unknown format");
  // There must be one bitmap offset per metric, as AddGlyphs pairs them by index.
  if (count < 0 || static_cast<size_t>(count) != metrics_.size())
    return Damaged("it has " + std::to_string(count) + " bitmaps for " +
                   std::to_string(metrics_.size()) + " glyphs");
  // Checked before the offsets vector is sized. The unchecked offset reads below then cannot run
  // short.
  if (static_cast<size_t>(count) > in.Left() / 4) return Damaged("its bitmaps are cut short");
  std::vector<uint32_t> offsets(static_cast<size_t>(count));
  for (uint32_t& offset : offsets) in.U32(offset);
  // The table stores the data's total size for each of the four paddings. Only the size for this
  // format's padding is used.
  uint32_t sizes[4] = {};
  for (uint32_t& size : sizes) {
    if (!in.U32(size)) return Damaged("its bitmaps are cut short");
  }
  std::span<const uint8_t> data;
  if (!in.Bytes(sizes[format & 3], data)) return Damaged("its bitmaps are cut short");

  // Our rows: most significant bit leftmost; bytes in the order they lie.
  // bdftopcf swaps the bytes of each glyph in its own scan units.
  const bool lsbBits = (format & kMostSignificantBitFirst) == 0;
  const bool msbBytes = (format & kMostSignificantByteFirst) != 0;
  const size_t unit = size_t{1} << ((format >> 4) & 3);
  // Bytes are swapped within each scan unit when the byte order differs from the bit order:
  // msbBytes equals lsbBits in exactly those two cases. One-byte units have nothing to swap.
  const bool swap = msbBytes == lsbBits && unit > 1;
  // Rows are padded to a multiple of pad bytes: a 2-byte row with pad 4 has a stride of 4.
  const size_t pad = size_t{1} << (format & 3);
  size_t total = 0;
  // One bitmap per glyph, as made here. Parse has already bounded them counted once per code.
  for (const Metric& m : metrics_) total += BytesOf(m);
  if (total > kMaxGlyphBytes)
    return Damaged("its glyphs would take more than " + std::to_string(kMaxGlyphBytes >> 20) +
                   " MiB");
  std::vector<uint8_t> glyphBytes;
  font.glyphs.reserve(std::max(metrics_.size(), codes_.size()));
  size_t nextCode = 0;
  for (size_t i = 0; i < metrics_.size(); ++i) {
    const Metric& m = metrics_[i];
    Bitmap bitmap(m.right - m.left, m.ascent + m.descent);
    const size_t rowBytes = static_cast<size_t>(bitmap.RowBytes());
    const size_t stride = (rowBytes + pad - 1) / pad * pad;
    const size_t need = stride * static_cast<size_t>(bitmap.height);
    // The offset is compared with the size first and need with what remains, so neither side can
    // overflow.
    if (offsets[i] > data.size() || need > data.size() - offsets[i])
      return Damaged("a glyph's bitmap lies outside its table");
    const uint8_t* source = data.data() + offsets[i];
    // A working copy is needed only when the bits or bytes differ from the model's order.
    // Otherwise rows are copied straight from the file.
    if (lsbBits || swap) {
      glyphBytes.assign(source, source + need);
      if (lsbBits) {
        for (uint8_t& byte : glyphBytes) {
          uint8_t b = byte;
          // Reverses each byte's bits by swapping nibbles, then pairs, then single bits: 0x01
          // becomes 0x80 and 0x30 becomes 0x0C.
          b = static_cast<uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
          b = static_cast<uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
          b = static_cast<uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
          byte = b;
        }
      }
      for (size_t at = 0; swap && at < need; at += unit) {
        // A last partial unit was swapped padded with zeros and cut.
        uint8_t whole[4] = {};
        const size_t kept = std::min(unit, need - at);
        std::memcpy(whole, glyphBytes.data() + at, kept);
        std::reverse(whole, whole + unit);
        std::memcpy(glyphBytes.data() + at, whole, kept);
      }
      source = glyphBytes.data();
    }
    // Without row padding the whole bitmap is one copy. Otherwise each row is taken from the start
    // of its stride and the padding bytes are dropped.
    if (stride == rowBytes) {
      if (need > 0) std::memcpy(bitmap.rows.data(), source, need);
    } else {
      for (int row = 0; row < bitmap.height; ++row)
        std::memcpy(bitmap.Row(row), source + stride * static_cast<size_t>(row), rowBytes);
    }
    bitmap.ClearPadding();
    // Glyphs go in index order, which AddGlyphs needs to walk codes_ with nextCode.
    AddGlyphs(static_cast<uint32_t>(i), std::move(bitmap), nextCode, font);
  }
  return std::nullopt;
}

// Each code is a row byte and a column byte. The table lists a glyph index for every cell of the
// rectangle from firstRow, firstColumn to lastRow, lastColumn, row by row.
std::optional<Error> Parser::ReadEncodings() {
  const std::optional<Table> table = Find(kEncodings);
  if (!table) return std::nullopt;  // every glyph unencoded
  Cursor in = At(*table);
  uint32_t format = 0;
  int16_t firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  uint16_t defaultChar = 0;
  if (!in.Format(format) || !in.I16(firstColumn) || !in.I16(lastColumn) || !in.I16(firstRow) ||
      !in.I16(lastRow) || !in.U16(defaultChar))
    return Damaged("its encodings are cut short");
  if ((format & kFormatMask) != kDefaultFormat)
    return Damaged("its encodings are in an unknown format");
  // Rows and columns must be bytes, so every code stays within 0xFFFF.
  if (firstColumn < 0 || lastColumn > 255 || firstColumn > lastColumn || firstRow < 0 ||
      lastRow > 255 || firstRow > lastRow)
    return Damaged("its range of encodings is not of bytes");
  const int columns = lastColumn - firstColumn + 1;
  const size_t count = static_cast<size_t>(columns) * static_cast<size_t>(lastRow - firstRow + 1);
  if (count > in.Left() / 2) return Damaged("its encodings are cut short");
  if (defaultChar != kNoGlyph) defaultChar_ = defaultChar;
  // Only a capacity hint. It is capped near the glyph count rather than the possibly much larger
  // number of cells.
  codes_.reserve(std::min(count, metrics_.size() + 16));
  for (size_t i = 0; i < count; ++i) {
    uint16_t glyph = 0;
    in.U16(glyph);
    if (glyph == kNoGlyph) continue;
    if (glyph >= metrics_.size()) return Damaged("an encoding names a glyph it does not have");
    // Columns 32 to 126 on row 0 give 95 cells, and cell 33 is code 65. A two-byte font with row
    // 0x30 and column 0x21 gives code 0x3021.
    const int row = firstRow + static_cast<int>(i / static_cast<size_t>(columns));
    const int column = firstColumn + static_cast<int>(i % static_cast<size_t>(columns));
    // codes_ fills in code order; Parse later re-sorts it by glyph index.
    codes_.emplace_back(glyph, row << 8 | column);
  }
  return std::nullopt;
}

std::optional<Error> Parser::ReadScalableWidths() {
  const std::optional<Table> table = Find(kScalableWidths);
  if (!table) return std::nullopt;
  Cursor in = At(*table);
  uint32_t format = 0;
  int32_t count = 0;
  if (!in.Format(format) || !in.I32(count)) return Damaged("its scalable widths are cut short");
  // One 32-bit width per glyph, in the table's byte order.
  if (count < 0 || static_cast<size_t>(count) != metrics_.size())
    return Damaged("its scalable widths do not match its glyphs");
  if (static_cast<size_t>(count) > in.Left() / 4)
    return Damaged("its scalable widths are cut short");
  scalableWidths_.resize(static_cast<size_t>(count));
  for (int32_t& width : scalableWidths_) in.I32(width);
  return std::nullopt;
}

std::optional<Error> Parser::ReadGlyphNames() {
  const std::optional<Table> table = Find(kGlyphNames);
  if (!table) return std::nullopt;
  Cursor in = At(*table);
  uint32_t format = 0;
  int32_t count = 0;
  if (!in.Format(format) || !in.I32(count)) return Damaged("its glyph names are cut short");
  if (count < 0 || static_cast<size_t>(count) != metrics_.size())
    return Damaged("its glyph names do not match its glyphs");
  if (static_cast<size_t>(count) > in.Left() / 4) return Damaged("its glyph names are cut short");
  std::vector<int32_t> offsets(static_cast<size_t>(count));
  for (int32_t& offset : offsets) in.I32(offset);
  int32_t stringSize = 0;
  std::span<const uint8_t> strings;
  if (!in.I32(stringSize) || stringSize < 0 || !in.Bytes(static_cast<size_t>(stringSize), strings))
    return Damaged("its glyph names are cut short");
  // Every offset is checked here, so AddGlyphs can look names up without a failure path.
  for (int32_t offset : offsets) {
    if (offset < 0 || static_cast<size_t>(offset) >= strings.size())
      return Damaged("a glyph's name lies outside its table");
  }
  nameOffsets_ = std::move(offsets);
  nameStrings_ = strings;
  return std::nullopt;
}

std::optional<Error> Parser::ReadAccelerators(int32_t& ascent, int32_t& descent, bool& found) {
  // The BDF accelerators table is preferred over the plain one. Only the font's ascent and descent
  // are taken, after skipping the 8 bytes before them.
  std::optional<Table> table = Find(kBdfAccelerators);
  if (!table) table = Find(kAccelerators);
  if (!table) return std::nullopt;
  Cursor in = At(*table);
  uint32_t format = 0;
  if (!in.Format(format) || !in.Skip(8) || !in.I32(ascent) || !in.I32(descent))
    return Damaged("its accelerators are cut short");
  if ((format & kFormatMask) != kDefaultFormat &&
      (format & kFormatMask) != kAcceleratorsWithInkBounds)
    return Damaged("its accelerators are in an unknown format");
  // Tells Parse to use these values. Without either table, ascent and descent stay zero and are
  // ignored.
  found = true;
  return std::nullopt;
}

Result<BitmapFont> Parser::Parse() {
  if (!HasPcfMagic(bytes_)) return Damaged("it does not begin with the PCF signature");
  Cursor header(bytes_.subspan(4));
  uint32_t count = 0;
  // HasPcfMagic guarantees at least 8 bytes, so this read of the table count cannot fail.
  header.U32(count);
  // Each table-of-contents entry is 16 bytes: type, format, size and offset.
  if (count > kMaxTables || count > header.Left() / 16)
    return Damaged("its table of contents does not fit the file");
  tables_.resize(count);
  for (Table& table : tables_) {
    uint32_t format = 0;
    header.U32(table.type), header.U32(format), header.U32(table.size), header.U32(table.offset);
    // Once the offset is within the file, clipping the size below keeps every table inside bytes_.
    if (table.offset > bytes_.size()) return Damaged("a table lies beyond the end of the file");
    // bdftopcf counts the padding after the last table, which the file may not hold;
    // every read within a table is checked anyway.
    table.size = static_cast<uint32_t>(std::min<size_t>(table.size, bytes_.size() - table.offset));
  }
  std::vector<FontProperty> properties;
  if (std::optional<Error> e = ReadProperties(properties)) return *e;
  if (std::optional<Error> e = ReadMetrics()) return *e;
  if (std::optional<Error> e = ReadEncodings()) return *e;
  if (std::optional<Error> e = ReadScalableWidths()) return *e;
  if (std::optional<Error> e = ReadGlyphNames()) return *e;
  int32_t ascent = 0, descent = 0;
  bool accelerated = false;
  if (std::optional<Error> e = ReadAccelerators(ascent, descent, accelerated)) return *e;
  // The codes by glyph, as the glyphs are made in their order.
  std::stable_sort(codes_.begin(), codes_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  size_t total = 0;
  // Bounds the glyphs AddGlyphs will unfold, one bitmap per code, before any is made: a 32-byte
  // glyph reached by 1,000 codes counts as 32,000 bytes.
  for (const auto& [index, code] : codes_) total += BytesOf(metrics_[index]);
  if (total > kMaxGlyphBytes)
    return Damaged("its glyphs would take more than " + std::to_string(kMaxGlyphBytes >> 20) +
                   " MiB");

  BitmapFont font;
  if (std::optional<Error> e = ReadBitmaps(font)) return *e;
  font.source.format = "pcf";
  // The FONT property is the BDF's FONT line, not one of its properties.
  for (auto it = properties.begin(); it != properties.end(); ++it) {
    if (it->name == "FONT" && it->isString) {
      font.fontName = it->value;
      // Only the first FONT string property is taken. The erase invalidates the iterator, hence
      // the break.
      properties.erase(it);
      break;
    }
  }
  TakeXProperties(std::move(properties), font);
  const auto listed = [&](const char* name) {
    return std::find(font.source.propertyOrder.begin(), font.source.propertyOrder.end(), name) !=
           font.source.propertyOrder.end();
  };
  // Accelerator values apply only when the name is not in font.source.propertyOrder after
  // TakeXProperties, so properties take precedence. The default character follows the same rule.
  if (accelerated && !listed("FONT_ASCENT")) font.ascent = ascent;
  if (accelerated && !listed("FONT_DESCENT")) font.descent = descent;
  if (defaultChar_ && !listed("DEFAULT_CHAR")) font.defaultChar = *defaultChar_;
  MapCodePoints(font);
  return font;
}

}  // namespace

// At least 8 bytes, so Parse can read the table count that follows the four signature bytes.
bool HasPcfMagic(std::span<const uint8_t> bytes) {
  return bytes.size() >= 8 && bytes[0] == 1 && bytes[1] == 'f' && bytes[2] == 'c' &&
         bytes[3] == 'p';
}

Result<BitmapFont> ParsePcf(std::span<const uint8_t> bytes, const std::string& path) {
  if (IsGzip(bytes)) {
    std::vector<uint8_t> unpacked;
    // Decompresses into a local vector bounded by kMaxPcfBytes. The parser and its spans are
    // finished with it before this returns, and the font owns its own data.
    if (std::optional<std::string> cause = GunzipBounded(bytes, unpacked, kMaxPcfBytes))
      return Fail("The font file\r" + path + "\ris not a valid PCF font: " + *cause + ".");
    return Parser(unpacked, path).Parse();
  }
  return Parser(bytes, path).Parse();
}

// Reads the whole file, up to kMaxPcfBytes, then takes the same path as bytes already in memory.
Result<BitmapFont> ReadPcfFont(const std::string& path) {
  Result<std::vector<uint8_t>> bytes =
      ReadRegularFile(path, kMaxPcfBytes, "The font file", "is too large to be a PCF font.");
  if (!bytes) return bytes.error();
  return ParsePcf(*bytes, path);
}

}  // namespace vz
