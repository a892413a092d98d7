// Open, Reopen, Save, Save As, Status and Exit, with their guards and the
// recent-file list.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "session_fixture.h"

namespace vz::test {
namespace {

namespace fs = std::filesystem;
using test::SessionTest;

// A cell of the bottom row of the 640 x 480 Normal grid, right of the
// fixture glyphs' pixels.
constexpr const char* kPaintCorner = "click left 227 402";

// Adds one helper to the session fixture. The path is queued as the open dialog's answer before
// Open1 is picked, because the dialog takes its reply from that queue.
class FileCommandsTest : public SessionTest {
 protected:
  // The path is quoted so that it stays one script word even if it holds spaces. The returned text
  // is whatever the two script lines printed.
  std::string Open(const std::string& path) {
    return Run({"open-dialog \"" + path + "\"", "menu Open1"});
  }
};

TEST_F(FileCommandsTest, OpenShowsTheFontAndNamesIt) {
  const std::string path = WriteFont("serif.zvk", {"#.#", ".#.", "#.#"});
  Start();
  // The title is the only thing printed. It shows only the file's base name, while FontFileName
  // keeps the full path.
  EXPECT_EQ(Open(path), "title: VUZeviv - serif.zvk\n");
  EXPECT_EQ(Form().Document().FontFileName, path);
  EXPECT_EQ(Form().Editor().CurrentGlyph(), 65);
  EXPECT_FALSE(Form().Document().FontModified);
  EXPECT_TRUE(Form().Document().BackupPending);
  EXPECT_TRUE(Form().Save1.Enabled);
  EXPECT_TRUE(Form().Status1.Enabled);
  EXPECT_FALSE(Form().N256CharacterFont1.Checked);
  // Glyph dumps give the code, width and height, then one line per row, with '#' for ink and '.'
  // for paper.
  EXPECT_EQ(Glyph(65), "code 65 width 3 height 3\n#.#\n.#.\n#.#\n");
  EXPECT_EQ(Form().OpenDialog1.fileName, "");
  EXPECT_TRUE(Form().OpenDialog1.hideReadOnly);
  EXPECT_FALSE(Form().OpenDialog1.overwritePrompt);
  EXPECT_FALSE(Form().OpenDialog1.pathMustExist);
  EXPECT_EQ(Form().OpenDialog1.defaultExt, "zvk");
  EXPECT_EQ(Form().OpenDialog1.initialDir, ".");
}

// The first save after an open copies the bytes as they were opened to a.bak and clears
// BackupPending. Later saves leave a.bak alone.
TEST_F(FileCommandsTest, FirstSaveAfterOpenKeepsTheOpenedFileAsBackupOnce) {
  const std::string path = WriteFont("a.zvk", {"##"});
  const std::string opened = ReadBytes(path);
  Start();
  Open(path);
  // Painting one cell changes the font, so the save writes bytes that differ from the opened file.
  Run({kPaintCorner, "menu Save1"});
  const std::string firstSave = ReadBytes(path);
  EXPECT_NE(firstSave, opened);
  EXPECT_EQ(ReadBytes(PathOf("a.bak")), opened);
  EXPECT_FALSE(Form().Document().BackupPending);
  EXPECT_FALSE(Form().Document().FontModified);

  // Painting a different cell makes the second save differ from the first, while a.bak still holds
  // the opened bytes.
  Run({"click left 213 402", "menu Save1"});
  EXPECT_NE(ReadBytes(path), firstSave);
  EXPECT_EQ(ReadBytes(PathOf("a.bak")), opened);

  // Save As, then Save: neither makes a backup of the new name.
  Run({"save-dialog " + PathOf("b.zvk"), "menu SaveAs1", "click left 223 402", "menu Save1"});
  EXPECT_TRUE(fs::exists(PathOf("b.zvk")));
  EXPECT_FALSE(fs::exists(PathOf("b.bak")));
  EXPECT_EQ(Form().Caption, "VUZeviv - b.zvk");
}

// The save dialog is preset with the current file's base name. A successful Save As renames the
// font without adding anything to the recent list.
TEST_F(FileCommandsTest, SaveAsPresetsTheNameAndLeavesTheRecentListAlone) {
  const std::string path = WriteFont("a.zvk", {"##"});
  Start();
  Open(path);
  EXPECT_EQ(Run({"save-dialog " + PathOf("c.zvk"), "menu SaveAs1"}), "title: VUZeviv - c.zvk\n");
  EXPECT_EQ(Form().SaveDialog1.fileName, "a.zvk");
  EXPECT_TRUE(Form().SaveDialog1.overwritePrompt);
  EXPECT_TRUE(Form().SaveDialog1.hideReadOnly);
  EXPECT_TRUE(Form().SaveDialog1.pathMustExist);
  // Slots lists the five recent-file entries in order, with '-' for an empty one.
  EXPECT_EQ(Slots(), "-|-|-|-|-|");

  // Cancelling changes nothing.
  EXPECT_EQ(Run({"save-dialog cancel", "menu SaveAs1"}), "");
  // Still the name from the earlier successful Save As, not the opened a.zvk.
  EXPECT_EQ(Form().Document().FontFileName, PathOf("c.zvk"));
}

TEST_F(FileCommandsTest, StatusReportsTheFileAsLastReadOrWritten) {
  // A 9-pixel-wide glyph is expected to be reported as a 16x2 cell in the Status text below.
  const std::string path = WriteFont("cell.zvk", {"#........", "........#"});  // 9 x 2
  Start();
  Open(path);
  // Carriage returns in a message are printed as the two characters backslash and r, so the whole
  // message stays on one output line.
  const std::string text = "message info: \"" + path +
                           "\\r\\rFile size is 578 bytes.\\rCell size is 16x2 pixels."
                           "\\rIt is a 96-character font file.\"\n";
  EXPECT_EQ(Run({"menu Status1"}), text);
  Run({"menu N256CharacterFont1"});
  EXPECT_EQ(Run({"menu Status1"}), text);  // still the file's count until the next save
}

// Each refused open must leave the open font, its name, caption, glyph, backup state and recent
// list exactly as they were.
TEST_F(FileCommandsTest, RefusedFilesChangeNothing) {
  const std::string path = WriteFont("a.zvk", {"##"});
  // The length is 194 plus 96 glyphs of 11 one-row bytes. 194 is also what the 578-byte file in
  // the Status test leaves after 96 glyphs of 4 bytes, so this file is refused for its width
  // rather than for being short.
  std::string tooWide = std::string(194 + 96 * 11, '\0');
  tooWide[0] = 11;  // 88 pixels wide cells on an 80-column grid
  tooWide[1] = 1;
  std::ofstream(PathOf("wide.zvk"), std::ios::binary) << tooWide;
  // Three bytes that the reader refuses with its own words, hence the empty expected message for
  // it below.
  std::ofstream(PathOf("short.zvk"), std::ios::binary) << std::string("\x01\x01\x02", 3);
  Start();
  Open(path);
  const std::string before = Glyph(65);

  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {PathOf("missing.zvk"), "Unable to load font file\\r" + PathOf("missing.zvk")},
      {PathOf("wide.zvk"), "The font file\\r" + PathOf("wide.zvk") +
                               "\\rcannot be loaded because it contains glyphs that are wider or "
                               "taller than the current edit grid size."},
      {PathOf("short.zvk"), ""},  // damaged: the reader's own words
      // Not fonts at all: a device reading zeros for ever, a FIFO, a folder.
      {"/dev/zero", "The font file\\r/dev/zero\\ris not a regular file."},
      {PathOf("fifo.zvk"), "The font file\\r" + PathOf("fifo.zvk") + "\\ris not a regular file."},
      {PathOf("folder.zvk"),
       "The font file\\r" + PathOf("folder.zvk") + "\\ris not a regular file."},
  };
  // The FIFO and the folder are made only now; the case table above only builds their names.
  ASSERT_EQ(mkfifo(PathOf("fifo.zvk").c_str(), 0600), 0);
  fs::create_directory(PathOf("folder.zvk"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string printed = Open(c.path);
    // Every refusal must start the output with an error message line; rfind at position 0 tests
    // that prefix.
    ASSERT_EQ(printed.rfind("message error: \"", 0), 0u) << printed;
    // An empty expected message means only the prefix and the presence of the path are checked.
    if (!c.message.empty()) {
      EXPECT_EQ(printed, "message error: \"" + c.message + "\"\n");
    }
    EXPECT_NE(printed.find(c.path), std::string::npos) << printed;
    EXPECT_EQ(Form().Document().FontFileName, path);
    EXPECT_EQ(Form().Caption, "VUZeviv - a.zvk");
    EXPECT_EQ(Glyph(65), before);
    EXPECT_TRUE(Form().Document().BackupPending);
    EXPECT_EQ(Slots(), "-|-|-|-|-|");
  }
}

// The guard question comes before the open dialog, and answering no ends the command.
TEST_F(FileCommandsTest, TheModifiedGuardCanStopOpen) {
  const std::string path = WriteFont("a.zvk", {"##"});
  Start();
  // Painting a cell sets FontModified, which is what makes the guard ask.
  Run({kPaintCorner});
  // No dialog answer is queued: showing the dialog would fail the run.
  EXPECT_EQ(Run({"answer no", "menu Open1"}),
            "message confirm: \"Font has been modified. Continue anyway?\"\n");
  EXPECT_TRUE(Form().Document().FontModified);
  EXPECT_EQ(Form().Document().FontFileName, "");
}

// A file is added to the recent list only when another file replaces it as the open font. Names
// are compared without regard to letter case.
TEST_F(FileCommandsTest, OpeningTheFileAlreadyOpenDoesNotListIt) {
  const std::string a = WriteFont("a.zvk", {"##"});
  const std::string upper = WriteFont("A.ZVK", {"##"});
  const std::string b = WriteFont("b.zvk", {"##"});
  Start();
  Open(a);
  Open(a);
  Open(upper);  // the same name but for letter case
  EXPECT_EQ(Slots(), "-|-|-|-|-|");
  // Opening b lists the file that was open before it, under the spelling it was opened with.
  Open(b);
  EXPECT_EQ(Slots(), upper + "|-|-|-|-|");
  Open(a);  // listed under another case: removed all the same
  EXPECT_EQ(Slots(), b + "|-|-|-|-|");
}

// Only x and p3 exist on disk. p1, p2 and p5 are names only, and gone.zvk is missing.
TEST_F(FileCommandsTest, ReopenMovesTheListAndDropsAFileThatIsGone) {
  const std::string x = WriteFont("x.zvk", {"##"});
  const std::string p3 = WriteFont("p3.zvk", {"#"});
  const std::string p1 = PathOf("p1.zvk"), p2 = PathOf("p2.zvk"), p4 = PathOf("gone.zvk"),
                    p5 = PathOf("p5.zvk");
  // Preloaded before Start so that the session reads these five entries when it starts.
  store.groups["Recent Files"] = {
      {"File1", p1}, {"File2", p2}, {"File3", p3}, {"File4", p4}, {"File5", p5}};
  Start();
  Open(x);
  // The new font had no file name, so opening x lists nothing.
  EXPECT_EQ(Slots(), p1 + "|" + p2 + "|" + p3 + "|" + p4 + "|" + p5 + "|");

  EXPECT_EQ(Run({"menu RecentFile3"}), "title: VUZeviv - p3.zvk\n");
  EXPECT_EQ(Form().Document().FontFileName, p3);
  // Reopening entry 3 removes p3 from the list and puts x, the file it replaces, at the top.
  EXPECT_EQ(Slots(), x + "|" + p1 + "|" + p2 + "|" + p4 + "|" + p5 + "|");

  // A missing file gives the load error and keeps p3 as the font, but its entry is dropped. p3 is
  // then listed at the top.
  EXPECT_EQ(Run({"menu RecentFile4"}),
            "message error: \"Unable to load font file\\r" + p4 + "\"\n");
  EXPECT_EQ(Form().Document().FontFileName, p3);
  EXPECT_EQ(Slots(), p3 + "|" + x + "|" + p1 + "|" + p2 + "|" + p5 + "|");
  // The menu caption is the entry's accelerator digit, two spaces, then the full path.
  EXPECT_EQ(Form().RecentFile1.Caption, "&1  " + p3);
}

// Answering no to the guard stops Reopen before the recent list is touched.
TEST_F(FileCommandsTest, ReopenAnsweredNoKeepsFontAndList) {
  const std::string p1 = WriteFont("p1.zvk", {"#"});
  store.groups["Recent Files"] = {{"File1", p1}};
  Start();
  Run({kPaintCorner});
  Run({"answer no", "menu RecentFile1"});
  EXPECT_EQ(Form().Document().FontFileName, "");
  EXPECT_TRUE(Form().Document().FontModified);
  EXPECT_EQ(Slots(), p1 + "|-|-|-|-|");
}

// A folder that does not exist makes Save As fail after the dialog, and every part of the document
// state must survive that.
TEST_F(FileCommandsTest, AFailedSaveAsKeepsTheFontItsNameAndItsChanges) {
  const std::string path = WriteFont("a.zvk", {"##"});
  Start();
  Open(path);
  Run({kPaintCorner});
  const std::string printed =
      Run({"save-dialog " + PathOf("no/such/folder/b.zvk"), "menu SaveAs1"});
  EXPECT_EQ(printed.rfind("message error: \"", 0), 0u) << printed;
  EXPECT_EQ(Form().Document().FontFileName, path);
  EXPECT_EQ(Form().Caption, "VUZeviv - a.zvk");
  EXPECT_TRUE(Form().Document().FontModified);
  EXPECT_TRUE(Form().Document().BackupPending);
}

// Save As onto something that is not a regular file (as root, a device node
// of our own, since the system's would be replaced) is refused; the font
// keeps its name and its changes, the node stays as it was.
TEST_F(FileCommandsTest, SaveAsNeverReplacesADeviceOrAFifo) {
  const std::string path = WriteFont("a.zvk", {"##"});
  ASSERT_EQ(mkfifo(PathOf("fifo.zvk").c_str(), 0600), 0);
  // A link to the FIFO: the refusal follows the link, and the link itself must still be a link at
  // the end.
  fs::create_symlink(PathOf("fifo.zvk"), PathOf("link.zvk"));
  std::vector<std::string> targets = {PathOf("fifo.zvk"), PathOf("link.zvk")};
  // The device node is only tried as root. When mknod fails, the test goes on with the other two
  // targets.
  if (geteuid() == 0 && mknod(PathOf("null.zvk").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
    targets.push_back(PathOf("null.zvk"));
  Start();
  Open(path);
  Run({kPaintCorner});
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    // An unchanged inode and mode show the node was neither written nor replaced by a new file of
    // the same name.
    struct stat before {};
    ASSERT_EQ(stat(target.c_str(), &before), 0);
    EXPECT_EQ(Run({"save-dialog " + target, "menu SaveAs1"}),
              "message error: \"Unable to save font file\\r" + target +
                  "\\rIt is not a regular file, so it is not replaced.\"\n");
    struct stat after {};
    ASSERT_EQ(stat(target.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_mode, after.st_mode);
    EXPECT_EQ(Form().Document().FontFileName, path);
    EXPECT_TRUE(Form().Document().FontModified);
  }
  EXPECT_TRUE(fs::is_symlink(PathOf("link.zvk")));
}

// A backup name that is a link is replaced as a link: the file it points to is untouched.
TEST_F(FileCommandsTest, TheBackupReplacesALinkInsteadOfWritingThroughIt) {
  const std::string path = WriteFont("a.zvk", {"##"});
  const std::string opened = ReadBytes(path);
  std::ofstream(PathOf("precious.txt"), std::ios::binary) << "keep me";
  // Before the save, the backup name points at an unrelated file whose contents must not change.
  fs::create_symlink(PathOf("precious.txt"), PathOf("a.bak"));
  Start();
  Open(path);
  Run({kPaintCorner, "menu Save1"});
  EXPECT_FALSE(Form().Document().FontModified);
  EXPECT_FALSE(fs::is_symlink(PathOf("a.bak")));
  EXPECT_EQ(ReadBytes(PathOf("a.bak")), opened);
  EXPECT_EQ(ReadBytes(PathOf("precious.txt")), "keep me");
}

// A file size limit makes every write fail, also for root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // With SIGXFSZ ignored, a write past the limit fails with "File too large" instead of ending
    // the test process.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit changes, so the saved limit can be restored later without privilege.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, SIG_DFL);
  }

 private:
  rlimit saved_{};
};

TEST_F(FileCommandsTest, AFailedSaveLeavesTheFileAndItsBackupByteForByte) {
  const std::string path = WriteFont("a.zvk", {"##"});
  const std::string opened = ReadBytes(path);
  Start();
  Open(path);
  Run({kPaintCorner});
  std::string printed;
  {
    // 16 bytes is smaller than the font, so the save's write fails. The limit is lifted as soon as
    // this block ends.
    FileSizeLimit limit(16);
    printed = Run({"menu Save1"});
  }
  EXPECT_EQ(printed,
            "message error: \"Unable to save font file\\r" + path + "\\rFile too large\"\n");
  EXPECT_EQ(ReadBytes(path), opened);
  EXPECT_FALSE(fs::exists(PathOf("a.bak")));
  // No entry whose name contains ".vztmp-" may be left in the folder after the failure.
  for (const auto& entry : fs::directory_iterator(PathOf("")))
    EXPECT_EQ(entry.path().string().find(".vztmp-"), std::string::npos) << entry.path();
  EXPECT_TRUE(Form().Document().FontModified);
  EXPECT_TRUE(Form().Document().BackupPending);

  // The next save that works makes the backup of the file as it was opened.
  Run({"menu Save1"});
  // Now that the limit is gone, the backup still holds the bytes as opened, since BackupPending
  // was kept through the failed save.
  EXPECT_EQ(ReadBytes(PathOf("a.bak")), opened);
  EXPECT_FALSE(Form().Document().FontModified);
}

// A disk with room for the new font but not for the backup (a file size
// limit between the two sizes: the opened file carries trailing bytes the
// save drops) asks before saving without a backup; No replaces nothing.
TEST_F(FileCommandsTest, ABackupThatCannotBeMadeIsReportedAndTheUserDecides) {
  struct Case {
    const char* answer;
    bool saved;
  };
  // Both answers are run, each with a freshly written file and a fresh session.
  for (const Case& c : {Case{"no", false}, Case{"yes", true}}) {
    SCOPED_TRACE(c.answer);
    const std::string path = WriteFont("a.zvk", {"##"});
    // The 4096 appended bytes make the opened file, and so its backup copy, larger than the font
    // that gets saved.
    std::ofstream(path, std::ios::binary | std::ios::app) << std::string(4096, 'x');
    const std::string opened = ReadBytes(path);
    Start();
    Open(path);
    Run({kPaintCorner});
    std::string printed;
    {
      // The limit is 2048 bytes below the backup's size. With the 4096 extra bytes, the saved font
      // still fits under it.
      FileSizeLimit limit(opened.size() - 2048);
      printed = Run({std::string("answer ") + c.answer, "menu Save1"});
    }
    EXPECT_EQ(printed, "message confirm: \"Unable to make the backup copy\\r" + PathOf("a.bak") +
                           "\\rFile too large\\rSave the font without a backup?\"\n");
    EXPECT_FALSE(fs::exists(PathOf("a.bak")));
    for (const auto& entry : fs::directory_iterator(PathOf("")))
      EXPECT_EQ(entry.path().string().find(".vztmp-"), std::string::npos) << entry.path();
    // The file changes exactly when the answer was yes.
    EXPECT_EQ(ReadBytes(path) == opened, !c.saved);
    EXPECT_EQ(Form().Document().FontModified, !c.saved);
    EXPECT_EQ(Form().Document().BackupPending, !c.saved);
    // The session is ended and the file removed, so the next case starts from a new file and a new
    // session.
    session.reset();
    fs::remove(path);
  }
}

// Exit asks its own question and does not save. On yes it records the open file as the first
// recent entry in the settings written at the end.
TEST_F(FileCommandsTest, ExitAsksItsOwnQuestionAndListsTheFile) {
  const std::string path = WriteFont("a.zvk", {"##"});
  const std::string opened = ReadBytes(path);
  Start();
  Open(path);
  Run({kPaintCorner});
  EXPECT_EQ(Run({"answer no", "menu Exit1"}),
            "message confirm: \"Font has been modified. Exit?\"\n");
  EXPECT_FALSE(session->Ended());
  EXPECT_EQ(Run({"answer yes", "menu Exit1"}),
            "message confirm: \"Font has been modified. Exit?\"\n");
  EXPECT_TRUE(session->Ended());
  EXPECT_EQ(ReadBytes(path), opened);  // Exit does not save
  EXPECT_EQ(settings->groups["Recent Files"]["File1"], test::MemorySettingsStore::Value(path));
}

// A plain quit with no changes prints nothing and writes no recent-file entries.
TEST_F(FileCommandsTest, ClosingTheWindowDoesNotListTheFile) {
  const std::string path = WriteFont("a.zvk", {"##"});
  Start();
  Open(path);
  EXPECT_EQ(Run({"quit"}), "");
  EXPECT_TRUE(session->Ended());
  EXPECT_TRUE(settings->groups["Recent Files"].empty());
}

TEST_F(FileCommandsTest, ClosingWithChangesSavesOnYesAndNeverLosesThemOnACancelledSave) {
  const std::string path = WriteFont("a.zvk", {"##"});
  const std::string opened = ReadBytes(path);
  Start();
  Open(path);
  Run({kPaintCorner});
  const std::string question = "message confirm: \"Font has been modified. Save changes?\"\n";

  // Yes to the question followed by a cancelled save dialog keeps the session open and the changes
  // intact.
  EXPECT_EQ(Run({"answer yes", "save-dialog cancel", "quit"}), question);
  EXPECT_FALSE(session->Ended());
  EXPECT_TRUE(Form().Document().FontModified);

  // Saving through the dialog prints the new title, and then the close completes.
  EXPECT_EQ(Run({"answer yes", "save-dialog " + path, "quit"}),
            question + "title: VUZeviv - a.zvk\n");
  EXPECT_TRUE(session->Ended());
  EXPECT_NE(ReadBytes(path), opened);
  EXPECT_FALSE(fs::exists(PathOf("a.bak")));  // Save As makes no backup
}

TEST_F(FileCommandsTest, ClosingWithChangesAnsweredNoSavesNothing) {
  const std::string path = WriteFont("a.zvk", {"##"});
  const std::string opened = ReadBytes(path);
  Start();
  Open(path);
  Run({kPaintCorner, "answer no", "quit"});
  EXPECT_TRUE(session->Ended());
  EXPECT_EQ(ReadBytes(path), opened);
}

TEST_F(FileCommandsTest, TheCommandLineFontOpensAfterStartUp) {
  const std::string path = WriteFont("cli.zvk", {"#"});
  Start(640, 480, path);
  // The new-font title is printed first; the command-line file is opened only after start-up.
  EXPECT_EQ(Printed(), "title: VUZeviv - new font\ntitle: VUZeviv - cli.zvk\n");
  EXPECT_EQ(Form().Document().FontFileName, path);
  EXPECT_TRUE(Form().Document().BackupPending);
}

TEST_F(FileCommandsTest, AMissingCommandLineFontLeavesTheNewFont) {
  Start(640, 480, PathOf("nothing.zvk"));
  EXPECT_EQ(Printed(), "title: VUZeviv - new font\nmessage error: \"Unable to load font file\\r" +
                           PathOf("nothing.zvk") + "\"\n");
  EXPECT_EQ(Form().Document().FontFileName, "");
  EXPECT_EQ(Form().Caption, "VUZeviv - new font");
}

// A font of another format is held whole; a ZVK file opened after it takes a
// table of its own, and one that fails leaves the font as it was.
TEST_F(FileCommandsTest, AFontOfAnotherFormatGivesWayOnlyToAFontThatLoads) {
  // A two-glyph BDF font with codes 65 and 66. The font is read from this text, not from the
  // fixture's writer.
  std::ofstream(PathOf("two.bdf")) << "STARTFONT 2.1\nFONT two\nSIZE 8 75 75\n"
                                      "FONTBOUNDINGBOX 2 2 0 0\nSTARTPROPERTIES 4\n"
                                      "FONT_ASCENT 2\nFONT_DESCENT 0\n"
                                      "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n"
                                      "ENDPROPERTIES\nCHARS 2\n"
                                      "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 2 0\n"
                                      "BBX 2 2 0 0\nBITMAP\n80\n40\nENDCHAR\n"
                                      "STARTCHAR B\nENCODING 66\nSWIDTH 500 0\nDWIDTH 2 0\n"
                                      "BBX 2 2 0 0\nBITMAP\nC0\n00\nENDCHAR\nENDFONT\n";
  std::ofstream(PathOf("short.zvk"), std::ios::binary) << std::string("\x01\x01\x02", 3);
  const std::string zvk = WriteFont("a.zvk", {"#.#"});
  Start();
  Open(PathOf("two.bdf"));
  ASSERT_NE(Form().Document().model, nullptr);
  // CurrentGlyph is the position in this font's list (0), while CodePoint gives the character it
  // stands for.
  EXPECT_EQ(Run({"state GlyphCount CurrentGlyph CodePoint"}),
            "{\"GlyphCount\":2,\"CurrentGlyph\":0,\"CodePoint\":\"U+0041\"}\n");

  // A damaged ZVK file fails to load and leaves the BDF font and its name in place.
  ASSERT_EQ(Open(PathOf("short.zvk")).rfind("message error: ", 0), 0u);
  EXPECT_EQ(Form().Document().FontFileName, PathOf("two.bdf"));
  // Glyphs are picked by code point. U+0042 is at position 1, and its rows C0 and 00 print as "##"
  // and "..".
  EXPECT_EQ(Run({"glyph U+0042"}), "code 1 width 2 height 2\n##\n..\n");

  Open(zvk);
  // A ZVK file that loads drops the held font and brings back the fixed 256-entry glyph table.
  EXPECT_EQ(Form().Document().model, nullptr);
  EXPECT_EQ(Form().Document().font.GlyphTable.size(), 256u);
  EXPECT_EQ(Glyph(65), "code 65 width 3 height 1\n#.#\n");
}

}  // namespace
}  // namespace vz::test
