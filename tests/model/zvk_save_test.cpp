// Saving never destroys the file already there: a failed save reports why and
// leaves the old file, and the facts, exactly as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "model/blank_font.h"
#include "model/zvk_file.h"
#include "model_test_support.h"
#include "ordinary_user.h"

namespace vz::test {
namespace {

// A 256-character font with 240 x 240 cells: 1.8 MB on disk.
std::unique_ptr<FontModel> LargeFont() {
  auto font = std::make_unique<FontModel>();
  MakeBlankFont(256, *font);
  font->GlyphTable[65].width = 240;
  font->GlyphTable[65].height = 240;
  return font;
}

const Bytes kOldFile = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};

void ExpectFailureNaming(const Status& outcome, const std::string& path) {
  ASSERT_FALSE(outcome);
  const std::string prefix = "Unable to save font file\r" + path + "\r";
  EXPECT_EQ(outcome.message().substr(0, prefix.size()), prefix) << outcome.message();
  EXPECT_GT(outcome.message().size(), prefix.size()) << "the reason is missing";
}

TEST(ZvkSave, ReplacesAnExistingFileWholly) {
  TempDir dir;
  WriteBytes(dir.File("f.zvk"), Bytes(5000, 0xEE));  // longer than the new file
  auto font = std::make_unique<FontModel>();
  MakeBlankFont(96, *font);
  FileFacts facts;
  ASSERT_TRUE(WriteFontFile(dir.File("f.zvk"), *font, facts));
  EXPECT_EQ(ReadBytes(dir.File("f.zvk")).size(), 290u);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"f.zvk"});  // no temporary left behind
}

TEST(ZvkSave, KeepsTheOldFilesPermissionsAndANewFileFollowsTheUmask) {
  TempDir dir;
  auto font = std::make_unique<FontModel>();
  MakeBlankFont(96, *font);
  const auto modeOf = [](const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
  };
  WriteBytes(dir.File("old.zvk"), kOldFile);
  ASSERT_EQ(::chmod(dir.File("old.zvk").c_str(), 0640), 0);
  FileFacts facts;
  ASSERT_TRUE(WriteFontFile(dir.File("old.zvk"), *font, facts));
  EXPECT_EQ(modeOf(dir.File("old.zvk")), 0640u);

  const mode_t mask = ::umask(027);
  const bool saved = WriteFontFile(dir.File("new.zvk"), *font, facts).ok();
  ::umask(mask);
  ASSERT_TRUE(saved);
  EXPECT_EQ(modeOf(dir.File("new.zvk")), 0640u);
}

TEST(ZvkSave, SavingThroughALinkReplacesItsTargetAndKeepsTheLink) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("fonts"));
  WriteBytes(dir.File("fonts/real.zvk"), kOldFile);
  // A relative link, resolved from the link's own folder, and a link to a link.
  std::filesystem::create_symlink("fonts/real.zvk", dir.File("link.zvk"));
  std::filesystem::create_symlink(dir.File("link.zvk"), dir.File("link2.zvk"));
  auto font = std::make_unique<FontModel>();
  MakeBlankFont(96, *font);
  FileFacts facts;
  ASSERT_TRUE(WriteFontFile(dir.File("link2.zvk"), *font, facts));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link2.zvk")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.zvk")));
  EXPECT_EQ(ReadBytes(dir.File("fonts/real.zvk")).size(), 290u);
  EXPECT_EQ(dir.Names().size(), 3u);  // no temporary left beside the links
}

TEST(ZvkSave, UnwritablePlacesFailWithTheReasonAndKeepTheFacts) {
  TempDir dir;
  WriteBytes(dir.File("plain"), kOldFile);
  const std::string cases[] = {
      dir.File("no-such-folder/f.zvk"),
      dir.File("plain/f.zvk"),  // a file where a folder should be
      dir.Path(),               // a folder where the file should be
      "",
  };
  auto font = std::make_unique<FontModel>();
  MakeBlankFont(96, *font);
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    FileFacts facts = MarkedFacts();
    ExpectFailureNaming(WriteFontFile(path, *font, facts), path);
    ExpectSameFacts(MarkedFacts(), facts);
  }
  EXPECT_EQ(ReadBytes(dir.File("plain")), kOldFile);
}

// The attempt's message, and whether the facts stayed as they were.
std::string SaveAsOrdinaryUser(const std::string& path) {
  return AsOrdinaryUser([&] {
    auto font = std::make_unique<FontModel>();
    MakeBlankFont(96, *font);
    FileFacts facts = MarkedFacts();
    const Status outcome = WriteFontFile(path, *font, facts);
    const FileFacts marked = MarkedFacts();
    const bool kept = facts.FileCellBytes == marked.FileCellBytes &&
                      facts.FileCharCount == marked.FileCharCount &&
                      facts.FileSizeBytes == marked.FileSizeBytes;
    return MessageOf(outcome) + (kept ? "" : "\rthe facts changed");
  });
}

