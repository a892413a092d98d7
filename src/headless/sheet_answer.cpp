/*
 * Turns the words of a `font-properties-dialog` script line into a move that edits a
 * FontPropertiesSheet, or declines it on cancel. Each FIELD=VALUE word becomes one change closure
 * while the words are read, so a bad number or an unknown field throws ScriptError before any
 * sheet is touched. The returned move applies the changes in word order and returns true. Number
 * and text fields are found through tables of member pointers, and `property=` words rewrite the
 * newline-separated list of other properties through WithPropertyLine.
 */
#include "headless/sheet_answer.h"

#include <sstream>
#include <string>
#include <utility>

#include "headless/printable_text.h"

namespace vz {

namespace {

constexpr const char* kUsage = "usage: font-properties-dialog [FIELD=VALUE...] ok|cancel";

// The list of other properties with the line of `name` set to `line`, or
// removed when `line` is empty.
std::string WithPropertyLine(const std::string& lines, const std::string& name,
                             const std::string& line) {
  // A line's key is its text up to the first space or tab. Every line whose key matches is
  // replaced by `line`, and every line comes out ending in a newline: lines "FOO 1\nBAR 2", name
  // "BAR", line "BAR 9" give "FOO 1\nBAR 9\n".
  std::istringstream in(lines);
  std::string out;
  std::string each;
  bool placed = false;
  while (std::getline(in, each)) {
    const std::string first = each.substr(0, each.find_first_of(" \t"));
    if (first == name) {
      if (!line.empty()) out += line + "\n";
      placed = true;
    } else {
      out += each + "\n";
    }
  }
  // A name not yet in the list is appended at its end; removing an absent name changes nothing but
  // the trailing newlines.
  if (!placed && !line.empty()) out += line + "\n";
  return out;
}

}  // namespace

ScriptedUi::SheetMoves SheetAnswer(const std::vector<ScriptWord>& words) {
  // words[0] is the command word, so at least one more word must follow, and the last one must be
  // ok or cancel.
  if (words.size() < 2 || (words.back().text != "ok" && words.back().text != "cancel"))
    throw ScriptError(kUsage);
  // Cancel returns before the FIELD=VALUE words are looked at, so even malformed ones pass; the
  // move returns false.
  if (words.back().text == "cancel") return [](FontPropertiesSheet&) { return false; };
  using Change = std::function<void(FontPropertiesSheet&)>;
  std::vector<Change> changes;
  // Skips the command word and the final ok.
  for (size_t i = 1; i + 1 < words.size(); ++i) {
    const std::string& word = words[i].text;
    // The split is at the first '=', so a value may hold '=': "family=A=B" sets family to "A=B".
    const size_t equals = word.find('=');
    if (equals == std::string::npos) throw ScriptError(kUsage);
    const std::string field = word.substr(0, equals);
    const std::string value = word.substr(equals + 1);
    struct NumberField {
      const char* name;
      int32_t FontPropertiesSheet::*member;
    };
    static const NumberField kNumbers[] = {
        {"ascent", &FontPropertiesSheet::ascent},
        {"descent", &FontPropertiesSheet::descent},
        {"pixel-size", &FontPropertiesSheet::pixelSize},
        {"point-size", &FontPropertiesSheet::pointSize},
        {"resolution-x", &FontPropertiesSheet::resolutionX},
        {"resolution-y", &FontPropertiesSheet::resolutionY},
        {"default-char", &FontPropertiesSheet::defaultChar},
    };
    struct TextField {
      const char* name;
      std::string FontPropertiesSheet::*member;
    };
    static const TextField kTexts[] = {
        {"family", &FontPropertiesSheet::family},       {"foundry", &FontPropertiesSheet::foundry},
        {"weight", &FontPropertiesSheet::weight},       {"slant", &FontPropertiesSheet::slant},
        {"set-width", &FontPropertiesSheet::setWidth},  {"spacing", &FontPropertiesSheet::spacing},
        {"copyright", &FontPropertiesSheet::copyright},
    };
    bool known = false;
    for (const NumberField& number : kNumbers) {
      if (field != number.name) continue;
      // The number is parsed now rather than in the closure, so one bad value fails the whole
      // line.
      const int parsed = ParseScriptInteger(ScriptWord{value, false}, number.name);
      changes.push_back(
          [member = number.member, parsed](FontPropertiesSheet& sheet) { sheet.*member = parsed; });
      known = true;
    }
    for (const TextField& text : kTexts) {
      if (field != text.name) continue;
      changes.push_back(
          [member = text.member, value](FontPropertiesSheet& sheet) { sheet.*member = value; });
      known = true;
    }
    if (field == "property") {
      // property=NAME VALUE sets that line of the list; property=NAME removes it.
      const std::string name = value.substr(0, value.find(' '));
      // With a space, the whole value, name included, becomes the list line: "property=FOO 12"
      // gives name "FOO" and line "FOO 12". Without a space the line stays empty, which removes
      // FOO.
      const std::string line = value.find(' ') == std::string::npos ? std::string() : value;
      // A value starting with a space has an empty name.
      if (name.empty()) throw ScriptError(kUsage);
      changes.push_back([name, line](FontPropertiesSheet& sheet) {
        sheet.otherProperties = WithPropertyLine(sheet.otherProperties, name, line);
      });
      known = true;
    }
    if (!known) throw ScriptError("the Properties dialog has no field " + EchoedWord(field));
  }
  // The changes run in word order, so a later word for the same field wins.
  return [changes = std::move(changes)](FontPropertiesSheet& sheet) {
    for (const Change& change : changes) change(sheet);
    return true;
  };
}

}  // namespace vz
