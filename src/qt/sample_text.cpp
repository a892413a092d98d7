/*
 * Draws a line of sample text with the font's glyph images at an integer scale. Codes maps each
 * character to a glyph. Advances turns those glyphs into left edges, and paintEvent draws each
 * image bottom-aligned on a common line over a faint baseline guide. With a model font, characters
 * are found in that font by code point or encoding; otherwise they become Windows-1252 codes
 * within the images' range. SampleTextPanel wires a line edit and a spin box to SetText and
 * SetScale.
 */
#include "qt/sample_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/font_document.h"
#include "model/cp1252.h"
#include "qt/glyph_images.h"

namespace vz {

namespace {

// The margin is in widget pixels and is not scaled.
constexpr int kMargin = 4;

}  // namespace

const QString SampleTextView::kDefaultText =
    QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789");

SampleTextView::SampleTextView(const GlyphImages& glyphs, QWidget* parent)
    : QWidget(parent), glyphs_(glyphs) {
  setObjectName(QStringLiteral("SampleTextView"));
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
}

void SampleTextView::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  GlyphsChanged();
}

void SampleTextView::SetScale(int scale) {
  // A value outside the range is pinned to it, and a value that clamps to the current scale
  // changes nothing.
  scale = std::clamp(scale, kMinScale, kMaxScale);
  if (scale == scale_) return;
  scale_ = scale;
  GlyphsChanged();
}

void SampleTextView::SetBaseline(int rows) {
  if (rows == baseline_) return;
  baseline_ = rows;
  // The baseline only moves the guide, so the size stays and a repaint is enough.
  update();
}

void SampleTextView::GlyphsChanged() {
  updateGeometry();
  // The scroll area does not resize its widget, so the view takes its own size hint after any
  // change of text, scale or glyphs.
  resize(sizeHint());
  update();
}

int SampleTextView::CodeFor(QChar character, const GlyphImages& glyphs) {
  // Our codes are Windows-1252 characters: "€" is code 128, as the Pick dialog reads it.
  const int code = UnicodeToCp1252(character.unicode());
  if (glyphs.InRange(code)) return code;
  // A character outside the range falls back to '?', else to the first character. With glyphs
  // 32..127, "€" (128) becomes '?'.
  return glyphs.InRange('?') ? '?' : glyphs.FirstChar();
}

int SampleTextView::ModelCodeFor(char32_t character, const BitmapFont& font) {
  // Gives a glyph index into the model font, or -1 when neither the character nor the default
  // glyph is found.
  std::optional<size_t> found;
  if (font.HasCodePoints()) {
    found = font.FindCodePoint(character);
  } else if (font.IsUnicode() ||
             (font.charsetRegistry == "ISO8859" && font.charsetEncoding == "1")) {
    found = font.FindEncoding(static_cast<int32_t>(character));
  } else if (character < 0x80) {
    // An encoding the font does not name: ASCII is the part every 8-bit one keeps.
    found = font.FindEncoding(static_cast<int32_t>(character));
  }
  // A missing character falls back to the font's default glyph. When that encoding is absent too,
  // the result stays -1.
  if (!found && font.defaultChar >= 0) found = font.FindEncoding(font.defaultChar);
  return found ? static_cast<int>(*found) : -1;
}

std::vector<int> SampleTextView::Codes() const {
  std::vector<int> codes;
  if (const ModelFont* model = glyphs_.Model()) {
    // The model path walks UCS-4 code points, so a character outside the BMP is one code. The
    // fallback below walks UTF-16 units.
    for (char32_t character : text_.toUcs4()) codes.push_back(ModelCodeFor(character, model->font));
    return codes;
  }
  for (QChar character : text_) codes.push_back(CodeFor(character, glyphs_));
  return codes;
}

int SampleTextView::BoxWidth() const {
  // A missing-glyph box is half the tallest glyph wide, at least 3: height 16 gives 8, height 4
  // gives 3.
  return std::max(3, glyphs_.MaxHeight() / 2);
}

