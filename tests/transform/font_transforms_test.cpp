// Every font transform on small pixel-art glyphs, before and after, with the
// edges: byte boundaries, the box's right edge, the baseline, boxes that are
// not square.
#include "transform/font_transforms.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vz::test {
namespace {

// A glyph drawn as rows top to bottom ('#' ink), its box at (x, y) from the
// origin and baseline, and its advance.
struct Art {
  // One string per row, top to bottom, each as long as the first.
  std::vector<std::string> rows;
  int x = 0;
  int y = 0;
  int advance = 0;
};

// Width comes from the first row, 0 when there are none, and height from the row count; only '#'
// sets ink.
Glyph Make(const Art& art) {
  Glyph glyph;
  const int width = art.rows.empty() ? 0 : static_cast<int>(art.rows[0].size());
  glyph.bitmap = Bitmap(width, static_cast<int>(art.rows.size()));
  for (int y = 0; y < glyph.bitmap.height; ++y) {
    for (int x = 0; x < width; ++x) {
      glyph.bitmap.SetInk(x, y, art.rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#');
    }
  }
  glyph.xOffset = art.x;
  glyph.yOffset = art.y;
  glyph.advance = art.advance;
  return glyph;
}

// The glyph as a picture with its box and advance, so a failure shows both.
std::string Show(const Glyph& glyph) {
  // The size, offsets and advance come before the rows, so a failing comparison shows a changed
  // box as well as changed pixels.
  std::ostringstream out;
  out << glyph.bitmap.width << "x" << glyph.bitmap.height << " at (" << glyph.xOffset << ","
      << glyph.yOffset << ") advance " << glyph.advance << "\n";
  for (int y = 0; y < glyph.bitmap.height; ++y) {
    for (int x = 0; x < glyph.bitmap.width; ++x) out << (glyph.bitmap.Ink(x, y) ? '#' : '.');
    out << "\n";
  }
  return out.str();
}

// One row of the table: a name for FindFontTransform, the parameter text for its parse, and the
// glyph before and after.
struct Case {
  const char* what;
  const char* transform;
  const char* parameter;  // "" for none
  Art before;
  Art after;
};

// Rows of 8 and 9 pixels cross the byte boundary, and "scale 0.5 of a doubled glyph" undoes the
// "scale 2" row exactly. Embolden, for example, turns "#..#" at width 4, advance 5 into "##.##" at
// width 5, advance 6.
const Case kCases[] = {
    // Embolden: one pixel to the right, the box and advance one wider.
    {"embolden", "embolden", "", {{".#.", "#.#"}, 0, 0, 4}, {{".##.", "####"}, 0, 0, 5}},
    {"embolden at the box's right edge", "embolden", "", {{"#..#"}, 1, 0, 5}, {{"##.##"}, 1, 0, 6}},
    {"embolden across a byte",
     "embolden",
     "",
     {{"#......#", "........"}, 0, 0, 8},
     {{"##.....##", "........."}, 0, 0, 9}},
    {"embolden past a byte", "embolden", "", {{"........#"}, 0, 0, 9}, {{"........##"}, 0, 0, 10}},
    {"embolden of an empty box", "embolden", "", {{}, 0, 0, 3}, {{}, 0, 0, 4}},

    // Slant: rows 0..N-1 above the baseline stay, below it they lean left.
    {"slant about the baseline",
     "slant",
     "2",
     {{"#", "#", "#", "#", "#", "#"}, 0, -2, 2},
     {{"..#", "..#", ".#.", ".#.", "#..", "#.."}, -1, -2, 2}},
    {"slant of rows at the baseline",
     "slant",
     "3",
     {{"##", "##", "##"}, 0, 0, 3},
     {{"##", "##", "##"}, 0, 0, 3}},
    {"slant leaning left",
     "slant",
     "-2",
     {{"#", "#", "#", "#"}, 0, 0, 2},
     {{"#.", "#.", ".#", ".#"}, -1, 0, 2}},

    // Outline: the ring around the ink, the box one bigger on every side.
    {"outline of a pixel", "outline", "", {{"#"}, 0, 0, 2}, {{"###", "#.#", "###"}, 0, -1, 4}},
    {"outline of a bar", "outline", "", {{"##"}, 2, 1, 5}, {{"####", "#..#", "####"}, 2, 0, 7}},

    // Rules across the advance; the box grows to hold them.
    {"underline", "underline", "", {{"#"}, 1, 0, 3}, {{".#.", "###"}, 0, -1, 3}},
    {"underline of no advance", "underline", "", {{"#"}, 0, 0, 0}, {{"#"}, 0, 0, 0}},
    {"strike at a third of the ascent",
     "strike",
     "",
     {{"##"}, 0, 0, 2},
     {{"##", "..", "##"}, 0, 0, 2}},

    // Crop keeps every pixel where it was.
    {"crop", "crop", "", {{"....", ".#..", "..#.", "...."}, 0, 0, 5}, {{"#.", ".#"}, 1, 1, 5}},
    {"crop of no ink", "crop", "", {{"..", ".."}, 1, -1, 3}, {{}, 1, -1, 3}},
    {"centre", "centre", "", {{"#"}, 0, 0, 5}, {{"#"}, 2, 0, 5}},
    {"centre, the odd pixel right", "centre", "", {{".##."}, 0, 0, 7}, {{".##."}, 1, 0, 7}},
    {"advance", "advance", "7", {{"#"}, 0, 0, 3}, {{"#"}, 0, 0, 7}},

    // Scale about the origin.
    {"scale 2",
     "scale",
     "2",
     {{".#", "#."}, -1, -1, 3},
     {{"..##", "..##", "##..", "##.."}, -2, -2, 6}},
    {"scale 0.5 keeps the even pixels",
     "scale",
     "0.5",
     {{"####", "##.."}, 1, 0, 5},
     {{"#."}, 1, 0, 3}},
    {"scale 0.5 of a doubled glyph",
     "scale",
     "0.5",
     {{"..##", "..##", "##..", "##.."}, -2, -2, 6},
     {{".#", "#."}, -1, -1, 3}},

    // Flips and turns keep the box's bottom-left corner.
    {"flip-h", "flip-h", "", {{"#..", "##."}, 1, 0, 4}, {{"..#", ".##"}, 1, 0, 4}},
    {"flip-h across a byte", "flip-h", "", {{"#........"}, 0, 0, 9}, {{"........#"}, 0, 0, 9}},
    {"flip-v", "flip-v", "", {{"#..", "##."}, 1, -1, 4}, {{"##.", "#.."}, 1, -1, 4}},
    {"rotate 90 turns the box",
     "rotate",
     "90",
     {{"###", "#.."}, 1, -1, 4},
     {{"##", ".#", ".#"}, 1, -1, 4}},
    {"rotate 180", "rotate", "180", {{"###", "#.."}, 1, -1, 4}, {{"..#", "###"}, 1, -1, 4}},
    {"rotate 270", "rotate", "270", {{"###", "#.."}, 1, -1, 4}, {{"#.", "#.", "##"}, 1, -1, 4}},
    {"mirror within the advance", "mirror", "", {{"#.."}, 1, 0, 5}, {{"..#"}, 1, 0, 5}},
    {"mirror moves the box", "mirror", "", {{"#."}, 0, 0, 4}, {{".#"}, 2, 0, 4}},

    {"invert", "invert", "", {{"#.", ".."}, 0, 0, 2}, {{".#", "##"}, 0, 0, 2}},
    {"invert keeps the padding clear",
     "invert",
     "",
     {{"#........"}, 0, 0, 9},
     {{".########"}, 0, 0, 9}},
};

// Each case runs alone on a one-glyph font with ascent 6 and descent 2, so transforms that use the
// font's metrics, such as strike, see the same values every time.
TEST(FontTransforms, EachCaseTurnsItsBeforeIntoItsAfter) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const FontTransform* transform = FindFontTransform(c.transform);
    // A misspelt name in the table fails here instead of crashing on a null transform.
    ASSERT_NE(transform, nullptr);
    TransformStep step{transform};
    // Parameter text is parsed only when the case has some; otherwise the step keeps the parameter
    // it was built with.
    if (*c.parameter) {
      const std::optional<int> parameter = transform->parse(c.parameter);
      ASSERT_TRUE(parameter);
      step.parameter = *parameter;
    }
    BitmapFont font;
    font.ascent = 6;
    font.descent = 2;
    font.glyphs.push_back(Make(c.before));
    ASSERT_TRUE(ApplyTransform(font, step));
    EXPECT_EQ(Show(font.glyphs[0]), Show(Make(c.after)));
    // Show prints only pixels inside the width, so this comparison catches any difference Show
    // cannot display.
    EXPECT_EQ(font.glyphs[0].bitmap, Make(c.after).bitmap);  // padding bits included
  }
}

