/*
 * Reads PSF1 and PSF2 console fonts, plain or gzip-compressed, into a BitmapFont. ParsePsf caps
 * the input size, unpacks gzip through Gunzip, and checks the header with ReadHeader, which yields
 * a Layout that every later step relies on for offsets and sizes. It then copies each slot's whole
 * cell as that glyph's bitmap and, when the header announces a Unicode table, walks it with
 * TableReader through ReadTable. The descent comes from a value stored in an extended PSF2 header
 * when present, otherwise from EstimatePsfDescent over chosen letters, and it shifts every glyph
 * down by that many rows. HasPsfMagic is a separate quick check on a file's leading bytes.
 */
#include "formats/psf_parse.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "model/little_endian.h"

namespace vz {
namespace {

constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
// These are the PSF1 mode bits. Any other bit makes ReadHeader reject the file.
constexpr uint8_t kPsf1Mode512 = 0x01;
constexpr uint8_t kPsf1ModeHasTable = 0x02;
constexpr uint8_t kPsf1ModeHasSequences = 0x04;
constexpr uint32_t kPsf2HasTable = 0x01;
// The fixed part of a PSF2 header. The header's own size field may be larger, and the glyph data
// starts there.
constexpr size_t kPsf2HeaderSize = 32;

// Checks for the two-byte gzip signature.
bool IsGzip(std::span<const uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

bool StartsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

Error Damaged(const std::string& path, const std::string& cause) {
  return Fail("The font file\r" + path + "\ris not a valid PSF font: " + cause + ".");
}

// Unpacks a gzip file (members one after another, as gzip itself allows) into
// `out`, never past `limit` bytes. Returns the cause of failure, or nullopt.
std::optional<std::string> Gunzip(std::span<const uint8_t> in, std::vector<uint8_t>& out,
                                  size_t limit) {
  z_stream stream{};
  // Adding 16 to MAX_WBITS makes zlib expect and check a gzip wrapper.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return "zlib could not be started";
  // Calls inflateEnd on every return path, including the early error returns.
  struct End {
    z_stream* s;
    ~End() { inflateEnd(s); }
  } end{&stream};

  stream.next_in = const_cast<Bytef*>(in.data());
  stream.avail_in = static_cast<uInt>(in.size());  // at most kMaxPsfBytes
  std::array<uint8_t, 16384> chunk{};
  for (;;) {
    stream.next_out = chunk.data();
    stream.avail_out = static_cast<uInt>(chunk.size());
    const int status = inflate(&stream, Z_NO_FLUSH);
    const size_t produced = chunk.size() - stream.avail_out;
    // Checked before appending, so `out` never grows past `limit`. A chunk that would cross the
    // limit fails even if the stream was about to end.
    if (out.size() + produced > limit) return "it unpacks to more than 64 MiB";
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(produced));
    // At the end of one member, either all input is used (success) or another gzip member must
    // start there. That member is decoded into the same output after a reset, and anything else is
    // rejected.
    if (status == Z_STREAM_END) {
      if (stream.avail_in == 0) return std::nullopt;
      if (!IsGzip({stream.next_in, stream.avail_in})) {
        return "it has data after its compressed stream";
      }
      if (inflateReset(&stream) != Z_OK) return "its compressed data is damaged";
      continue;
    }
    // A buffer error with no input left means the stream was cut off.
    if (status == Z_BUF_ERROR && stream.avail_in == 0) return "its compressed data ends early";
    if (status != Z_OK && status != Z_BUF_ERROR) return "its compressed data is damaged";
    // No progress and no input left also means a cut stream. Without this check the loop would
    // never end.
    if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
      return "its compressed data ends early";
    }
  }
}

// The layout a header describes, every field already checked.
struct Layout {
  int version = 0;
  uint32_t glyphCount = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  size_t glyphBytes = 0;  // bytes of one glyph
  size_t dataStart = 0;
  bool hasTable = false;
  uint32_t flags = 0;  // PSF1: the mode byte; PSF2: the flags
};

Result<Layout> ReadHeader(std::span<const uint8_t> bytes, const std::string& path) {
  Layout layout;
  // The PSF1 header is 4 bytes: the signature, the mode byte, and a byte that is both the height
  // and the glyph size, since rows are always 8 pixels and 1 byte wide.
  if (StartsWith(bytes, kPsf1Magic)) {
    if (bytes.size() < 4) return Damaged(path, "its header is cut short");
    const uint8_t mode = bytes[2];
    if ((mode & ~(kPsf1Mode512 | kPsf1ModeHasTable | kPsf1ModeHasSequences)) != 0) {
      return Damaged(path, "its PSF1 mode " + std::to_string(mode) + " is unknown");
    }
    layout.version = 1;
    // The mode's 512 bit selects 512 glyphs instead of 256.
    layout.glyphCount = (mode & kPsf1Mode512) ? 512 : 256;
    layout.width = 8;
    layout.height = bytes[3];
    layout.glyphBytes = bytes[3];
    layout.dataStart = 4;
    layout.hasTable = (mode & (kPsf1ModeHasTable | kPsf1ModeHasSequences)) != 0;
    layout.flags = mode;
  } else if (StartsWith(bytes, kPsf2Magic) ||
             (bytes.size() < 4 && bytes.size() >= 2 && StartsWith(kPsf2Magic, bytes))) {
    if (bytes.size() < kPsf2HeaderSize) return Damaged(path, "its header is cut short");
    const uint32_t version = LoadLe32(bytes.data() + 4);
    const uint32_t headerSize = LoadLe32(bytes.data() + 8);
    const uint32_t flags = LoadLe32(bytes.data() + 12);
    const uint32_t length = LoadLe32(bytes.data() + 16);
    const uint32_t charSize = LoadLe32(bytes.data() + 20);
    const uint32_t height = LoadLe32(bytes.data() + 24);
    const uint32_t width = LoadLe32(bytes.data() + 28);
    if (version != 0) {
      return Damaged(path, "its PSF2 version " + std::to_string(version) + " is unknown");
    }
    // The header size must lie within the file. This keeps `bytes.size() - dataStart` from
    // wrapping below.
    if (headerSize < kPsf2HeaderSize || headerSize > bytes.size()) {
      return Damaged(path, "its header size " + std::to_string(headerSize) +
                               " does not fit the file of " + std::to_string(bytes.size()) +
                               " bytes");
    }
    // 64-bit products: neither can overflow from 32-bit factors.
    const uint64_t rowBytes = (uint64_t{width} + 7) / 8;
    // The glyph size must equal whole bytes per row times the height. A 10 x 20 glyph needs 2 x 20
    // = 40 bytes.
    if (width == 0 || height == 0 || uint64_t{charSize} != rowBytes * height) {
      return Damaged(path, "its glyph size of " + std::to_string(charSize) +
                               " bytes does not match its glyphs of " + std::to_string(width) +
                               " x " + std::to_string(height) + " pixels");
    }
    layout.version = 2;
    layout.glyphCount = length;
    layout.width = width;
    layout.height = height;
    layout.glyphBytes = charSize;
    layout.dataStart = headerSize;
    layout.hasTable = (flags & kPsf2HasTable) != 0;
    layout.flags = flags;
  } else {
    return Damaged(path, "it does not start with a PSF1 or PSF2 signature");
  }

  // Reached only by PSF1, whose height byte may be 0.
  if (layout.height == 0) return Damaged(path, "its glyphs are 0 pixels tall");
  if (layout.glyphCount == 0) return Damaged(path, "it has no glyphs");
  if (layout.glyphCount > kMaxPsfGlyphs) {
    return Damaged(path, "it claims " + std::to_string(layout.glyphCount) +
                             " glyphs, more than the " + std::to_string(kMaxPsfGlyphs) +
                             " a console font can have");
  }
  if (layout.width > static_cast<uint32_t>(kMaxBitmapSide) ||
      layout.height > static_cast<uint32_t>(kMaxBitmapSide)) {
    return Damaged(path, "its glyphs of " + std::to_string(layout.width) + " x " +
                             std::to_string(layout.height) + " pixels are wider or taller than " +
                             std::to_string(kMaxBitmapSide) + " pixels");
  }
  // The product is 64-bit and dataStart never exceeds the file size, so neither side of the
  // comparison can wrap.
  const uint64_t needed = uint64_t{layout.glyphCount} * layout.glyphBytes;
  if (needed > bytes.size() - layout.dataStart) {
    return Damaged(path, "its " + std::to_string(layout.glyphCount) + " glyphs need " +
                             std::to_string(needed) + " bytes but only " +
                             std::to_string(bytes.size() - layout.dataStart) +
                             " follow the header");
  }
  return layout;
}

// Reads the Unicode table: for each glyph the characters it shows, then the
// sequences (a character with combining marks) it shows.
class TableReader {
 public:
  // `at` is the table's first byte. The version selects 16-bit units for PSF1 or UTF-8 for PSF2.
  TableReader(std::span<const uint8_t> bytes, size_t at, int version)
      : bytes_(bytes), at_(at), version_(version) {}

