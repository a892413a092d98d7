// File > Import: placement, fitting, the title and the editor state it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "import_fixture.h"

namespace vz::test {
namespace {

// A font of plain bars, one per code: 2 columns wide, from the baseline up
// 6 rows, starting A columns from the pen; cell 10 rows (ascent 8, descent 2).
class BarFont : public Font {
 public:
  // The A widths are per code, and any code missing from the map gets A = 0. The external leading
  // is the only metric that varies between instances.
  BarFont(int externalLeading, std::map<int, int> aWidths)
      : externalLeading_(externalLeading), aWidths_(std::move(aWidths)) {}

  // The cell is always 10 rows (8 + 2). The BarsStand... cases expect 9-row glyphs with leading 0
  // and 11-row glyphs with leading 2, so the leading feeds into the glyph height.
  TextMetric Metrics() const override {
    TextMetric metric;
    metric.height = 10;
    metric.ascent = 8;
    metric.descent = 2;
    metric.externalLeading = externalLeading_;
    return metric;
  }
  // Each code gets {A, 2, 4 - A - 2}, so A + B + C always equals the 4-column advance. For
  // example, code 65 with A = -3 gives {-3, 2, 5}. It never fails.
  bool AbcWidths(int first, int last, AbcWidth* out) const override {
    for (int code = first; code <= last; ++code) {
      out[code - first] = {A(code), 2, kAdvance - A(code) - 2};
    }
    return true;
  }
  // The advance ignores the codes and their A widths: 4 columns per character.
  int TextExtent(const uint8_t*, int count) const override { return kAdvance * count; }
  // Character i is drawn as a 2-column bar at x + 4*i + A, covering rows y+2 through y+7, so it
  // ends on the baseline at y+8 (the ascent). Pixels outside the target are skipped.
  void DrawText(const PixelTarget& target, int x, int y, const uint8_t* text, int count,
                uint8_t color) const override {
    for (int i = 0; i < count; ++i) {
      const int left = x + kAdvance * i + A(text[i]);
      for (int row = y + 8 - 6; row < y + 8; ++row) {
        for (int column = left; column < left + 2; ++column) {
          if (row < 0 || row >= target.height || column < 0 || column >= target.width) continue;
          // The target is stored bottom-up: top-down row r goes to buffer line height-1-r.
          target.bits[static_cast<size_t>(target.stride) * (target.height - 1 - row) + column] =
              color;
        }
      }
    }
  }

 private:
  static constexpr int kAdvance = 4;
  int A(int code) const {
    const auto found = aWidths_.find(code);
    return found == aWidths_.end() ? 0 : found->second;
  }
  int externalLeading_;
  std::map<int, int> aWidths_;
};

// Every request, whatever it asks for, gets a fresh BarFont with the same leading and A widths. No
// stock font is offered.
class BarFontEngine : public FontEngine {
 public:
  BarFontEngine(int externalLeading, std::map<int, int> aWidths)
      : externalLeading_(externalLeading), aWidths_(std::move(aWidths)) {}
  std::unique_ptr<Font> CreateFont(const FontRequest&) override {
    return std::make_unique<BarFont>(externalLeading_, aWidths_);
  }
  Font* StockFont(int) override { return nullptr; }

