// Paths that are not plain files, links, temporaries and streamed copies: a
// reader refuses anything but a regular file at once (never waiting on a FIFO
// or reading a device forever), and a save never replaces one.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "model/blank_font.h"
#include "model/regular_file.h"
#include "model/whole_file.h"
#include "model/zvk_file.h"
#include "model_test_support.h"
#include "ordinary_user.h"

namespace vz::test {
namespace {

namespace fs = std::filesystem;

// The kinds of path that are not regular files, made in `dir`: a folder, a
// FIFO, a device that reads zeros for ever (a node of our own as root, else
// the system's), and links to them.
std::vector<std::string> NotRegularPaths(const TempDir& dir) {
  fs::create_directory(dir.File("folder"));
  // A FIFO opened for reading blocks until a writer appears, so a reader that opened before
  // checking the kind would hang here instead of refusing.
  EXPECT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  std::string zero = "/dev/zero";
  // Making a character device needs root. When the process is not root, or mknod fails, the
  // system's /dev/zero is used instead, so every run still has a device path.
  if (IsRoot() && ::mknod(dir.File("zero").c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0)
    zero = dir.File("zero");
  // The links point at the FIFO and the device, so a reader that follows links must judge the
  // target rather than the link itself.
  fs::create_symlink(dir.File("fifo"), dir.File("link-to-fifo"));
  // create_symlink throws when the name exists, so each call needs a `dir` in which it has not run
  // before.
  fs::create_symlink(zero, dir.File("link-to-zero"));
  return {dir.File("folder"), dir.File("fifo"), zero, dir.File("link-to-fifo"),
          dir.File("link-to-zero")};
}

// The limit is inclusive: the ten-byte file loads with a limit of 10 and is refused with 9.
TEST(RegularFile, ReadsRegularFilesWithinTheirLimitOnly) {
  TempDir dir;
  WriteBytes(dir.File("ten"), Bytes(10, 'x'));
  WriteBytes(dir.File("empty"), {});
  fs::create_symlink(dir.File("ten"), dir.File("link-to-ten"));
  // Each pair holds a path and the size its read must give; the link reads as its target's ten
  // bytes.
  for (const auto& [path, bytes] : std::vector<std::pair<std::string, size_t>>{
           {dir.File("ten"), 10}, {dir.File("empty"), 0}, {dir.File("link-to-ten"), 10}}) {
    Result<Bytes> read = ReadRegularFile(path, 10, "The font file");
    ASSERT_TRUE(read) << read.message();
    EXPECT_EQ(read->size(), bytes) << path;
  }

  // A refusal's message joins the subject, the path and the reason with carriage returns. An empty
  // path still keeps both separators, giving two in a row.
  const struct {
    std::string path;
    size_t limit;
    std::string message;
  } refusals[] = {
      {dir.File("ten"), 9, "The font file\r" + dir.File("ten") + "\ris too large."},
      {dir.File("missing"), 10,
       "The font file\r" + dir.File("missing") + "\rcannot be opened: No such file or directory."},
      {"", 10, "The font file\r\rcannot be opened: no name given."},
  };
  for (const auto& c : refusals) {
    Result<Bytes> read = ReadRegularFile(c.path, c.limit, "The font file");
    ASSERT_FALSE(read) << c.path;
    EXPECT_EQ(read.message(), c.message);
  }
  // Every non-regular path must be refused twice. Open reports NotRegular through its
  // out-parameter, and ReadRegularFile must give the same message word for word.
  for (const std::string& path : NotRegularPaths(dir)) {
    OpenProblem problem = OpenProblem::None;
    Result<RegularFile> file = RegularFile::Open(path, "The picture", &problem);
    ASSERT_FALSE(file) << path;
    EXPECT_EQ(problem, OpenProblem::NotRegular) << path;
    EXPECT_EQ(file.message(), "The picture\r" + path + "\ris not a regular file.");
    // The limit of 2^40 bytes is so large that only the kind check, not the size limit, can refuse
    // the endless device.
    Result<Bytes> read = ReadRegularFile(path, size_t{1} << 40, "The picture");
    ASSERT_FALSE(read) << path;
    EXPECT_EQ(read.message(), file.message());
  }
}

TEST(RegularFile, FontReaderRefusesWhatIsNotARegularFileAndChangesNothing) {
  TempDir dir;
  for (const std::string& path : NotRegularPaths(dir)) {
    SCOPED_TRACE(path);
    auto font = MarkedFont();
    FileFacts facts = MarkedFacts();
    // The marked font and facts hold values no read produces, so ExpectUnchanged shows the refusal
    // wrote into neither.
    const Status outcome = ReadFontFile(path, 240, 240, *font, facts);
    EXPECT_EQ(MessageOf(outcome), "The font file\r" + path + "\ris not a regular file.");
    ExpectUnchanged(*MarkedFont(), *font, MarkedFacts(), facts);
  }
}

// A font followed by far more trailing bytes than it has loads from the
// glyphs alone; its size is the file system's, holes and trailing bytes included.
TEST(RegularFile, FontWithAHugeSparseTailLoadsFromItsGlyphsAlone) {
  TempDir dir;
  auto font = std::make_unique<FontModel>();
  MakeBlankFont(256, *font);
  Paint(font->GlyphTable[65], {"#..#", ".##.", "#..#"});
  FileFacts written;
  ASSERT_TRUE(WriteFontFile(dir.File("tail.zvk"), *font, written));
  // 3 << 30 is 3 GiB, beyond what 32 bits can count. truncate extends the file with a hole, and
  // the facts must report this full size.
  const int64_t size = int64_t{3} << 30;
  ASSERT_EQ(::truncate(dir.File("tail.zvk").c_str(), size), 0);

  auto loaded = MarkedFont();
  FileFacts facts;
  const Status outcome = ReadFontFile(dir.File("tail.zvk"), 240, 240, *loaded, facts);
  ASSERT_TRUE(outcome) << outcome.message();
  EXPECT_EQ(facts.FileSizeBytes, size);
  // Only glyph 65 was painted, so matching its art shows the glyphs were read despite the huge
  // tail.
  EXPECT_EQ(Art(loaded->GlyphTable[65]), Art(font->GlyphTable[65]));
}

TEST(ReplaceWholeFile, RefusesATargetThatIsNotARegularFile) {
  TempDir dir;
  const Bytes bytes = {'n', 'e', 'w'};
  for (const std::string& path : NotRegularPaths(dir)) {
    SCOPED_TRACE(path);
    // The inode is compared before and after, because a save that renamed a new file over the path
    // would change the inode even when it reports failure.
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const Status replaced = ReplaceWholeFile(path, bytes);
    EXPECT_FALSE(replaced);
    EXPECT_FALSE(MessageOf(replaced).empty());
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino) << "replaced";
    EXPECT_EQ(before.st_mode, after.st_mode);
  }
  // A refused save must also leave none of its ".vztmp-" temporaries behind.
  for (const std::string& name : dir.Names())
    EXPECT_EQ(name.find(".vztmp-"), std::string::npos) << name;
}

TEST(ReplaceWholeFile, RemovesTemporariesThatEarlierRunsLeftBehind) {
  TempDir dir;
  WriteBytes(dir.File("f.zvk"), {'o', 'l', 'd'});
  // Old files get both times set far in the past, so the save takes them as left by an earlier
  // run. A file with a fresh time may still belong to a save in progress.
  const auto make = [&](const std::string& name, bool old) {
    WriteBytes(dir.File(name), Bytes(100, 'x'));
    if (!old) return;
    const timespec times[2] = {{946684800, 0}, {946684800, 0}};  // the year 2000
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.File(name).c_str(), times, 0), 0);
  };
  make("f.zvk.vztmp-Ab3xYz", true);   // a killed save of an earlier run: removed
  make("f.zvk.vztmp-Cd4wVu", false);  // written during this run: maybe a save in progress
  make("g.zvk.vztmp-Ab3xYz", true);   // another font's
  make("f.zvk.vztmp-short", true);    // not a name we make
  make("f.zvk.bak", true);
  auto font = std::make_unique<FontModel>();
  MakeBlankFont(96, *font);
  FileFacts facts;
  ASSERT_TRUE(WriteFontFile(dir.File("f.zvk"), *font, facts));
  std::vector<std::string> names = dir.Names();
  std::sort(names.begin(), names.end());
  // Only the old, rightly named temporary of f.zvk is gone. Another font's temporary, the fresh
  // one, the misnamed one and the .bak all stay.
  EXPECT_EQ(names, (std::vector<std::string>{"f.zvk", "f.zvk.bak", "f.zvk.vztmp-Cd4wVu",
                                             "f.zvk.vztmp-short", "g.zvk.vztmp-Ab3xYz"}));
}