  enum class Item { Character, SequenceStart, End };

  // The next item of the current glyph's entry; a character lands in `value`.
  std::optional<std::string> Next(Item& item, char32_t& value) {
    if (version_ == 1) {
      // `at_` never exceeds the size, because the header check puts the table start within the
      // file and each step advances only past bytes it has checked.
      if (bytes_.size() - at_ < 2) return "its Unicode table ends early";
      const uint16_t unit = LoadLe16(bytes_.data() + at_);
      at_ += 2;
      item = unit == 0xFFFF ? Item::End : unit == 0xFFFE ? Item::SequenceStart : Item::Character;
      value = unit;
      return std::nullopt;
    }
    if (at_ >= bytes_.size()) return "its Unicode table ends early";
    const uint8_t lead = bytes_[at_];
    if (lead == 0xFF || lead == 0xFE) {
      ++at_;
      item = lead == 0xFF ? Item::End : Item::SequenceStart;
      return std::nullopt;
    }
    item = Item::Character;
    return DecodeUtf8(value);
  }

 private:
  // One UTF-8 character, refusing overlong forms, surrogates and values past
  // U+10FFFF.
  std::optional<std::string> DecodeUtf8(char32_t& value) {
    const size_t start = at_;
    const uint8_t lead = bytes_[at_];
    int extra = 0;
    uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead < 0x80) {
      value = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      value = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      value = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return Bad(start);
    }
    // Checks that all `extra` continuation bytes exist after the lead, which Next has already
    // checked.
    if (bytes_.size() - at_ - 1 < static_cast<size_t>(extra)) return "its Unicode table ends early";
    for (int i = 1; i <= extra; ++i) {
      const uint8_t byte = bytes_[at_ + static_cast<size_t>(i)];
      if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return Bad(start);
      value = value << 6 | (byte & 0x3F);
    }
    // Advances only on success. A refusal reports the lead's offset.
    at_ += static_cast<size_t>(extra) + 1;
    return std::nullopt;
  }

