// The per-user INI settings file.
#include "settings/ini_settings_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QSettings>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace vz::test {
namespace {

namespace fs = std::filesystem;

// Each test runs in its own directory, made by mkdtemp in SetUp and removed with everything in it
// by TearDown.
class IniSettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the trailing XXXXXX in place, so it needs a writable buffer; on success
    // the string holds the created directory's path.
    std::string pattern = (fs::temp_directory_path() / "vz-ini-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Binary mode writes the bytes as given, so a test can put control bytes and exact line endings
  // into a file.
  void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // Reads the whole file back byte for byte, so a test can compare the exact text the store wrote.
  std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir;
};

TEST_F(IniSettingsStoreTest, ValuesSurviveInTwoGroupsOfTheFile) {
  const std::string path = (dir / "Quorlan" / "VUZeviv.ini").string();
  // Commas, slashes, '=', ';' and a non-ASCII letter in one value check that a string comes back
  // unchanged despite INI syntax.
  const std::string awkward = "/home/u/my fonts, old/ä=b;c.zvk";
  {
    IniSettingsStore store(path);
    EXPECT_FALSE(store.Contains({"Options", "Grid"}));  // no file yet
    EXPECT_TRUE(store.WriteInteger({"Options", "Grid"}, 1));
    EXPECT_TRUE(store.WriteInteger({"Options", "Resolution"}, 1024));
    EXPECT_TRUE(store.WriteString({"Recent Files", "File1"}, awkward));
    EXPECT_TRUE(store.LastWriteSucceeded());
  }
  // Opens the written file with QSettings directly, apart from the store, to check that each group
  // name, space included, lands as one group.
  QSettings raw(QString::fromStdString(path), QSettings::IniFormat);
  EXPECT_EQ(raw.childGroups(), (QStringList{"Options", "Recent Files"}));

  IniSettingsStore store(path);
  EXPECT_EQ(store.ReadInteger({"Options", "Grid"}), 1);
  EXPECT_EQ(store.ReadInteger({"Options", "Resolution"}), 1024);
  EXPECT_EQ(store.ReadString({"Options", "Grid"}), "1");
  EXPECT_EQ(store.ReadInteger({"Options", "File1"}), std::nullopt);  // another group
  EXPECT_EQ(store.ReadString({"Recent Files", "File1"}), awkward);
  EXPECT_EQ(store.ReadInteger({"Recent Files", "File1"}), std::nullopt);  // not a number
}

TEST_F(IniSettingsStoreTest, HandEditedValuesAreReadOnlyWhenTheyFitTheType) {
  const fs::path path = dir / "hand.ini";
  // QSettings writes a space in a group name as %20, so this header is the group "Recent Files".
  WriteText(path,
            "[Options]\nGrid=abc\nResolution= 800 \nCoordinates=1x\n"
            "[Recent%20Files]\nFile1=a, b\n");
  IniSettingsStore store(path.string());
  EXPECT_TRUE(store.Contains({"Options", "Grid"}));
  EXPECT_EQ(store.ReadInteger({"Options", "Grid"}), std::nullopt);
  // Blanks around " 800 " are tolerated, while "abc" and "1x" read as absent rather than partly
  // parsed.
  EXPECT_EQ(store.ReadInteger({"Options", "Resolution"}), 800);
  EXPECT_EQ(store.ReadInteger({"Options", "Coordinates"}), std::nullopt);
  // An unquoted list, not one name.
  EXPECT_EQ(store.ReadString({"Recent Files", "File1"}), std::nullopt);
}

TEST_F(IniSettingsStoreTest, DamagedFileReadsAsEmptyAndIsReplacedAtTheNextWrite) {
  const fs::path path = dir / "damaged.ini";
  // The explicit length 18 keeps the control bytes: "[Options\n" is 9 bytes, the two control bytes
  // 2 and "Grid=0\n" 7; the first header also lacks its closing bracket.
  WriteText(path, std::string("[Options\n\x01\x02Grid=0\n", 18) + "[Recent Files]\nFile1=/x\n");
  IniSettingsStore store(path.string());
  EXPECT_FALSE(store.Contains({"Recent Files", "File1"}));
  EXPECT_EQ(store.ReadString({"Recent Files", "File1"}), std::nullopt);

  EXPECT_TRUE(store.WriteInteger({"Options", "Grid"}, 1));
  EXPECT_TRUE(store.LastWriteSucceeded());
  // The rewrite holds only the new value; everything in the damaged file, its intact group
  // included, is gone.
  EXPECT_EQ(ReadText(path), "[Options]\nGrid=1\n");
}

TEST_F(IniSettingsStoreTest, AFileThatCannotBeWrittenIsReportedNotThrown) {
  // The settings file's folder is a plain file, so nothing can be created in it.
  WriteText(dir / "blocker", "x");
  IniSettingsStore store((dir / "blocker" / "VUZeviv.ini").string());
  EXPECT_FALSE(store.Contains({"Options", "Grid"}));
  // The failed write shows as false from WriteInteger and from LastWriteSucceeded, with no
  // exception leaving the store.
  EXPECT_FALSE(store.WriteInteger({"Options", "Grid"}, 1));
  EXPECT_FALSE(store.LastWriteSucceeded());
}

// A settings file that is not a regular file is neither read (a FIFO would
// hang) nor replaced (a link to a device is how a user throws settings away);
// writes then go nowhere, silently.
TEST_F(IniSettingsStoreTest, AFileThatIsNotARegularFileIsLeftAlone) {
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::string device = "/dev/null";
  // As root, a node of our own: if it were replaced, nothing of the system's would be.
  if (geteuid() == 0 && mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
    device = (dir / "null").string();
  // Besides the FIFO itself, a link to a device, a link to the FIFO and a directory named like an
  // INI file make four targets that are not regular files.
  fs::create_symlink(device, dir / "link-to-device.ini");
  fs::create_symlink(dir / "fifo", dir / "link-to-fifo.ini");
  fs::create_directory(dir / "folder.ini");
  for (const std::string name : {"fifo", "link-to-device.ini", "link-to-fifo.ini", "folder.ini"}) {
    SCOPED_TRACE(name);
    const fs::path path = dir / name;
    // stat follows links, so these compare the target's inode and mode; the same inode afterwards
    // shows the target was not replaced by a new file.
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    {
      IniSettingsStore store(path.string());
      EXPECT_FALSE(store.Contains({"Options", "Grid"}));
      // Writes still report success here, yet the read below finds nothing, so a value is not
      // visible even through the same store.
      EXPECT_TRUE(store.WriteInteger({"Options", "Grid"}, 1));
      EXPECT_TRUE(store.WriteString({"Options", "Name"}, "x"));
      EXPECT_TRUE(store.LastWriteSucceeded());
      EXPECT_EQ(store.ReadInteger({"Options", "Grid"}), std::nullopt);
    }
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_mode, after.st_mode);
  }
  EXPECT_TRUE(fs::is_symlink(dir / "link-to-device.ini"));
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find("VUZeviv"), std::string::npos);
}