TEST(ReplaceWholeFile, ReadOnlyFolderIsNamedAsTheCause) {
  TempDir dir;
  const std::string folder = dir.File("fonts");
  const std::string path = folder + "/f.zvk";
  fs::create_directory(folder);
  WriteBytes(path, {'o', 'l', 'd'});
  // Root passes every permission check, so the folder and the file go to nobody and the outer
  // folder gets 0755 so that nobody can reach them. The save then runs in a child as nobody.
  if (IsRoot()) {
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) GTEST_SKIP() << "no user nobody to drop root's rights to";
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  }
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);  // the file itself is writable
  // With the folder at 0555 and the file at 0644, only the folder can be the cause, so the message
  // must name it.
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  const std::string message = AsOrdinaryUser([&] {
    auto font = std::make_unique<FontModel>();
    MakeBlankFont(96, *font);
    FileFacts facts;
    return MessageOf(WriteFontFile(path, *font, facts));
  });
  EXPECT_EQ(message, "Unable to save font file\r" + path + "\rThe folder " + folder +
                         " is read-only: a save writes a new file beside the old one.");
  EXPECT_EQ(ReadBytes(path), (Bytes{'o', 'l', 'd'}));
}

TEST(ReplaceWithCopy, StreamsTheFileKeepingHolesAndReplacesALinkItself) {
  TempDir dir;
  // 1 GiB with a little data at the start, in the middle and at the end.
  const int64_t size = int64_t{1} << 30;
  {
    // ftruncate to 1 GiB followed by three 3-byte writes leaves everything else as holes, on file
    // systems that keep them.
    const int fd = ::open(dir.File("old.zvk").c_str(), O_WRONLY | O_CREAT, 0640);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    for (const int64_t at : {int64_t{0}, size / 2, size - 3})
      ASSERT_EQ(::pwrite(fd, "abc", 3, at), 3);
    ::close(fd);
  }
  WriteBytes(dir.File("other"), {'k', 'e', 'e', 'p'});
  // old.bak is a link to other. The copy must replace the link itself and leave other's bytes as
  // they were.
  fs::create_symlink(dir.File("other"), dir.File("old.bak"));

  Result<RegularFile> source = RegularFile::Open(dir.File("old.zvk"));
  ASSERT_TRUE(source) << source.message();
  const Status copied = ReplaceWithCopy(dir.File("old.bak"), *source);
  ASSERT_TRUE(copied) << copied.message();

  EXPECT_FALSE(fs::is_symlink(dir.File("old.bak")));
  EXPECT_EQ(ReadBytes(dir.File("other")), (Bytes{'k', 'e', 'e', 'p'}));
  struct stat copy {};
  struct stat original {};
  ASSERT_EQ(::stat(dir.File("old.bak").c_str(), &copy), 0);
  ASSERT_EQ(::stat(dir.File("old.zvk").c_str(), &original), 0);
  EXPECT_EQ(copy.st_size, size);
  // Masking with 07777 drops the file-type bits, leaving the 0640 permissions the copy must share
  // with the source.
  EXPECT_EQ(copy.st_mode & 07777, 0640u);
  // Where the file system keeps holes, the copy keeps them too.
  if (original.st_blocks * 512 < size / 2) {
    EXPECT_LT(copy.st_blocks * 512, size / 2);
  }
  const int fd = ::open(dir.File("old.bak").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // size / 4 lies in a hole and must read as zeros; the other three offsets hold "abc".
  for (const int64_t at : {int64_t{0}, size / 2, size - 3, size / 4}) {
    char got[3] = {1, 1, 1};
    ASSERT_EQ(::pread(fd, got, 3, at), 3);
    EXPECT_EQ(std::string(got, 3), at == size / 4 ? std::string(3, '\0') : "abc") << at;
  }
  ::close(fd);
  std::vector<std::string> names = dir.Names();
  std::sort(names.begin(), names.end());
  // Only the three named files remain, so the copy left no temporary behind.
  EXPECT_EQ(names, (std::vector<std::string>{"old.bak", "old.zvk", "other"}));

  // Never replaces a FIFO or a device.
  ASSERT_EQ(::mkfifo(dir.File("fifo.bak").c_str(), 0600), 0);
  // A FIFO target is refused and stays a FIFO.
  EXPECT_FALSE(ReplaceWithCopy(dir.File("fifo.bak"), *source));
  EXPECT_TRUE(fs::is_fifo(dir.File("fifo.bak")));
}

}  // namespace
}  // namespace vz::test
