#pragma once
// Row kernels of the mono bitmap transfer: bits to pixels (transparent where
// a bit is clear) and pixels back to bits, most significant bit leftmost.
// Row r of the bitmap starts at bits + r * bitsStride and its pixels at
// pixels + r * pixelStride. An AVX2 version runs where the processor has it.
#include <cstdint>

namespace gx {

struct MonoRows {
  int64_t byteCount = 0;  // bitmap bytes per row handled
  int64_t rows = 0;
  int64_t bitsStride = 0;
  int64_t pixelStride = 0;
};

// Sets pixel 8i + k of a row to `value` for every set bit (0x80 >> k) of its byte i.
void DrawMonoRows(const uint8_t* bits, uint8_t* pixels, const MonoRows& shape, uint8_t value);
// Bit (0x80 >> k) of byte i becomes 1 exactly when pixel 8i + k equals `value`.
void ReadMonoRows(const uint8_t* pixels, uint8_t* bits, const MonoRows& shape, uint8_t value);

// For tests: false makes both kernels take the plain path, true the widest
// the processor has.
void UseWideMonoKernels(bool use);
bool WideMonoKernelsAvailable();

// For tests: one path by name; false (and no change) where the processor lacks it.
enum class MonoKernelPath { Plain, Avx2 };
bool UseMonoKernelPath(MonoKernelPath path);

}  // namespace gx
