// zvk import as a user runs it, and the same import through the editor's
// headless driver giving the same file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/zvk_file.h"

namespace {

namespace fs = std::filesystem;

// status stays -1 when the child didn't exit normally, for example when it was killed by a signal.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Reads the whole file as bytes. A file that can't be opened yields an empty string.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes a single-quoted sh word. Each embedded quote becomes '\'', so it's becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class ZvkImportTest : public ::testing::Test {
 protected:
  // The directory is keyed by process id and test name so concurrent runs don't share it. A stale
  // one is removed first. config is the XDG_CONFIG_HOME given to each child, so stored settings
  // start empty.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vuz-import-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "config");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the program through std::system with quoted arguments. Standard input comes from a file
  // only when input is non-empty, and stdout and stderr go to files that are read back afterwards.
  RunResult Run(const std::string& program, const std::vector<std::string>& args,
                const std::string& input = "") {
    std::string command =
        "XDG_CONFIG_HOME=" + Quoted((dir_ / "config").string()) + " " + Quoted(program);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    if (!input.empty()) {
      std::ofstream(dir_ / "stdin.txt") << input;
      command += " <" + Quoted((dir_ / "stdin.txt").string());
    }
    command +=
        " >" + Quoted((dir_ / "out.txt").string()) + " 2>" + Quoted((dir_ / "err.txt").string());
    RunResult result;
    const int raw = std::system(command.c_str());
    // WEXITSTATUS is only meaningful after WIFEXITED is true.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = Slurp(dir_ / "out.txt");
    result.err = Slurp(dir_ / "err.txt");
    return result;
  }

  // Every call runs the import subcommand with args appended.
  RunResult Zvk(const std::vector<std::string>& args) {
    std::vector<std::string> full{"import"};
    full.insert(full.end(), args.begin(), args.end());
    return Run(ZVK_PATH, full);
  }

  fs::path dir_;
};

