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
  if (bits == 0) return;
  const uint64_t mask = kExpand[bits];
  uint64_t word;
  std::memcpy(&word, pixels, 8);
  word = (word & ~mask) | (fill & mask);
  std::memcpy(pixels, &word, 8);
}

inline uint8_t ReadByte(const uint8_t* pixels, uint64_t fill) {
  uint64_t word;
  std::memcpy(&word, pixels, 8);
  const uint64_t x = word ^ fill;  // zero bytes are the matching pixels
  const uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
  const uint64_t differs = (((x & low7) + low7) | x) & ~low7;  // 0x80 per differing byte
  const uint64_t match = (~differs & (kOnes << 7)) >> 7;      // 0x01 per matching byte
  // Gathers byte k's bit into bit 7 - k of the top byte; no two partial products overlap.
  return static_cast<uint8_t>((match * 0x8040201008040201ull) >> 56);
}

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
// 64 pixels (8 bitmap bytes) per step, then 32, 16 and 8.
__attribute__((target("avx2"))) void DrawWide(const uint8_t* bits, uint8_t* pixels,
                                              const MonoRows& m, uint8_t value) {
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,  //
                                          2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
  const __m256i spreadHigh = _mm256_setr_epi8(4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5,  //
                                              6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7);
  const __m256i select = _mm256_set1_epi64x(static_cast<int64_t>(0x0102040810204080ull));
  const __m256i fill = _mm256_set1_epi8(static_cast<char>(value));
  const uint64_t fill64 = kOnes * value;
  for (int64_t r = 0; r < m.rows; ++r, bits += m.bitsStride, pixels += m.pixelStride) {
    int64_t i = 0;
    for (; i + 8 <= m.byteCount; i += 8) {
      int64_t eight;
      std::memcpy(&eight, bits + i, 8);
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
      const __m256i spreadBits = _mm256_shuffle_epi8(_mm256_set1_epi32(four), spread);
      const __m256i mask = _mm256_cmpeq_epi8(_mm256_and_si256(spreadBits, select), select);
      auto* at = reinterpret_cast<__m256i*>(pixels + 8 * i);
      _mm256_storeu_si256(at, _mm256_blendv_epi8(_mm256_loadu_si256(at), fill, mask));
    }
    if (i + 2 <= m.byteCount) {
      uint16_t two;
      std::memcpy(&two, bits + i, 2);
      const __m128i spreadBits =
          _mm_shuffle_epi8(_mm_set1_epi16(static_cast<int16_t>(two)), _mm256_castsi256_si128(spread));
      const __m128i sel = _mm256_castsi256_si128(select);
      const __m128i mask = _mm_cmpeq_epi8(_mm_and_si128(spreadBits, sel), sel);
      auto* at = reinterpret_cast<__m128i*>(pixels + 8 * i);
      _mm_storeu_si128(at, _mm_blendv_epi8(_mm_loadu_si128(at), _mm256_castsi256_si128(fill), mask));
      i += 2;
    }
    if (i < m.byteCount) DrawByte(bits[i], pixels + 8 * i, fill64);
  }
}

__attribute__((target("avx2"))) void ReadWide(const uint8_t* pixels, uint8_t* bits,
                                              const MonoRows& m, uint8_t value) {
  // Reverses each group of 8 pixels so the leftmost lands on the byte's top bit.
  const __m256i reverse = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,
                                           7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
  const __m256i fill = _mm256_set1_epi8(static_cast<char>(value));
  const uint64_t fill64 = kOnes * value;
  for (int64_t r = 0; r < m.rows; ++r, bits += m.bitsStride, pixels += m.pixelStride) {
    int64_t i = 0;
    for (; i + 8 <= m.byteCount; i += 8) {
      const auto* at = reinterpret_cast<const __m256i*>(pixels + 8 * i);
      const __m256i low = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(_mm256_loadu_si256(at), reverse), fill);
      const __m256i high = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(_mm256_loadu_si256(at + 1), reverse), fill);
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
    if (i + 2 <= m.byteCount) {
      const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 8 * i));
      const __m128i match = _mm_cmpeq_epi8(
          _mm_shuffle_epi8(px, _mm256_castsi256_si128(reverse)), _mm256_castsi256_si128(fill));
      const uint16_t packed = static_cast<uint16_t>(_mm_movemask_epi8(match));
      std::memcpy(bits + i, &packed, 2);
      i += 2;
    }
    if (i < m.byteCount) bits[i] = ReadByte(pixels + 8 * i, fill64);
  }
}

