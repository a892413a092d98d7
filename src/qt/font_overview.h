#pragma once
// The whole font at a glance: every glyph of the range at actual size times a
// factor the user picks, in rows of 16 headed by the row's first code, the
// current glyph marked. A click on a glyph asks to go to it; a Shift+click
// selects the codes from the current glyph to it, for Transform Font.
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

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
  QRect CellRect(int code) const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QSize CellSize() const;
  int Gutter() const;
  int WidthAt(int scale) const;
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
};

// The overview with its magnification box, in a scroll area.
class OverviewPanel : public QWidget {
  Q_OBJECT
 public:
  OverviewPanel(const GlyphImages& glyphs, std::function<void(int code)> goTo,
                QWidget* parent = nullptr);
  FontOverview& Overview() const { return *overview_; }
  QSpinBox& ScaleBox() const { return *scaleBox_; }
  // The magnification chosen (0: fit the width), shown in the box.
  void ChooseScale(int scale);
  // The box follows the magnification drawn (after the glyphs or the width changed).
  void ShowScale();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QScrollArea* scroll_;
  FontOverview* overview_;
  QSpinBox* scaleBox_;
};

}  // namespace vz
