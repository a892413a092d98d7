#include "settings/ini_settings_store.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QVariant>

namespace vz {

namespace {

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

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

IniSettingsStore::IniSettingsStore(std::string path) : path_(std::move(path)) { Load(); }

IniSettingsStore::~IniSettingsStore() = default;

std::string IniSettingsStore::DefaultPath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return (folder + "/Quorlan/VUZeviv.ini").toStdString();
}

void IniSettingsStore::Load() {
  settings_ = std::make_unique<QSettings>(ToQString(path_), QSettings::IniFormat);
  readable_ = settings_->status() == QSettings::NoError;
}

bool IniSettingsStore::OpenKey(const std::string& key, bool canCreate) {
  if (keyOpen_) CloseKey();
  group_ = key;
  for (char& c : group_) {
    if (c == '\\') c = '/';
  }
  settings_->beginGroup(ToQString(group_));
  keyOpen_ = true;
  // A group comes into being with its first value; the file is always there to write.
  return readable_ || canCreate;
}

void IniSettingsStore::CloseKey() {
  if (!keyOpen_) return;
  settings_->endGroup();
  keyOpen_ = false;
  if (dirty_) {
    settings_->sync();
    lastWriteOk_ = settings_->status() == QSettings::NoError;
    dirty_ = false;
  }
}

bool IniSettingsStore::ValueExists(const std::string& name) {
  return readable_ && keyOpen_ && settings_->contains(ToQString(name));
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
  return value.toString().toStdString();
}

bool IniSettingsStore::PrepareWrite() {
  if (!keyOpen_) return false;
  if (!readable_) {
    // The file on disk is damaged or unreadable: start it afresh rather than
    // never storing the settings again.
    settings_->endGroup();
    settings_.reset();
    QFile::remove(ToQString(path_));
    Load();
    settings_->beginGroup(ToQString(group_));
    readable_ = true;
  }
  dirty_ = true;
  return true;
}

bool IniSettingsStore::WriteInteger(const std::string& name, int32_t value) {
  if (!PrepareWrite()) return false;
  settings_->setValue(ToQString(name), value);
  return true;
}

bool IniSettingsStore::WriteString(const std::string& name, const std::string& value) {
  if (!PrepareWrite()) return false;
  settings_->setValue(ToQString(name), ToQString(value));
  return true;
}

}  // namespace vz
