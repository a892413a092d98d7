/*
 * Draws a grid of glyph images, 16 cells to a row with a gutter of row labels, in one of two
 * modes. With no model it shows the flat range FirstChar..LastChar; with a model it shows an
 * OverviewLayout, built once for each font generation. FontOverview picks the magnification from
 * the user's choice and the width available, maps codes to cells and points back to codes, and
 * turns clicks into a goTo call or a Shift selection. OverviewPanel puts it in a scroll area with
 * a magnification box, and for a block layout it adds a block list and a code field. ByBlock stays
 * false until GlyphsChanged has built the layout for the current generation, so block drawing,
 * scrolling and jumping all wait on that call.
 */
#include "qt/font_overview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/font_document.h"
#include "qt/glyph_images.h"

namespace vz {

namespace {

// Cells in each row in both modes; flat-mode positions are divided and taken modulo this.
constexpr int kColumns = 16;
// A cell is the largest glyph times the scale plus twice this, so an 8×16 maximum at scale 2 gives
// 22×38, unless the text height is taller.
constexpr int kPadding = 3;  // around each glyph inside its cell

// Decimal right-aligned to three places, then two zero-padded hex digits, all uppercased: 65 gives
// " 65 41H".
QString RowLabel(int code) {
  return QStringLiteral("%1 %2h").arg(code, 3).arg(code, 2, 16, QChar('0')).toUpper();
}

// A row of characters is headed by its first one, a row of encoding positions by its first
// position in hexadecimal, a row of glyphs without either by the first one's index.
QString KeyLabel(const OverviewLayout& layout, size_t index) {
  const OverviewLayout::Row& row = layout.Rows()[index];
  if (row.kind == OverviewLayout::RowKind::Unkeyed)
    return QStringLiteral("#%1").arg(layout.CodeAt({index, 0}));
  // A keyed row starting at 0x410 reads "U+0410"; an encoding row starting at 0xA0 reads "A0H".
  if (layout.KeysAreCharacters())
    return QStringLiteral("U+%1").arg(row.start, 4, 16, QChar('0')).toUpper();
  return QStringLiteral("%1h").arg(row.start, 2, 16, QChar('0')).toUpper();
}

}  // namespace

// glyphs_ is held by reference, so the GlyphImages must outlive this widget.
FontOverview::FontOverview(const GlyphImages& glyphs, std::function<void(int)> goTo,
                           QWidget* parent)
    : QWidget(parent), glyphs_(glyphs), goTo_(std::move(goTo)) {
  setObjectName(QStringLiteral("FontOverview"));
  setFocusPolicy(Qt::NoFocus);  // the keys stay with the editor's screen
  // Filled with Base so the space around the cells matches the scroll area behind it.
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
}

// A zero or negative value means fit the width; anything else is clamped to 1..4, so 9 becomes 4
// and -3 becomes 0.
void FontOverview::SetScale(int scale) {
  chosen_ = scale <= 0 ? 0 : std::clamp(scale, kMinScale, kMaxScale);
  ApplyScale();
}

void FontOverview::SetAvailableWidth(int width) {
  // An unchanged width returns early, so repeated resizes do not redo the fit.
  if (width == available_) return;
  available_ = width;
  ApplyScale();
}

bool FontOverview::ByBlock() const {
  // layoutGeneration_ starts at -1, so this is false until GlyphsChanged has laid out the model's
  // current font.
  return glyphs_.Model() != nullptr && layoutGeneration_ == glyphs_.FontGeneration();
}

size_t FontOverview::RowCount() const {
  // Zero rows when no block layout is ready, which makes sizeHint one pixel high.
  return ByBlock() ? layout_.Rows().size() : 0;
}

QRect FontOverview::RowRect(size_t row) const {
  const QSize cell = CellSize();
  // The extra pixel lets the row's right and bottom border lines be drawn. Neighbouring rows
  // overlap by that pixel, so callers divide by height minus 1.
  return QRect(0, static_cast<int>(row) * cell.height(), Gutter() + kColumns * cell.width() + 1,
               cell.height() + 1);
}

// Same width formula as sizeHint. With a 60-pixel gutter, glyphs 8 wide and scale 3, it gives 60 +
// 16 × 30 + 1 = 541.
int FontOverview::WidthAt(int scale) const {
  return Gutter() + kColumns * (glyphs_.MaxWidth() * scale + 2 * kPadding) + 1;
}

// Counts down from the largest scale to the first that fits; an unknown width (0) keeps the
// largest. With 400 pixels, a 60-pixel gutter and width 8, scales 4, 3 and 2 need 669, 541 and
// 413, so 1 is used. A chosen 3 is then shown at 1. Scale 1 is taken even when it still does not
// fit.
void FontOverview::ApplyScale() {
  int fits = kMaxScale;
  if (available_ > 0) {
    while (fits > kMinScale && WidthAt(fits) > available_) --fits;
  }
  const int scale = chosen_ > 0 ? std::min(chosen_, fits) : fits;
  if (scale == scale_) return;
  scale_ = scale;
  updateGeometry();
  // The scroll area leaves its widget at a fixed size (widgetResizable is left at its default), so
  // the size is set from the hint here.
  resize(sizeHint());
  update();
}

void FontOverview::SetCurrent(int code) {
  // Only the old and the new cell are repainted; codes outside the range are skipped.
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
  // Any invalid pair, such as (5, 3) or (-1, -1), clears the selection.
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
  // ApplyScale above may already have resized using the old rows; the resize below repeats it once
  // the new layout is built.
  if (glyphs_.Model() != nullptr && layoutGeneration_ != glyphs_.FontGeneration()) {
    // A new font of another format: its rows are laid out once.
    layout_.Build(glyphs_.Model()->font);
    layoutGeneration_ = glyphs_.FontGeneration();
  }
  resize(sizeHint());
  update();
}

int FontOverview::Gutter() const {
  // "U+10FFF0" is wide enough for any keyed row start; flat mode is sized by its widest label,
  // RowLabel(255).
  if (glyphs_.Model() != nullptr)
    return fontMetrics().horizontalAdvance(QStringLiteral("U+10FFF0")) + 2 * kPadding;
  return fontMetrics().horizontalAdvance(RowLabel(255)) + 2 * kPadding;
}

QSize FontOverview::CellSize() const {
  return QSize(glyphs_.MaxWidth() * scale_ + 2 * kPadding,
               std::max(glyphs_.MaxHeight() * scale_ + 2 * kPadding, fontMetrics().height()));
}

QSize FontOverview::sizeHint() const {
  if (glyphs_.Model() != nullptr) {
    const QSize cell = CellSize();
    return QSize(Gutter() + kColumns * cell.width() + 1,
                 static_cast<int>(RowCount()) * cell.height() + 1);
  }
  // Rows are rounded up: 32..127 is 96 codes and gives 6 rows. An inverted range gives none and a
  // height of 1.
  const int count = std::max(0, glyphs_.LastChar() - glyphs_.FirstChar() + 1);
  const int rows = (count + kColumns - 1) / kColumns;
  const QSize cell = CellSize();
  return QSize(Gutter() + kColumns * cell.width() + 1, rows * cell.height() + 1);
}

QRect FontOverview::CellRect(int code) const {
  if (glyphs_.Model() != nullptr) {
    // Empty when no block layout is ready or the layout has no place for the code.
    const auto place = ByBlock() ? layout_.PlaceOf(code) : std::nullopt;
    if (!place) return {};
    const QSize cell = CellSize();
    return QRect(Gutter() + place->column * cell.width(),
                 static_cast<int>(place->row) * cell.height(), cell.width() + 1, cell.height() + 1);
  }
  // There is no range check here, so callers check InRange first. With FirstChar 32, code 65 is
  // index 33: row 2, column 1.
  const int index = code - glyphs_.FirstChar();
  const QSize cell = CellSize();
  return QRect(Gutter() + (index % kColumns) * cell.width(), (index / kColumns) * cell.height(),
               cell.width() + 1, cell.height() + 1);
}

int FontOverview::CodeAt(QPoint at) const {
  const QSize cell = CellSize();
  // Points in the gutter, above the top or right of the 16th column give -1.
  if (at.x() < Gutter() || at.y() < 0) return -1;
  const int column = (at.x() - Gutter()) / cell.width();
  if (column >= kColumns) return -1;
  if (glyphs_.Model() != nullptr) {
    if (!ByBlock()) return -1;
    return layout_.CodeAt({static_cast<size_t>(at.y() / cell.height()), column});
  }
  // Flat mode inverts CellRect and then range-checks, so a click past LastChar in the last row
  // gives -1.
  const int code = glyphs_.FirstChar() + (at.y() / cell.height()) * kColumns + column;
  return glyphs_.InRange(code) ? code : -1;
}

void FontOverview::PaintRow(QPainter& painter, size_t row, QRect clip) {
  const QPalette& colors = palette();
  const QSize cell = CellSize();
  const OverviewLayout::Row& shown = layout_.Rows()[row];
  const QRect line = RowRect(row);
  // A heading fills the whole row, gutter included, with the group name in bold. The widget font
  // is put back before returning so later rows draw in plain text.
  if (shown.kind == OverviewLayout::RowKind::Heading) {
    painter.fillRect(line, colors.color(QPalette::Button));
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(colors.color(QPalette::ButtonText));
    painter.drawText(
        line.adjusted(kPadding, 0, -kPadding, 0), Qt::AlignLeft | Qt::AlignVCenter,
        QString::fromStdString(layout_.Groups()[static_cast<size_t>(shown.group)].name));
    painter.setFont(font());
    return;
  }
  painter.setPen(colors.color(QPalette::Text));
  painter.drawText(QRect(0, line.top(), Gutter() - kPadding, cell.height()),
                   Qt::AlignRight | Qt::AlignVCenter, KeyLabel(layout_, row));
  // A code point the font lacks is hatched: a glyph of no ink stays a plain cell.
  const QBrush absent(colors.color(QPalette::Mid), Qt::BDiagPattern);
  // Only cells that meet the clip are drawn, though the label is always drawn.
  for (int column = 0; column < kColumns; ++column) {
    const QRect box(Gutter() + column * cell.width(), line.top(), cell.width() + 1,
                    cell.height() + 1);
    if (!clip.intersects(box)) continue;
    const int code = layout_.CodeAt({row, column});
    // In an unkeyed row a missing code means the glyphs ran out, so the cell gets no border. In a
    // keyed row it marks a code point the font lacks.
    if (code < 0) {
      if (shown.kind == OverviewLayout::RowKind::Unkeyed) continue;  // past the last glyph
      painter.fillRect(box, colors.color(QPalette::Window));
      painter.fillRect(box, absent);
    } else if (code == current_) {
      painter.fillRect(box, colors.color(QPalette::Highlight).lighter(160));
    } else if (selectedFirst_ <= code && code <= selectedLast_) {
      painter.fillRect(box, colors.color(QPalette::Highlight).lighter(185));
    }
    painter.setPen(colors.color(QPalette::Mid));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (code < 0) continue;
    const QImage image = glyphs_.Image(code);
    if (image.isNull()) continue;
    // Glyphs are scaled by a whole factor and sit on the cell's bottom-left corner. With a
    // 38-pixel cell and a 16×20 scaled image, the image top is box.top + 38 - 3 - 20 = box.top +
    // 15.
    const QSize size = image.size() * scale_;
    painter.drawImage(
        QRect(QPoint(box.left() + kPadding, box.top() + cell.height() - kPadding - size.height()),
              size),
        image);
  }
}

void FontOverview::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QPalette& colors = palette();
  if (glyphs_.Model() != nullptr) {
    // Only the rows in sight: a font may have thousands of them.
    const int rowHeight = CellSize().height();
    const size_t rows = RowCount();
    const QRect clip = event->rect();
    // With 38-pixel rows and a clip from 400 to 700, rows 10 through 18 are drawn, because 19 × 38
    // = 722 is past the bottom.
    for (size_t row = static_cast<size_t>(std::max(0, clip.top() / rowHeight));
         row < rows && static_cast<int>(row) * rowHeight <= clip.bottom(); ++row) {
      PaintRow(painter, row, clip);
    }
    // The current outline is drawn after every row so neighbouring borders do not cover it.
    const QRect current = CellRect(current_);
    if (!current.isEmpty()) {
      painter.setPen(QPen(colors.color(QPalette::Highlight), 2));
      painter.drawRect(current.adjusted(1, 1, -2, -2));
    }
    return;
  }
  const QColor line = colors.color(QPalette::Mid);
  const QSize cell = CellSize();
  // Every row start is visited, but rows that miss the clip are skipped before anything is drawn.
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
  // The 2-pixel pen on a rectangle inset by one pixel keeps the outline inside the cell's border.
  if (glyphs_.InRange(current_)) {
    painter.setPen(QPen(colors.color(QPalette::Highlight), 2));
    painter.drawRect(CellRect(current_).adjusted(1, 1, -2, -2));
  }
}

