#pragma once
// The widget that shows the editor's screen picture, magnified by a whole
// factor and centred, with the form's two information panels over it. It
// reports mouse and key input in picture coordinates and virtual-key codes.
#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

#include "app/controls.h"
#include "qt/view_geometry.h"

class QLabel;
class QPainter;

namespace vz {

class ImageSurface;

class ScreenView : public QWidget {
  Q_OBJECT
 public:
  struct InputHandlers {
    std::function<void(MouseButton, Modifiers shift, int x, int y)> mouseDown;
    std::function<void(Modifiers shift, int x, int y)> mouseMove;
    std::function<void(MouseButton, Modifiers shift, int x, int y)> mouseUp;
    std::function<void(Key key, Modifiers shift)> keyDown;
  };

  ScreenView(const ImageSurface& surface, InputHandlers handlers, QWidget* parent = nullptr);

  // Schedules a repaint of a changed rectangle of the picture, or with `now`
  // repaints it before returning.
  void PictureChanged(QRect pictureRect, bool now = false);
  // The picture changed size: the magnification and the panels follow.
  void PictureResized();
  // The magnification: a whole factor, or 0 for the largest that fits the widget.
  void SetScale(int scale);
  // The colour around the picture when the widget is larger than it.
  void SetBackground(QColor color);
  // Places and fills a panel label from the form's panel.
  void ShowPanel(const Panel& panel);
  QLabel* PanelLabel(const std::string& name) const;
  // Marks the font's baseline beside the magnified grid: `y` is the picture
  // row just below the baseline, the marks lie left of `gridLeft` and right of
  // `gridRight`. Drawn over the widget only; the picture itself is untouched.
  void ShowBaseline(int y, int gridLeft, int gridRight);
  // The marks' rectangles in picture coordinates (empty before ShowBaseline).
  QRect BaselineMarkLeft() const;
  QRect BaselineMarkRight() const;
  static QColor BaselineMarkColor() { return QColor(255, 64, 64); }
  // A glyph with metrics (a font of another format): the baseline as a line
  // across the grid, and marks above and below the grid at the picture
  // columns of the glyph's origin and of its advance. `originX` < 0 takes
  // them away. Drawn over the widget only, like the baseline marks.
  void ShowGlyphMetrics(int originX, int advanceX, int gridTop, int gridBottom);
  // In picture coordinates; empty when not shown. The line is one widget pixel
  // above the picture row `y` of ShowBaseline and one on it.
  QRect BaselineLine() const;
  QRect OriginMarkTop() const;
  QRect OriginMarkBottom() const;
  QRect AdvanceMarkTop() const;
  QRect AdvanceMarkBottom() const;
  static QColor OriginMarkColor() { return QColor(64, 160, 255); }
  static QColor AdvanceMarkColor() { return QColor(255, 176, 0); }

  // FirstPaint is signalled again at the next paint.
  void ReportNextPaint() { painted_ = false; }

  const ViewGeometry& Geometry() const { return geometry_; }
  QSize sizeHint() const override;

 signals:
  void FirstPaint();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  // A mark beside the grid at picture column `x`, above or below it.
  QRect ColumnMark(int x, bool above) const;
  void UpdateGeometry();
  // Paints `source`, a rectangle of picture pixels, where the picture lies.
  void PaintPicture(QPainter& painter, QRect source);
  void PlacePanel(QLabel* label, const Panel& panel);

  const ImageSurface& surface_;
  InputHandlers handlers_;
  ViewGeometry geometry_;
  int scale_ = 0;
  QColor background_ = Qt::black;
  struct PanelView {
    QLabel* label;
    Panel panel;
  };
  std::vector<PanelView> panels_;
  QImage band_;  // the scratch image the picture is painted through
  struct BaselineMark {
    int y = -1;
    int gridLeft = 0;
    int gridRight = 0;
    bool operator==(const BaselineMark&) const = default;
  } baseline_;
  struct MetricsMarks {
    int originX = -1;
    int advanceX = -1;
    int gridTop = 0;
    int gridBottom = 0;
    bool operator==(const MetricsMarks&) const = default;
  } metrics_;
  // Every mark and line drawn over the picture.
  std::vector<QRect> Marks() const;
  // The widget rectangle of the baseline line.
  QRect BaselineLineOnWidget() const;
  bool painted_ = false;
};

}  // namespace vz
