#pragma once
// One line of a driver script split into words: blanks separate words, double
// quotes keep blanks inside one (with \" and \\ as escapes), and a '#' that
// begins a word starts a comment.
#include <stdexcept>
#include <string>
#include <vector>

namespace vz {

// A script line the driver cannot run; the message says why.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptWord {
  std::string text;
  bool quoted = false;
};

// Throws ScriptError for an unterminated quote.
std::vector<ScriptWord> SplitScriptLine(const std::string& line);

// A whole decimal integer (optional '-'), or ScriptError naming `what`.
int ParseScriptInteger(const ScriptWord& word, const char* what);

}  // namespace vz