  static std::string Bad(size_t at) {
    return "its Unicode table holds a malformed UTF-8 character at byte " + std::to_string(at);
  }

  std::span<const uint8_t> bytes_;
  size_t at_;
  int version_;
};

// The table follows the glyph data and has one entry per glyph, in slot order, each closed by an
// End item. Once a sequence has started, later characters of that entry join the newest sequence,
// never the plain code points.
Status ReadTable(std::span<const uint8_t> bytes, const Layout& layout, std::vector<Glyph>& glyphs,
                 const std::string& path) {
  TableReader reader(bytes, layout.dataStart + layout.glyphCount * layout.glyphBytes,
                     layout.version);
  for (Glyph& glyph : glyphs) {
    bool inSequence = false;
    for (;;) {
      TableReader::Item item;
      char32_t value = 0;
      if (auto problem = reader.Next(item, value)) return Damaged(path, *problem);
      if (item == TableReader::Item::End) break;
      if (item == TableReader::Item::SequenceStart) {
        inSequence = true;
        glyph.sequences.emplace_back();
        continue;
      }
      if (inSequence)
        glyph.sequences.back().push_back(value);
      else
        glyph.codePoints.push_back(value);
    }
  }
  return {};
}

// For example, "fonts/Lat2-Terminus16.psf.gz" gives "Lat2-Terminus16". With no slash, npos + 1
// wraps to 0 and the whole path is kept. A leading dot is not treated as an extension.
std::string FamilyFromPath(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (name.size() > 3 && name.compare(name.size() - 3, 3, ".gz") == 0) name.resize(name.size() - 3);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

// The rows below the baseline our writer put in the header, when it did.
std::optional<int32_t> StoredDescent(std::span<const uint8_t> bytes, const Layout& layout) {
  if (layout.version != 2 || layout.dataStart < kPsfBaselineHeaderSize) return std::nullopt;
  if (!std::equal(std::begin(kPsfBaselineTag), std::end(kPsfBaselineTag), bytes.begin() + 32))
    return std::nullopt;
  const uint32_t rows = LoadLe32(bytes.data() + 36);
  if (rows > layout.height) return std::nullopt;
  return static_cast<int32_t>(rows);
}

}  // namespace

// Tries the letters' slots in order. The first with any ink gives the rows below its lowest inked
// row: with height 16 and ink down to row 12, that is 3. Slots of -1 and blank glyphs are skipped,
// and if none has ink the result is 0. Every slot passed in must be below the glyph count.
int32_t EstimatePsfDescent(const uint8_t* glyphs, size_t glyphBytes, uint32_t width,
                           uint32_t height, std::span<const int64_t> letterSlots) {
  const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
  for (const int64_t slot : letterSlots) {
    if (slot < 0) continue;
    const uint8_t* glyph = glyphs + static_cast<size_t>(slot) * glyphBytes;
    for (size_t row = height; row-- > 0;) {
      for (size_t b = 0; b < rowBytes; ++b) {
        if (glyph[row * rowBytes + b] != 0) return static_cast<int32_t>(height - 1 - row);
      }
    }
  }
  return 0;
}

