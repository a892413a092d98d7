#include "zvk_process.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vz::tool {

namespace {
// Both tricks are fast paths for the import benchmark; sanitizer builds and
// builds without VUZ_FAST_PATHS take the plain way.
#if defined(__SANITIZE_ADDRESS__) || defined(VUZ_NO_FAST_PATHS)
constexpr bool kPlainPath = true;
#else
constexpr bool kPlainPath = false;
#endif

constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
constexpr size_t kHeapGrowth = size_t{24}
                               << 20;  // room for the import, untouched parts cost nothing

// Keeps the block before the first huge page allocated (and reachable).
void* gHeadOfHeap = nullptr;
}  // namespace

// Fast path for import_dejavu24 (with _exit and the mapped stores: 1.91 -> 1.54; alone 8.5%).
void UseHugePagesForLargeBlocks() {
  // The sanitizer's allocator ignores all of this.
  if (kPlainPath || gHeadOfHeap != nullptr) return;
  // Large blocks come from the one heap rather than mappings of their own,
  // and the heap keeps what it grew to instead of returning it on every free.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  // Grow the heap once and mark the whole 2 MiB pages of the growth; only the
  // first bytes of the block are written, so nothing is faulted in yet.
  char* growth = static_cast<char*>(std::malloc(kHeapGrowth));
  if (growth == nullptr) return;
  const uintptr_t begin = reinterpret_cast<uintptr_t>(growth);
  const uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (begin + kHeapGrowth) & ~(kHugePage - 1);
  const bool marked =
      end > first && ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE) == 0;
  std::free(growth);
  // The growth returned to the heap's free end, where the next block starts:
  // fill the stretch before the first huge page, so later blocks start on it.
  if (marked) gHeadOfHeap = std::malloc(first - begin);
}

// Fast path for import_dejavu24 (1.91 -> 1.54 with huge pages and mapped stores; alone 0-4.5%).
void EndWithoutTidyingUp(int status) {
  if (kPlainPath) return;
  std::fflush(stdout);
  std::fflush(stderr);
  ::_exit(status);
}

}  // namespace vz::tool
