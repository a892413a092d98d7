// The glyph table's block: calloc for zero records, bytes for copies.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "model/font.h"

namespace vz {
namespace {

// Every record comes back zero from calloc; failure throws as new does.
GlyphRecord* ZeroRecords() {
  void* block = std::calloc(GlyphRecords::kCount, sizeof(GlyphRecord));
  if (block == nullptr) throw std::bad_alloc();
  return static_cast<GlyphRecord*>(block);
}

// Contents are unset, so this is only for blocks that are about to be wholly overwritten.
GlyphRecord* UnsetRecords() {
  void* block = std::malloc(GlyphRecords::kCount * sizeof(GlyphRecord));
  if (block == nullptr) throw std::bad_alloc();
  return static_cast<GlyphRecord*>(block);
}

}  // namespace

GlyphRecords::GlyphRecords() : records_(ZeroRecords()) {}

GlyphRecords GlyphRecords::ForOverwrite() {
  return GlyphRecords(UnsetRecords());
}

// No flat block: each of the count slots starts null and is drawn by source on first use.
GlyphRecords GlyphRecords::Drawn(size_t count, Source source) {
  GlyphRecords table(nullptr);
  table.drawn_ = std::make_unique<DrawnTable>();
  table.drawn_->records.resize(count);
  table.drawn_->source = std::move(source);
  return table;
}

// Null slots stay null, so the copy draws them later from its own copy of source.
std::unique_ptr<GlyphRecords::DrawnTable> GlyphRecords::CopyOf(const DrawnTable& table) {
  auto copy = std::make_unique<DrawnTable>();
  copy->source = table.source;
  copy->records.reserve(table.records.size());
  for (const auto& record : table.records)
    copy->records.push_back(record ? std::make_unique<GlyphRecord>(*record) : nullptr);
  return copy;
}

// Zeros first would be a second pass over a block the copy fills anyway.
GlyphRecords::GlyphRecords(const GlyphRecords& other)
    : records_(other.drawn_     ? nullptr
               : other.records_ ? UnsetRecords()
                                : ZeroRecords()),
      filled_(other.filled_),
      drawn_(other.drawn_ ? CopyOf(*other.drawn_) : nullptr) {
  // Only a block taken from other is copied. When other had neither a block nor a drawn table, the
  // zero block from ZeroRecords stands.
  if (records_ && other.records_)
    std::memcpy(records_, other.records_, kCount * sizeof(GlyphRecord));
}

// Leaves other with no block and no drawn table, so its destructor frees nothing.
GlyphRecords::GlyphRecords(GlyphRecords&& other) noexcept
    : records_(std::exchange(other.records_, nullptr)),
      filled_(std::exchange(other.filled_, {})),
      drawn_(std::move(other.drawn_)) {}

GlyphRecords& GlyphRecords::operator=(const GlyphRecords& other) {
  if (this == &other) return *this;
  filled_ = other.filled_;
  if (other.drawn_) {
    std::free(std::exchange(records_, nullptr));
    drawn_ = CopyOf(*other.drawn_);
    return *this;
  }
  drawn_.reset();
  if (!other.records_) {
    std::free(std::exchange(records_, nullptr));
    return *this;
  }
  // An existing block is reused, and memcpy then overwrites all of it.
  if (!records_) records_ = UnsetRecords();
  std::memcpy(records_, other.records_, kCount * sizeof(GlyphRecord));
  return *this;
}

// Other takes this table's old storage and frees it when it is destroyed.
GlyphRecords& GlyphRecords::operator=(GlyphRecords&& other) noexcept {
  std::swap(records_, other.records_);
  std::swap(filled_, other.filled_);
  std::swap(drawn_, other.drawn_);
  return *this;
}

// Needs a drawn table. The method is const, yet the first call for an index makes the record
// through source and keeps it; at throws for an index past the slot count.
GlyphRecord& GlyphRecords::DrawnRecord(size_t index) const {
  std::unique_ptr<GlyphRecord>& record = drawn_->records.at(index);
  if (!record) {
    record = std::make_unique<GlyphRecord>();
    drawn_->source(index, *record);
  }
  return *record;
}

// An undrawn slot is drawn into a temporary rather than kept in the table.
GlyphRecord GlyphRecords::Copy(size_t index) const {
  if (!drawn_) {
    GlyphRecord blank;
    return Peek(index, blank);
  }
  if (Reached(index)) return (*this)[index];
  GlyphRecord record;
  drawn_->source(index, record);
  return record;
}

// A code still marked by Fill gets its filled size in the caller's blank instead of a write into
// the block; the blank's pixels stay as the caller left them.
const GlyphRecord& GlyphRecords::Peek(size_t index, GlyphRecord& blank) const {
  if (drawn_ || index >= kCount || !filled_.unreached[index]) return (*this)[index];
  blank.width = filled_.width;
  blank.height = filled_.height;
  return blank;
}

// The next access draws this record again from source.
void GlyphRecords::Forget(size_t index) {
  if (drawn_ && index < drawn_->records.size()) drawn_->records[index].reset();
}

// An index past the end appends; the new slot stays null until it is drawn.
void GlyphRecords::InsertDrawn(size_t index) {
  if (!drawn_) return;
  auto& records = drawn_->records;
  records.insert(records.begin() + static_cast<ptrdiff_t>(std::min(index, records.size())),
                 nullptr);
}

void GlyphRecords::EraseDrawn(size_t index) {
  if (drawn_ && index < drawn_->records.size())
    drawn_->records.erase(drawn_->records.begin() + static_cast<ptrdiff_t>(index));
}

GlyphRecords::~GlyphRecords() {
  std::free(records_);
}

void GlyphRecords::Clear() {
  filled_.unreached.reset();
  drawn_.reset();
  if (!records_) {
    records_ = ZeroRecords();
    return;
  }
  // The records stay where they are. Writing zeros would commit every page;
  // the whole pages inside the block are handed back instead and read as zeros
  // from then on, and only the partial pages at its ends are written.
  const uintptr_t begin = reinterpret_cast<uintptr_t>(records_);
  const uintptr_t end = begin + kCount * sizeof(GlyphRecord);
  const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  // With 4096-byte pages, begin 0x1010 and end 0x5020 give first 0x2000 and last 0x5000. madvise
  // then drops three pages, and memset writes 0xff0 bytes and 0x20 bytes.
  const uintptr_t first = (begin + page - 1) & ~(page - 1);
  const uintptr_t last = end & ~(page - 1);
  // A block inside one page, or a failed madvise, is zeroed whole by memset.
  if (last <= first ||
      ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) != 0) {
    std::memset(static_cast<void*>(records_), 0, kCount * sizeof(GlyphRecord));
    return;
  }
  std::memset(static_cast<void*>(records_), 0, first - begin);
  std::memset(reinterpret_cast<void*>(last), 0, end - last);
}

