#include "qt/qt_clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "qt/dib_image.h"

namespace vz {

// The clipboard is only touched from the UI thread and Qt serialises access
// to it, so opening cannot fail here.
bool QtClipboard::Open() {
  open_ = true;
  return true;
}

void QtClipboard::Close() { open_ = false; }

void QtClipboard::Empty() {
  if (!open_) return;
  QGuiApplication::clipboard()->clear();
}

void QtClipboard::SetDib(std::vector<uint8_t> dib, const LogicalPalette& palette) {
  if (!open_) return;
  auto* data = new QMimeData;
  data->setData(kBmpMime, BmpFileFromDib(dib));
  const QImage image = IndexedImageFromDib(dib, palette);
  if (!image.isNull()) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.save(&buffer, "PNG")) data->setData(kPngMime, png);
  }
  QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<std::vector<uint8_t>> QtClipboard::GetDib() {
  if (!open_) return std::nullopt;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr) return std::nullopt;
  if (data->hasFormat(kBmpMime)) {
    if (auto dib = DibFromBmpFile(data->data(kBmpMime))) return dib;
  }
  if (data->hasFormat(kPngMime)) {
    const QImage image = QImage::fromData(data->data(kPngMime), "PNG");
    if (!image.isNull()) return DibFromImage(image);
  }
  if (data->hasImage()) {
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (!image.isNull()) return DibFromImage(image);
  }
  return std::nullopt;
}

}  // namespace vz
