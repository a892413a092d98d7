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

// "group/name": the value's place in the file.
QString PathOf(const SettingKey& key) {
  return ToQString(key.group) + '/' + ToQString(key.name);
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

IniSettingsStore::~IniSettingsStore() {
  Flush();
}

void IniSettingsStore::Flush() {
  if (!settings_ || !pending_) return;
  settings_->sync();
  lastWriteOk_ = settings_->status() == QSettings::NoError;
  pending_ = false;
  written_ = true;
}

bool IniSettingsStore::LastWriteSucceeded() {
  Flush();
  return lastWriteOk_;
}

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

bool IniSettingsStore::Contains(const SettingKey& key) {
  return readable_ && settings_ && settings_->contains(PathOf(key));
}

std::optional<int32_t> IniSettingsStore::ReadInteger(const SettingKey& key) {
  if (!Contains(key)) return std::nullopt;
  const QVariant value = settings_->value(PathOf(key));
  if (!IsScalar(value)) return std::nullopt;
  bool ok = false;
  const int number = value.toString().trimmed().toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return number;
}

std::optional<std::string> IniSettingsStore::ReadString(const SettingKey& key) {
  if (!Contains(key)) return std::nullopt;
  const QVariant value = settings_->value(PathOf(key));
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
  if (ignored_) return false;
  if (!UsableSettingsFile(path_)) {
    // Became a FIFO or a link to a device since start-up: let go of the file.
    settings_.reset();
    ignored_ = true;
    return false;
  }
  if (!readable_) {
    // The file on disk is damaged or unreadable: start it afresh rather than
    // never storing the settings again.
    settings_.reset();
    QFile::remove(ToQString(path_));
    Load();
    if (ignored_) return false;
    readable_ = true;
  }
  return true;
}

bool IniSettingsStore::Write(const SettingKey& key, const QVariant& value) {
  if (!PrepareWrite()) return true;  // not saved, as the user chose
  settings_->setValue(PathOf(key), value);
  pending_ = true;
  if (!written_) Flush();
  return lastWriteOk_;
}

bool IniSettingsStore::WriteInteger(const SettingKey& key, int32_t value) {
  return Write(key, value);
}

bool IniSettingsStore::WriteString(const SettingKey& key, const std::string& value) {
  return Write(key, StoredText(value));
}

}  // namespace vz