// Doubling then halving must restore the whole font, metrics, name, properties and every glyph,
// since halving keeps every other pixel.
TEST(FontTransforms, ScaleTwiceThenHalfGivesTheFontBack) {
  BitmapFont font;
  font.ascent = 13;
  font.descent = 3;
  font.pixelSize = 16;
  // In this name the pixel size, point size and average width fields double, 16, 150 and 80 to 32,
  // 300 and 160, while both resolution fields keep 75.
  font.fontName = "-misc-fixed-medium-r-normal--16-150-75-75-c-80-iso10646-1";
  // X_HEIGHT doubles from 7 to 14; the property given a third field true keeps "12".
  font.properties = {{"X_HEIGHT", "7"}, {"COPYRIGHT_NOTE", "12", true}};
  font.glyphs.push_back(Make({{"#.#..#", ".##.#.", "#....#"}, -1, -2, 7}));
  font.glyphs.push_back(Make({{"#########"}, 3, 5, 11}));
  const BitmapFont original = font;
  const FontTransform* scale = FindFontTransform("scale");
  ASSERT_TRUE(ApplyTransform(font, {scale, *scale->parse("2")}));
  EXPECT_EQ(font.ascent, 26);
  EXPECT_EQ(font.descent, 6);
  EXPECT_EQ(font.pixelSize, 32);
  EXPECT_EQ(font.fontName, "-misc-fixed-medium-r-normal--32-300-75-75-c-160-iso10646-1");
  EXPECT_EQ(font.properties[0].value, "14");
  EXPECT_EQ(font.properties[1].value, "12");  // a string is not a length
  ASSERT_TRUE(ApplyTransform(font, {scale, *scale->parse("0.5")}));
  EXPECT_EQ(font, original);
}

