#pragma once
// The font as the editor holds it in memory: 256 glyph records and the range
// of codes that belongs to the font.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>  // for the files that include this one for it

namespace vz {

constexpr int kGlyphBitmapBytes = 7200;  // 30 bytes a row x 240 rows
constexpr int kMaxGridSize = 240;

// One glyph: rows top to bottom, (width + 7) / 8 bytes a row without gaps,
// most significant bit leftmost, 1 = set.
struct GlyphRecord {
  int32_t width = 0;
  int32_t height = 0;
  std::array<uint8_t, kGlyphBitmapBytes> bitmap{};

  int RowBytes() const { return (width + 7) / 8; }
};

// Zero bytes are a valid record (an aggregate, so calloc'd memory holds records),
// and records are copied as bytes.
static_assert(std::is_trivially_copyable_v<GlyphRecord> && std::is_aggregate_v<GlyphRecord>);

// The 256 glyph records of a font, in one block of zero-filled memory from
// calloc. A block this size gets fresh pages that cost nothing until a record
// is written, so a font of small glyphs, or one not loaded yet, commits a few
// pages rather than 1.8 MB (the editor's start-up memory and a short tool run).
// A record is 7208 bytes, so writing even its size commits a page of its own:
// a Fill with an empty image therefore writes each record's size when the
// record is first reached, and a new font costs the pages of the glyphs looked
// at rather than 1 MB (qt_peak_memory 1.25 -> 1.21). Reaching a record through
// a const table writes it too, so a table is not for sharing between threads.
//
// A font of another format keeps its glyphs in the font model and may have
// tens of thousands: its table is drawn, one record per glyph, each made from
// the model by a source function when first reached and kept from then on
// (a record for every glyph of a 57,000-glyph font would be 400 MB).
class GlyphRecords {
 public:
  static constexpr size_t kCount = 256;
  using Source = std::function<void(size_t index, GlyphRecord& record)>;

  GlyphRecords();  // 256 zero records: 0 x 0, every bit clear
  // 256 records of unspecified bytes, for a reader that writes every one.
  static GlyphRecords ForOverwrite();
  // `count` records, each drawn by `source` when first reached.
  static GlyphRecords Drawn(size_t count, Source source);
  GlyphRecords(const GlyphRecords& other);
  GlyphRecords(GlyphRecords&& other) noexcept;
  GlyphRecords& operator=(const GlyphRecords& other);
  GlyphRecords& operator=(GlyphRecords&& other) noexcept;
  ~GlyphRecords();

  GlyphRecord& operator[](size_t code) {
    if (drawn_) return DrawnRecord(code);
    Reach(code);
    return records_[code];
  }
  const GlyphRecord& operator[](size_t code) const {
    if (drawn_) return DrawnRecord(code);
    Reach(code);
    return records_[code];
  }
  // 256 (the drawn table: its count), or 0 for a table whose records were moved away.
  size_t size() const { return drawn_ ? drawn_->records.size() : records_ ? kCount : 0; }
  bool IsDrawn() const { return drawn_ != nullptr; }
  // A copy of the record; a drawn table draws one it has not reached without keeping it.
  GlyphRecord Copy(size_t index) const;
  // The record as it reads, without reaching it: a fixed table's record that
  // a Fill left unwritten comes back as `blank` (whose bitmap must be clear)
  // given the filled size. The views read every glyph after each command, and
  // reaching a record commits its page.
  const GlyphRecord& Peek(size_t index, GlyphRecord& blank) const;
  // A drawn table's record was reached (and may have been changed) since it
  // was drawn or forgotten; a fixed table's records always count as reached.
  bool Reached(size_t index) const {
    return !drawn_ || (index < drawn_->records.size() && drawn_->records[index] != nullptr);
  }
  // A drawn table forgets the record, to draw it afresh at its next reach.
  void Forget(size_t index);
  // A drawn table gains a record (not reached) at `index`, or loses the one there.
  void InsertDrawn(size_t index);
  void EraseDrawn(size_t index);
  // Iterates a fixed table; a drawn one has no block to walk and gives nothing.
  GlyphRecord* begin() {
    ReachAll();
    return records_;
  }
  GlyphRecord* end() { return records_ ? records_ + kCount : records_; }
  const GlyphRecord* begin() const {
    ReachAll();
    return records_;
  }
  const GlyphRecord* end() const { return records_ ? records_ + kCount : records_; }

  // Back to 256 zero records, in place; the pages written so far go back to the system.
  // A drawn table becomes a fixed one.
  void Clear();
  // Every record a copy of `record` (which may be one of them). Zero bytes at
  // the end of its bitmap are left to the fresh block rather than written.
  void Fill(const GlyphRecord& record);

 private:
  explicit GlyphRecords(GlyphRecord* records) : records_(records) {}

  GlyphRecord& DrawnRecord(size_t index) const;
  void Reach(size_t code) const {
    if (filled_.unreached.any()) WriteFilledSize(code);
  }
  void ReachAll() const;
  void WriteFilledSize(size_t code) const;

  // The size of the last Fill with an empty image, and the records that read
  // as zero in the block but hold it.
  struct FilledSize {
    std::bitset<kCount> unreached;
    int32_t width = 0;
    int32_t height = 0;
  };

  struct DrawnTable {
    std::vector<std::unique_ptr<GlyphRecord>> records;
    Source source;
  };
  static std::unique_ptr<DrawnTable> CopyOf(const DrawnTable& table);

  GlyphRecord* records_ = nullptr;
  mutable FilledSize filled_;
  std::unique_ptr<DrawnTable> drawn_;
};

struct FontModel {
  // On the heap: a font is 1.8 MB, too large to pass around on a thread's stack.
  GlyphRecords GlyphTable;
  int32_t FontCharCount = 96;
  int32_t FirstChar = 32;
  int32_t LastChar = 127;

  // 96 -> 32..127, 256 -> 0..255.
  void SetRange(int charCount) {
    FontCharCount = charCount == 256 ? 256 : 96;
    FirstChar = FontCharCount == 256 ? 0 : 32;
    LastChar = FontCharCount == 256 ? 255 : 127;
  }
};

// What other formats need to know of a font beyond its glyphs. A ZVK glyph
// sits on the bottom-left corner of its cell; `baseline` says how many rows of
// the cell lie below the baseline (the descent).
struct FontProperties {
  std::string family;      // empty: not known
  int32_t baseline = 0;    // rows below the baseline, 0..kMaxGridSize
  int32_t pointSize = 0;   // the size it was made at, 0 when not known
  int32_t resolution = 0;  // dots per inch the point size refers to, 0 when not known
  int32_t pixelSize = 0;   // the pixel size (em height), 0 when not known

  bool operator==(const FontProperties&) const = default;
};

}  // namespace vz
