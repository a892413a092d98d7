// The BufferTable, the ActiveBuffer and the transfer of buffers to the window.
#include <cstdlib>
#include <new>

// Sanitizer builds keep every store on the heap, where overruns are caught.
#if !defined(VUZ_NO_FAST_PATHS) && __has_include(<sys/mman.h>) && !defined(__SANITIZE_ADDRESS__)
#include <sys/mman.h>
#define VZ_MAP_PIXEL_STORES 1
#endif

#include "gx/gx_state.h"
#include "platform/window_surface.h"

using gx::LayerState;
using gx::State;

namespace {

constexpr int64_t kMaxBufferBytes = int64_t{1} << 31;

void ForgetActive(State& s) {
  s.open = nullptr;
}

void ReleaseSlot(gx::Slot& slot) {
  slot = gx::Slot{};
}

// Fast path for import_dejavu24 (with huge pages and _exit in zvk: 1.91 -> 1.54).
// calloc clears memory the allocator hands out again, and for blocks smaller
// than its own mapping threshold that touches every page. A mid-sized store
// (an undo snapshot) is mapped directly instead: fresh pages are zeros and cost
// nothing until written. Screen-sized stores stay with calloc, which maps them
// itself unless the program asked its allocator for large pages (zvk import).
constexpr size_t kMappedStoreBytes = 16 * 1024;
constexpr size_t kCallocStoreBytes = 1024 * 1024;

}  // namespace

gx::PixelStore gx::NewPixelStore(size_t bytes) {
#ifdef VZ_MAP_PIXEL_STORES
  if (bytes >= kMappedStoreBytes && bytes < kCallocStoreBytes) {
    void* mapped =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    return PixelStore(static_cast<uint8_t*>(mapped), ReleasePixelStore{bytes});
  }
#endif
  return PixelStore(static_cast<uint8_t*>(std::calloc(bytes, 1)));
}

void gx::ReleasePixelStore::operator()(uint8_t* bytes) const {
#ifdef VZ_MAP_PIXEL_STORES
  if (mappedBytes != 0) {
    ::munmap(bytes, mappedBytes);
    return;
  }
#endif
  std::free(bytes);
}

int32_t GxInitialize() {
  State& s = LayerState();
  GxSelectStockFont(vz::BuiltinFontEngine::kOemFixedFont);
  for (gx::Slot& slot : s.slots) ReleaseSlot(slot);
  s.dibColorUse = GxGetColorDepth() <= 8 ? gx::kPaletteIndexTable : gx::kRgbColorTable;
  s.color = 0;
  s.cursorX = 0;
  s.cursorY = 0;
  ForgetActive(s);
  // The system video library the layer once loaded here is never present on
  // this platform, and nothing would call it: nothing is loaded.
  return 0;
}

int32_t GxShutdown() {
  State& s = LayerState();
  bool allInUse = true;
  for (const gx::Slot& slot : s.slots) allInUse = allInUse && slot.pixels;
  if (allInUse) return 0;
  ForgetActive(s);
  if (s.displacedRemembered) {
    if (s.windowDC) s.windowDC->SelectPalette(s.displacedPalette);
    s.displacedRemembered = false;
    s.displacedPalette = nullptr;
  }
  return 0;
}

int32_t GxSetWindowDC(vz::WindowSurface* dc) {
  State& s = LayerState();
  s.windowDC = dc;
  s.textDC = GxDC{dc, false};
  return 0;
}

