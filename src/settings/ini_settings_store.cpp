#include "settings/ini_settings_store.h"

#include <sys/stat.h>

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QVariant>

namespace vz {

namespace {

QString ToQString(const std::string& text) {
  return QString::fromStdString(text);
}

// The file is read and written only when it is a regular file (after
// following links) or absent: a FIFO would hang the read, and a link to a
// device (the usual way to throw settings away) must not be replaced.
bool UsableSettingsFile(const std::string& path) {
  struct stat info {};
  // Not there (or not reachable): QSettings creates it, or reports why it cannot.
  if (::stat(path.c_str(), &info) != 0) return true;
  return S_ISREG(info.st_mode);
}

// A value in the file as bytes: file names are bytes, not always UTF-8.
QVariant StoredText(const std::string& text) {
  const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
  const QString decoded = QString::fromUtf8(bytes);
  if (decoded.toUtf8() == bytes) return decoded;  // readable in the file as it is
  return bytes;                                   // kept byte for byte, escaped
}

// The file stores text; values written during this run keep their own type.
bool IsScalar(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::Int:
    case QMetaType::LongLong:
      return true;
    default:
      return false;
  }
}

}  // namespace

IniSettingsStore::IniSettingsStore() : IniSettingsStore(DefaultPath()) {}

IniSettingsStore::IniSettingsStore(std::string path) : path_(std::move(path)) {
  Load();
}

IniSettingsStore::~IniSettingsStore() = default;

std::string IniSettingsStore::DefaultPath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return (folder + "/Quorlan/VUZeviv.ini").toStdString();
}

void IniSettingsStore::Load() {
  ignored_ = !UsableSettingsFile(path_);
  if (ignored_) {
    settings_.reset();
    readable_ = false;
    return;
  }
  settings_ = std::make_unique<QSettings>(ToQString(path_), QSettings::IniFormat);
  readable_ = settings_->status() == QSettings::NoError;
}

bool IniSettingsStore::OpenKey(const std::string& key, bool canCreate) {
  if (keyOpen_) CloseKey();
  group_ = key;
  for (char& c : group_) {
    if (c == '\\') c = '/';
  }
  if (settings_) settings_->beginGroup(ToQString(group_));
  keyOpen_ = true;
  // A group comes into being with its first value; the file is always there to write.
  return readable_ || canCreate;
}

void IniSettingsStore::CloseKey() {
  if (!keyOpen_) return;
  keyOpen_ = false;
  if (!settings_) return;
  settings_->endGroup();
  if (dirty_ && !UsableSettingsFile(path_)) {
    // Replaced by something else in the middle of a write. QSettings would
    // store its pending values on destruction, through whatever is there
    // now: it is let go of instead, once, on this rare path.
    (void)settings_.release();
    ignored_ = true;
    dirty_ = false;
    return;
  }
  if (dirty_) {
    settings_->sync();
    lastWriteOk_ = settings_->status() == QSettings::NoError;
    dirty_ = false;
  }
}

bool IniSettingsStore::ValueExists(const std::string& name) {
  return readable_ && keyOpen_ && settings_ && settings_->contains(ToQString(name));
}

std::optional<int32_t> IniSettingsStore::ReadInteger(const std::string& name) {
  if (!ValueExists(name)) return std::nullopt;
  const QVariant value = settings_->value(ToQString(name));
  if (!IsScalar(value)) return std::nullopt;
  bool ok = false;
  const int number = value.toString().trimmed().toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return number;
}

std::optional<std::string> IniSettingsStore::ReadString(const std::string& name) {
  if (!ValueExists(name)) return std::nullopt;
  const QVariant value = settings_->value(ToQString(name));
  if (!IsScalar(value)) return std::nullopt;  // a list or a stored object is not a file name
  std::string text;
  if (value.typeId() == QMetaType::QByteArray) {
    const QByteArray bytes = value.toByteArray();
    text.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
  } else {
    text = value.toString().toStdString();
  }
  // No name or text of ours holds a NUL; such an entry was made by hand.
  if (text.find('\0') != std::string::npos) return std::nullopt;
  return text;
}

bool IniSettingsStore::PrepareWrite() {
  if (!keyOpen_ || ignored_) return false;
  if (!dirty_ && !UsableSettingsFile(path_)) {
    // Became a FIFO or a link to a device since start-up: nothing is pending, so let go.
    settings_->endGroup();
    settings_.reset();
    ignored_ = true;
    return false;
  }
  if (!readable_) {
    // The file on disk is damaged or unreadable: start it afresh rather than
    // never storing the settings again.
    settings_->endGroup();
    settings_.reset();
    QFile::remove(ToQString(path_));
    Load();
    if (ignored_) return false;
    settings_->beginGroup(ToQString(group_));
    readable_ = true;
  }
  dirty_ = true;
  return true;
}

bool IniSettingsStore::WriteInteger(const std::string& name, int32_t value) {
  if (!PrepareWrite()) return ignored_ && keyOpen_;  // not saved, as the user chose
  settings_->setValue(ToQString(name), value);
  return true;
}

bool IniSettingsStore::WriteString(const std::string& name, const std::string& value) {
  if (!PrepareWrite()) return ignored_ && keyOpen_;  // not saved, as the user chose
  settings_->setValue(ToQString(name), StoredText(value));
  return true;
}

}  // namespace vz