void FontOverview::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int code = CodeAt(event->position().toPoint());
  if (code < 0) return;
  // Shift selects from the current glyph, or just the clicked code when there is no current one;
  // min and max order the ends. It does not go to the glyph.
  if (event->modifiers() & Qt::ShiftModifier) {
    const int anchor = glyphs_.InRange(current_) ? current_ : code;
    Select(std::min(anchor, code), std::max(anchor, code));
    return;
  }
  // A plain click clears the selection and only asks to go to the glyph; current_ changes only
  // when SetCurrent is called.
  Select(-1, -1);
  if (goTo_) goTo_(code);
}

OverviewPanel::OverviewPanel(const GlyphImages& glyphs, std::function<void(int)> goTo,
                             QWidget* parent)
    : QWidget(parent), goTo_(goTo) {
  overview_ = new FontOverview(glyphs, std::move(goTo));
  scaleBox_ = new QSpinBox;
  scaleBox_->setObjectName(QStringLiteral("OverviewScale"));
  scaleBox_->setRange(FontOverview::kMinScale, FontOverview::kMaxScale);
  scaleBox_->setSuffix(QStringLiteral("\u00d7"));
  // The box starts at the scale shown, which is 1 before any fit.
  scaleBox_->setValue(overview_->Scale());
  // A value set by the user is a choice; the box then shows what is drawn.
  connect(scaleBox_, &QSpinBox::valueChanged, this, [this](int scale) {
    overview_->SetScale(scale);
    ShowScale();
  });

  // The scroll area takes the overview as its widget. The magnification bar goes at index 0 and
  // the scroll area at 1; MakeJumpBar later inserts its bar between them.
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

void OverviewPanel::MakeJumpBar() {
  // Made only once; later block fonts reuse the same list and field.
  if (jumpBar_ != nullptr) return;
  blockBox_ = new QComboBox;
  blockBox_->setObjectName(QStringLiteral("OverviewBlocks"));
  blockBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  blockBox_->setMinimumContentsLength(12);
  connect(blockBox_, &QComboBox::activated, this, &OverviewPanel::ShowBlock);
  codeField_ = new QLineEdit;
  codeField_->setObjectName(QStringLiteral("OverviewCode"));
  codeField_->setPlaceholderText(QStringLiteral("U+0000"));
  codeField_->setMaxLength(10);
  // The field is fixed to fit "U+10FFFF0" plus a small margin, so it does not stretch with the
  // panel.
  codeField_->setFixedWidth(
      codeField_->fontMetrics().horizontalAdvance(QStringLiteral("U+10FFFF0")) + 12);
  connect(codeField_, &QLineEdit::editingFinished, this, [this] {
    // An empty field is ignored when editing finishes.
    if (!codeField_->text().isEmpty()) JumpTo(codeField_->text());
  });
  jumpBar_ = new QWidget;
  auto* jump = new QHBoxLayout(jumpBar_);
  jump->setContentsMargins(0, 0, 0, 0);
  jump->addWidget(blockBox_, 1);
  jump->addWidget(new QLabel(QStringLiteral("Go to")));
  jump->addWidget(codeField_);
  // The list names the block at the top of what is in sight.
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
    const OverviewLayout& layout = overview_->Layout();
    // RowRect's height minus the one-pixel overlap is the row pitch: a scroll top of 400 with a 38
    // pitch names row 10's group.
    const size_t row = static_cast<size_t>(top / std::max(1, overview_->RowRect(0).height() - 1));
    if (!overview_->ByBlock() || row >= layout.Rows().size()) return;
    // The list is updated quietly while scrolling, so its index-change signals are not emitted.
    const QSignalBlocker quiet(blockBox_);
    blockBox_->setCurrentIndex(layout.Rows()[row].group);
  });
  // Like the panel's other controls they leave the keys with the editor's screen.
  blockBox_->setFocusPolicy(Qt::NoFocus);
  // Only a filter set before the bar is made reaches the code field.
  if (keyFilter_ != nullptr) codeField_->installEventFilter(keyFilter_);
  // The layout here is the panel's QVBoxLayout; index 1 places the jump bar between the
  // magnification bar and the scroll area.
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, jumpBar_);
}

