#include "qt/font_overview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "qt/glyph_images.h"

namespace vz {

namespace {

constexpr int kColumns = 16;
constexpr int kPadding = 3;  // around each glyph inside its cell

QString RowLabel(int code) {
  return QStringLiteral("%1 %2h").arg(code, 3).arg(code, 2, 16, QChar('0')).toUpper();
}

}  // namespace

FontOverview::FontOverview(const GlyphImages& glyphs, std::function<void(int)> goTo,
                           QWidget* parent)
    : QWidget(parent), glyphs_(glyphs), goTo_(std::move(goTo)) {
  setObjectName(QStringLiteral("FontOverview"));
  setFocusPolicy(Qt::NoFocus);  // the keys stay with the editor's screen
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
}

void FontOverview::SetScale(int scale) {
  chosen_ = scale <= 0 ? 0 : std::clamp(scale, kMinScale, kMaxScale);
  ApplyScale();
}

void FontOverview::SetAvailableWidth(int width) {
  if (width == available_) return;
  available_ = width;
  ApplyScale();
}

int FontOverview::WidthAt(int scale) const {
  return Gutter() + kColumns * (glyphs_.MaxWidth() * scale + 2 * kPadding) + 1;
}

void FontOverview::ApplyScale() {
  int fits = kMaxScale;
  if (available_ > 0) {
    while (fits > kMinScale && WidthAt(fits) > available_) --fits;
  }
  const int scale = chosen_ > 0 ? std::min(chosen_, fits) : fits;
  if (scale == scale_) return;
  scale_ = scale;
  updateGeometry();
  resize(sizeHint());
  update();
}

void FontOverview::SetCurrent(int code) {
  if (code == current_) return;
  if (glyphs_.InRange(current_)) update(CellRect(current_));
  current_ = code;
  if (glyphs_.InRange(current_)) update(CellRect(current_));
}

std::optional<std::pair<int, int>> FontOverview::Selection() const {
  if (selectedFirst_ < 0) return std::nullopt;
  return std::pair{selectedFirst_, selectedLast_};
}

void FontOverview::Select(int first, int last) {
  const bool valid = glyphs_.InRange(first) && glyphs_.InRange(last) && first <= last;
  selectedFirst_ = valid ? first : -1;
  selectedLast_ = valid ? last : -1;
  update();
}

void FontOverview::GlyphsChanged() {
  // A range of 96 drops a selection of codes it no longer has.
  if (!glyphs_.InRange(selectedFirst_) || !glyphs_.InRange(selectedLast_)) Select(-1, -1);
  ApplyScale();  // the widest glyph decides what fits
  updateGeometry();
  resize(sizeHint());
  update();
}

int FontOverview::Gutter() const {
  return fontMetrics().horizontalAdvance(RowLabel(255)) + 2 * kPadding;
}

QSize FontOverview::CellSize() const {
  return QSize(glyphs_.MaxWidth() * scale_ + 2 * kPadding,
               std::max(glyphs_.MaxHeight() * scale_ + 2 * kPadding, fontMetrics().height()));
}

QSize FontOverview::sizeHint() const {
  const int count = std::max(0, glyphs_.LastChar() - glyphs_.FirstChar() + 1);
  const int rows = (count + kColumns - 1) / kColumns;
  const QSize cell = CellSize();
  return QSize(Gutter() + kColumns * cell.width() + 1, rows * cell.height() + 1);
}

QRect FontOverview::CellRect(int code) const {
  const int index = code - glyphs_.FirstChar();
  const QSize cell = CellSize();
  return QRect(Gutter() + (index % kColumns) * cell.width(), (index / kColumns) * cell.height(),
               cell.width() + 1, cell.height() + 1);
}

int FontOverview::CodeAt(QPoint at) const {
  const QSize cell = CellSize();
  if (at.x() < Gutter() || at.y() < 0) return -1;
  const int column = (at.x() - Gutter()) / cell.width();
  if (column >= kColumns) return -1;
  const int code = glyphs_.FirstChar() + (at.y() / cell.height()) * kColumns + column;
  return glyphs_.InRange(code) ? code : -1;
}

void FontOverview::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QPalette& colors = palette();
  const QColor line = colors.color(QPalette::Mid);
  const QSize cell = CellSize();
  for (int rowStart = glyphs_.FirstChar(); rowStart <= glyphs_.LastChar(); rowStart += kColumns) {
    const QRect label(0, CellRect(rowStart).top(), Gutter(), cell.height());
    if (!event->rect().intersects(QRect(0, label.top(), width(), cell.height() + 1))) continue;
    painter.setPen(colors.color(QPalette::Text));
    painter.drawText(label.adjusted(0, 0, -kPadding, 0), Qt::AlignRight | Qt::AlignVCenter,
                     RowLabel(rowStart));
    for (int code = rowStart; code < rowStart + kColumns && code <= glyphs_.LastChar(); ++code) {
      const QRect box = CellRect(code);
      if (code == current_) {
        painter.fillRect(box, colors.color(QPalette::Highlight).lighter(160));
      } else if (selectedFirst_ <= code && code <= selectedLast_) {
        painter.fillRect(box, colors.color(QPalette::Highlight).lighter(185));
      }
      painter.setPen(line);
      painter.drawRect(box.adjusted(0, 0, -1, -1));
      const QImage& image = glyphs_.Image(code);
      if (image.isNull()) continue;
      // Glyphs stand on the bottom-left corner of their cells.
      const QSize shown = image.size() * scale_;
      painter.drawImage(QRect(QPoint(box.left() + kPadding,
                                     box.top() + cell.height() - kPadding - shown.height()),
                              shown),
                        image);
    }
  }
  if (glyphs_.InRange(current_)) {
    painter.setPen(QPen(colors.color(QPalette::Highlight), 2));
    painter.drawRect(CellRect(current_).adjusted(1, 1, -2, -2));
  }
}