TEST_F(ZvkImportTest, WritesA256CharacterFontAndPrintsTheTitle) {
  const std::string out = (dir_ / "sans.zvk").string();
  // --grid is accepted both as a separate value here and as --grid=80 below.
  const RunResult run = Zvk({"DejaVu Sans", "12", out, "--bold", "--underline", "--grid", "80"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "VUZeviv - imported DejaVu Sans 12pt bold underline\n");
  vz::FontModel font;
  vz::FileFacts facts;
  const vz::Status read = vz::ReadFontFile(out, 80, 80, font, facts);
  ASSERT_TRUE(read) << read.message();
  EXPECT_EQ(font.FontCharCount, 256);
  EXPECT_EQ(font.GlyphTable[32].width, font.GlyphTable[95].width / 2);

  // A file named by its path gives the same font as its family name.
  const std::string byPath = (dir_ / "path.zvk").string();
  // The bold face file given by path, without --bold, must produce the same bytes as the family
  // name with --bold.
  const RunResult again = Zvk({std::string(VUZ_DEJAVU_DIR) + "/DejaVuSans-Bold.ttf", "12", byPath,
                               "--underline", "--grid=80"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(Slurp(byPath), Slurp(out));
}

// A generic family imports the family fontconfig chooses and names it.
TEST_F(ZvkImportTest, AGenericFamilyImportsAndNamesTheFamilyChosenForIt) {
  const std::string generic = (dir_ / "generic.zvk").string();
  const RunResult run = Zvk({"Sans Serif", "12", generic, "--grid", "80"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string prefix = "VUZeviv - imported ";
  const std::string suffix = " 12pt regular\n";
  // rfind at position 0 tests whether the output starts with the prefix.
  ASSERT_EQ(run.out.rfind(prefix, 0), 0u) << run.out;
  ASSERT_GT(run.out.size(), prefix.size() + suffix.size()) << run.out;
  // The family is whatever lies between the fixed prefix and the " 12pt regular" suffix.
  const std::string family =
      run.out.substr(prefix.size(), run.out.size() - prefix.size() - suffix.size());
  EXPECT_NE(family, "Sans Serif");
  const std::string named = (dir_ / "named.zvk").string();
  const RunResult again = Zvk({family, "12", named, "--grid", "80"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, run.out);
  EXPECT_TRUE(Slurp(named) == Slurp(generic));
}

TEST_F(ZvkImportTest, RefusesBadArgumentsAndUnusableFonts) {
  const std::string out = (dir_ / "x.zvk").string();
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;  // part of standard error
  };
  // Usage errors exit with 2 and font or output failures exit with 1. Each case must print to
  // stderr, nothing to stdout, and write no file at out.
  const Case cases[] = {
      {{}, 2, "expected FONT SIZE OUT"},
      {{"DejaVu Sans", "12"}, 2, "expected FONT SIZE OUT"},
      {{"DejaVu Sans", "12pt", out}, 2, "SIZE"},
      {{"DejaVu Sans", "0", out}, 2, "SIZE"},
      {{"DejaVu Sans", "99999", out}, 2, "SIZE"},
      {{"DejaVu Sans", "12", out, "--grid", "100"}, 2, "--grid"},
      {{"DejaVu Sans", "12", out, "--heavy"}, 2, "unknown option --heavy"},
      {{"No Such Family 7f3a", "12", out}, 1, "No Such Family 7f3a 12pt"},
      {{"DejaVu Sans", "12", (dir_ / "missing" / "x.zvk").string()}, 1, "x.zvk"},
  };
  for (const Case& c : cases) {
    const RunResult run = Zvk(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(out));
  }
  // --help prints the usage on stdout and exits with 0.
  const RunResult help = Zvk({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: zvk import"), std::string::npos);
}

TEST_F(ZvkImportTest, TheEditorsImportSavesTheSameFile) {
  struct Case {
    const char* dialog;  // the font dialog's answer in the driver's words
    std::vector<std::string> zvkArgs;
    const char* before = nullptr;  // a font imported first, with a wide underscore
  };
  // Each case runs the editor's script and zvk with the same choices, and the two saved files must
  // match byte for byte.
  const Case cases[] = {
      // The driver's screen is 1280 x 1024: 192 x 192 with Normal spacing.
      {"\"DejaVu Sans\" 12", {"DejaVu Sans", "12", "--grid", "192"}},
      {"\"DejaVu Serif\" 20 bold italic underline strikeout",
       {"DejaVu Serif", "20", "--bold", "--italic", "--underline", "--strikeout", "--grid", "192"}},
      // The space is fitted to the new font's underscore, not the one before.
      {"\"DejaVu Serif\" 20 bold italic underline strikeout",
       {"DejaVu Serif", "20", "--bold", "--italic", "--underline", "--strikeout", "--grid", "192"},
       "\"DejaVu Sans\" 40 underline"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before ? c.before : "first import");
    const std::string fromEditor = (dir_ / "editor.zvk").string();
    const std::string fromZvk = (dir_ / "zvk.zvk").string();
    std::string script;
    // An optional first import with a wide underscore checks that the space isn't sized from the
    // earlier font.
    if (c.before) script += std::string("font-dialog ") + c.before + "\nmenu Import1\n";
    script += std::string("font-dialog ") + c.dialog + "\nmenu Import1\nsave-dialog \"" +
              fromEditor + "\"" + "\nmenu SaveAs1\n";
    std::ofstream(dir_ / "import.script") << script;
    const RunResult editor = Run(VUZEVIV_PATH, {"--script", (dir_ / "import.script").string()});
    ASSERT_EQ(editor.status, 0) << editor.err << editor.out;
    std::vector<std::string> args = c.zvkArgs;
    // Index 2 places the output path after FONT and SIZE, matching zvk's FONT SIZE OUT order.
    args.insert(args.begin() + 2, fromZvk);
    const RunResult zvk = Zvk(args);
    ASSERT_EQ(zvk.status, 0) << zvk.err;
    const std::string saved = Slurp(fromEditor);
    EXPECT_FALSE(saved.empty());
    EXPECT_TRUE(saved == Slurp(fromZvk)) << c.dialog;

    // A struck-out space keeps its strike-out row.
    vz::FontModel font;
    vz::FileFacts facts;
    ASSERT_TRUE(vz::ReadFontFile(fromZvk, 192, 192, font, facts));
    const vz::GlyphRecord& space = font.GlyphTable[32];
    EXPECT_EQ(space.width, font.GlyphTable[95].width / 2);
    // Only the bytes covering height rows are checked, so anything stored past them is ignored.
    const bool inked =
        std::any_of(space.bitmap.begin(), space.bitmap.begin() + space.RowBytes() * space.height,
                    [](uint8_t byte) { return byte != 0; });
    // Only the styled cases have more than four zvk arguments, and only those cases strike out the
    // space. The plain case must leave the space blank.
    EXPECT_EQ(inked, c.zvkArgs.size() > 4) << "the space's rows";
  }
}

}  // namespace
