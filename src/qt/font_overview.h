#pragma once
// The whole font at a glance: every glyph of the range at actual size times a
// factor the user picks, in rows of 16 headed by the row's first code, the
// current glyph marked. A click on a glyph asks to go to it.
#include <QWidget>
#include <functional>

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

  void SetScale(int scale);
  int Scale() const { return scale_; }
  void SetCurrent(int code);
  int Current() const { return current_; }
  // The glyphs or the range changed: lay out and repaint.
  void GlyphsChanged();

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

  const GlyphImages& glyphs_;
  std::function<void(int)> goTo_;
  int scale_ = 1;  // actual size: 16 columns fit beside the picture
  int current_ = -1;
};

// The overview with its magnification box, in a scroll area.
class OverviewPanel : public QWidget {
  Q_OBJECT
 public:
  OverviewPanel(const GlyphImages& glyphs, std::function<void(int code)> goTo,
                QWidget* parent = nullptr);
  FontOverview& Overview() const { return *overview_; }
  QSpinBox& ScaleBox() const { return *scaleBox_; }

 private:
  FontOverview* overview_;
  QSpinBox* scaleBox_;
};

}  // namespace vz
