/*
 * Keeps settings in nested maps: groups maps a group name to names and values, each value an
 * int32_t or a string. Every read goes through Find and every write through Write, and both record
 * the group in groupsUsed, so a test can see which groups were touched even where nothing was
 * stored. A read finds nothing when the group or name is missing or when the value has the other
 * type, and every write succeeds.
 */
#pragma once
// A settings store in memory for tests: groups of named integer and string
// values, with a record of every group read or written.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "platform/settings_store.h"

namespace vz::test {

class MemorySettingsStore : public SettingsStore {
 public:
  using Value = std::variant<int32_t, std::string>;
  std::map<std::string, std::map<std::string, Value>> groups;
  std::set<std::string> groupsUsed;

  bool Contains(const SettingKey& key) override { return Find(key) != nullptr; }
  std::optional<int32_t> ReadInteger(const SettingKey& key) override {
    const Value* value = Find(key);
    if (value == nullptr || !std::holds_alternative<int32_t>(*value)) return std::nullopt;
    return std::get<int32_t>(*value);
  }
  std::optional<std::string> ReadString(const SettingKey& key) override {
    const Value* value = Find(key);
    if (value == nullptr || !std::holds_alternative<std::string>(*value)) return std::nullopt;
    return std::get<std::string>(*value);
  }
  bool WriteInteger(const SettingKey& key, int32_t value) override { return Write(key, value); }
  bool WriteString(const SettingKey& key, const std::string& value) override {
    return Write(key, value);
  }

 private:
  const Value* Find(const SettingKey& key) {
    groupsUsed.insert(key.group);
    auto group = groups.find(key.group);
    if (group == groups.end()) return nullptr;
    auto it = group->second.find(key.name);
    return it == group->second.end() ? nullptr : &it->second;
  }
  bool Write(const SettingKey& key, Value value) {
    groupsUsed.insert(key.group);
    // operator[] creates the group and the name on first use and replaces an earlier value of
    // either type.
    groups[key.group][key.name] = std::move(value);
    return true;
  }
};

}  // namespace vz::test