 private:
  int externalLeading_;
  std::map<int, int> aWidths_;
};

FontRequest DejaVuSans(int points) {
  return {"DejaVu Sans", points};
}

// Leftmost set column of a glyph, -1 when it has no ink.
int FirstInkColumn(const GlyphRecord& glyph) {
  // Columns are scanned left to right, and the scan stops at the first column with ink in any row.
  int first = -1;
  for (int x = 0; x < glyph.width && first < 0; ++x) {
    for (int row = 0; row < glyph.height; ++row) {
      if (PixelFromBottom(glyph, x, row)) {
        first = x;
        break;
      }
    }
  }
  return first;
}

// Lowest set row counted from the bottom, -1 when the glyph has no ink.
int LowestInkRow(const GlyphRecord& glyph) {
  for (int row = 0; row < glyph.height; ++row) {
    for (int x = 0; x < glyph.width; ++x) {
      if (PixelFromBottom(glyph, x, row)) return row;
    }
  }
  return -1;
}

bool RowHasInk(const GlyphRecord& glyph, int rowFromBottom) {
  for (int x = 0; x < glyph.width; ++x) {
    if (PixelFromBottom(glyph, x, rowFromBottom)) return true;
  }
  return false;
}

// Takes the most negative A over all 256 codes. Starting from 0 means a font with no negative A
// reports 0. For example, BarFont with {65: -3} gives -3.
int Overhang(const Font& font) {
  std::array<AbcWidth, 256> widths{};
  EXPECT_TRUE(font.AbcWidths(0, 255, widths.data()));
  int overhang = 0;
  for (const AbcWidth& abc : widths) overhang = std::min(overhang, abc.a);
  return overhang;
}

class ImportTest : public ImportFixture {};

// An overhang of -3 moves every bar 3 columns right. Code 65's A of -3 then puts its bar at column
// 0. The expected art shows one clear column after each bar.
TEST_F(ImportTest, BarsStandOnTheBaselineAndShiftRightByTheOverhang) {
  struct Case {
    int externalLeading;
    std::vector<std::string> glyph65;
    std::vector<std::string> glyph66;
  };
  // Code 65 has A = -3: every other bar starts 3 columns in; 65's own at column 0.
  const Case cases[] = {
      {0,
       {"##.", "##.", "##.", "##.", "##.", "##.", "...", "...", "..."},
       {"...##.", "...##.", "...##.", "...##.", "...##.", "...##.", "......", "......", "......"}},
      {2,
       {"##.", "##.", "##.", "##.", "##.", "##.", "...", "...", "...", "...", "..."},
       {"...##.", "...##.", "...##.", "...##.", "...##.", "...##.", "......", "......", "......",
        "......", "......"}},
  };
  for (const Case& c : cases) {
    BarFontEngine engine(c.externalLeading, {{65, -3}});
    // The form is rebuilt for each case, so the second case doesn't see glyphs left over from the
    // first.
    Start(640, 480, true, &engine);
    Import({"Bars", 10});
    EXPECT_EQ(GlyphArt(Glyph(65)), c.glyph65) << Printed(GlyphArt(Glyph(65)));
    EXPECT_EQ(GlyphArt(Glyph(66)), c.glyph66) << Printed(GlyphArt(Glyph(66)));
    for (int code = 0; code < 256; ++code) {
      // Besides 32 and 65, every code draws the same bar, so all of them must match 66's art.
      if (code == 32 || code == 65) continue;  // the space takes half the underscore's width
      EXPECT_EQ(GlyphArt(Glyph(code)), c.glyph66) << "code " << code;
    }
  }
}

// Checks that bottom row e stays clear, that the top row of every inked glyph has ink, and that
// capitals have their lowest ink at e + d + 1 = 0 + 4 + 1 = 5.
TEST_F(ImportTest, DejaVuGlyphsStandOnRowZeroWithCapitalsOnTheBaseline) {
  Import(DejaVuSans(12));
  // 12 points: cell 19 rows, descent 4, no external leading: the baseline lies above row 4.
  const int e = 0, d = 4;
  for (int code = 0; code < 256; ++code) {
    const GlyphRecord& glyph = Glyph(code);
    if (LowestInkRow(glyph) < 0) continue;
    for (int row = 0; row <= e; ++row) {
      EXPECT_FALSE(RowHasInk(glyph, row)) << "code " << code << Printed(GlyphArt(glyph));
    }
    EXPECT_TRUE(RowHasInk(glyph, glyph.height - 1)) << "code " << code;
  }
  for (const char capital : std::string("EFHIKLMNTXZ")) {
    EXPECT_EQ(LowestInkRow(Glyph(capital)), e + d + 1)
        << capital << Printed(GlyphArt(Glyph(capital)));
  }
  // Integer halving: an underscore 7 columns wide would give a 3-column space.
  EXPECT_EQ(Glyph(32).width, Glyph(95).width / 2);
  EXPECT_EQ(LowestInkRow(Glyph(32)), -1);
}

// Each glyph's first ink column should be A - overhang. For example, with overhang -2, A = -2
// lands at column 0 and A = 1 lands at column 3, so no ink is cut at the left.
TEST_F(ImportTest, BlackBoxesStartAtTheirAWidthPastTheOverhang) {
  Start(1280, 1024, /*normal=*/false);  // 240 x 240
  const FontRequest request = DejaVuSans(24);
  Import(request);
  // A second font is built from the same request so the expected A widths come from the engine,
  // not from the form.
  const auto font = fonts.CreateFont(request);
  ASSERT_NE(font, nullptr);
  std::array<AbcWidth, 256> widths{};
  ASSERT_TRUE(font->AbcWidths(0, 255, widths.data()));
  const int overhang = Overhang(*font);
  ASSERT_LT(overhang, 0) << "DejaVu Sans 24 pt has glyphs reaching left of the pen";
  for (int code = 0; code < 256; ++code) {
    const int first = FirstInkColumn(Glyph(code));
    if (first < 0) continue;
    EXPECT_EQ(first, widths[code].a - overhang) << "code " << code;
    EXPECT_GE(first, 0);
  }
}

TEST_F(ImportTest, UnderlineRunsThroughEveryGlyphTheSpaceIncluded) {
  FontRequest request = DejaVuSans(12);
  request.underline = true;
  Import(request);
  const auto font = fonts.CreateFont(request);
  ASSERT_NE(font, nullptr);
  const int overhang = Overhang(*font);
  // The 19-row cell's underline is its row 15 from the top: row 4 from the bottom.
  const int underlineRow = 4;
  for (int code = 0; code < 256; ++code) {
    const uint8_t character = static_cast<uint8_t>(code);
    // The underline should run from the pen, moved right by -overhang, for one advance. For
    // example, overhang -1 and advance 7 give columns 1 through 7.
    int end = -overhang + font->TextExtent(&character, 1);
    // The space is narrowed to half the underscore, so its underline stops at that width.
    if (code == 32) end = std::min(end, Glyph(32).width);  // cut to half the underscore
    // Guarantees the loop below checks at least one column for every code.
    ASSERT_GT(end, -overhang) << "code " << code;
    for (int x = -overhang; x < end; ++x) {
      ASSERT_TRUE(PixelFromBottom(Glyph(code), x, underlineRow))
          << "code " << code << " column " << x << Printed(GlyphArt(Glyph(code)));
    }
  }
}

TEST_F(ImportTest, TooTallCharactersLoseTheirTopRows) {
  // 72 points: a cell of 112 rows against an 80 x 80 grid.
  const FontRequest request = DejaVuSans(72);
  Start(1280, 1024, /*normal=*/false);
  Import(request);
  // These are copies on purpose, because the next Start replaces the form and its glyph table.
  const GlyphRecord large = Glyph('A');
  const GlyphRecord largePeriod = Glyph('.');
  Start(640, 480, /*normal=*/true);
  Import(request);

  const GlyphRecord& cut = Glyph('A');
  EXPECT_EQ(cut.height, 80);
  ASSERT_GT(large.height, 80);
  // Only the bottom 80 rows are compared, so the cut glyph must equal the full one with its top
  // rows removed.
  for (int row = 0; row < 80; ++row) {
    for (int x = 0; x < std::min(cut.width, large.width); ++x) {
      ASSERT_EQ(PixelFromBottom(cut, x, row), PixelFromBottom(large, x, row))
          << x << "," << row << Printed(GlyphArt(cut));
    }
  }
  EXPECT_EQ(Glyph('W').width, 80) << "ink reaching the right edge gets no spacing column";
  EXPECT_EQ(Glyph('.').height, largePeriod.height) << "low ink keeps its measured height";
  EXPECT_LT(Glyph('.').height, 80);

  // What the large characters drew around the preview is painted over again.
  const Geometry& g = form->Editor().Layout();
  // These loops check the region left of the grid above the preview, the guide line one row above
  // the preview, and the strip between the preview and the grid.
  for (int y = 0; y <= g.PreviewTop - 2; ++y) {
    for (int x = 0; x <= g.GridLeft - 2; ++x) {
      ASSERT_EQ(GxGetPixel(x, y), BackgroundColor) << x << "," << y;
    }
  }
  for (int x = g.PreviewLeft - 1; x <= g.PreviewRight + 1; ++x) {
    EXPECT_EQ(GxGetPixel(x, g.PreviewTop - 1), GuideColor) << x;
  }
  for (int y = 0; y <= g.PreviewBottom + 1; ++y) {
    for (int x = g.PreviewRight + 2; x <= g.GridLeft - 2; ++x) {
      ASSERT_EQ(GxGetPixel(x, y), BackgroundColor) << x << "," << y;
    }
  }
}

TEST_F(ImportTest, TitleNamesFaceSizeAndStyle) {
  struct Case {
    FontRequest request;
    const char* title;
  };
  // The title is "VUZeviv - imported <family> <points>pt" followed by bold, italic, underline and
  // strikeout in that order for each flag set, or "regular" when none are set. The request fields
  // after the size are bold, italic, underline, strikeout.
  const Case cases[] = {
      {{"DejaVu Sans", 10}, "VUZeviv - imported DejaVu Sans 10pt regular"},
      {{"DejaVu Sans", 10, false, false, true}, "VUZeviv - imported DejaVu Sans 10pt underline"},
      {{"DejaVu Serif", 12, true, true}, "VUZeviv - imported DejaVu Serif 12pt bold italic"},
      {{"DejaVu Sans", 9, false, false, false, true},
       "VUZeviv - imported DejaVu Sans 9pt strikeout"},
      {{"DejaVu Sans Mono", 11, true, true, true, true},
       "VUZeviv - imported DejaVu Sans Mono 11pt bold italic underline strikeout"},
      // A particular family is named as it was asked for, in any letter case.
      {{"dejavu sans", 10}, "VUZeviv - imported dejavu sans 10pt regular"},
  };
  for (const Case& c : cases) {
    Import(c.request);
    // The caption must be set on the form and also passed to the Ui.
    EXPECT_EQ(form->Caption, c.title);
    EXPECT_EQ(ui.captions.back(), c.title);
  }
}

TEST_F(ImportTest, LeavesAnUnnamedUnmodified256CharacterFont) {
  // This sets up a named, modified, backup-pending document in 128-character mode with an undo
  // step, so the test can show that import resets each of these.
  FormAccess::Document(*form).FontFileName = "/fonts/old.zvk";
  FormAccess::Document(*form).FontModified = true;
  FormAccess::Document(*form).BackupPending = true;
  form->Save1.Enabled = true;
  form->Status1.Enabled = true;
  form->N256CharacterFont1.Checked = false;
  form->PushUndoSnapshot();
  ASSERT_TRUE(form->Undo1.Enabled);

  const FontRequest request = DejaVuSans(12);
  Import(request);  // the guard is answered Yes

  // The modified flag makes import ask exactly one confirmation before the font dialog.
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].kind, MessageKind::Confirm);
  EXPECT_EQ(ui.messages[0].text, "Font has been modified. Continue anyway?");
  ASSERT_EQ(ui.fontDialogsShown.size(), 1u);
  EXPECT_TRUE(ui.fontDialogsShown[0].trueTypeOnly);
  EXPECT_TRUE(ui.fontDialogsShown[0].effects);
  EXPECT_EQ(form->FontDialog1.initial, request);
  // The file being replaced goes to the top of the recent-files list.
  EXPECT_EQ(form->RecentFiles()[0], "/fonts/old.zvk");
  // The hourglass shows during the import and is restored afterwards, once each.
  EXPECT_EQ(ui.cursors, (std::vector<CursorShape>{CursorShape::Hourglass, CursorShape::Default}));