// 64 pixels a step as a masked store of the ink colour: the bitmap byte spread
// over eight pixels and tested against each pixel's bit gives the mask
// directly, and pixels with clear bits are not touched at all. A row's last
// step takes its remaining bytes with the missing ones clear.
__attribute__((target("avx512f,avx512bw,avx512vl"))) void DrawAvx512(
    const uint8_t* bits, uint8_t* pixels, const MonoRows& m, uint8_t value) {
  // Shuffles stay within 128-bit lanes; every lane holds all eight bytes after
  // the broadcast, so quad word q (lane q / 2) can take byte q.
  const __m512i spread = _mm512_set_epi64(
      static_cast<int64_t>(7 * kOnes), static_cast<int64_t>(6 * kOnes),
      static_cast<int64_t>(5 * kOnes), static_cast<int64_t>(4 * kOnes),
      static_cast<int64_t>(3 * kOnes), static_cast<int64_t>(2 * kOnes),
      static_cast<int64_t>(kOnes), 0);
  const __m512i select = _mm512_set1_epi64(static_cast<int64_t>(0x0102040810204080ull));
  const __m512i fill = _mm512_set1_epi8(static_cast<char>(value));
  // Locals: the stores through uint8_t pointers could otherwise alias the shape.
  const int64_t byteCount = m.byteCount;
  const int64_t wholeEnd = byteCount / 8 * 8;
  const auto tail = static_cast<__mmask16>((1u << (byteCount % 8)) - 1);
  for (int64_t r = 0; r < m.rows; ++r, bits += m.bitsStride, pixels += m.pixelStride) {
    for (int64_t i = 0; i < byteCount; i += 8) {
      uint64_t eight;
      if (i < wholeEnd) {
        std::memcpy(&eight, bits + i, 8);
      } else {
        eight = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_maskz_loadu_epi8(tail, bits + i)));
      }
      if (eight == 0) continue;
      const __m512i spreadBits =
          _mm512_shuffle_epi8(_mm512_set1_epi64(static_cast<int64_t>(eight)), spread);
      _mm512_mask_storeu_epi8(pixels + 8 * i, _mm512_test_epi8_mask(spreadBits, select), fill);
    }
  }
}

