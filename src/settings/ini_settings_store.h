#pragma once
// The settings store of this platform: one INI file per user,
// <config folder>/Quorlan/VUZeviv.ini, where the config folder follows
// XDG_CONFIG_HOME. Each key is a group of the file. Nothing machine-wide is
// read or written: that would need administrator rights and would let one
// user change another's settings.
//
// A missing, unreadable or damaged file reads as empty, so start-up goes on
// with the defaults; a damaged file is replaced at the next write. Writes are
// stored when a key is closed; a failed write is remembered, not thrown.
// A file that exists but is not a regular file (a FIFO, a link to /dev/null)
// is neither read nor replaced: settings then go unsaved, silently. Strings
// that are not UTF-8 (file names) are stored as escaped bytes and read back
// unchanged; a stored string holding a NUL reads as absent.
#include <memory>
#include <string>

#include "platform/settings_store.h"

class QSettings;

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
  // False after a write that could not be stored.
  bool LastWriteSucceeded() const { return lastWriteOk_; }

  bool OpenKey(const std::string& key, bool canCreate) override;
  void CloseKey() override;
  bool ValueExists(const std::string& name) override;
  std::optional<int32_t> ReadInteger(const std::string& name) override;
  std::optional<std::string> ReadString(const std::string& name) override;
  bool WriteInteger(const std::string& name, int32_t value) override;
  bool WriteString(const std::string& name, const std::string& value) override;

 private:
  void Load();
  bool PrepareWrite();

  std::string path_;
  std::unique_ptr<QSettings> settings_;
  bool readable_ = false;  // the file was read without error
  bool ignored_ = false;   // the path is not a regular file: never read nor written
  bool keyOpen_ = false;
  bool dirty_ = false;
  bool lastWriteOk_ = true;
  std::string group_;
};

}  // namespace vz