  EXPECT_EQ(form->Document().FontFileName, "");
  EXPECT_FALSE(form->Document().FontModified);
  EXPECT_FALSE(form->Document().BackupPending);
  EXPECT_EQ(form->Document().font.FontCharCount, 256);
  EXPECT_EQ(form->Document().font.FirstChar, 0);
  EXPECT_EQ(form->Document().font.LastChar, 255);
  EXPECT_TRUE(form->N256CharacterFont1.Checked);
  EXPECT_FALSE(form->Save1.Enabled);
  EXPECT_TRUE(form->SaveAs1.Enabled);
  EXPECT_FALSE(form->Status1.Enabled);
  EXPECT_TRUE(form->Next1.Enabled);
  EXPECT_TRUE(form->Prev1.Enabled);
  EXPECT_FALSE(form->Undo1.Enabled);
  EXPECT_EQ(form->Editor().CurrentGlyph(), 65);
  EXPECT_NE(form->LastImportFont(), nullptr);
  // 19 rows is the 12-point DejaVu cell height.
  EXPECT_EQ(GxGetTextLineHeight(), 19);  // the imported font stays selected

  // The preview shows glyph 65 as committed, and the Char Size items follow it.
  const Geometry& g = form->Editor().Layout();
  const GlyphRecord& a = Glyph(65);
  // Glyph row r from the bottom is drawn on screen line PreviewBottom - r.
  for (int row = 0; row < a.height; ++row) {
    for (int x = 0; x < a.width; ++x) {
      ASSERT_EQ(GxGetPixel(g.PreviewLeft + x, g.PreviewBottom - row) == InkColor,
                PixelFromBottom(a, x, row));
    }
  }
  EXPECT_TRUE(form->DecreaseWidth1.Enabled);  // the spacing column
  EXPECT_FALSE(form->DecreaseHeight1.Enabled);