TEST(FontTransforms, ARangeLimitsTheGlyphsAndLeavesTheFontMetrics) {
  BitmapFont font;
  font.charsetRegistry = "ISO10646";
  font.ascent = 4;
  for (int code : {'A', 'B', 'C'}) {
    font.glyphs.push_back(Make({{"#."}, 0, 0, 2}));
    font.glyphs.back().encoding = code;
  }
  // This glyph is matched to the range only through codePoints.
  font.glyphs.push_back(Make({{"#."}, 0, 0, 2}));  // unencoded, counted by its character
  font.glyphs.back().codePoints = {U'B'};
  const FontTransform* scale = FindFontTransform("scale");
  // "66-0x42" names one code in decimal and hex, 0x42 being 66, so only 'B' is in range: glyphs 1
  // and 3 double from width 2 to 4, A and C stay, and the font's ascent is untouched.
  ASSERT_TRUE(ApplyTransform(font, {scale, *scale->parse("2"), ParseCodeRange("66-0x42")}));
  EXPECT_EQ(font.ascent, 4);
  EXPECT_EQ(font.glyphs[0].bitmap.width, 2);
  EXPECT_EQ(font.glyphs[1].bitmap.width, 4);
  EXPECT_EQ(font.glyphs[2].bitmap.width, 2);
  EXPECT_EQ(font.glyphs[3].bitmap.width, 4);
}

