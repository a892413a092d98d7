#pragma once
// Text set in the font: glyph after glyph, each advancing by its width, all
// standing on the font's baseline (glyphs sit on the bottom of their cells,
// `baseline` rows below it), magnified 1x to 8x. A character outside the
// font's range shows as the default glyph: '?' when it is in the range (both
// ranges hold it), otherwise the range's first glyph. A font of another
// format is read by its characters; one it lacks shows as the font's default
// glyph, or else as an empty box.
#include <QString>
#include <QWidget>
#include <vector>

class QLineEdit;
class QSpinBox;

namespace vz {

class GlyphImages;
struct BitmapFont;

class SampleTextView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinScale = 1;
  static constexpr int kMaxScale = 8;
  static const QString kDefaultText;

  explicit SampleTextView(const GlyphImages& glyphs, QWidget* parent = nullptr);

  void SetText(const QString& text);
  const QString& Text() const { return text_; }
  void SetScale(int scale);
  int Scale() const { return scale_; }
  // Rows of the cell below the baseline.
  void SetBaseline(int rows);
  int Baseline() const { return baseline_; }
  void GlyphsChanged();

  // The code drawn for a character.
  static int CodeFor(QChar character, const GlyphImages& glyphs);
  // The glyph drawn for a character in a font of another format: its own, the
  // font's default glyph, or -1 for the box of a character the font lacks.
  static int ModelCodeFor(char32_t character, const BitmapFont& font);
  // The left edge of each character's glyph and, last, the end of the line, in font pixels.
  std::vector<int> Advances() const;
  // Widget position of the line's bottom-left corner (font pixel rows count up from it).
  QPoint Origin() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The code drawn for each character of the text, -1 for the box.
  std::vector<int> Codes() const;
  // The box's width in font pixels.
  int BoxWidth() const;

  const GlyphImages& glyphs_;
  QString text_ = kDefaultText;
  int scale_ = 2;
  int baseline_ = 0;
};

// The line to edit above the text set in the font, with its magnification box.
class SampleTextPanel : public QWidget {
  Q_OBJECT
 public:
  explicit SampleTextPanel(const GlyphImages& glyphs, QWidget* parent = nullptr);
  SampleTextView& View() const { return *view_; }
  QLineEdit& Line() const { return *line_; }
  QSpinBox& ScaleBox() const { return *scaleBox_; }

 private:
  SampleTextView* view_;
  QLineEdit* line_;
  QSpinBox* scaleBox_;
};

}  // namespace vz
