#include "qt/glyph_images.h"

#include <algorithm>
#include <cstring>

#include "app/form1.h"

namespace vz {

namespace {

// The box and row length a record's bitmap is read with, never past its bytes.
struct Box {
  int width = 0;
  int height = 0;
  int rowBytes = 0;
};

Box BoxOf(const GlyphRecord& glyph) {
  constexpr int kMaxRowBytes = kGlyphBitmapBytes / kMaxGridSize;
  Box box;
  box.width = std::clamp(glyph.width, 0, kMaxRowBytes * 8);
  box.height = std::clamp(glyph.height, 0, kMaxGridSize);
  box.rowBytes = (box.width + 7) / 8;
  return box;
}

size_t ImageBytes(const GlyphRecord& glyph) {
  const Box box = BoxOf(glyph);
  return static_cast<size_t>(box.rowBytes) * box.height;
}

}  // namespace

QImage GlyphImages::Render(const GlyphRecord& glyph) {
  const Box box = BoxOf(glyph);
  if (box.width == 0 || box.height == 0) return {};
  QImage image(box.width, box.height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  for (int y = 0; y < box.height; ++y) {
    const uint8_t* row = glyph.bitmap.data() + static_cast<size_t>(y) * box.rowBytes;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < box.width; ++x) {
      if (row[x / 8] & (0x80 >> (x % 8))) out[x] = qRgba(0, 0, 0, 255);
    }
  }
  return image;
}

bool GlyphImages::AnyInk() const {
  for (int code = first_; code <= last_; ++code) {
    const std::vector<uint8_t>& bytes = seen_[static_cast<size_t>(code)].image;
    if (std::any_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte != 0; }))
      return true;
  }
  return false;
}

bool GlyphImages::Update(const TForm1& form) {
  const FontModel& model = form.Document().font;
  const int first = std::clamp(model.FirstChar, 0, 255);
  const int last = std::clamp(model.LastChar, first - 1, 255);
  bool changed = first != first_ || last != last_;
  first_ = first;
  last_ = last;
  int maxWidth = 1;
  int maxHeight = 1;
  // Only the glyph being edited can differ from its record; the others are
  // read in place rather than copied, as this runs after every handler.
  const int current = form.Editor().CurrentGlyph();
  const GlyphRecord edited = form.Editor().GlyphNow(current);
  for (int code = first_; code <= last_; ++code) {
    const size_t i = static_cast<size_t>(code);
    const GlyphRecord& now = code == current ? edited : model.GlyphTable[i];
    Seen& seen = seen_[i];
    const size_t bytes = ImageBytes(now);
    const bool same = known_[i] && now.width == seen.width && now.height == seen.height &&
                      (bytes == 0 || std::memcmp(now.bitmap.data(), seen.image.data(), bytes) == 0);
    if (!same) {
      seen.width = now.width;
      seen.height = now.height;
      seen.image.assign(now.bitmap.begin(), now.bitmap.begin() + static_cast<ptrdiff_t>(bytes));
      images_[i] = Render(now);
      known_[i] = true;
      changed = true;
    }
    const Box box = BoxOf(now);
    maxWidth = std::max(maxWidth, box.width);
    maxHeight = std::max(maxHeight, box.height);
  }
  changed = changed || maxWidth != maxWidth_ || maxHeight != maxHeight_;
  maxWidth_ = maxWidth;
  maxHeight_ = maxHeight;
  return changed;
}

}  // namespace vz
