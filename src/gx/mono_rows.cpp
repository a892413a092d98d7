/*
 * Turns rows of a mono bitmap into 8-bit pixels and back: drawing writes value to the pixel under
 * each set bit and leaves the rest as stored, reading sets each bit whose pixel equals value. Each
 * bitmap byte covers eight consecutive pixel bytes, most significant bit leftmost, and MonoRows
 * gives the bytes per row, the row count and the stride on each side. DrawMonoRows and
 * ReadMonoRows dispatch on path, the plain 64-bit kernels or AVX2 ones chosen at start-up from CPU
 * detection; UseWideMonoKernels and UseMonoKernelPath change that choice later.
 */
#include "gx/mono_rows.h"

#include <array>
#include <bit>
#include <cstring>

#if !defined(VUZ_NO_FAST_PATHS) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define VZ_GX_HAVE_AVX2_PATH 1
#endif

namespace gx {
namespace {

// Pixel words are read and written with byte k as pixel k.
static_assert(std::endian::native == std::endian::little);

// kExpand[b] has 0xFF in byte k (memory order) for every set bit 0x80 >> k of b.
constexpr std::array<uint64_t, 256> MakeExpandTable() {
  // Built at compile time. Example: b = 0xA0 has bits 0x80 and 0x20, so k = 0 and 2 and the entry
  // is 0x0000000000FF00FF, pixel bytes 0 and 2.
  std::array<uint64_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    for (int k = 0; k < 8; ++k) {
      if (b & (0x80 >> k)) table[b] |= uint64_t{0xFF} << (8 * k);
    }
  }
  return table;
}
constexpr std::array<uint64_t, 256> kExpand = MakeExpandTable();

constexpr uint64_t kOnes = 0x0101010101010101ull;

// Little-endian pixel words: byte k of the word is pixel k.
inline void DrawByte(uint8_t bits, uint8_t* pixels, uint64_t fill) {
  // An empty bitmap byte leaves its eight pixels neither read nor written.
  if (bits == 0) return;
  const uint64_t mask = kExpand[bits];
  uint64_t word;
  std::memcpy(&word, pixels, 8);
  // Pixels under set bits take value from fill and the others keep what was stored; the 8-byte
  // read and write need all eight pixels to lie in the store.
  word = (word & ~mask) | (fill & mask);
  std::memcpy(pixels, &word, 8);
}

inline uint8_t ReadByte(const uint8_t* pixels, uint64_t fill) {
  uint64_t word;
  std::memcpy(&word, pixels, 8);
  const uint64_t x = word ^ fill;  // zero bytes are the matching pixels
  const uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
  // Adding 0x7F to a byte's low seven bits sets its top bit when any of them is nonzero and cannot
  // carry into the next byte, the sum being at most 0xFE; or-ing x catches a difference in the top
  // bit alone.
  const uint64_t differs = (((x & low7) + low7) | x) & ~low7;  // 0x80 per differing byte
  // Example: only pixel 0 matches, so match is 0x01; the product puts it in bit 63 and the shift
  // returns 0x80.
  const uint64_t match = (~differs & (kOnes << 7)) >> 7;       // 0x01 per matching byte
  // Gathers byte k's bit into bit 7 - k of the top byte; no two partial products overlap.
  return static_cast<uint8_t>((match * 0x8040201008040201ull) >> 56);
}

// Both strides are added after each row, so either side may be wider than the part drawn.
void DrawPlain(const uint8_t* bits, uint8_t* pixels, const MonoRows& m, uint8_t value) {
  const uint64_t fill = kOnes * value;
  for (int64_t r = 0; r < m.rows; ++r, bits += m.bitsStride, pixels += m.pixelStride) {
    for (int64_t i = 0; i < m.byteCount; ++i) DrawByte(bits[i], pixels + 8 * i, fill);
  }
}

void ReadPlain(const uint8_t* pixels, uint8_t* bits, const MonoRows& m, uint8_t value) {
  const uint64_t fill = kOnes * value;
  for (int64_t r = 0; r < m.rows; ++r, bits += m.bitsStride, pixels += m.pixelStride) {
    for (int64_t i = 0; i < m.byteCount; ++i) bits[i] = ReadByte(pixels + 8 * i, fill);
  }
}

#ifdef VZ_GX_HAVE_AVX2_PATH
// Fast path for gx_mono_draw_read <= 4 and editor_show_glyph <= 8 (14.3 and 11.7 without it).
// 64 pixels (8 bitmap bytes) per step, then 32, 16 and 8.
__attribute__((target("avx2"))) void DrawWide(const uint8_t* bits, uint8_t* pixels,
                                              const MonoRows& m, uint8_t value) {
  // shuffle_epi8 indexes within each 128-bit half; with the eight bitmap bytes broadcast to every
  // 64-bit quarter, spread gives each pixel byte a copy of bitmap byte 0 to 3 and spreadHigh of
  // byte 4 to 7.
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,  //
                                          2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
  const __m256i spreadHigh = _mm256_setr_epi8(4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5,  //
                                              6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7);
  // Byte k of each group holds 0x80 >> k in memory order, so pixel k tests its own bit;
  // and-then-compare gives 0xFF where the bit is set, and blendv takes fill there.
  const __m256i select = _mm256_set1_epi64x(static_cast<int64_t>(0x0102040810204080ull));
  const __m256i fill = _mm256_set1_epi8(static_cast<char>(value));
  const uint64_t fill64 = kOnes * value;
  for (int64_t r = 0; r < m.rows; ++r, bits += m.bitsStride, pixels += m.pixelStride) {
    int64_t i = 0;
    for (; i + 8 <= m.byteCount; i += 8) {
      int64_t eight;
      std::memcpy(&eight, bits + i, 8);
      // Eight zero bytes skip 64 pixels without loading or storing them.
      if (eight == 0) continue;
      const __m256i all = _mm256_set1_epi64x(eight);
      const __m256i low = _mm256_shuffle_epi8(all, spread);
      const __m256i high = _mm256_shuffle_epi8(all, spreadHigh);
      const __m256i lowMask = _mm256_cmpeq_epi8(_mm256_and_si256(low, select), select);
      const __m256i highMask = _mm256_cmpeq_epi8(_mm256_and_si256(high, select), select);
      auto* at = reinterpret_cast<__m256i*>(pixels + 8 * i);
      _mm256_storeu_si256(at, _mm256_blendv_epi8(_mm256_loadu_si256(at), fill, lowMask));
      _mm256_storeu_si256(at + 1, _mm256_blendv_epi8(_mm256_loadu_si256(at + 1), fill, highMask));
    }
    for (; i + 4 <= m.byteCount; i += 4) {
      int32_t four;
      std::memcpy(&four, bits + i, 4);
      if (four == 0) continue;
      // A 32-bit broadcast repeats the four bytes through each half, so the same spread indices 0
      // to 3 pick them: 32 pixels per step.
      const __m256i spreadBits = _mm256_shuffle_epi8(_mm256_set1_epi32(four), spread);
      const __m256i mask = _mm256_cmpeq_epi8(_mm256_and_si256(spreadBits, select), select);
      auto* at = reinterpret_cast<__m256i*>(pixels + 8 * i);
      _mm256_storeu_si256(at, _mm256_blendv_epi8(_mm256_loadu_si256(at), fill, mask));
    }
    // At most one 2-byte step is left after the 4-byte loop; the low halves of spread and select
    // cover its 16 pixels.
    if (i + 2 <= m.byteCount) {
      uint16_t two;
      std::memcpy(&two, bits + i, 2);
      const __m128i spreadBits = _mm_shuffle_epi8(_mm_set1_epi16(static_cast<int16_t>(two)),
                                                  _mm256_castsi256_si128(spread));
      const __m128i sel = _mm256_castsi256_si128(select);
      const __m128i mask = _mm_cmpeq_epi8(_mm_and_si128(spreadBits, sel), sel);
      auto* at = reinterpret_cast<__m128i*>(pixels + 8 * i);
      _mm_storeu_si128(at,
                       _mm_blendv_epi8(_mm_loadu_si128(at), _mm256_castsi256_si128(fill), mask));
      i += 2;
    }
    // A last odd byte goes through the plain routine.
    if (i < m.byteCount) DrawByte(bits[i], pixels + 8 * i, fill64);
  }
}

__attribute__((target("avx2"))) void ReadWide(const uint8_t* pixels, uint8_t* bits,
                                              const MonoRows& m, uint8_t value) {
  // Reverses each group of 8 pixels so the leftmost lands on the byte's top bit.
  const __m256i reverse = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7,
                                           6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
  const __m256i fill = _mm256_set1_epi8(static_cast<char>(value));
  const uint64_t fill64 = kOnes * value;
  for (int64_t r = 0; r < m.rows; ++r, bits += m.bitsStride, pixels += m.pixelStride) {
    int64_t i = 0;
    for (; i + 8 <= m.byteCount; i += 8) {
      const auto* at = reinterpret_cast<const __m256i*>(pixels + 8 * i);
      // movemask packs byte j's top bit into bit j; with the reversal and little-endian stores
      // each group of eight pixels becomes one bitmap byte, in order.
      const __m256i low =
          _mm256_cmpeq_epi8(_mm256_shuffle_epi8(_mm256_loadu_si256(at), reverse), fill);
      const __m256i high =
          _mm256_cmpeq_epi8(_mm256_shuffle_epi8(_mm256_loadu_si256(at + 1), reverse), fill);
      // The masks for pixels 0 to 31 and 32 to 63 join into the eight bitmap bytes.
      const uint64_t packed = static_cast<uint32_t>(_mm256_movemask_epi8(low)) |
                              uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(high))} << 32;
      std::memcpy(bits + i, &packed, 8);
    }
    for (; i + 4 <= m.byteCount; i += 4) {
      const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + 8 * i));
      const __m256i match = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(px, reverse), fill);
      const int32_t packed = _mm256_movemask_epi8(match);
      std::memcpy(bits + i, &packed, 4);
    }
    // Tail handling mirrors DrawWide: one 16-pixel step at most, then one byte through the plain
    // routine.
    if (i + 2 <= m.byteCount) {
      const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 8 * i));
      const __m128i match = _mm_cmpeq_epi8(_mm_shuffle_epi8(px, _mm256_castsi256_si128(reverse)),
                                           _mm256_castsi256_si128(fill));
      const uint16_t packed = static_cast<uint16_t>(_mm_movemask_epi8(match));
      std::memcpy(bits + i, &packed, 2);
      i += 2;
    }
    if (i < m.byteCount) bits[i] = ReadByte(pixels + 8 * i, fill64);
  }
}

