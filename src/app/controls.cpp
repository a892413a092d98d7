#include "app/controls.h"

#include <cstdlib>

namespace vz {

std::string ShortCut::Text() const {
  if (key == 0) return "";
  std::string text;
  if (shift & ssShift) text += "Shift+";
  if (shift & ssCtrl) text += "Ctrl+";
  if (shift & ssAlt) text += "Alt+";
  if (key >= VK_F1 && key < VK_F1 + 24) return text + "F" + std::to_string(key - VK_F1 + 1);
  switch (key) {
    case VK_PRIOR:
      return text + "PageUp";
    case VK_NEXT:
      return text + "PageDown";
    case VK_END:
      return text + "End";
    case VK_HOME:
      return text + "Home";
    case VK_LEFT:
      return text + "Left";
    case VK_UP:
      return text + "Up";
    case VK_RIGHT:
      return text + "Right";
    case VK_DOWN:
      return text + "Down";
    default:
      break;
  }
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    return text + static_cast<char>(key);
  }
  return text + "#" + std::to_string(key);
}

ShortCut ShortCut::Parse(const std::string& text) {
  ShortCut result;
  std::string rest = text;
  for (;;) {
    if (rest.rfind("Shift+", 0) == 0) {
      result.shift |= ssShift;
      rest.erase(0, 6);
    } else if (rest.rfind("Ctrl+", 0) == 0) {
      result.shift |= ssCtrl;
      rest.erase(0, 5);
    } else if (rest.rfind("Alt+", 0) == 0) {
      result.shift |= ssAlt;
      rest.erase(0, 4);
    } else {
      break;
    }
  }
  if (rest.empty()) return {};
  static const struct {
    const char* name;
    int key;
  } kNamed[] = {{"PageUp", VK_PRIOR}, {"PageDown", VK_NEXT}, {"End", VK_END},
                {"Home", VK_HOME},    {"Left", VK_LEFT},     {"Up", VK_UP},
                {"Right", VK_RIGHT},  {"Down", VK_DOWN}};
  for (const auto& named : kNamed) {
    if (rest == named.name) {
      result.key = named.key;
      return result;
    }
  }
  if (rest.size() >= 2 && rest[0] == 'F' &&
      rest.find_first_not_of("0123456789", 1) == std::string::npos) {
    const int n = std::atoi(rest.c_str() + 1);
    if (n >= 1 && n <= 24) {
      result.key = VK_F1 + n - 1;
      return result;
    }
    return {};
  }
  if (rest.size() == 1) {
    char c = rest[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      result.key = c;
      return result;
    }
  }
  return {};
}

}  // namespace vz