// File names are bytes: one that is not UTF-8 comes back byte for byte, and
// an entry holding a NUL (only a hand edit makes one) reads as absent.
TEST_F(IniSettingsStoreTest, NamesAreKeptAsBytesAndANulIsRefused) {
  const fs::path path = dir / "bytes.ini";
  const std::string names[] = {std::string("/tmp/caf\xe9.zvk"),
                               std::string("/tmp/\xff\xfe\x01.zvk"), "/tmp/caf\xc3\xa9.zvk"};
  {
    IniSettingsStore store(path.string());
    for (size_t i = 0; i < std::size(names); ++i)
      store.WriteString({"Recent Files", "File" + std::to_string(i + 1)}, names[i]);
    ASSERT_TRUE(store.LastWriteSucceeded());
  }
  EXPECT_NE(ReadText(path).find("caf\xc3\xa9.zvk"), std::string::npos) << "UTF-8 stays readable";
  IniSettingsStore store(path.string());
  for (size_t i = 0; i < std::size(names); ++i)
    EXPECT_EQ(store.ReadString({"Recent Files", "File" + std::to_string(i + 1)}), names[i]) << i;

  // Hand-written values with an escaped NUL, as plain text and in the @ByteArray form, beside a
  // normal entry that must still read.
  WriteText(dir / "nul.ini",
            "[Recent%20Files]\nFile1=/tmp/a\\0b.zvk\nFile2=@ByteArray(/tmp/c\\0d)\n"
            "File3=/tmp/ok.zvk\n");
  IniSettingsStore hand((dir / "nul.ini").string());
  EXPECT_EQ(hand.ReadString({"Recent Files", "File1"}), std::nullopt);
  EXPECT_EQ(hand.ReadString({"Recent Files", "File2"}), std::nullopt);
  EXPECT_EQ(hand.ReadString({"Recent Files", "File3"}), "/tmp/ok.zvk");
}

TEST_F(IniSettingsStoreTest, DefaultFileLivesInTheUsersConfigFolder) {
  // setenv may invalidate the pointer getenv returned, so the old value is copied into previous
  // before it changes.
  const char* saved = getenv("XDG_CONFIG_HOME");
  const std::string previous = saved != nullptr ? saved : "";
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  EXPECT_EQ(IniSettingsStore::DefaultPath(), (dir / "Quorlan" / "VUZeviv.ini").string());
  {
    IniSettingsStore store;
    store.WriteInteger({"Options", "Grid"}, 0);
  }
  EXPECT_TRUE(fs::exists(dir / "Quorlan" / "VUZeviv.ini"));
  // Restores the variable as it was, unset if it was unset, so later tests in the process see the
  // original environment.
  if (saved != nullptr) {
    setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace
}  // namespace vz::test
