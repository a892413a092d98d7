#pragma once
// A settings store in memory for tests: keys of named integer and string
// values, with a record of the keys opened with permission to create them.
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
  std::map<std::string, std::map<std::string, Value>> keys;
  std::set<std::string> created;

  bool OpenKey(const std::string& key, bool canCreate) override {
    if (!keys.contains(key)) {
      if (!canCreate) return false;
      keys[key];
      created.insert(key);
    }
    open_ = key;
    return true;
  }
  void CloseKey() override { open_.reset(); }
  bool ValueExists(const std::string& name) override { return Find(name) != nullptr; }
  std::optional<int32_t> ReadInteger(const std::string& name) override {
    const Value* value = Find(name);
    if (value == nullptr || !std::holds_alternative<int32_t>(*value)) return std::nullopt;
    return std::get<int32_t>(*value);
  }
  std::optional<std::string> ReadString(const std::string& name) override {
    const Value* value = Find(name);
    if (value == nullptr || !std::holds_alternative<std::string>(*value)) return std::nullopt;
    return std::get<std::string>(*value);
  }
  bool WriteInteger(const std::string& name, int32_t value) override { return Write(name, value); }
  bool WriteString(const std::string& name, const std::string& value) override {
    return Write(name, value);
  }

 private:
  const Value* Find(const std::string& name) const {
    if (!open_) return nullptr;
    const auto& values = keys.at(*open_);
    auto it = values.find(name);
    return it == values.end() ? nullptr : &it->second;
  }
  bool Write(const std::string& name, Value value) {
    if (!open_) return false;
    keys[*open_][name] = std::move(value);
    return true;
  }

  std::optional<std::string> open_;
};

}  // namespace vz::test
