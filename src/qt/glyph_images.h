#pragma once
// The font's glyphs as the views beside the editor's screen draw them: one
// image per code of the range, read from the editor as each glyph stands now
// (the current glyph's working copy included) and redrawn only when it changed.
// A font of another format may have tens of thousands of glyphs: its images
// are drawn when a view asks for them and only a few thousand are kept.
#include <QImage>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/font.h"

namespace vz {

class TForm1;
struct Glyph;
struct ModelFont;

class GlyphImages {
 public:
  // Reads every glyph of the form's range; true when any image or the range changed.
  bool Update(const TForm1& form);

  int FirstChar() const { return first_; }
  int LastChar() const { return last_; }
  bool InRange(int code) const { return code >= first_ && code <= last_; }
  // The glyph's pixels: ink opaque black, paper transparent; its size is the glyph's box.
  QImage Image(int code) const;
  // The font of another format shown, null for a ZVK font. Also null between
  // the document's change of font and the next Update: the one shown is gone.
  const ModelFont* Model() const;
  // Counts the fonts of another format taken in (a new one or another count of glyphs).
  int FontGeneration() const { return generation_; }
  // The tallest and widest boxes of the range (at least 1).
  int MaxWidth() const { return maxWidth_; }
  int MaxHeight() const { return maxHeight_; }
  // Whether any glyph of the range has a pixel set.
  bool AnyInk() const;

  // The image of a record: its box, bounded by the largest grid and the record's bytes.
  static QImage Render(const GlyphRecord& glyph);

 private:
  // What each image was drawn from: the box and the bytes inside it only
  // (a full record each would be a second 1.8 MB copy of the font).
  struct Seen {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> image;
  };
  bool UpdateModel(const TForm1& form);
  // The largest cell of the font of another format.
  void MeasureModel();
  static uint64_t HashOf(const Glyph& glyph);
  // Redraws a kept image when its record differs from what it was drawn from.
  static bool Refresh(const GlyphRecord& now, Seen& seen, QImage& image);

  // What a glyph a new font has not written yet reads as (GlyphRecords::Peek).
  std::unique_ptr<GlyphRecord> blank_ = std::make_unique<GlyphRecord>();
  std::vector<Seen> seen_ = std::vector<Seen>(256);
  std::vector<QImage> images_ = std::vector<QImage>(256);
  std::vector<bool> known_ = std::vector<bool>(256, false);
  int first_ = 0;
  int last_ = -1;
  int maxWidth_ = 1;
  int maxHeight_ = 1;

  // A font of another format: the images drawn so far, by table code.
  struct Kept {
    Seen seen;
    QImage image;
    uint64_t drawnFrom = 0;  // HashOf the model glyph it was drawn from
  };
  const TForm1* form_ = nullptr;
  const ModelFont* model_ = nullptr;
  size_t modelCount_ = 0;
  int32_t cellBottom_ = 0;
  std::pair<int64_t, int32_t> currentKey_{-1, -1};  // its first character and encoding
  int generation_ = 0;
  int lastCurrent_ = -1;
  mutable std::unordered_map<int, Kept> kept_;
};

}  // namespace vz