void OverviewPanel::GlyphsChanged() {
  // The overview goes first so ByBlock and LayoutGeneration describe the new glyphs. Visibility
  // only changes when it differs from byBlock, and the list is refilled once per layout.
  overview_->GlyphsChanged();
  ShowScale();
  const bool byBlock = overview_->ByBlock();
  if (byBlock) MakeJumpBar();
  if (jumpBar_ != nullptr && jumpBar_->isHidden() == byBlock) jumpBar_->setVisible(byBlock);
  if (byBlock && blocksGeneration_ != overview_->LayoutGeneration()) FillBlocks();
}

// Item i is group i, which the scroll handler, ShowCurrent and ShowBlock all assume when they set
// the index.
void OverviewPanel::FillBlocks() {
  blocksGeneration_ = overview_->LayoutGeneration();
  const QSignalBlocker quiet(blockBox_);
  blockBox_->clear();
  for (const OverviewLayout::Group& group : overview_->Layout().Groups())
    blockBox_->addItem(QString::fromStdString(group.name));
}

void OverviewPanel::ShowCurrent(int code) {
  // moved is read before SetCurrent overwrites the current code.
  const bool moved = code != overview_->Current();
  overview_->SetCurrent(code);
  if (!overview_->ByBlock()) return;
  // The view scrolls only when the code moved or a new layout appeared, so repeated calls with the
  // same code do not pull the view back after the user scrolled away.
  if (!moved && currentGeneration_ == overview_->LayoutGeneration()) return;
  currentGeneration_ = overview_->LayoutGeneration();
  const QRect cell = overview_->CellRect(code);
  if (cell.isEmpty()) return;
  // Centring with margins of half a cell plus one pixel keeps the whole cell in view.
  scroll_->ensureVisible(cell.center().x(), cell.center().y(), cell.width() / 2 + 1,
                         cell.height() / 2 + 1);
  // The block list names the current glyph's block.
  const size_t row = static_cast<size_t>(cell.top() / std::max(1, cell.height() - 1));
  if (blockBox_ != nullptr && row < overview_->Layout().Rows().size()) {
    const QSignalBlocker quiet(blockBox_);
    blockBox_->setCurrentIndex(overview_->Layout().Rows()[row].group);
  }
}

