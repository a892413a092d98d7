// The zvk tool run as a separate process: its output, messages and exit codes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/blank_font.h"
#include "model/zvk_file.h"
#include "model_test_support.h"

namespace vz::test {
namespace {

// Result of one run of the tool; `status` stays -1 when the child ended other than by exiting,
// such as by a signal, so a run killed by SIGXFSZ shows as -1 and not as 1.
struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Copies the bytes unchanged, zero bytes included, so the output is compared byte for byte.
std::string Text(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Runs zvk with `args` inside `dir`; output is captured through files there.
// `fileSizeLimit` limits the size of files it writes, as `ulimit -f` does.
ToolRun Zvk(const TempDir& dir, std::vector<std::string> args,
            rlim_t fileSizeLimit = RLIM_INFINITY) {
  // The capture files live in `dir` beside the tool's own files, which is why a listing of `dir`
  // after a run holds at least `.err` and `.out`.
  const std::string outPath = dir.File(".out");
  const std::string errPath = dir.File(".err");
  // `args` is taken by value, so putting the binary in front as argv[0] leaves the caller's vector
  // as it was.
  args.insert(args.begin(), ZVK_BINARY);
  std::vector<char*> argv;
  // The pointers point into the strings of `args`, which stay alive until execv replaces the
  // child's image.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Both files are opened before chdir, so their paths resolve from the test's working
    // directory. Exit code 126 marks a failed setup, apart from 127 for a failed execv.
    if (out < 0 || err < 0 || ::chdir(dir.Path().c_str()) != 0) ::_exit(126);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (fileSizeLimit != RLIM_INFINITY) {
      ::signal(SIGXFSZ, SIG_DFL);  // as a shell leaves it: the program must see to it
      // Reading the current limits first keeps the hard limit; only the soft limit is lowered.
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      // Example: 512 here, and a 770-byte font, makes the write fail part way.
      limit.rlim_cur = fileSizeLimit;
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ToolRun run;
  int wait = 0;
  ::waitpid(pid, &wait, 0);
  // The capture files are read only after waitpid, so the child has finished writing them.
  run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  run.out = Text(ReadBytes(outPath));
  run.err = Text(ReadBytes(errPath));
  return run;
}

// A 96-character font with a small 'A' and a 9-pixel 'B' (cell 2 bytes x 3 rows).
void WriteSample(const std::string& path) {
  auto font = std::make_unique<FontModel>();
  // 96 codes, so 'A' (65) and 'B' (66) both lie in the range.
  MakeBlankFont(96, *font);
  Paint(font->GlyphTable['A'], {".#.", "#.#", "###"});
  Paint(font->GlyphTable['B'], {"#.......#"});
  // The 9-pixel row spans two bytes; the 9th pixel is the top bit of byte 1, and 0x3F sets low
  // bits past the glyph's width, which the dump of 'B' must not show.
  font->GlyphTable['B'].bitmap[1] |= 0x3F;  // spare bits are not part of the picture
  FileFacts facts;
  // An ASSERT failing here returns from this helper only; the calling test goes on.
  ASSERT_TRUE(WriteFontFile(path, *font, facts));
}

// Past a file-size limit the write fails and is reported; the signal does not end the tool.
TEST(ZvkTool, AFileSizeLimitFailsTheSaveWithItsReason) {
  TempDir dir;
  // The limit is below the font's size, so the file cannot be written whole.
  const ToolRun run = Zvk(dir, {"new", "--256", "big.zvk"}, 512);  // the font has 770 bytes
  EXPECT_EQ(run.status, 1);
  // The last line is the system's text for the failed write, not a signal message.
  EXPECT_EQ(run.err, "Unable to save font file\nbig.zvk\nFile too large\n");
  std::vector<std::string> names = dir.Names();
  std::sort(names.begin(), names.end());
  // No partly written big.zvk is left: only the two capture files remain.
  EXPECT_EQ(names, (std::vector<std::string>{".err", ".out"}));
}

TEST(ZvkTool, InfoPrintsTheStatusWithTheFullPath) {
  TempDir dir;
  WriteSample(dir.File("s.zvk"));
  // "sub" is never created, yet the tool prints the plain full path of s.zvk.
  const ToolRun run = Zvk(dir, {"info", "./sub/../s.zvk"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The cell is 2 bytes, that is 16 pixels, wide.
  EXPECT_EQ(run.out, dir.File("s.zvk") +
                         "\n\nFile size is 770 bytes.\nCell size is 16x3 pixels.\n"
                         "It is a 96-character font file.\n"
                         "Format: ZVK\nFamily: not known\n"
                         "Baseline: 0 (rows of the cell below it)\nSize: not known\n");
  EXPECT_EQ(run.err, "");
}

TEST(ZvkTool, DumpDrawsGlyphBoxesInCodeOrder) {
  TempDir dir;
  WriteSample(dir.File("s.zvk"));
  ToolRun run = Zvk(dir, {"dump", "s.zvk", "--code", "65"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "code 65 width 3 height 3\n.#.\n#.#\n###\n");

  // The `=` form of the option, given before the file, is read the same way.
  run = Zvk(dir, {"dump", "--code=66", "s.zvk"});
  EXPECT_EQ(run.out, "code 66 width 9 height 1\n#.......#\n");

  run = Zvk(dir, {"dump", "s.zvk"});
  EXPECT_EQ(run.status, 0) << run.err;
  // "code 32 width 2 height 1\n" is 25 characters and "..\n" is 3, so 28 covers the first blank
  // glyph's whole entry.
  EXPECT_EQ(run.out.substr(0, 28), "code 32 width 2 height 1\n..\n");
  EXPECT_NE(run.out.find("code 64 width 2 height 1\n..\ncode 65 width 3 height 3\n.#.\n"),
            std::string::npos);
  // Only the word "code" holds a 'c'; the art uses '.' and '#', so the count is the number of
  // entries.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), 'c'), 96);  // one header line a code
}

TEST(ZvkTool, NewWritesTheBlankFont) {
  TempDir dir;
  for (const bool wide : {false, true}) {
    std::vector<std::string> args = {"new", "n.zvk"};
    if (wide) args.insert(args.begin() + 1, "--256");
    const ToolRun run = Zvk(dir, args);
    EXPECT_EQ(run.status, 0) << run.err;
    const Bytes bytes = ReadBytes(dir.File("n.zvk"));
    // 480 bytes more for 160 more codes: 3 bytes a code.
    ASSERT_EQ(bytes.size(), wide ? 770u : 290u);
    EXPECT_EQ(bytes[0], wide ? 129 : 1);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[2], 2);
  }
}

TEST(ZvkTool, FailuresAndUsageErrorsExitWithTheirCodes) {
  TempDir dir;
  WriteSample(dir.File("s.zvk"));
  WriteBytes(dir.File("short.zvk"), {1});
  // Status 1 is for a failed load, save or lookup; status 2 is for a usage error.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;  // expected start of standard error
  } cases[] = {
      {{"info", "missing.zvk"}, 1, "Unable to load font file\n" + dir.File("missing.zvk") + "\n"},
      {{"info", "s.zvk", "--grid", "8"},
       1,
       "The font file\n" + dir.File("s.zvk") +
           "\ncannot be loaded because it contains glyphs that are wider or taller than the "
           "current edit grid size.\n"},
      {{"dump", "short.zvk"}, 1, "The font file\n" + dir.File("short.zvk") + "\nis damaged"},
      {{"dump", "s.zvk", "--code", "5"}, 1, "zvk: code 5 is not in this 96-character font"},
      {{"new", "no-folder/n.zvk"}, 1, "Unable to save font file\nno-folder/n.zvk\n"},
      {{}, 2, "zvk: no command given"},
      {{"frobnicate"}, 2, "zvk: unknown command frobnicate"},
      {{"info"}, 2, "zvk: info takes one FILE"},
      {{"info", "s.zvk", "--grid", "0"}, 2, "zvk: --grid takes a number"},
      {{"info", "s.zvk", "--grid", "241"}, 2, "zvk: --grid takes a number"},
      {{"info", "s.zvk", "--grid"}, 2, "zvk: --grid needs a value"},
      {{"dump", "s.zvk", "--code", "256"}, 2, "zvk: --code takes"},
      {{"info", "s.zvk", "--code", "65"}, 2, "zvk: unknown option --code"},
      {{"new", "--256=1", "x.zvk"}, 2, "zvk: --256 takes no value"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += arg + " ";
    SCOPED_TRACE(line);
    const ToolRun run = Zvk(dir, c.args);
    EXPECT_EQ(run.status, c.status);
    // A prefix check: when stderr is shorter than the expected text, substr returns all of it and
    // the comparison fails.
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << run.err;
    // No case prints anything to standard output.
    EXPECT_EQ(run.out, "");
    // Every usage error also prints the usage text.
    if (c.status == 2) {
      EXPECT_NE(run.err.find("Usage: zvk"), std::string::npos);
    }
  }
}

TEST(ZvkTool, VersionHelpAndFilesNamedLikeOptions) {
  TempDir dir;
  ToolRun run = Zvk(dir, {"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "zvk (VUZeviv) 6.00\n");

  run = Zvk(dir, {"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.substr(0, 10), "Usage: zvk");

  // `--` ends the options, so `--odd.zvk` is taken as the file name; 290 bytes is the blank
  // 96-character font.
  run = Zvk(dir, {"new", "--", "--odd.zvk"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir.File("--odd.zvk")).size(), 290u);
}

// ---- zvk convert, and info and dump of other formats ----

const std::string kTiny = std::string(VUZ_FORMATS_DATA_DIR) + "/tiny.bdf";

// The glyph's rows without the clear columns on their right, and its height.
// The ink from the cell's bottom up: a format with one cell for all glyphs
// (PSF, a sheet) gives every glyph the cell's height, blank rows on top.
std::string InkArt(const GlyphRecord& glyph) {
  // Art gives a "WxH" header line and then one line per row, as the 'A' check below shows.
  std::string art = Art(glyph);
  std::string out;
  // Skips the header line.
  size_t at = art.find('\n') + 1;
  while (at < art.size()) {
    const size_t end = art.find('\n', at);
    std::string row = art.substr(at, end - at);
    // For a row of only '.', find_last_not_of gives npos, and npos + 1 wraps to 0, which empties
    // the row.
    row.erase(row.find_last_not_of('.') + 1);
    // Blank rows are dropped only until the first row with ink; blank rows below the ink are kept
    // as empty lines.
    if (!out.empty() || !row.empty()) out += row + "\n";
    at = end + 1;
  }
  return out;
}

TEST(ZvkConvert, ABdfBecomesAZvkFileWithItsPropertiesAndTheLossesAreCounted) {
  TempDir dir;
  // What ZVK cannot hold is listed first, and written only with --lossy.
  const std::string report = "zvk: the ZVK font cannot hold all of " + std::string(kTiny) +
                             ":\n"
                             "zvk:   1 glyph left out: U+4E00\n"
                             "zvk:   1 glyph changes its pixels: U+0067\n"
                             "zvk:   2 glyph names are not kept\n";
  // Losses without --lossy give status 4, and the report goes to stderr.
  const ToolRun refused = Zvk(dir, {"convert", kTiny, "tiny.zvk"});
  EXPECT_EQ(refused.status, 4);
  EXPECT_EQ(refused.err,
            report + "zvk: nothing was written; give --lossy to write it all the same\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("tiny.zvk")));
  // The same report is printed with --lossy, but the run succeeds and writes the file.
  const ToolRun run = Zvk(dir, {"convert", kTiny, "tiny.zvk", "--lossy"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, report);
  FontModel font;
  FileFacts facts;
  ASSERT_TRUE(ReadFontFile(dir.File("tiny.zvk"), 240, 240, font, facts));
  EXPECT_EQ(font.FontCharCount, 96);
  ASSERT_TRUE(facts.properties.has_value());
  EXPECT_EQ(facts.properties->family, "Tiny");
  EXPECT_EQ(facts.properties->baseline, 1);
  EXPECT_EQ(Art(font.GlyphTable['A']), "4x6\n.#..\n#.#.\n###.\n#.#.\n#.#.\n....\n");

  // --family and --baseline replace what the file says.
  const ToolRun set =
      Zvk(dir, {"convert", kTiny, "set.zvk", "--family", "Other Name", "--baseline=2", "--lossy"});
  EXPECT_EQ(set.status, 0) << set.err;
  ASSERT_TRUE(ReadFontFile(dir.File("set.zvk"), 240, 240, font, facts));
  EXPECT_EQ(facts.properties->family, "Other Name");
  EXPECT_EQ(facts.properties->baseline, 2);

  // info and dump read the BDF itself.
  const ToolRun info = Zvk(dir, {"info", kTiny});
  EXPECT_EQ(info.status, 0) << info.err;
  // For a BDF, info prints its format, family and glyph count instead of the ZVK size line.
  EXPECT_NE(info.out.find("\nFormat: BDF font\nFamily: Tiny\nGlyphs: 3\n"), std::string::npos)
      << info.out;
  EXPECT_EQ(info.out.find("character font file"), std::string::npos) << info.out;
  const ToolRun dump = Zvk(dir, {"dump", kTiny, "--code", "103"});
  EXPECT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.out, "code 103 width 4 height 3\n##..\n.#..\n#...\n");
}

TEST(ZvkConvert, ExportAndReadBackGivesTheSameGlyphs) {
  TempDir dir;
  // Every way below starts from this one ZVK file.
  ASSERT_EQ(Zvk(dir, {"convert", kTiny, "a.zvk", "--lossy"}).status, 0);
  // Through every format that reads back, by extension and by --format.
  const std::vector<std::vector<std::string>> ways = {
      {"convert", "a.zvk", "b.bdf", "--lossy"},
      {"convert", "a.zvk", "b.psf", "--lossy"},
      {"convert", "a.zvk", "b.font", "--format", "psf1", "--lossy"},
      {"convert", "a.zvk", "b.png", "--lossy"},
  };
  FontModel original;
  FileFacts facts;
  ASSERT_TRUE(ReadFontFile(dir.File("a.zvk"), 240, 240, original, facts));
  // Each way exports and then converts the result back to back.zvk, so a format counts only if its
  // reading and writing agree.
  for (const auto& way : ways) {
    SCOPED_TRACE(way[2]);
    const ToolRun out = Zvk(dir, way);
    ASSERT_EQ(out.status, 0) << out.err;
    // way[2] is the file each way wrote.
    const ToolRun back = Zvk(dir, {"convert", way[2], "back.zvk", "--lossy"});
    ASSERT_EQ(back.status, 0) << back.err;
    FontModel font;
    ASSERT_TRUE(ReadFontFile(dir.File("back.zvk"), 240, 240, font, facts));
    for (const int code : {'A', 'g'}) {
      // PSF cells are as wide as the widest glyph (PSF1: 8); compare the ink.
      EXPECT_EQ(InkArt(font.GlyphTable[code]), InkArt(original.GlyphTable[code])) << code;
    }
  }
}

TEST(ZvkConvert, RefusesBadArgumentsAndFontsTheFormatCannotHold) {
  TempDir dir;
  const Bytes tiny = ReadBytes(kTiny);
  // The first 300 bytes of the BDF: a cut-off file for the load-failure case.
  WriteBytes(dir.File("cut.bdf"), Bytes(tiny.begin(), tiny.begin() + 300));
  ASSERT_EQ(Zvk(dir, {"convert", kTiny, "a.zvk", "--lossy"}).status, 0);
  ASSERT_EQ(Zvk(dir, {"convert", "a.zvk", "wide.zvk", "--format", "zvk"}).status, 0);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // the start of standard error
  };
  const std::vector<Case> cases = {
      {{"convert", "a.zvk"}, 2, "zvk: convert takes IN and OUT"},
      {{"convert", "a.zvk", "out.txt"}, 2, "zvk: the name out.txt does not say which format"},
      {{"convert", "a.zvk", "out.bdf", "--format", "xyz"}, 2, "zvk: --format takes bdf"},
      {{"convert", "a.zvk", "out.bdf", "--baseline", "241"}, 2, "zvk: --baseline takes"},
      {{"convert", "missing.bdf", "out.bdf"}, 1, "Unable to load font file"},
      {{"convert", "cut.bdf", "out.bdf"}, 1, ""},
      {{"convert", "a.zvk", "out.bdf", "--format", "otb", "--baseline", "200"},
       1,
       "Unable to export"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += arg + " ";
    SCOPED_TRACE(line);
    const ToolRun run = Zvk(dir, c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << run.err;
    EXPECT_NE(run.err, "");
    // No failing case leaves an output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.bdf")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.txt")));
  }
}

}  // namespace
}  // namespace vz::test