std::vector<int> SampleTextView::Advances() const {
  std::vector<int> edges;
  // There is one more edge than codes: edges[i] is character i's left edge and the last edge is
  // the total width. Widths 6 and 4 give {0, 6, 10}.
  int x = 0;
  for (int code : Codes()) {
    edges.push_back(x);
    if (code < 0) {
      // The box takes one extra column as a gap.
      x += BoxWidth() + 1;
    } else if (glyphs_.InRange(code)) {
      x += glyphs_.Image(code).width();
    }
  }
  edges.push_back(x);
  return edges;
}

QPoint SampleTextView::Origin() const {
  // y is the bottom of the tallest glyph: margin 4, height 12 and scale 2 give 4 + 24 = 28.
  return QPoint(kMargin, kMargin + glyphs_.MaxHeight() * scale_);
}

QSize SampleTextView::sizeHint() const {
  return QSize(Advances().back() * scale_ + 2 * kMargin,
               glyphs_.MaxHeight() * scale_ + 2 * kMargin);
}

void SampleTextView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPoint origin = Origin();
  // The baseline as a faint guide under the ink.
  const int baselineY = origin.y() - baseline_ * scale_;
  painter.fillRect(QRect(0, baselineY, width(), 1),
                   palette().color(QPalette::Highlight).lighter(170));
  const std::vector<int> edges = Advances();
  const std::vector<int> codes = Codes();
  for (size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    if (code < 0) {
      // A character the font lacks and no default glyph: an outlined box in the glyph's place.
      const QRect box(origin.x() + edges[i] * scale_, origin.y() - glyphs_.MaxHeight() * scale_,
                      BoxWidth() * scale_, glyphs_.MaxHeight() * scale_);
      painter.setPen(QPen(palette().color(QPalette::Text), scale_, Qt::SolidLine, Qt::SquareCap,
                          Qt::MiterJoin));
      painter.setBrush(Qt::NoBrush);
      // The inset of half the pen width keeps the scaled stroke inside the box: scale 3 insets by
      // 1, 1, -2, -2.
      painter.drawRect(box.adjusted(scale_ / 2, scale_ / 2, -(scale_ + 1) / 2, -(scale_ + 1) / 2));
      continue;
    }
    if (!glyphs_.InRange(code)) continue;
    const QImage image = glyphs_.Image(code);
    if (image.isNull()) continue;
    const QSize shown = image.size() * scale_;
    // Shorter images are placed by their bottom edge on the same line as the tallest.
    painter.drawImage(
        QRect(QPoint(origin.x() + edges[i] * scale_, origin.y() - shown.height()), shown), image);
  }
}

SampleTextPanel::SampleTextPanel(const GlyphImages& glyphs, QWidget* parent) : QWidget(parent) {
  // Created without a parent; the scroll area's setWidget takes it below.
  view_ = new SampleTextView(glyphs);
  line_ = new QLineEdit(view_->Text());
  line_->setObjectName(QStringLiteral("SampleTextLine"));
  line_->setClearButtonEnabled(true);
  scaleBox_ = new QSpinBox;
  scaleBox_->setObjectName(QStringLiteral("SampleTextScale"));
  scaleBox_->setRange(SampleTextView::kMinScale, SampleTextView::kMaxScale);
  scaleBox_->setSuffix(QStringLiteral("\u00d7"));
  scaleBox_->setValue(view_->Scale());
  connect(line_, &QLineEdit::textChanged, view_, &SampleTextView::SetText);
  connect(scaleBox_, &QSpinBox::valueChanged, view_, &SampleTextView::SetScale);

  auto* scroll = new QScrollArea;
  scroll->setWidget(view_);
  scroll->setBackgroundRole(QPalette::Base);
  auto* bar = new QHBoxLayout;
  bar->addWidget(line_, 1);
  bar->addWidget(scaleBox_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(bar);
  layout->addWidget(scroll);
}

}  // namespace vz