TEST(FontTransforms, ParametersAndRangesAreChecked) {
  const struct {
    const char* transform;
    const char* text;
    bool valid;
  } cases[] = {{"slant", "3", true},   {"slant", "0", false},   {"slant", "x", false},
               {"scale", "2", true},   {"scale", "0.5", true},  {"scale", "3", false},
               {"rotate", "90", true}, {"rotate", "45", false}, {"advance", "-1", false},
               {"advance", "0", true}, {"advance", "8x", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(FindFontTransform(c.transform)->parse(c.text).has_value(), c.valid)
        << c.transform << " " << c.text;
  }
  EXPECT_EQ(FindFontTransform("shear"), nullptr);
  // A parse function exists exactly when the transform lists a parameter.
  for (const FontTransform& t : FontTransforms()) {
    EXPECT_EQ(t.parse != nullptr, !t.parameter.empty()) << t.name;
  }

  // Ends may carry the U+ prefix and are read as hex; a single number is a range of one code.
  const auto range = ParseCodeRange("U+0041-U+005A");
  ASSERT_TRUE(range);
  EXPECT_EQ(range->first, 0x41);
  EXPECT_EQ(range->last, 0x5A);
  EXPECT_EQ(ParseCodeRange("32")->last, 32);
  // Refused: empty text, a lone dash, a reversed range, letters and a range missing either end.
  for (const char* bad : {"", "-", "9-3", "a-b", "3-", "-3"}) {
    EXPECT_FALSE(ParseCodeRange(bad)) << bad;
  }
}

TEST(FontTransforms, AGlyphThatWouldOutgrowTheModelIsRefusedUnchanged) {
  BitmapFont font;
  // One row exactly kMaxBitmapSide wide; embolden would make it one wider than that.
  font.glyphs.push_back(Make({{std::string(kMaxBitmapSide, '#')}, 0, 0, kMaxBitmapSide}));
  font.glyphs.back().name = "wide";
  const Glyph before = font.glyphs[0];
  const Status status = ApplyTransform(font, {FindFontTransform("embolden")});
  ASSERT_FALSE(status);
  // The message names the glyph by its name field, here "wide".
  EXPECT_NE(status.message().find("wide"), std::string::npos) << status.message();
  // A refused glyph is left exactly as it was.
  EXPECT_EQ(font.glyphs[0], before);
}

TEST(FontTransforms, ProgressCountsEveryGlyphAndCanStopTheRun) {
  BitmapFont font;
  for (int code = 0; code < 4; ++code) {
    font.glyphs.push_back(Make({{"#."}, 0, 0, 2}));
    font.glyphs.back().encoding = code;
  }
  const FontTransform* embolden = FindFontTransform("embolden");
  std::vector<std::pair<int, int>> told;
  // Receives (done, total) after each glyph and asks to stop by returning false, here once done
  // reaches 3.
  const auto stopAfterThree = [&](int done, int total) {
    told.emplace_back(done, total);
    return done < 3;
  };
  // Glyphs outside the range are counted too, so the count reaches the total.
  const Status status = ApplyTransform(font, {embolden, 0, ParseCodeRange("1-3")}, stopAfterThree);
  // A run stopped by the callback counts as a failure.
  ASSERT_FALSE(status);
  // Glyph 0 lies outside the range yet is still counted, so done reaches 3 after glyph 2; that
  // report returns false and no fourth call follows, leaving glyph 3 unchanged.
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}}));
  const int widths[] = {2, 3, 3, 2};  // 0 outside the range, 3 after the stop
  for (int i = 0; i < 4; ++i) EXPECT_EQ(font.glyphs[i].bitmap.width, widths[i]) << i;
}

}  // namespace
}  // namespace vz::test
