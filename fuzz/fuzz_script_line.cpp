// libFuzzer target for the headless driver's script parser. The input is a
// script; each line is split into words. A line is either refused with a
// ScriptError or split into words that, written back with quotes, split the
// same again; every word read as an integer either gives the number that
// prints as it or is refused. Each word printed as the driver prints text
// is one printable line that gives the word back, and echoed it is short.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "headless/printable_text.h"
#include "headless/script_line.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Every \xHH replaced by its byte.
std::string Unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\\x") == 0 && i + 3 < text.size() &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 3]))) {
      out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

void CheckPrinted(const std::string& word) {
  Check(Unescaped(vz::Utf8Escaped(word)) == word);
  const std::string line = vz::OneLineText(word);
  Check(Unescaped(line) == word);
  for (const char c : line) Check(static_cast<uint8_t>(c) >= 0x20 && c != 0x7F);
  Check(vz::EchoedWord(word).size() <= vz::kMaxEchoedBytes + 5);
}

void CheckLine(const std::string& line) {
  std::vector<vz::ScriptWord> words;
  try {
    words = vz::SplitScriptLine(line);
  } catch (const vz::ScriptError&) {
    return;
  }
  std::string again;
  for (const vz::ScriptWord& word : words) {
    if (!word.quoted) {
      Check(!word.text.empty() && word.text.front() != '#' && word.text.front() != '"');
      Check(word.text.find_first_of(" \t\r\n") == std::string::npos);
    }
    again += Quoted(word.text) + " ";
    CheckPrinted(word.text);
    try {
      const int value = vz::ParseScriptInteger(word, "number");
      const std::string& text = word.text;
      // Only plain decimals: no '+', no blanks; leading zeros may stay.
      Check(!text.empty() && text.find_first_not_of("-0123456789") == std::string::npos);
      Check(std::stoll(text) == value);
    } catch (const vz::ScriptError& error) {
      Check(std::string(error.what()).size() <= vz::kMaxEchoedBytes + 32);
    }
  }
  std::vector<vz::ScriptWord> split;
  try {
    split = vz::SplitScriptLine(again);
  } catch (const vz::ScriptError&) {
    Check(false);
  }
  Check(split.size() == words.size());
  for (size_t i = 0; i < words.size(); ++i)
    Check(split[i].text == words[i].text && split[i].quoted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= script.size()) {
    size_t end = script.find('\n', start);
    if (end == std::string_view::npos) end = script.size();
    CheckLine(std::string(script.substr(start, end - start)));
    start = end + 1;
  }
  return 0;
}