void GlyphRecords::Fill(const GlyphRecord& record) {
  // Copied before Clear, which would zero the record passed in if it lies in this table.
  const auto copy = std::make_unique<GlyphRecord>(record);
  // Only bytes up to the last nonzero one are copied; Clear has already zeroed the rest.
  size_t used = copy->bitmap.size();
  while (used > 0 && copy->bitmap[used - 1] == 0) --used;
  Clear();
  // A blank record writes nothing now. Each code is marked instead and gets its size when reached,
  // through WriteFilledSize or Peek.
  if (used == 0) {
    filled_.width = copy->width;
    filled_.height = copy->height;
    filled_.unreached.set();
    return;
  }
  for (GlyphRecord& glyph : *this) {
    glyph.width = copy->width;
    glyph.height = copy->height;
    std::memcpy(glyph.bitmap.data(), copy->bitmap.data(), used);
  }
}

// Writes every pending filled size, so the block can be read directly afterwards.
void GlyphRecords::ReachAll() const {
  if (!filled_.unreached.any()) return;
  for (size_t code = 0; code < kCount; ++code) WriteFilledSize(code);
}

void GlyphRecords::WriteFilledSize(size_t code) const {
  if (code >= kCount || !filled_.unreached[code]) return;
  // The mark is cleared first, so each code's size is written only once.
  filled_.unreached.reset(code);
  records_[code].width = filled_.width;
  records_[code].height = filled_.height;
}

}  // namespace vz
