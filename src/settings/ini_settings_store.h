#pragma once
// The settings store of this platform: one INI file per user,
// <config folder>/Quorlan/VUZeviv.ini, where the config folder follows
// XDG_CONFIG_HOME. Each group of settings is a group of the file. Nothing
// machine-wide is read or written: that would need administrator rights and
// would let one user change another's settings.
//
// A missing, unreadable or damaged file reads as empty, so start-up goes on
// with the defaults; a damaged file is replaced at the next write. The first
// write goes to the file at once, so a file that cannot be written is known at
// once; later ones are kept until Flush or the store's end, so that saving the
// settings replaces the file twice, not once a value. A failed write is
// remembered, not thrown.
// A file that exists but is not a regular file (a FIFO, a link to /dev/null)
// is neither read nor replaced: settings then go unsaved, silently. Strings
// that are not UTF-8 (file names) are stored as escaped bytes and read back
// unchanged; a stored string holding a NUL reads as absent.
#include <memory>
#include <string>

#include "platform/settings_store.h"

class QSettings;
class QVariant;

namespace vz {

class IniSettingsStore : public SettingsStore {
 public:
  // The per-user file.
  IniSettingsStore();
  // A file of the caller's choice (tests).
  explicit IniSettingsStore(std::string path);
  ~IniSettingsStore() override;

  static std::string DefaultPath();
  const std::string& Path() const { return path_; }
  // Stores the values written since the last time.
  void Flush();
  // Flushes; false when a write could not be stored.
  bool LastWriteSucceeded();

  bool Contains(const SettingKey& key) override;
  std::optional<int32_t> ReadInteger(const SettingKey& key) override;
  std::optional<std::string> ReadString(const SettingKey& key) override;
  bool WriteInteger(const SettingKey& key, int32_t value) override;
  bool WriteString(const SettingKey& key, const std::string& value) override;

 private:
  void Load();
  bool PrepareWrite();
  bool Write(const SettingKey& key, const QVariant& value);

  std::string path_;
  std::unique_ptr<QSettings> settings_;
  bool readable_ = false;  // the file was read without error
  bool ignored_ = false;   // the path is not a regular file: never read nor written
  bool lastWriteOk_ = true;
  bool written_ = false;  // a write has reached the file
  bool pending_ = false;  // values written since the last flush
};

}  // namespace vz