void FontOverview::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int code = CodeAt(event->position().toPoint());
  if (code < 0) return;
  if (event->modifiers() & Qt::ShiftModifier) {
    const int anchor = glyphs_.InRange(current_) ? current_ : code;
    Select(std::min(anchor, code), std::max(anchor, code));
    return;
  }
  Select(-1, -1);
  if (goTo_) goTo_(code);
}

OverviewPanel::OverviewPanel(const GlyphImages& glyphs, std::function<void(int)> goTo,
                             QWidget* parent)
    : QWidget(parent) {
  overview_ = new FontOverview(glyphs, std::move(goTo));
  scaleBox_ = new QSpinBox;
  scaleBox_->setObjectName(QStringLiteral("OverviewScale"));
  scaleBox_->setRange(FontOverview::kMinScale, FontOverview::kMaxScale);
  scaleBox_->setSuffix(QStringLiteral("\u00d7"));
  scaleBox_->setValue(overview_->Scale());
  // A value set by the user is a choice; the box then shows what is drawn.
  connect(scaleBox_, &QSpinBox::valueChanged, this, [this](int scale) {
    overview_->SetScale(scale);
    ShowScale();
  });

  scroll_ = new QScrollArea;
  scroll_->setWidget(overview_);
  scroll_->setBackgroundRole(QPalette::Base);
  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel(QStringLiteral("Magnification")));
  bar->addWidget(scaleBox_);
  bar->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(bar);
  layout->addWidget(scroll_);
}

void OverviewPanel::ChooseScale(int scale) {
  overview_->SetScale(scale);
  ShowScale();
}

void OverviewPanel::ShowScale() {
  const QSignalBlocker quiet(scaleBox_);
  scaleBox_->setValue(overview_->Scale());
}

void OverviewPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The room inside the scroll area's frame, a vertical scroll bar allowed for.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
  overview_->SetAvailableWidth(std::max(1, scroll_->contentsRect().width() - bar));
  ShowScale();
}

}  // namespace vz
