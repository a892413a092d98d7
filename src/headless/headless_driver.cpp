// `vuzeviv --script FILE [--screen WxH] [FONT]`: runs the editor without a
// window, one script line at a time. Exit status 0 after a normal shutdown,
// 2 for bad arguments, 3 when a script line fails, 4 when the editor showed an
// error box the script did not expect (the run goes on to its end).
#include "headless/headless_driver.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "headless/headless_session.h"
#include "headless/printable_text.h"
#include "headless/state_json.h"
#include "model/regular_file.h"

namespace vz {

namespace {

constexpr int kExitBadArguments = 2;
constexpr int kExitScriptFailed = 3;
constexpr int kExitEditorError = 4;
constexpr size_t kMaxScriptBytes = size_t{1} << 30;

struct DriverArguments {
  std::string script;
  std::string font;
  int screenWidth = 1280;
  int screenHeight = 1024;
};

bool ParseScreenSize(const char* text, int& width, int& height) {
  char extra = 0;
  return std::sscanf(text, "%dx%d%c", &width, &height, &extra) == 2 && width > 0 && height > 0 &&
         width <= 16384 && height <= 16384;
}

bool ParseArguments(int argc, char** argv, DriverArguments& args) {
  bool haveScript = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--script") == 0 && i + 1 < argc && !haveScript) {
      args.script = argv[++i];
      haveScript = true;
    } else if (std::strcmp(arg, "--screen") == 0 && i + 1 < argc) {
      if (!ParseScreenSize(argv[++i], args.screenWidth, args.screenHeight)) return false;
    } else if (arg[0] == '-' && arg[1] == '-') {
      return false;
    } else if (args.font.empty()) {
      args.font = arg;
    } else {
      return false;
    }
  }
  return haveScript;
}

void Report(const std::string& where, const std::string& what) {
  std::cout.flush();
  std::fprintf(stderr, "vuzeviv: %s: %s\n", where.c_str(), OneLineText(what).c_str());
}

int Fail(const std::string& where, const std::string& why) {
  Report(where, why);
  return kExitScriptFailed;
}

// Each error box the script did not announce is named on standard error,
// with the line that showed it, as the output prints its message.
void ReportUnexpectedErrors(HeadlessSession& session, const std::string& where) {
  for (const std::string& text : session.TakeUnexpectedErrors()) {
    std::cout.flush();
    std::fprintf(stderr, "vuzeviv: %s: unexpected error box: %s\n", where.c_str(),
                 JsonString(text).c_str());
  }
}

}  // namespace

int RunHeadless(int argc, char** argv) {
  DriverArguments args;
  if (!ParseArguments(argc, argv, args)) {
    std::fprintf(stderr,
                 "usage: vuzeviv --script FILE [--screen WxH] [FONT]\n"
                 "       FILE - reads the script from standard input\n");
    return kExitBadArguments;
  }
  // A script file is read whole first: only a regular file, so a folder, a
  // FIFO or a device is refused at once rather than read forever.
  std::istringstream file;
  if (args.script != "-") {
    Result<std::vector<uint8_t>> text =
        ReadRegularFile(args.script, kMaxScriptBytes, "The script", "is larger than 1 GiB.");
    if (!text) {
      std::string why = text.message();
      for (char& c : why) {
        if (c == '\r') c = ' ';
      }
      std::fprintf(stderr, "vuzeviv: cannot read the script: %s\n", OneLineText(why).c_str());
      return kExitBadArguments;
    }
    file.str(std::string(text->begin(), text->end()));
  }
  std::istream& script = args.script == "-" ? std::cin : file;

  HeadlessSession session(args.screenWidth, args.screenHeight, std::cout);
  // Any failure inside a line (not only a ScriptError: a file too large to
  // hold, say) ends the run as a failing line, never as an abort.
  try {
    session.Start(args.font);
  } catch (const std::exception& error) {
    return Fail("start-up", error.what());
  }
  ReportUnexpectedErrors(session, "start-up");
  std::string line;
  int lineNumber = 0;
  while (!session.Ended() && std::getline(script, line)) {
    ++lineNumber;
    const std::string where = "script line " + std::to_string(lineNumber);
    try {
      session.Execute(line);
    } catch (const std::exception& error) {
      return Fail(where, error.what());
    }
    ReportUnexpectedErrors(session, where);
  }
  try {
    session.Finish();
  } catch (const std::exception& error) {
    return Fail("end of script", error.what());
  }
  ReportUnexpectedErrors(session, "end of script");
  std::cout.flush();
  return session.UnexpectedErrorCount() > 0 ? kExitEditorError : 0;
}

}  // namespace vz