int32_t GxCreateBuffer(int32_t width, int32_t height) {
  State& s = LayerState();
  int handle = -1;
  for (int i = 0; i < gx::kSlotCount && handle < 0; ++i) {
    if (!s.slots[i].pixels) handle = i;
  }
  if (handle < 0) return -1;

  const int64_t w = (int64_t{width} + 3) & ~int64_t{3};
  if (width < 1 || height < 1 || w * height > kMaxBufferBytes) return -2;
  std::unique_ptr<uint8_t[]> header(new (std::nothrow) uint8_t[gx::kHeaderBlockSize]());
  if (!header) return -2;
  vz::StoreLe32(header.get() + 0, static_cast<uint32_t>(gx::kInfoHeaderSize));
  vz::StoreLe32(header.get() + 4, static_cast<uint32_t>(w));
  vz::StoreLe32(header.get() + 8, static_cast<uint32_t>(height));
  vz::StoreLe16(header.get() + 12, 1);
  vz::StoreLe16(header.get() + 14, 8);
  gx::WriteColorTable(s, header.get(),
                      GxGetColorDepth() <= 8 ? gx::kPaletteIndexTable : gx::kRgbColorTable);
  gx::PixelStore pixels = gx::NewPixelStore(static_cast<size_t>(w * height));
  if (!pixels) return -2;

  gx::Slot& slot = s.slots[handle];
  slot.pixels = std::move(pixels);
  slot.header = std::move(header);
  slot.width = static_cast<int32_t>(w);
  slot.height = height;
  slot.stride = slot.width;
  slot.clip = {0, slot.width - 1, 0, height - 1};
  return handle;
}

int32_t GxFreeBuffer(int32_t handle) {
  State& s = LayerState();
  if (handle >= gx::kSlotCount) return 0;
  if (handle < 0) {
    if (!s.open) return 0;
    for (gx::Slot& slot : s.slots) ReleaseSlot(slot);
    ForgetActive(s);  // the active buffer is gone with the rest
    return 0;
  }
  if (&s.slots[handle] != s.open) ReleaseSlot(s.slots[handle]);
  return 0;
}

int32_t GxOpenBuffer(int32_t handle) {
  State& s = LayerState();
  if (handle < 0 || handle >= gx::kSlotCount) return -1;
  gx::Slot& slot = s.slots[handle];
  if (!slot.pixels) return -2;
  s.open = &slot;
  s.lastOpenedWidth = slot.width;
  s.dibColorUse = GxGetColorDepth() <= 8 ? gx::kPaletteIndexTable : gx::kRgbColorTable;
  if (s.dibColorUse == gx::kRgbColorTable) {
    gx::WriteColorTable(s, slot.header.get(), gx::kRgbColorTable);
  }
  return 0;
}

int32_t GxCloseBuffer() {
  ForgetActive(LayerState());
  return 0;
}

int32_t GxSyncColorTable() {
  State& s = LayerState();
  if (s.open) gx::WriteColorTable(s, s.open->header.get(), s.dibColorUse);
  return 0;
}

// Text selected onto this context lands in the ActiveBuffer.
GxDC GxGetBufferDC() {
  return GxDC{nullptr, true};
}

int32_t GxCopyToWindow(int32_t minx, int32_t maxx, int32_t miny, int32_t maxy, int32_t destx,
                       int32_t desty) {
  State& s = LayerState();
  if (!s.open || !s.windowDC) return 0;
  const gx::Slot& slot = *s.open;
  vz::PixelTransfer t;
  t.destX = destx;
  t.destY = static_cast<int>(int64_t{desty} - (int64_t{maxy} - miny));
  t.width = static_cast<int>(int64_t{maxx} - minx + 1);
  t.height = static_cast<int>(int64_t{maxy} - miny + 1);
  t.srcX = minx;
  t.srcY = static_cast<int>(int64_t{slot.height} - 1 - maxy);
  t.startScan = 0;
  t.scanLines = slot.height;
  t.bits = slot.pixels.get();
  t.bitmapInfo = slot.header.get();
  t.colorUse = s.dibColorUse;
  s.windowDC->ShowPixels(t);
  return 0;
}

GxBufferView GxGetBufferView(int32_t handle) {
  if (handle < 0 || handle >= gx::kSlotCount) return {};
  const gx::Slot& slot = LayerState().slots[handle];
  if (!slot.pixels) return {};
  return {slot.pixels.get(), slot.width, slot.height, slot.stride, slot.header.get()};
}

int32_t GxGetActiveBuffer() {
  return gx::ActiveHandle(LayerState());
}
