#pragma once
// Persistent per-user settings: named values in named groups.
#include <cstdint>
#include <optional>
#include <string>

namespace vz {

// Where a setting lives: its group ("Options") and its name in the group ("Grid").
struct SettingKey {
  std::string group;
  std::string name;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual bool Contains(const SettingKey& key) = 0;
  // Nothing when the value is absent or of another type.
  virtual std::optional<int32_t> ReadInteger(const SettingKey& key) = 0;
  virtual std::optional<std::string> ReadString(const SettingKey& key) = 0;
  // Stores the value, creating its group when needed; false when it could not be stored.
  virtual bool WriteInteger(const SettingKey& key, int32_t value) = 0;
  virtual bool WriteString(const SettingKey& key, const std::string& value) = 0;
};

}  // namespace vz
