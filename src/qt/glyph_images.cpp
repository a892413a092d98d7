#include "qt/glyph_images.h"

#include <algorithm>
#include <cstring>

#include "app/form1.h"
#include "model/glyph_cell.h"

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

// About the images of a few screens of the overview at once.
constexpr size_t kMaxKept = 4096;

}  // namespace

const ModelFont* GlyphImages::Model() const {
  if (model_ == nullptr || form_ == nullptr || form_->Document().model.get() != model_ ||
      model_->font.glyphs.size() != modelCount_)
    return nullptr;
  return model_;
}

QImage GlyphImages::Image(int code) const {
  if (model_ == nullptr) return images_[static_cast<size_t>(code)];
  if (!InRange(code) || Model() == nullptr) return {};
  if (auto found = kept_.find(code); found != kept_.end()) return found->second.image;
  if (kept_.size() >= kMaxKept) kept_.clear();
  Kept& kept = kept_[code];
  kept.drawnFrom = HashOf(model_->font.glyphs[static_cast<size_t>(code)]);
  Refresh(form_->Editor().GlyphNow(code), kept.seen, kept.image);
  return kept.image;
}

bool GlyphImages::Refresh(const GlyphRecord& now, Seen& seen, QImage& image) {
  const size_t bytes = ImageBytes(now);
  if (now.width == seen.width && now.height == seen.height && !image.isNull() &&
      (bytes == 0 || std::memcmp(now.bitmap.data(), seen.image.data(), bytes) == 0))
    return false;
  seen.width = now.width;
  seen.height = now.height;
  seen.image.assign(now.bitmap.begin(), now.bitmap.begin() + static_cast<ptrdiff_t>(bytes));
  image = Render(now);
  return true;
}

bool GlyphImages::UpdateModel(const TForm1& form) {
  const FontDocument& document = form.Document();
  const ModelFont& model = *document.model;
  const int current = form.Editor().CurrentGlyph();
  const auto keyOf = [&](int code) -> std::pair<int64_t, int32_t> {
    if (code < 0 || static_cast<size_t>(code) >= model.font.glyphs.size()) return {-1, -1};
    const Glyph& glyph = model.font.glyphs[static_cast<size_t>(code)];
    return {glyph.codePoints.empty() ? -1 : static_cast<int64_t>(glyph.codePoints.front()),
            glyph.encoding};
  };
  bool changed = false;
  form_ = &form;
  // Another font, another count of glyphs, another bottom row for every cell,
  // or the current glyph given another character: laid out and drawn afresh.
  if (&model != model_ || model.font.glyphs.size() != modelCount_ ||
      model.cellBottom != cellBottom_ ||
      (current == lastCurrent_ && keyOf(current) != currentKey_)) {
    model_ = &model;
    modelCount_ = model.font.glyphs.size();
    cellBottom_ = model.cellBottom;
    ++generation_;
    kept_.clear();
    lastCurrent_ = -1;
    first_ = 0;
    last_ = static_cast<int>(modelCount_) - 1;
    MeasureModel();
    changed = true;
  }
  // The glyph being edited, the one just left and records the editor has
  // reached are compared as they stand; any other kept image with the model
  // glyph it was drawn from (a command may change glyphs the editor never reached).
  const GlyphRecords& table = document.font.GlyphTable;
  bool othersChanged = false;
  for (auto& [code, kept] : kept_) {
    const size_t index = static_cast<size_t>(code);
    if (code == current || code == lastCurrent_) {
      changed = Refresh(form.Editor().GlyphNow(code), kept.seen, kept.image) || changed;
    } else if (table.Reached(index)) {
      changed = Refresh(table[index], kept.seen, kept.image) || changed;
    } else if (const uint64_t drawnFrom = HashOf(model.font.glyphs[index]);
               drawnFrom != kept.drawnFrom) {
      kept.drawnFrom = drawnFrom;
      othersChanged = Refresh(form.Editor().GlyphNow(code), kept.seen, kept.image) || othersChanged;
    }
  }
  if (othersChanged) {
    MeasureModel();  // they may have grown
    changed = true;
  }
  lastCurrent_ = current;
  currentKey_ = keyOf(current);
  if (InRange(current)) {
    const Box box = BoxOf(form.Editor().GlyphNow(current));
    if (box.width > maxWidth_ || box.height > maxHeight_) {
      maxWidth_ = std::max(maxWidth_, box.width);
      maxHeight_ = std::max(maxHeight_, box.height);
      changed = true;
    }
  }
  return changed;
}

void GlyphImages::MeasureModel() {
  // The largest cell of the font, read from the metrics only.
  maxWidth_ = 1;
  maxHeight_ = 1;
  for (const Glyph& glyph : model_->font.glyphs) {
    const GlyphCell cell = CellOf(glyph, model_->cellBottom);
    maxWidth_ = std::max(maxWidth_, std::clamp(cell.width, 1, kMaxGridSize));
    maxHeight_ = std::max(maxHeight_, std::clamp(cell.height, 1, kMaxGridSize));
  }
}

uint64_t GlyphImages::HashOf(const Glyph& glyph) {
  // FNV-1a over what the glyph's record is drawn from.
  uint64_t hash = 14695981039346656037ull;
  const auto mix = [&](uint64_t value) {
    hash ^= value;
    hash *= 1099511628211ull;
  };
  mix(static_cast<uint32_t>(glyph.bitmap.width));
  mix(static_cast<uint32_t>(glyph.bitmap.height));
  mix(static_cast<uint32_t>(glyph.xOffset));
  mix(static_cast<uint32_t>(glyph.yOffset));
  mix(static_cast<uint32_t>(glyph.advance));
  for (uint8_t byte : glyph.bitmap.rows) mix(byte);
  return hash;
}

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
  if (model_ != nullptr) {
    if (Model() == nullptr) return false;
    return std::any_of(model_->font.glyphs.begin(), model_->font.glyphs.end(),
                       [](const Glyph& glyph) { return glyph.bitmap.HasInk(); });
  }
  for (int code = first_; code <= last_; ++code) {
    const std::vector<uint8_t>& bytes = seen_[static_cast<size_t>(code)].image;
    if (std::any_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte != 0; }))
      return true;
  }
  return false;
}

bool GlyphImages::Update(const TForm1& form) {
  form_ = &form;
  if (form.Document().model) return UpdateModel(form);
  if (model_ != nullptr) {
    // Back to a ZVK font: every image is read afresh.
    model_ = nullptr;
    modelCount_ = 0;
    kept_.clear();
    ++generation_;
    std::fill(known_.begin(), known_.end(), false);
    first_ = 0;
    last_ = -1;
  }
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
    const GlyphRecord& now = code == current ? edited : model.GlyphTable.Peek(i, *blank_);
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