// For gzip input, inflates at most the first 4 bytes from at most 1 MiB of input and ignores the
// status. A short result simply fails the signature test. PSF1 also needs its 4-byte header, while
// PSF2 needs only the signature.
bool HasPsfMagic(std::span<const uint8_t> leadingBytes) {
  std::array<uint8_t, 4> head{};
  std::span<const uint8_t> plain = leadingBytes;
  if (IsGzip(leadingBytes)) {
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(leadingBytes.data());
    stream.avail_in = static_cast<uInt>(std::min<size_t>(leadingBytes.size(), 1 << 20));
    stream.next_out = head.data();
    stream.avail_out = static_cast<uInt>(head.size());
    inflate(&stream, Z_SYNC_FLUSH);
    plain = std::span<const uint8_t>(head.data(), head.size() - stream.avail_out);
    inflateEnd(&stream);
  }
  return StartsWith(plain, kPsf2Magic) || (StartsWith(plain, kPsf1Magic) && plain.size() >= 4);
}

Result<BitmapFont> ParsePsf(std::span<const uint8_t> bytes, const std::string& path) {
  // This caps the raw input. Gunzip caps the unpacked size separately.
  if (bytes.size() > kMaxPsfBytes) return Damaged(path, "it is larger than 64 MiB");
  std::vector<uint8_t> unpacked;
  if (IsGzip(bytes)) {
    if (auto problem = Gunzip(bytes, unpacked, kMaxPsfBytes)) return Damaged(path, *problem);
    // From here `bytes` views `unpacked`, which lives until this function returns.
    bytes = unpacked;
  }

  Result<Layout> layout = ReadHeader(bytes, path);
  if (!layout) return layout.error();

  BitmapFont font;
  font.source.format = "psf";
  font.source.psfVersion = layout->version;
  font.source.psfFlags = layout->flags;
  font.source.psfHasTable = layout->hasTable;
  font.family = FamilyFromPath(path);
  font.pixelSize = static_cast<int32_t>(layout->height);
  font.spacing = "C";

  // Every slot a glyph, the whole cell its bitmap; placed on the baseline below.
  font.glyphs.resize(layout->glyphCount);
  const uint8_t* data = bytes.data() + layout->dataStart;
  for (uint32_t slot = 0; slot < layout->glyphCount; ++slot) {
    Glyph& glyph = font.glyphs[slot];
    glyph.encoding = static_cast<int32_t>(slot);
    glyph.bitmap.width = static_cast<int32_t>(layout->width);
    glyph.bitmap.height = static_cast<int32_t>(layout->height);
    const uint8_t* first = data + static_cast<size_t>(slot) * layout->glyphBytes;
    glyph.bitmap.rows.assign(first, first + layout->glyphBytes);
    glyph.bitmap.ClearPadding();
    // Every glyph advances by the full cell width, since all cells are equal.
    glyph.advance = glyph.bitmap.width;
  }
  if (layout->hasTable) {
    if (Status table = ReadTable(bytes, *layout, font.glyphs, path); !table) return table.error();
  }

  // Without a table a slot is the console's code for its character.
  std::vector<int64_t> letterSlots;
  // Without a table, a letter's slot is its code if that code is below the glyph count. With a
  // table, it is the glyph listing that code point, and -1 when there is none.
  for (const char letter : kBaselineLetters) {
    const char32_t ch = static_cast<unsigned char>(letter);
    int64_t slot = -1;
    if (!layout->hasTable) {
      if (ch < layout->glyphCount) slot = static_cast<int64_t>(ch);
    } else if (std::optional<size_t> found = font.FindCodePoint(ch)) {
      slot = static_cast<int64_t>(*found);
    }
    letterSlots.push_back(slot);
  }
  // A descent stored in the header takes precedence over the estimate.
  const int32_t descent = StoredDescent(bytes, *layout)
                              .value_or(EstimatePsfDescent(data, layout->glyphBytes, layout->width,
                                                           layout->height, letterSlots));
  font.descent = descent;
  // Ascent plus descent always equals the cell height: height 16 with descent 4 gives ascent 12.
  // The negative yOffset puts each cell's bottom row that many rows below the baseline.
  font.ascent = static_cast<int32_t>(layout->height) - descent;
  for (Glyph& glyph : font.glyphs) glyph.yOffset = -descent;
  return font;
}

}  // namespace vz
