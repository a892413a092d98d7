/*
 * Converts shortcuts to and from their text form. Text writes the modifier prefixes, then the key
 * as a function key, a named key, a letter or digit, or a numeric code. Parse strips the same
 * prefixes and reads the key names back.
 */
#include "app/controls.h"

#include <charconv>

namespace vz {

namespace {

// The keys with a name of their own in shortcut text.
constexpr struct {
  const char* name;
  Key key;
} kNamedKeys[] = {{"PageUp", Key::PageUp}, {"PageDown", Key::PageDown}, {"End", Key::End},
                  {"Home", Key::Home},     {"Left", Key::Left},         {"Up", Key::Up},
                  {"Right", Key::Right},   {"Down", Key::Down}};

}  // namespace

std::string ShortCut::Text() const {
  if (key == Key::None) return "";
  std::string text;
  if (modifiers.Has(Modifier::Shift)) text += "Shift+";
  if (modifiers.Has(Modifier::Ctrl)) text += "Ctrl+";
  if (modifiers.Has(Modifier::Alt)) text += "Alt+";
  // FunctionKeyNumber returns 0 for a key that is not a function key, so such a key falls through
  // to the named keys.
  if (const int n = FunctionKeyNumber(key)) return text + "F" + std::to_string(n);
  for (const auto& named : kNamedKeys) {
    if (key == named.key) return text + named.name;
  }
  const int code = static_cast<int>(key);
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
    return text + static_cast<char>(code);
  }
  // Any other key shows its numeric code, as in "#186". Parse returns {} for this form.
  return text + "#" + std::to_string(code);
}

ShortCut ShortCut::Parse(const std::string& text) {
  ShortCut result;
  std::string rest = text;
  // Prefixes are stripped repeatedly and in any order, so "Alt+Ctrl+X" parses like "Ctrl+Alt+X",
  // while Text always writes Shift, Ctrl, Alt.
  for (;;) {
    if (rest.rfind("Shift+", 0) == 0) {
      result.modifiers |= Modifier::Shift;
      rest.erase(0, 6);
    } else if (rest.rfind("Ctrl+", 0) == 0) {
      result.modifiers |= Modifier::Ctrl;
      rest.erase(0, 5);
    } else if (rest.rfind("Alt+", 0) == 0) {
      result.modifiers |= Modifier::Alt;
      rest.erase(0, 4);
    } else {
      break;
    }
  }
  // Modifiers with no key, such as "Ctrl+", give the empty shortcut.
  if (rest.empty()) return {};
  for (const auto& named : kNamedKeys) {
    if (rest == named.name) {
      result.key = named.key;
      return result;
    }
  }
  // A lone "F" has size 1 and is read below as the letter key F. "F0", or a number above
  // kFunctionKeyCount, gives {}.
  if (rest.size() >= 2 && rest[0] == 'F' &&
      rest.find_first_not_of("0123456789", 1) == std::string::npos) {
    int n = 0;
    const std::from_chars_result read =
        std::from_chars(rest.data() + 1, rest.data() + rest.size(), n);
    if (read.ec == std::errc() && n >= 1 && n <= kFunctionKeyCount) {
      result.key = FunctionKey(n);
      return result;
    }
    return {};
  }
  if (rest.size() == 1) {
    char c = rest[0];
    // Lower case is folded, so "n" parses as key N.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      result.key = Key{c};
      return result;
    }
  }
  return {};
}

}  // namespace vz
