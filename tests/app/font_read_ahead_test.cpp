// The command line's font read ahead: the open of that path takes it, any
// other open reads its file, and a ZVK file is left to the editor's own reader.
#include "app/font_read_ahead.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "session_fixture.h"

namespace vz {
namespace {

class FontReadAheadTest : public test::SessionTest {};

TEST_F(FontReadAheadTest, TheOpenOfItsPathTakesTheFontReadAhead) {
  const std::string path = PathOf("tiny.bdf");
  std::filesystem::copy_file(VUZ_FORMATS_DATA_DIR "/tiny.bdf", path);
  FontReadAhead ahead = FontReadAhead::Start(path);
  EXPECT_FALSE(ahead.Take(PathOf("other.bdf")));
  std::optional<Result<BitmapFont>> font = ahead.Take(CommandLinePath(path));
  ASSERT_TRUE(font && *font);
  EXPECT_EQ((*font)->glyphs.size(), 3u);
  EXPECT_FALSE(ahead.Take(CommandLinePath(path))) << "a font is taken once";

  // Through the editor, read ahead by another spelling of the same path.
  Start();
  const std::filesystem::path spelled = std::filesystem::path(PathOf("sub")) / ".." / "tiny.bdf";
  std::filesystem::create_directory(PathOf("sub"));
  EXPECT_EQ(CommandLinePath(spelled.string()), CommandLinePath(path));
  Form().UseReadAhead(FontReadAhead::Start(spelled.string()));
  Form().OpenFromCommandLine(path);
  ASSERT_TRUE(Form().Document().model);
  ASSERT_EQ(Form().Document().model->font.glyphs.size(), 3u);
  EXPECT_EQ(Form().Document().model->font.glyphs[0].encoding, 65);
}

TEST_F(FontReadAheadTest, AZvkFileOrNoFileIsNotReadAhead) {
  Start();
  Run({"save-dialog " + PathOf("font.zvk"), "menu SaveAs1"});
  ASSERT_TRUE(std::filesystem::exists(PathOf("font.zvk")));
  for (const std::string& path : {PathOf("font.zvk"), PathOf("missing.bdf"), std::string()}) {
    FontReadAhead ahead = FontReadAhead::Start(path);
    EXPECT_FALSE(ahead.Take(CommandLinePath(path))) << path;
  }
}

}  // namespace
}  // namespace vz
