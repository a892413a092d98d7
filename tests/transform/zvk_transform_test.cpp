// zvk transform as a separate process: the pipeline in the order given, the
// formats of the registry, and its usage errors.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "formats/format_registry.h"
#include "model_test_support.h"
#include "transform/font_transforms.h"

namespace vz::test {
namespace {

// The tiny BDF fixture every test reads, found under a data directory the build defines; each run
// transforms this one file.
const std::string kTiny = std::string(VUZ_FORMATS_DATA_DIR) + "/tiny.bdf";

// The outcome of one tool run: the exit status, or -1 when the child did not exit normally, and
// all that it wrote to standard error.
struct ToolRun {
  int status = -1;
  std::string err;
};

// Runs `ZVK_BINARY transform args...` as a child process with `dir` as its working directory, so
// relative output names land in `dir`. Standard output is discarded and standard error goes to
// `dir`'s ".err" file, which is read back once the child has ended. The usage-error test relies on
// ".err" being the only file this function itself creates.
ToolRun Zvk(const TempDir& dir, std::vector<std::string> args) {
  const std::string errPath = dir.File(".err");
  // The binary path goes first so that argv[0] is the program, as execv expects.
  args.insert(args.begin(), {ZVK_BINARY, "transform"});
  std::vector<char*> argv;
  // argv points into the strings in `args`, so `args` must stay unchanged until execv has run;
  // nothing touches it in between.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only the child runs this: exit status 126 means the files or the directory could not be set
    // up, and 127 means execv failed; neither is a status any test expects.
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int out = ::open("/dev/null", O_WRONLY);
    if (err < 0 || out < 0 || ::chdir(dir.Path().c_str()) != 0) ::_exit(126);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ToolRun run;
  int wait = 0;
  ::waitpid(pid, &wait, 0);
  // A child killed by a signal gives -1, which matches no expected status.
  run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  // Read only after waitpid, so everything the child wrote is in the file.
  const Bytes err = ReadBytes(errPath);
  run.err.assign(err.begin(), err.end());
  return run;
}

// What the library makes of `in` with the same operations, written in `out`'s
// format and read back: the tool must give exactly that.
BitmapFont LibraryPipeline(const std::string& in, const std::vector<std::string>& operations,
                           const std::string& out) {
  // Parses the operations the way the tool is expected to. The leading "--" is dropped to find the
  // transform; "--range" sets the range for every later step until the next "--range"; a transform
  // with a parameter takes the following word. For example, {"--scale", "2", "--embolden"} gives a
  // scale step with "2" parsed, then an embolden step with no range. Every pipeline here is valid,
  // so the lookup and parse results are used directly.
  BitmapFont font = *ReadFont(in);
  std::optional<CodeRange> range;
  for (size_t i = 0; i < operations.size(); ++i) {
    const std::string name = operations[i].substr(2);
    if (name == "range") {
      range = ParseCodeRange(operations[++i]);
      continue;
    }
    const FontTransform* transform = FindFontTransform(name);
    // The parameter starts at 0 and is replaced only when the transform declares one.
    TransformStep step{transform, 0, range};
    if (!transform->parameter.empty()) step.parameter = *transform->parse(operations[++i]);
    EXPECT_TRUE(ApplyTransform(font, step));
  }
  // Written with lossy set, as the tool is given --lossy, and read back, so the comparison is with
  // what the format keeps rather than with the font in memory.
  EXPECT_TRUE(WriteFont(out, *FontFormatForPath(out), font, true));
  return *ReadFont(out);
}

TEST(ZvkTransform, TheToolRunsTheOperationsInTheOrderGiven) {
  const std::vector<std::vector<std::string>> pipelines = {
      {"--embolden"},
      {"--scale", "2", "--embolden"},
      {"--embolden", "--scale", "2"},
      {"--slant", "2", "--crop", "--centre"},
      {"--range", "65-65", "--invert", "--range", "all", "--rotate", "90", "--flip-h"},
      {"--outline", "--underline", "--strike", "--advance", "9", "--mirror", "--flip-v"},
      {"--scale", "0.5"},
  };
  TempDir dir;
  // Every pipeline is run twice, once writing BDF and once writing ZVK.
  for (const char* extension : {".bdf", ".zvk"}) {
    std::vector<BitmapFont> results;
    for (const std::vector<std::string>& operations : pipelines) {
      std::string shown;
      for (const std::string& op : operations) shown += op + " ";
      SCOPED_TRACE(shown + extension);
      std::vector<std::string> args = {kTiny, std::string("out") + extension};
      args.insert(args.end(), operations.begin(), operations.end());
      // --lossy lets a format that cannot hold the result still be written instead of ending with
      // status 4.
      args.push_back("--lossy");
      const ToolRun run = Zvk(dir, args);
      ASSERT_EQ(run.status, 0) << run.err;
      const Result<BitmapFont> made = ReadFont(dir.File(std::string("out") + extension));
      ASSERT_TRUE(made) << made.message();
      // The library's result goes to a separate "lib" file in the same directory, so it cannot
      // overwrite the tool's output before that output is read.
      EXPECT_EQ(*made,
                LibraryPipeline(kTiny, operations, dir.File(std::string("lib") + extension)));
      results.push_back(*made);
    }
    // The order matters: bolder then doubled is wider than doubled then bolder.
    EXPECT_NE(results[1], results[2]);
    // Embolden alone must change the font, so a tool that ignored its operations would fail here.
    EXPECT_NE(results[0], *ReadFont(kTiny));
  }
}

// Each case gets a fresh directory. Besides the exit status and a fragment of the message, the
// directory must hold nothing but ".err", which shows that no output file was started. Status 2 is
// a usage error and status 1 an input that cannot be read.
TEST(ZvkTransform, MistakesAreUsageErrorsAndNothingIsWritten) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{kTiny, "out.bdf"}, 2, "at least one operation"},
      {{kTiny, "--embolden"}, 2, "takes IN and OUT"},
      {{kTiny, "out.bdf", "--shear"}, 2, "unknown option --shear"},
      {{kTiny, "out.bdf", "--slant"}, 2, "--slant needs a value"},
      {{kTiny, "out.bdf", "--slant", "0"}, 2, "--slant takes N, not 0"},
      {{kTiny, "out.bdf", "--scale", "3"}, 2, "--scale takes 2|0.5, not 3"},
      {{kTiny, "out.bdf", "--rotate", "45"}, 2, "--rotate takes 90|180|270, not 45"},
      {{kTiny, "out.bdf", "--range", "z", "--invert"}, 2, "--range takes FIRST-LAST"},
      {{kTiny, "out.xyz", "--invert"}, 2, "does not say which format"},
      {{kTiny, "out.bdf", "--format", "nope", "--invert"}, 2, "--format takes "},
      {{"missing.bdf", "out.bdf", "--invert"}, 1, "missing.bdf"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const ToolRun run = Zvk(dir, c.args);
    // The last argument names the case in a failure message.
    EXPECT_EQ(run.status, c.status) << c.args.back();
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{".err"}) << c.args.back();
  }
}

// A range that selects no glyph is only a warning: the run still ends with status 0 and the notice
// goes to standard error.
TEST(ZvkTransform, ARangeThatMatchesNoGlyphIsReported) {
  TempDir dir;
  const ToolRun run = Zvk(dir, {kTiny, "out.bdf", "--range", "0x300-0x3FF", "--invert", "--lossy"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("--invert: no glyph in --range 0x300-0x3FF"), std::string::npos)
      << run.err;
}

TEST(ZvkTransform, AGlyphTooLargeForTheModelFailsTheRun) {
  TempDir dir;
  std::vector<std::string> args = {kTiny, "out.bdf"};
  // Nine doublings multiply the size by 2^9 = 512, too large for the model, so the run must end
  // with status 1 and leave no out.bdf.
  for (int i = 0; i < 9; ++i) args.insert(args.end(), {"--scale", "2"});  // 6 rows -> 3072
  const ToolRun run = Zvk(dir, args);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("--scale: The glyph"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.bdf")));
}

}  // namespace
}  // namespace vz::test
