#pragma once
// File name helpers of the File commands.
#include <string>

namespace vz {

// "name.bak" beside the file: its extension replaced, or ".bak" appended.
std::string BackupFileName(const std::string& path);

// The name without its folder.
std::string FileNameOnly(const std::string& path);

}  // namespace vz
