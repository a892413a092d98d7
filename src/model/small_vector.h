/*
 * Keeps values in an inline array until capacity passes N, then in one heap block. The array and
 * the block's pointer share a union, and capacity_ alone tells which one is live. Because T is
 * trivially copyable, growing, moving, inserting and erasing are plain byte copies, and no element
 * is ever constructed or destroyed. Size and capacity are 32-bit, and Grow refuses counts past the
 * uint32 maximum.
 */
#pragma once
// A vector of plain values that keeps up to N of them inside itself and asks
// the heap only for more. A font holds tens of thousands of small glyphs:
// with a glyph's rows (Unifont's 16 x 16 glyph is 32 bytes) and its character
// inside the glyph, reading Unifont makes no heap block a glyph instead of two
// of at least 32 bytes each (open_large_font_peak_memory, docs/performance.md).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace vz {

template <typename T, size_t N>
class SmallVector {
  // Needed for the memcpy and memmove of values and for holding T in a union with no constructor
  // run.
  static_assert(std::is_trivially_copyable_v<T> && N > 0);

 public:
  using value_type = T;
  using size_type = size_t;
  using iterator = T*;
  using const_iterator = const T*;
  using reference = T&;
  using const_reference = const T&;

  SmallVector() = default;
  explicit SmallVector(size_t count) { resize(count); }
  SmallVector(size_t count, T value) { assign(count, value); }
  SmallVector(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
  template <std::input_iterator It>
  SmallVector(It first, It last) {
    assign(first, last);
  }
  SmallVector(const SmallVector& other) { assign(other.begin(), other.end()); }
  SmallVector(SmallVector&& other) noexcept { Take(other); }
  SmallVector& operator=(const SmallVector& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  // Release frees any heap block first; Take then overwrites capacity and data.
  SmallVector& operator=(SmallVector&& other) noexcept {
    if (this != &other) {
      Release();
      Take(other);
    }
    return *this;
  }
  SmallVector& operator=(std::initializer_list<T> values) {
    assign(values.begin(), values.end());
    return *this;
  }
  ~SmallVector() { Release(); }

  T* data() { return OnHeap() ? heap_ : inline_; }
  const T* data() const { return OnHeap() ? heap_ : inline_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t capacity() const { return capacity_; }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  T& back() { return data()[size_ - 1]; }
  const T& back() const { return data()[size_ - 1]; }

  // Capacity and any heap block are kept.
  void clear() { size_ = 0; }
  void reserve(size_t count) {
    if (count > capacity_) Grow(count);
  }
  // New values are zero, or `value`.
  void resize(size_t count, T value = T{}) {
    reserve(count);
    // Only slots from the old size up to count are set: size 3 resized to 5 with value 7 sets
    // slots 3 and 4, and shrinking sets none.
    std::fill(data() + std::min<size_t>(size_, count), data() + count, value);
    size_ = static_cast<uint32_t>(count);
  }
  void assign(size_t count, T value) {
    size_ = 0;
    resize(count, value);
  }
  template <std::input_iterator It>
  void assign(It first, It last) {
    size_ = 0;
    // Forward iterators reserve once; input iterators grow through push_back.
    if constexpr (std::forward_iterator<It>)
      reserve(static_cast<size_t>(std::distance(first, last)));
    for (; first != last; ++first) push_back(*first);
  }
  void push_back(T value) {
    // Doubles the capacity: a full inline array of N = 4 moves to a heap block of 8.
    if (size_ == capacity_) Grow(size_t{capacity_} * 2);
    data()[size_++] = value;
  }
  // Inserts [first, last) before `at`.
  template <std::forward_iterator It>
  T* insert(const T* at, It first, It last) {
    // The index is taken before reserve, because growing moves the storage and invalidates at.
    const size_t index = static_cast<size_t>(at - data());
    const size_t count = static_cast<size_t>(std::distance(first, last));
    reserve(size_ + count);
    T* place = data() + index;
    std::memmove(place + count, place, (size_ - index) * sizeof(T));
    std::copy(first, last, place);
    size_ = static_cast<uint32_t>(size_ + count);
    return place;
  }
  T* insert(const T* at, T value) { return insert(at, &value, &value + 1); }
  T* erase(const T* first, const T* last) {
    // Recomputed from data() to drop the const of first.
    T* from = data() + (first - data());
    const size_t count = static_cast<size_t>(last - first);
    std::memmove(from, from + count, static_cast<size_t>(end() - (from + count)) * sizeof(T));
    size_ = static_cast<uint32_t>(size_ - count);
    return from;
  }
  T* erase(const T* at) { return erase(at, at + 1); }

  bool operator==(const SmallVector& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
  }
  bool operator==(const std::vector<T>& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
  }

 private:
  bool OnHeap() const { return capacity_ > N; }
  // Grows to at least 1.5 times the old capacity: capacity 10 asked for 11 gets 15. Values are
  // copied out before Release frees the old block, and only then does heap_ overwrite the inline
  // array.
  void Grow(size_t count) {
    if (count > std::numeric_limits<uint32_t>::max()) throw std::length_error("SmallVector");
    count = std::max(count, size_t{capacity_} + capacity_ / 2);
    count = std::min<size_t>(count, std::numeric_limits<uint32_t>::max());
    T* fresh = static_cast<T*>(::operator new(count * sizeof(T)));
    std::memcpy(fresh, data(), size_ * sizeof(T));
    Release();
    heap_ = fresh;
    capacity_ = static_cast<uint32_t>(count);
  }
  void Release() {
    // heap_ is left dangling, but capacity N makes data() use the inline array again.
    if (OnHeap()) ::operator delete(heap_);
    capacity_ = N;
  }
  // Takes other's values, leaving it empty; this holds none before.
  void Take(SmallVector& other) {
    size_ = other.size_;
    capacity_ = other.capacity_;
    if (other.OnHeap()) {
      heap_ = other.heap_;
    } else {
      std::memcpy(inline_, other.inline_, size_ * sizeof(T));
    }
    other.size_ = 0;
    other.capacity_ = N;
  }

  uint32_t size_ = 0;
  uint32_t capacity_ = N;
  union {
    T inline_[N];
    T* heap_;
  };
};

}  // namespace vz
