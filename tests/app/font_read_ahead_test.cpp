// The command line's font read ahead: the open of that path takes it, any
// other open reads its file, and a ZVK file is left to the editor's own reader.
#include "app/font_read_ahead.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "session_fixture.h"

namespace vz {
namespace {

constexpr const char* kOneGlyphBdf = R"(STARTFONT 2.1
FONT -Test-One-Medium-R-Normal--8-80-75-75-C-50-ISO10646-1
SIZE 8 75 75
FONTBOUNDINGBOX 5 8 0 -2
STARTPROPERTIES 2
FONT_ASCENT 6
FONT_DESCENT 2
ENDPROPERTIES
CHARS 1
STARTCHAR A
ENCODING 65
SWIDTH 625 0
DWIDTH 5 0
BBX 3 3 1 0
BITMAP
40
A0
E0
ENDCHAR
ENDFONT
)";

class FontReadAheadTest : public test::SessionTest {};

TEST_F(FontReadAheadTest, TheOpenOfItsPathTakesTheFontReadAhead) {
  const std::string path = PathOf("one.bdf");
  std::ofstream(path) << kOneGlyphBdf;
  FontReadAhead ahead = FontReadAhead::Start(path);
  EXPECT_FALSE(ahead.Take(PathOf("other.bdf")));
  std::optional<Result<BitmapFont>> font = ahead.Take(CommandLinePath(path));
  ASSERT_TRUE(font && *font);
  EXPECT_EQ((*font)->glyphs.size(), 1u);
  EXPECT_FALSE(ahead.Take(CommandLinePath(path))) << "a font is taken once";

  // Through the editor, read ahead by another spelling of the same path.
  Start();
  const std::filesystem::path spelled = std::filesystem::path(PathOf("sub")) / ".." / "one.bdf";
  std::filesystem::create_directory(PathOf("sub"));
  EXPECT_EQ(CommandLinePath(spelled.string()), CommandLinePath(path));
  Form().UseReadAhead(FontReadAhead::Start(spelled.string()));
  Form().OpenFromCommandLine(path);
  ASSERT_TRUE(Form().Document().model);
  ASSERT_EQ(Form().Document().model->font.glyphs.size(), 1u);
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
