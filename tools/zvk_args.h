#pragma once
// Command-line options shared by the zvk subcommands.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/result.h"

namespace vz::tool {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the file could not be read or written
constexpr int kExitUsage = 2;
constexpr int kExitLossy = 4;  // the target format cannot hold all of the font

struct ZvkArgs {
  std::vector<std::string> positional;
  int grid = 240;                     // --grid N: edit grid columns and rows
  std::optional<int> code;            // --code C
  bool wide = false;                  // --256
  bool help = false;                  // --help
  std::optional<std::string> format;  // --format WORD (convert)
  std::optional<int> baseline;        // --baseline N (convert)
  std::optional<std::string> family;  // --family NAME (convert)
  std::optional<std::string> glyph;   // --glyph U+XXXX|NAME|#N (dump)
  bool lossy = false;                 // --lossy (convert)
};

// Parses argv[1..argc-1] of a subcommand (argv[0] is its name), accepting only
// the options listed in `allowed` ("--grid", "--code", "--256", "--format",
// "--baseline", "--family", "--glyph", "--lossy") plus --help.
// "--" ends the options, so a file may be named "--x". A usage error's message says why.
Result<ZvkArgs> ParseArgs(int argc, char** argv, std::initializer_list<std::string_view> allowed);

// The full usage text.
const char* UsageText();

// Prints "zvk: <error>" and the usage on standard error; returns kExitUsage.
int UsageError(const std::string& error);

// Prints a message box text on standard error, its carriage returns as line breaks.
void PrintMessage(const std::string& text);

// The path as the editor shows it: absolute and without "." or ".." parts.
std::string FullPath(const std::string& path);

}  // namespace vz::tool
