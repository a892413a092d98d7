// The recent-file list: five slots shown by the Reopen submenu, slot 1 the most recent.
#include "settings/recent_files.h"

namespace vz {

namespace {

char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string RecentFileCaption(int slot, const std::string& path) {
  return "&" + std::to_string(slot) + "  " + path;
}

bool SameFileNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

}  // namespace vz
