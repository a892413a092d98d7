#pragma once
// Persistent per-user settings, organised as keys holding named values.
#include <cstdint>
#include <optional>
#include <string>

namespace vz {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Opens `key` (e.g. "SOFTWARE\\...\\Options"); creates it when `canCreate`.
  virtual bool OpenKey(const std::string& key, bool canCreate) = 0;
  virtual void CloseKey() = 0;
  virtual bool ValueExists(const std::string& name) = 0;
  // nothing when the value is absent or of another type
  virtual std::optional<int32_t> ReadInteger(const std::string& name) = 0;
  virtual std::optional<std::string> ReadString(const std::string& name) = 0;
  virtual bool WriteInteger(const std::string& name, int32_t value) = 0;
  virtual bool WriteString(const std::string& name, const std::string& value) = 0;
};

}  // namespace vz
