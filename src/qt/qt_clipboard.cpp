#include "qt/qt_clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/clipboard_dib.h"
#include "platform/picture_file.h"
#include "qt/dib_image.h"

namespace vz {

// The clipboard is only touched from the UI thread and Qt serialises access
// to it, so opening cannot fail here.
bool QtClipboard::Open() {
  open_ = true;
  return true;
}

void QtClipboard::Close() {
  open_ = false;
}

void QtClipboard::Empty() {
  if (!open_) return;
  QGuiApplication::clipboard()->clear();
}

void QtClipboard::SetDib(std::vector<uint8_t> dib, const LogicalPalette& palette) {
  if (!open_) return;
  auto* data = new QMimeData;
  const Result<std::vector<uint8_t>> bmp = BmpFileFromDib(dib);
  if (bmp) {
    data->setData(kBmpMime, QByteArray(reinterpret_cast<const char*>(bmp->data()),
                                       static_cast<qsizetype>(bmp->size())));
  }
  const QImage image = IndexedImageFromDib(dib, palette);
  if (!image.isNull()) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.save(&buffer, "PNG")) data->setData(kPicturePngMime, png);
  }
  const QImage glyph = glyph_ ? glyph_() : QImage();
  if (!glyph.isNull()) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (glyph.save(&buffer, "PNG")) data->setData(kPngMime, png);
  }
  QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<std::vector<uint8_t>> QtClipboard::GetDib() {
  if (!open_) return std::nullopt;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr) return std::nullopt;
  // BMP and PNG pictures go through the driver's readers, so that they paste
  // here as from a file in the headless driver and damaged ones are refused
  // alike; Qt's decoders serve every other format.
  for (const char* mime : {kBmpMime, kPngMime}) {
    if (!data->hasFormat(mime)) continue;
    const QByteArray bytes = data->data(mime);
    Result<std::vector<uint8_t>> dib = ClipboardDibFromPictureFile(
        reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    if (!dib) return std::nullopt;
    return std::move(*dib);
  }
  if (data->hasImage()) {
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (!image.isNull()) return DibFromImage(image);
  }
  return std::nullopt;
}

}  // namespace vz