// 64 pixels a step: reversed in groups of eight, so the leftmost lands on its
// byte's top bit, and compared into a 64-bit mask that is the eight bitmap
// bytes. A row's last step reads and writes only what the row has.
__attribute__((target("avx512f,avx512bw,avx512vl"))) void ReadAvx512(
    const uint8_t* pixels, uint8_t* bits, const MonoRows& m, uint8_t value) {
  const __m512i reverse = _mm512_set_epi64(
      0x08090A0B0C0D0E0Fll, 0x0001020304050607ll, 0x08090A0B0C0D0E0Fll, 0x0001020304050607ll,
      0x08090A0B0C0D0E0Fll, 0x0001020304050607ll, 0x08090A0B0C0D0E0Fll, 0x0001020304050607ll);
  const __m512i fill = _mm512_set1_epi8(static_cast<char>(value));
  const int64_t byteCount = m.byteCount;
  const int64_t wholeEnd = byteCount / 8 * 8;
  const auto tail = static_cast<__mmask16>((1u << (byteCount % 8)) - 1);
  const auto tailPixels = (__mmask64{1} << (8 * (byteCount % 8))) - 1;
  for (int64_t r = 0; r < m.rows; ++r, bits += m.bitsStride, pixels += m.pixelStride) {
    for (int64_t i = 0; i < wholeEnd; i += 8) {
      const __m512i px = _mm512_loadu_si512(pixels + 8 * i);
      const uint64_t packed = _mm512_cmpeq_epi8_mask(_mm512_shuffle_epi8(px, reverse), fill);
      std::memcpy(bits + i, &packed, 8);
    }
    if (tail != 0) {
      const __m512i px = _mm512_maskz_loadu_epi8(tailPixels, pixels + 8 * wholeEnd);
      const uint64_t packed = _mm512_cmpeq_epi8_mask(_mm512_shuffle_epi8(px, reverse), fill);
      _mm_mask_storeu_epi8(bits + wholeEnd, tail,
                           _mm_cvtsi64_si128(static_cast<int64_t>(packed)));
    }
  }
}

bool DetectWide() {
  __builtin_cpu_init();  // static initialisers may run before the library's own
  return __builtin_cpu_supports("avx2");
}
bool DetectAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vl");
}
#else
void DrawWide(const uint8_t* bits, uint8_t* pixels, const MonoRows& m, uint8_t value) {
  DrawPlain(bits, pixels, m, value);
}
void ReadWide(const uint8_t* pixels, uint8_t* bits, const MonoRows& m, uint8_t value) {
  ReadPlain(pixels, bits, m, value);
}
void DrawAvx512(const uint8_t* bits, uint8_t* pixels, const MonoRows& m, uint8_t value) {
  DrawPlain(bits, pixels, m, value);
}
void ReadAvx512(const uint8_t* pixels, uint8_t* bits, const MonoRows& m, uint8_t value) {
  ReadPlain(pixels, bits, m, value);
}
bool DetectWide() { return false; }
bool DetectAvx512() { return false; }
#endif

const bool kWideAvailable = DetectWide();
const bool kAvx512Available = kWideAvailable && DetectAvx512();

MonoKernelPath Widest() {
  if (kAvx512Available) return MonoKernelPath::Avx512;
  return kWideAvailable ? MonoKernelPath::Avx2 : MonoKernelPath::Plain;
}

MonoKernelPath path = Widest();

}  // namespace

void DrawMonoRows(const uint8_t* bits, uint8_t* pixels, const MonoRows& shape, uint8_t value) {
  if (shape.byteCount <= 0) return;
  switch (path) {
    case MonoKernelPath::Avx512: return DrawAvx512(bits, pixels, shape, value);
    case MonoKernelPath::Avx2: return DrawWide(bits, pixels, shape, value);
    case MonoKernelPath::Plain: return DrawPlain(bits, pixels, shape, value);
  }
}

void ReadMonoRows(const uint8_t* pixels, uint8_t* bits, const MonoRows& shape, uint8_t value) {
  if (shape.byteCount <= 0) return;
  switch (path) {
    case MonoKernelPath::Avx512: return ReadAvx512(pixels, bits, shape, value);
    case MonoKernelPath::Avx2: return ReadWide(pixels, bits, shape, value);
    case MonoKernelPath::Plain: return ReadPlain(pixels, bits, shape, value);
  }
}

void UseWideMonoKernels(bool use) { path = use ? Widest() : MonoKernelPath::Plain; }
bool WideMonoKernelsAvailable() { return kWideAvailable; }

bool UseMonoKernelPath(MonoKernelPath wanted) {
  const bool available = wanted == MonoKernelPath::Plain ||
                         (wanted == MonoKernelPath::Avx2 && kWideAvailable) ||
                         (wanted == MonoKernelPath::Avx512 && kAvx512Available);
  if (available) path = wanted;
  return available;
}

}  // namespace gx
