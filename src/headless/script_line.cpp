/*
 * Splits a script line into words in one left-to-right scan. Blanks are skipped, and a '#' where a
 * word would start ends the line. A quoted word runs to the next unescaped quote, and a bare word
 * runs to the next blank. ParseScriptInteger reads a word as a whole int with std::from_chars.
 */
#include "headless/script_line.h"

#include <charconv>

#include "headless/printable_text.h"

namespace vz {

std::vector<ScriptWord> SplitScriptLine(const std::string& line) {
  std::vector<ScriptWord> words;
  size_t i = 0;
  const size_t end = line.size();
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (i < end) {
    while (i < end && isBlank(line[i])) ++i;
    // '#' counts only where a word starts, so a#b stays one word and a quoted "#" is text.
    if (i >= end || line[i] == '#') break;
    ScriptWord word;
    if (line[i] == '"') {
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < end) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash before any other character, as in "a\nb", is kept literally.
        if (c == '\\' && i < end && (line[i] == '"' || line[i] == '\\')) {
          word.text += line[i++];
        } else {
          word.text += c;
        }
      }
      if (!closed) throw ScriptError("unterminated quote");
    } else {
      while (i < end && !isBlank(line[i])) word.text += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

int ParseScriptInteger(const ScriptWord& word, const char* what) {
  int value = 0;
  const char* first = word.text.data();
  const char* last = first + word.text.size();
  auto [ptr, error] = std::from_chars(first, last, value);
  // from_chars fails for values beyond int, and ptr != last rejects trailing text such as "12px".
  if (word.text.empty() || error != std::errc() || ptr != last) {
    throw ScriptError(std::string("bad ") + what + " " + EchoedWord(word.text));
  }
  return value;
}

}  // namespace vz