// As root too: the save runs as nobody, owner of the folder and the file.
TEST(ZvkSave, ReadOnlyFolderKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("f.zvk");
  WriteBytes(path, kOldFile);
  ASSERT_TRUE(GiveToOrdinaryUser(dir.Path()) && GiveToOrdinaryUser(path)) << "no user nobody";
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0500), 0);
  const std::string message = SaveAsOrdinaryUser(path);
  EXPECT_EQ(message.rfind("Unable to save font file\r" + path + "\r", 0), 0u) << message;
  EXPECT_EQ(message.find("the facts changed"), std::string::npos) << message;
  ::chmod(dir.Path().c_str(), 0700);
  EXPECT_EQ(ReadBytes(path), kOldFile);
}

TEST(ZvkSave, AReadOnlyFileIsNotReplaced) {
  TempDir dir;
  const std::string path = dir.File("f.zvk");
  WriteBytes(path, kOldFile);
  ASSERT_TRUE(GiveToOrdinaryUser(dir.Path()) && GiveToOrdinaryUser(path)) << "no user nobody";
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const std::string message = SaveAsOrdinaryUser(path);
  EXPECT_EQ(message.rfind("Unable to save font file\r" + path + "\r", 0), 0u) << message;
  EXPECT_NE(message.find("is not writable"), std::string::npos) << message;
  EXPECT_EQ(ReadBytes(path), kOldFile);
}

TEST(ZvkSave, FullDiskKeepsTheOldFileByteForByte) {
  // A file size limit makes the write run out of room part way, as a full
  // disk would, and it binds root too.
  TempDir dir;
  WriteBytes(dir.File("f.zvk"), kOldFile);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 64 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);

  FileFacts facts = MarkedFacts();
  const Status outcome = WriteFontFile(dir.File("f.zvk"), *LargeFont(), facts);

  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);
  ExpectFailureNaming(outcome, dir.File("f.zvk"));
  ExpectSameFacts(MarkedFacts(), facts);
  EXPECT_EQ(ReadBytes(dir.File("f.zvk")), kOldFile);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"f.zvk"});
}

TEST(ZvkSave, GlyphTooLargeForAFileIsRefusedWithoutWriting) {
  TempDir dir;
  WriteBytes(dir.File("f.zvk"), kOldFile);
  const struct { int width, height; } cases[] = {{241, 1}, {1, 241}, {-1, 1}, {1, -8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    auto font = std::make_unique<FontModel>();
    MakeBlankFont(96, *font);
    font->GlyphTable[100].width = c.width;
    font->GlyphTable[100].height = c.height;
    FileFacts facts = MarkedFacts();
    ExpectFailureNaming(WriteFontFile(dir.File("f.zvk"), *font, facts), dir.File("f.zvk"));
    ExpectSameFacts(MarkedFacts(), facts);
    EXPECT_EQ(ReadBytes(dir.File("f.zvk")), kOldFile);
  }
  // Outside the range such a record is not saved and does not matter.
  auto font = std::make_unique<FontModel>();
  MakeBlankFont(96, *font);
  font->GlyphTable[200].width = 5000;
  FileFacts facts;
  EXPECT_TRUE(WriteFontFile(dir.File("f.zvk"), *font, facts));
}

TEST(ZvkSave, LargestFontRoundTrips) {
  TempDir dir;
  auto font = LargeFont();
  for (size_t i = 0; i < kGlyphBitmapBytes; ++i)
    font->GlyphTable[65].bitmap[i] = static_cast<uint8_t>(i * 31 + 7);
  FileFacts facts;
  ASSERT_TRUE(WriteFontFile(dir.File("big.zvk"), *font, facts));
  ExpectSameFacts({30, 240, 7200, 256, 2 + 256 * 7202}, facts);
  auto loaded = MarkedFont();
  FileFacts read;
  ASSERT_TRUE(ReadFontFile(dir.File("big.zvk"), 240, 240, *loaded, read));
  ExpectSameFacts(facts, read);
  EXPECT_TRUE(SameRecord(font->GlyphTable[65], loaded->GlyphTable[65]));

  // Bytes past the largest font the reader ever needs are still counted.
  Bytes bytes = ReadBytes(dir.File("big.zvk"));
  bytes.insert(bytes.end(), 3, uint8_t{0});
  WriteBytes(dir.File("big.zvk"), bytes);
  ASSERT_TRUE(ReadFontFile(dir.File("big.zvk"), 240, 240, *loaded, read));
  EXPECT_EQ(read.FileSizeBytes, 2 + 256 * 7202 + 3);
}

}  // namespace
}  // namespace vz::test
