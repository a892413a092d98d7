#pragma once
// The stored settings: the editor's options and its recent files, each a
// group of the settings store.
#include <string>

#include "platform/settings_store.h"

namespace vz {

inline constexpr const char* kOptionsGroup = "Options";
inline constexpr const char* kRecentFilesGroup = "Recent Files";

inline const SettingKey kAsciiInfoSetting{kOptionsGroup, "ASCII Info"};
inline const SettingKey kCoordinatesSetting{kOptionsGroup, "Coordinates"};
inline const SettingKey kGridSetting{kOptionsGroup, "Grid"};
inline const SettingKey k256CharacterFontSetting{kOptionsGroup, "256 Character Font"};
inline const SettingKey kGridSpacingSetting{kOptionsGroup, "Grid Spacing"};
inline const SettingKey kResolutionSetting{kOptionsGroup, "Resolution"};

// "File1" .. "File5" of the recent files.
inline SettingKey RecentFileSetting(int slot) {
  return {kRecentFilesGroup, "File" + std::to_string(slot)};
}

}  // namespace vz
