// libFuzzer target for the headless driver: the input is a script, run line by
// line in a driver session (settings in memory, a 640 x 480 display) until a
// line fails. Every line the driver prints must be UTF-8 without control
// characters, every `state` line a valid JSON object, every `message` line a
// valid JSON string, and every failure's text printable once made one line.
// Only commands that touch no file run: a dialog command only as `cancel`.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "headless/headless_session.h"
#include "headless/printable_text.h"
#include "headless/script_line.h"
#include "model/utf8.h"
#include "settings/memory_settings_store.h"

namespace {

using vz::Utf8Length;

void Check(bool condition) {
  if (!condition) std::abort();
}

// A strict reader of RFC 8259 JSON over UTF-8 text: no lone surrogates, no
// control characters in strings, nothing after the value.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  bool WholeValue() {
    Blanks();
    if (!Value(0)) return false;
    Blanks();
    return at_ == text_.size();
  }
  bool WholeString() { return String() && at_ == text_.size(); }
  bool WholeObject() { return Peek() == '{' && WholeValue(); }

 private:
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  bool Take(char c) {
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  void Blanks() {
    while (at_ < text_.size() &&
           (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
      ++at_;
  }
  bool Digits() {
    const size_t start = at_;
    while (Peek() >= '0' && Peek() <= '9') ++at_;
    return at_ > start;
  }
  bool Number() {
    Take('-');
    if (!Take('0') && !Digits()) return false;
    if (Take('.') && !Digits()) return false;
    if (Take('e') || Take('E')) {
      if (!Take('+')) Take('-');
      if (!Digits()) return false;
    }
    return true;
  }
  bool Hex4(unsigned& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = Peek();
      unsigned digit = 0;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      } else {
        return false;
      }
      value = value * 16 + digit;
      ++at_;
    }
    return true;
  }
  // One well-formed UTF-8 character, not a control character.
  bool Character() {
    const size_t length = Utf8Length(text_, at_);
    if (length == 0 || static_cast<uint8_t>(text_[at_]) < 0x20) return false;
    at_ += length;
    return true;
  }
  bool String() {
    if (!Take('"')) return false;
    while (at_ < text_.size()) {
      if (Take('"')) return true;
      if (!Take('\\')) {
        if (!Character()) return false;
        continue;
      }
      if (Take('u')) {
        unsigned unit = 0;
        if (!Hex4(unit)) return false;
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
          unsigned low = 0;
          if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
        }
        continue;
      }
      const char c = Peek();
      if (std::string_view("\"\\/bfnrt").find(c) == std::string_view::npos || c == '\0')
        return false;
      ++at_;
    }
    return false;
  }
  bool Value(int depth) {
    if (depth > 64) return false;
    const char c = Peek();
    if (c == '{') {
      ++at_;
      Blanks();
      if (Take('}')) return true;
      do {
        Blanks();
        if (!String()) return false;
        Blanks();
        if (!Take(':')) return false;
        Blanks();
        if (!Value(depth + 1)) return false;
        Blanks();
      } while (Take(','));
      return Take('}');
    }
    if (c == '[') {
      ++at_;
      Blanks();
      if (Take(']')) return true;
      do {
        Blanks();
        if (!Value(depth + 1)) return false;
        Blanks();
      } while (Take(','));
      return Take(']');
    }
    if (c == '"') return String();
    if (c == 't') return Word("true");
    if (c == 'f') return Word("false");
    if (c == 'n') return Word("null");
    return Number();
  }

  std::string_view text_;
  size_t at_ = 0;
};

// UTF-8 with no control character: what a line reader takes.
bool PrintableLine(std::string_view line) {
  for (size_t at = 0; at < line.size();) {
    const size_t length = Utf8Length(line, at);
    const auto lead = static_cast<uint8_t>(line[at]);
    if (length == 0 || lead < 0x20 || lead == 0x7F) return false;
    at += length;
  }
  return true;
}

bool Harmless(const std::vector<vz::ScriptWord>& words) {
  static const std::set<std::string> kCommands = {"menu",
                                                  "key",
                                                  "mouse",
                                                  "click",
                                                  "answer",
                                                  "expect-error",
                                                  "state",
                                                  "glyph",
                                                  "pick",
                                                  "clipboard-text",
                                                  "properties-dialog",
                                                  "quit"};
  static const std::set<std::string> kDialogs = {"open-dialog", "save-dialog", "export-dialog",
                                                 "font-dialog"};
  if (words.empty()) return true;
  const std::string& command = words[0].text;
  if (kCommands.count(command) != 0) return true;
  return kDialogs.count(command) != 0 && words.size() == 2 && words[1].text == "cancel";
}

void CheckOutput(const std::string& printed) {
  std::istringstream lines(printed);
  std::string line;
  while (std::getline(lines, line)) {
    Check(PrintableLine(line));
    if (line.rfind('{', 0) == 0) Check(JsonReader(line).WholeObject());
    if (line.rfind("message ", 0) == 0) {
      const size_t colon = line.find(": ");
      Check(colon != std::string::npos);
      Check(JsonReader(std::string_view(line).substr(colon + 2)).WholeString());
    }
  }
}

void RunScript(std::string_view script) {
  std::ostringstream out;
  vz::HeadlessSession session(640, 480, out, std::make_unique<vz::test::MemorySettingsStore>());
  session.Start("");
  size_t start = 0;
  try {
    while (start <= script.size() && !session.Ended()) {
      size_t end = script.find('\n', start);
      if (end == std::string_view::npos) end = script.size();
      const std::string line(script.substr(start, end - start));
      start = end + 1;
      if (!Harmless(vz::SplitScriptLine(line))) continue;
      session.Execute(line);
    }
    session.Finish();
  } catch (const vz::ScriptError& error) {
    Check(PrintableLine(vz::OneLineText(error.what())));
  }
  for (const std::string& text : session.TakeUnexpectedErrors())
    Check(PrintableLine(vz::OneLineText(text)));
  CheckOutput(out.str());
}

}  // namespace

// Font lookup keeps process-lifetime caches inside fontconfig, as
// tests/lsan.supp says for the other sanitizer runs.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

// One session first, so that what the libraries set up once (font lists,
// tables) is not taken for a leak of the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  RunScript("state\nclick left 203 402\nmenu Undo1\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RunScript(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