bool DetectWide() {
  __builtin_cpu_init();  // static initialisers may run before the library's own
  return __builtin_cpu_supports("avx2");
}
#else
// Builds without the AVX2 path keep these names, forwarding to the plain kernels; with DetectWide
// false the Avx2 case is never selected.
void DrawWide(const uint8_t* bits, uint8_t* pixels, const MonoRows& m, uint8_t value) {
  DrawPlain(bits, pixels, m, value);
}
void ReadWide(const uint8_t* pixels, uint8_t* bits, const MonoRows& m, uint8_t value) {
  ReadPlain(pixels, bits, m, value);
}
bool DetectWide() {
  return false;
}
#endif

// Detection runs once during static initialisation; it is declared before path, and initialisers
// in one file run in order, so Widest sees it already set.
const bool kWideAvailable = DetectWide();

MonoKernelPath Widest() {
  return kWideAvailable ? MonoKernelPath::Avx2 : MonoKernelPath::Plain;
}

// The kernel both entry points use; only UseWideMonoKernels and UseMonoKernelPath change it after
// start-up.
MonoKernelPath path = Widest();

}  // namespace

void DrawMonoRows(const uint8_t* bits, uint8_t* pixels, const MonoRows& shape, uint8_t value) {
  // Nothing is touched when byteCount is zero or negative; a row count below 1 makes the kernels'
  // loops run zero times.
  if (shape.byteCount <= 0) return;
  switch (path) {
    case MonoKernelPath::Avx2:
      return DrawWide(bits, pixels, shape, value);
    case MonoKernelPath::Plain:
      return DrawPlain(bits, pixels, shape, value);
  }
}

void ReadMonoRows(const uint8_t* pixels, uint8_t* bits, const MonoRows& shape, uint8_t value) {
  if (shape.byteCount <= 0) return;
  switch (path) {
    case MonoKernelPath::Avx2:
      return ReadWide(pixels, bits, shape, value);
    case MonoKernelPath::Plain:
      return ReadPlain(pixels, bits, shape, value);
  }
}

// true picks the widest available kernel, so a CPU without AVX2 stays on Plain.
void UseWideMonoKernels(bool use) {
  path = use ? Widest() : MonoKernelPath::Plain;
}
bool WideMonoKernelsAvailable() {
  return kWideAvailable;
}

// Plain is always accepted; asking for Avx2 where it is unavailable returns false and leaves path
// as it was.
bool UseMonoKernelPath(MonoKernelPath wanted) {
  const bool available =
      wanted == MonoKernelPath::Plain || (wanted == MonoKernelPath::Avx2 && kWideAvailable);
  if (available) path = wanted;
  return available;
}

}  // namespace gx
