#pragma once
// The whole font at a glance: every glyph of the range at actual size times a
// factor the user picks, in rows of 16 headed by the row's first code, the
// current glyph marked. A click on a glyph asks to go to it; a Shift+click
// selects the codes from the current glyph to it, for Transform Font. A font
// of another format is laid out by Unicode block (overview_layout.h) and only
// the rows in sight are drawn.
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

#include "qt/overview_layout.h"

class QComboBox;
class QLineEdit;
class QScrollArea;
class QSpinBox;

namespace vz {

class GlyphImages;

class FontOverview : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinScale = 1;
  static constexpr int kMaxScale = 4;

  FontOverview(const GlyphImages& glyphs, std::function<void(int code)> goTo,
               QWidget* parent = nullptr);

  // The magnification the user chose, 0 for the largest that fits the width
  // available; a chosen one larger than fits is shown at the largest that fits.
  void SetScale(int scale);
  int ChosenScale() const { return chosen_; }
  // The magnification shown.
  int Scale() const { return scale_; }
  // The width the overview has without scrolling sideways; 0 when not known.
  void SetAvailableWidth(int width);
  void SetCurrent(int code);
  int Current() const { return current_; }
  // The glyphs or the range changed: lay out and repaint.
  void GlyphsChanged();
  // The first and last code selected; nothing when no glyphs are.
  std::optional<std::pair<int, int>> Selection() const;
  // Selects first..last (both in the range; first <= last), or nothing with -1.
  void Select(int first, int last);

  // The code whose cell holds a widget position; -1 for none.
  int CodeAt(QPoint at) const;
  // The code's cell; empty for a code the overview does not show.
  QRect CellRect(int code) const;
  // A font of another format: its layout and where a row of it lies.
  bool ByBlock() const;
  const OverviewLayout& Layout() const { return layout_; }
  // Counts the layouts made (a new font of another format).
  int LayoutGeneration() const { return layoutGeneration_; }
  QRect RowRect(size_t row) const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QSize CellSize() const;
  int Gutter() const;
  int WidthAt(int scale) const;
  size_t RowCount() const;
  void PaintRow(QPainter& painter, size_t row, QRect clip);
  // Shows the chosen magnification, within what fits.
  void ApplyScale();

  const GlyphImages& glyphs_;
  std::function<void(int)> goTo_;
  int scale_ = 1;
  int chosen_ = 0;
  int available_ = 0;
  int current_ = -1;
  int selectedFirst_ = -1;  // -1: nothing selected
  int selectedLast_ = -1;
  OverviewLayout layout_;
  int layoutGeneration_ = -1;
};

// The overview with its magnification box, in a scroll area.
class OverviewPanel : public QWidget {
  Q_OBJECT
 public:
  OverviewPanel(const GlyphImages& glyphs, std::function<void(int code)> goTo,
                QWidget* parent = nullptr);
  FontOverview& Overview() const { return *overview_; }
  QSpinBox& ScaleBox() const { return *scaleBox_; }
  // The block list and the code field of a font of another format, made when
  // the first one is shown (hidden for a ZVK font).
  QComboBox& BlockBox() const { return *blockBox_; }
  QLineEdit& CodeField() const { return *codeField_; }
  // The code field hands the keys it leaves to `filter` (as the sample line does).
  void SetKeyFilter(QObject* filter) { keyFilter_ = filter; }
  // The glyphs changed: the overview, its magnification box and block list follow.
  void GlyphsChanged();
  // Marks the current glyph; in a font of another format it is scrolled into view.
  void ShowCurrent(int code);
  // Scrolls a block's heading to the top.
  void ShowBlock(int group);
  // Goes to the glyph of a code typed as "U+0416", "0416" or "416"; false when none.
  bool JumpTo(const QString& text);
  // The magnification chosen (0: fit the width), shown in the box.
  void ChooseScale(int scale);
  // The box follows the magnification drawn (after the glyphs or the width changed).
  void ShowScale();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FillBlocks();
  void MakeJumpBar();

  QScrollArea* scroll_;
  FontOverview* overview_;
  QSpinBox* scaleBox_;
  QComboBox* blockBox_ = nullptr;
  QLineEdit* codeField_ = nullptr;
  QWidget* jumpBar_ = nullptr;
  QObject* keyFilter_ = nullptr;
  std::function<void(int)> goTo_;
  int blocksGeneration_ = -1;
  int currentGeneration_ = -1;
};

}  // namespace vz
