#pragma once
// Helpers of the recent-file list shared by the settings and the file commands.
#include <string>

namespace vz {

// The Reopen item caption for slot n: "&n  path" (the digit is the access key).
std::string RecentFileCaption(int slot, const std::string& path);

// File names compared as the file commands do: letters A to Z without regard to case.
bool SameFileNameIgnoringCase(const std::string& a, const std::string& b);

}  // namespace vz
