#include "qt/sample_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "model/cp1252.h"
#include "qt/glyph_images.h"

namespace vz {

namespace {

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
  scale = std::clamp(scale, kMinScale, kMaxScale);
  if (scale == scale_) return;
  scale_ = scale;
  GlyphsChanged();
}

void SampleTextView::SetBaseline(int rows) {
  if (rows == baseline_) return;
  baseline_ = rows;
  update();
}

void SampleTextView::GlyphsChanged() {
  updateGeometry();
  resize(sizeHint());
  update();
}

int SampleTextView::CodeFor(QChar character, const GlyphImages& glyphs) {
  // Our codes are Windows-1252 characters: "€" is code 128, as the Pick dialog reads it.
  const int code = UnicodeToCp1252(character.unicode());
  if (glyphs.InRange(code)) return code;
  return glyphs.InRange('?') ? '?' : glyphs.FirstChar();
}

std::vector<int> SampleTextView::Advances() const {
  std::vector<int> edges;
  int x = 0;
  for (QChar character : text_) {
    edges.push_back(x);
    const int code = CodeFor(character, glyphs_);
    if (glyphs_.InRange(code)) x += glyphs_.Image(code).width();
  }
  edges.push_back(x);
  return edges;
}

QPoint SampleTextView::Origin() const {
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
  for (qsizetype i = 0; i < text_.size(); ++i) {
    const int code = CodeFor(text_[i], glyphs_);
    if (!glyphs_.InRange(code)) continue;
    const QImage& image = glyphs_.Image(code);
    if (image.isNull()) continue;
    const QSize shown = image.size() * scale_;
    painter.drawImage(QRect(QPoint(origin.x() + edges[static_cast<size_t>(i)] * scale_,
                                   origin.y() - shown.height()),
                            shown),
                      image);
  }
}

SampleTextPanel::SampleTextPanel(const GlyphImages& glyphs, QWidget* parent) : QWidget(parent) {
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
