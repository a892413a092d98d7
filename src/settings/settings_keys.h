#pragma once
// Names of the stored settings: two keys and their values.
#include <string>

namespace vz {

inline constexpr const char* kOptionsKey = "Options";
inline constexpr const char* kRecentFilesKey = "Recent Files";

inline constexpr const char* kAsciiInfoValue = "ASCII Info";
inline constexpr const char* kCoordinatesValue = "Coordinates";
inline constexpr const char* kGridValue = "Grid";
inline constexpr const char* k256CharacterFontValue = "256 Character Font";
inline constexpr const char* kGridSpacingValue = "Grid Spacing";
inline constexpr const char* kResolutionValue = "Resolution";

// "File1" .. "File5".
inline std::string RecentFileValueName(int slot) {
  return "File" + std::to_string(slot);
}

}  // namespace vz