  // The next import starts from this choice.
  form->Click(form->Import1);
  ASSERT_EQ(ui.fontDialogsShown.size(), 2u);
  EXPECT_EQ(ui.fontDialogsShown[1].initial, request);
}

// Fonts are equal when their character counts match and all 256 records agree in width, height and
// bitmap bytes.
bool SameFont(const FontModel& a, const FontModel& b) {
  if (a.FontCharCount != b.FontCharCount) return false;
  for (int code = 0; code < 256; ++code) {
    const GlyphRecord& x = a.GlyphTable[code];
    const GlyphRecord& y = b.GlyphTable[code];
    if (x.width != y.width || x.height != y.height || x.bitmap != y.bitmap) return false;
  }
  return true;
}

// Three ways out: No at the guard, cancel at the dialog, and a family the engine can't create.
// None of them may touch the document, caption, recent files, cursor or last imported font.
TEST_F(ImportTest, DeclinedCancelledOrUnusableImportsChangeNothing) {
  FormAccess::Document(*form).FontFileName = "/fonts/kept.zvk";
  FormAccess::Document(*form).FontModified = true;
  const FontModel before = form->Document().font;
  const std::string caption = form->Caption;

  // The queued No answers the modified-font guard, which comes before the dialog.
  ui.QueueAnswer(MessageAnswer::No);
  form->Click(form->Import1);
  EXPECT_TRUE(ui.fontDialogsShown.empty()) << "No ends the command before the dialog";

  form->Click(form->Import1);  // the dialog is cancelled
  EXPECT_EQ(ui.fontDialogsShown.size(), 1u);

  Import({"No Such Family 7f3a", 12});
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().kind, MessageKind::Error);
  // The error text is "Unable to create the font", then a carriage return, then the family and
  // "<points>pt".
  EXPECT_EQ(ui.messages.back().text, "Unable to create the font\rNo Such Family 7f3a 12pt");

  EXPECT_TRUE(SameFont(form->Document().font, before));
  EXPECT_EQ(form->Document().FontFileName, "/fonts/kept.zvk");
  EXPECT_TRUE(form->Document().FontModified);
  EXPECT_EQ(form->Caption, caption);
  EXPECT_EQ(form->RecentFiles()[0], "");
  EXPECT_TRUE(ui.cursors.empty());
  EXPECT_EQ(form->LastImportFont(), nullptr);
}

}  // namespace
}  // namespace vz::test
