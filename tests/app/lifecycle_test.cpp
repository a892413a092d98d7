// Start-up, painting, activation and shutdown of the main window.
#include "session_fixture.h"

namespace vz::test {
namespace {

using test::SessionTest;

// The width and height a display-mode request asks for.
std::pair<int, int> RequestedSize(const HeadlessDisplay::ChangeCall& call) {
  // Only meaningful for a call that requests a mode; a call that restores the display's own mode
  // carries none.
  return {call.mode->width, call.mode->height};
}

class LifecycleTest : public SessionTest {};

TEST_F(LifecycleTest, FirstStartWithoutSettingsGivesTheDefaultEditor) {
  Start(1280, 1024);
  EXPECT_EQ(Printed(), "title: VUZeviv - new font\n");
  TForm1& f = Form();
  EXPECT_EQ(f.Editor().Layout().ScreenWidth, 1280);
  EXPECT_EQ(f.Editor().Layout().ScreenHeight, 1024);
  EXPECT_EQ(f.Editor().Layout().GridColumns, 192);
  // The full-screen picture exists right after Start, before any paint.
  EXPECT_EQ(f.Editor().Picture().width, 1280);  // the screen picture, made at start-up
  EXPECT_EQ(f.Editor().Picture().height, 1024);
  // A new font has 96 glyphs, the codes 32 to 127 that a ZVK font holds, and 'A' (65) is current.
  EXPECT_EQ(f.Document().font.FontCharCount, 96);
  EXPECT_EQ(f.Editor().CurrentGlyph(), 65);
  EXPECT_FALSE(f.Document().FontModified);
  for (MenuItem* checked :
       {&f.ASCIIinfo1, &f.Coordinates1, &f.Grid1, &f.Normal1, &f.MatchDisplay1}) {
    EXPECT_TRUE(checked->Checked) << checked->Name;
  }
  for (MenuItem* disabled :
       {&f.Reopen1, &f.Save1, &f.Status1, &f.Undo1, &f.Redo1, &f.DecreaseHeight1}) {
    EXPECT_FALSE(disabled->Enabled) << disabled->Name;
  }
  EXPECT_TRUE(f.DecreaseWidth1.Enabled);
  // The caption gives the current code in decimal and hex: 65 and 41.
  EXPECT_EQ(f.Panel1.Caption, " ASCII 65 (41 hex) ");
  EXPECT_TRUE(f.Panel1.Visible);
  EXPECT_FALSE(f.Panel2.Visible);
  EXPECT_EQ((std::vector<int>{f.Panel2.Left, f.Panel2.Top, f.Panel2.Width, f.Panel2.Height}),
            (std::vector<int>{28, 48, 144, 24}));
  // Start-up makes exactly one mode request, for the full 1280 x 1024 screen.
  ASSERT_EQ(session->Display().ChangeCalls().size(), 1u);
  EXPECT_EQ(RequestedSize(session->Display().ChangeCalls()[0]), std::make_pair(1280, 1024));

  Run({"quit"});
  EXPECT_TRUE(session->Ended());
  EXPECT_TRUE(f.Destroyed);
  // Shutdown writes only the Options and Recent Files groups, with six entries under Options.
  EXPECT_EQ(settings->groupsUsed, (std::set<std::string>{"Options", "Recent Files"}));
  EXPECT_EQ(settings->groups["Options"].size(), 6u);
  // The display got its own mode back.
  ASSERT_EQ(session->Display().ChangeCalls().size(), 2u);
  EXPECT_FALSE(session->Display().ChangeCalls()[1].mode.has_value());
}

TEST_F(LifecycleTest, StoredOptionsShapeTheStartUp) {
  // A stored Resolution of 800 leads to an 800 x 600 mode request. The 256 Character Font flag
  // gives 256 glyphs. ASCII Info 0 hides Panel1.
  store.groups["Options"] = {{"Resolution", 800},
                             {"Grid Spacing", 1},
                             {"Coordinates", 0},
                             {"256 Character Font", 1},
                             {"ASCII Info", 0}};
  Start(1280, 1024);
  TForm1& f = Form();
  EXPECT_EQ(f.Editor().Layout().ScreenWidth, 800);
  EXPECT_EQ(f.Editor().Layout().GridColumns, 136);
  EXPECT_EQ(f.Document().font.FontCharCount, 256);
  EXPECT_FALSE(f.Panel1.Visible);
  EXPECT_FALSE(f.Panel2.Visible);
  EXPECT_EQ(RequestedSize(session->Display().ChangeCalls()[0]), std::make_pair(800, 600));
}

TEST_F(LifecycleTest, PaintCopiesTheWholeScreenAndActivationRepaints) {
  Start();
  // Discards the dirty regions and invalidations left by start-up, so only what FormPaint and
  // activation produce is checked.
  session->Window().TakeDirty();
  session->Window().TakeInvalidated();
  Form().FormPaint();
  const auto dirty = session->Window().TakeDirty();
  ASSERT_EQ(dirty.size(), 1u);
  // With the default 640 x 480 screen, one paint copies the whole screen as a single rectangle.
  EXPECT_EQ((std::vector<int>{dirty[0].x, dirty[0].y, dirty[0].width, dirty[0].height}),
            (std::vector<int>{0, 0, 640, 480}));

  Form().AppOnActivate();
  EXPECT_TRUE(session->Window().TakeInvalidated());
  EXPECT_EQ(session->Window().SelectedPalette(), Form().Palette());
}

TEST_F(LifecycleTest, ARunStoppedHalfWayLeavesTheGraphicsLayerFree) {
  Start();
  // The first run does some work and is then dropped without quitting, so nothing of it is shut
  // down in order.
  Run({"click left 203 402"});
  session.reset();  // as after a failing script line: no shutdown
  Start();
  // The screen and all 31 ring buffers found room: nothing of the first run is held.
  EXPECT_NE(Form().Editor().Picture().pixels, nullptr);
  EXPECT_EQ(Form().Editor().UndoHistory().Capacity(), 30);
}

// A store that refuses everything, like a settings file nobody may write.
class RefusingStore : public SettingsStore {
 public:
  // Nothing is ever found, so start-up uses a default for every option.
  bool Contains(const SettingKey&) override { return false; }
  std::optional<int32_t> ReadInteger(const SettingKey&) override { return std::nullopt; }
  std::optional<std::string> ReadString(const SettingKey&) override { return std::nullopt; }
  // Every write fails, and shutdown must still finish and give the display back its mode.
  bool WriteInteger(const SettingKey&, int32_t) override { return false; }
  bool WriteString(const SettingKey&, const std::string&) override { return false; }
};

TEST_F(LifecycleTest, SettingsThatCannotBeStoredDoNotStopTheShutdown) {
  // Replaces the fixture's session with one on a 1024 x 768 screen backed by the refusing store.
  session = std::make_unique<HeadlessSession>(1024, 768, out, std::make_unique<RefusingStore>());
  session->Start("");
  // With no stored Resolution, the editor uses the whole screen width.
  EXPECT_EQ(Form().Editor().Layout().ScreenWidth, 1024);
  session->Execute("menu Exit1");
  EXPECT_TRUE(session->Ended());
  // The last mode request carries no mode, which restores the display's own mode even though every
  // settings write failed.
  EXPECT_FALSE(session->Display().ChangeCalls().back().mode.has_value());
}

}  // namespace
}  // namespace vz::test