void OverviewPanel::ShowBlock(int group) {
  const OverviewLayout& layout = overview_->Layout();
  // An out-of-range group index is ignored, as are all indexes when no block layout is ready.
  if (!overview_->ByBlock() || group < 0 || static_cast<size_t>(group) >= layout.Groups().size())
    return;
  scroll_->verticalScrollBar()->setValue(
      overview_->RowRect(layout.Groups()[static_cast<size_t>(group)].heading).top());
  // The index is set only when this call did not come from the list itself.
  if (blockBox_ != nullptr && blockBox_->currentIndex() != group) {
    const QSignalBlocker quiet(blockBox_);
    blockBox_->setCurrentIndex(group);
  }
}

bool OverviewPanel::JumpTo(const QString& text) {
  if (!overview_->ByBlock()) return false;
  // "u+0416", "0x416" and "416h" all become "416", which is read as hex 0x416. Both prefixes are
  // tested in turn.
  QString digits = text.trimmed().toUpper();
  for (const QString& prefix : {QStringLiteral("U+"), QStringLiteral("0X")}) {
    if (digits.startsWith(prefix)) digits = digits.mid(prefix.size());
  }
  if (digits.endsWith(u'H')) digits.chop(1);
  bool ok = false;
  const qlonglong key = digits.toLongLong(&ok, 16);
  if (!ok || key < 0 || key > 0x10FFFF) return false;
  const OverviewLayout& layout = overview_->Layout();
  const size_t row = layout.RowOfKey(key);
  // A key counts as present only in a keyed row that starts at the key rounded down to 16: 0x416
  // needs a row starting at 0x410 and takes column 6. An empty layout gives -1 before any row is
  // read.
  const int code =
      layout.Rows().empty() || layout.Rows()[row].kind != OverviewLayout::RowKind::Keys ||
              layout.Rows()[row].start != key / OverviewLayout::kColumns * OverviewLayout::kColumns
          ? -1
          : layout.CodeAt({row, static_cast<int>(key % OverviewLayout::kColumns)});
  if (code < 0) {
    // Absent: the place it would have is shown.
    scroll_->verticalScrollBar()->setValue(overview_->RowRect(row).top());
    return false;
  }
  // Success only means goTo was called; the overview's current glyph follows only if the caller
  // then calls ShowCurrent.
  if (goTo_) goTo_(code);
  return true;
}

// Same path as the spin box, for a scale chosen from outside the box.
void OverviewPanel::ChooseScale(int scale) {
  overview_->SetScale(scale);
  ShowScale();
}

void OverviewPanel::ShowScale() {
  // Blocking keeps the fitted scale from coming back through valueChanged as a user choice, which
  // would turn a fit into a fixed scale.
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
