// Loading the options and recent files at start-up and storing them at shutdown.
#include <gtest/gtest.h>

#include "app/form1.h"
#include "headless/scripted_ui.h"
#include "platform/headless_display.h"
#include "settings/memory_settings_store.h"

namespace vz::test {
namespace {

using test::MemorySettingsStore;

// Group names the form reads and writes in the store.
constexpr const char* kOptions = "Options";
constexpr const char* kRecent = "Recent Files";

// The display, ui and store outlive each form, so a form made by a second Load reads what an
// earlier one saved.
class SettingsIoTest : public ::testing::Test {
 protected:
  // Builds a fresh form over the fixture's display and store, destroying any earlier form.
  TForm1& MakeForm() {
    Platform platform;
    platform.display = &display;
    platform.settings = &store;
    form = std::make_unique<TForm1>(platform, ui);
    return *form;
  }
  TForm1& Load() {
    MakeForm().LoadSettings();
    return *form;
  }

  // At 1280 wide, with no stored resolution, the form picks 1280x1024, as the table below shows.
  HeadlessDisplay display{1280, 1024};
  ScriptedUi ui;
  MemorySettingsStore store;
  std::unique_ptr<TForm1> form;
};

TEST_F(SettingsIoTest, FirstStartKeepsTheFormDefaultsAndStoresEveryOption) {
  TForm1& f = Load();
  EXPECT_TRUE(f.ASCIIinfo1.Checked);
  EXPECT_TRUE(f.Coordinates1.Checked);
  EXPECT_TRUE(f.Grid1.Checked);
  EXPECT_FALSE(f.N256CharacterFont1.Checked);
  EXPECT_TRUE(f.Normal1.Checked);
  EXPECT_FALSE(f.Compressed1.Checked);
  EXPECT_TRUE(f.MatchDisplay1.Checked);
  EXPECT_TRUE(f.Panel1.Visible);
  EXPECT_FALSE(f.Panel2.Visible);  // shows itself over the grid
  EXPECT_FALSE(f.Reopen1.Enabled);
  // Both groups are read even though the store is empty.
  EXPECT_EQ(store.groupsUsed, (std::set<std::string>{kOptions, kRecent}));

  f.SaveSettings();
  // Defaults are saved as numbers: checked items as 1 and unchecked as 0, "Grid Spacing" 0 for
  // Normal and "Resolution" 0 for Match Display.
  const std::map<std::string, MemorySettingsStore::Value> expected{
      {"ASCII Info", 1},         {"Coordinates", 1},  {"Grid", 1},
      {"256 Character Font", 0}, {"Grid Spacing", 0}, {"Resolution", 0}};
  EXPECT_EQ(store.groups[kOptions], expected);
  EXPECT_TRUE(store.groups[kRecent].empty());
}

TEST_F(SettingsIoTest, StoredOptionsSetTheMenusAndPanels) {
  // ASCII Info 0 hides Panel1, Coordinates 1 shows Panel2, Grid Spacing 1 picks Compressed, and
  // Resolution 800 checks 800x600 in place of Match Display.
  store.groups[kOptions] = {{"ASCII Info", 0},         {"Coordinates", 1},  {"Grid", 0},
                            {"256 Character Font", 7}, {"Grid Spacing", 1}, {"Resolution", 800}};
  store.groups[kRecent] = {{"File1", std::string("/fonts/a.zvk")},
                           {"File3", std::string("/c.zvk")}};
  TForm1& f = Load();
  EXPECT_FALSE(f.ASCIIinfo1.Checked);
  EXPECT_FALSE(f.Panel1.Visible);
  EXPECT_TRUE(f.Coordinates1.Checked);
  EXPECT_TRUE(f.Panel2.Visible);
  EXPECT_FALSE(f.Grid1.Checked);
  EXPECT_TRUE(f.N256CharacterFont1.Checked);  // any value but 0 is set
  EXPECT_FALSE(f.Normal1.Checked);
  EXPECT_TRUE(f.Compressed1.Checked);
  EXPECT_FALSE(f.MatchDisplay1.Checked);
  EXPECT_TRUE(f.Res800x600.Checked);
  // A chosen size wins over the display's own.
  EXPECT_EQ(f.Editor().Layout().ScreenWidth, 800);
  EXPECT_EQ(f.Editor().Layout().ScreenHeight, 600);

  // A missing File2 leaves slot 2 empty; File3 is not moved up.
  EXPECT_EQ(f.RecentFiles(), (std::array<std::string, 5>{"/fonts/a.zvk", "", "/c.zvk", "", ""}));
  EXPECT_EQ(f.RecentFile1.Caption, "&1  /fonts/a.zvk");
  EXPECT_TRUE(f.RecentFile3.Visible);
  EXPECT_FALSE(f.RecentFile2.Visible);
  EXPECT_TRUE(f.Reopen1.Enabled);
}

TEST_F(SettingsIoTest, ValuesOfAnotherTypeLeaveTheDefaults) {
  // Each value has the other type, so the store's typed reads return nullopt and the defaults
  // stay.
  store.groups[kOptions] = {{"Grid", std::string("yes")}, {"Resolution", std::string("800")}};
  store.groups[kRecent] = {{"File1", 42}};
  TForm1& f = Load();
  EXPECT_TRUE(f.Grid1.Checked);
  EXPECT_TRUE(f.MatchDisplay1.Checked);
  EXPECT_EQ(f.RecentFiles()[0], "");
  EXPECT_FALSE(f.Reopen1.Enabled);
}

TEST_F(SettingsIoTest, ResolutionFollowsTheStoredChoiceOrTheDisplayWidth) {
  struct Case {
    int stored;  // -1: no value
    int displayWidth;
    int width, height;
    bool matchDisplayChecked;
  };
  // With no stored value the display width picks the largest listed width not above it, 640 at
  // least: 799 gives 640x480 and 1279 gives 1024x768. A stored 0 means Match Display, and a listed
  // width is used as it is.
  const Case cases[] = {
      {-1, 640, 640, 480, true},
      {-1, 799, 640, 480, true},
      {-1, 800, 800, 600, true},
      {-1, 1152, 1024, 768, true},
      {-1, 1279, 1024, 768, true},
      {-1, 1920, 1280, 1024, true},
      {0, 1024, 1024, 768, true},
      {640, 1920, 640, 480, false},
      {1024, 640, 1024, 768, false},
      {1280, 800, 1280, 1024, false},
      // An unknown number would leave no size chosen: Match Display decides.
      {1000, 1152, 1024, 768, true},
      {-5, 800, 800, 600, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + ", display " +
                 std::to_string(c.displayWidth));
    // The store is cleared on every row, so each case sees only its own value.
    store.groups.clear();
    if (c.stored != -1) store.groups[kOptions] = {{"Resolution", c.stored}};
    // Height stays 768 in every row, so only the width varies.
    display.SetScreenSize(c.displayWidth, 768);
    TForm1& f = Load();
    EXPECT_EQ(f.Editor().Layout().ScreenWidth, c.width);
    EXPECT_EQ(f.Editor().Layout().ScreenHeight, c.height);
    EXPECT_EQ(f.MatchDisplay1.Checked, c.matchDisplayChecked);
    // In each case exactly one item of the Resolution menu is checked.
    int checked = 0;
    for (MenuItem* item : f.Resolution1.Items) checked += item->Checked ? 1 : 0;
    EXPECT_EQ(checked, 1);
  }
}

TEST_F(SettingsIoTest, SavingWritesTheCheckedResolutionAndNonEmptySlots) {
  // No LoadSettings here, so nothing from the store changes the choices set below.
  TForm1& f = MakeForm();
  f.MatchDisplay1.Checked = false;
  f.Res1024x768.Checked = true;
  f.Normal1.Checked = false;
  f.Compressed1.Checked = true;
  f.AddRecentFile("/x/one.zvk");
  f.SaveSettings();
  // The resolution is stored as the checked size's width, and Compressed as Grid Spacing 1.
  EXPECT_EQ(store.groups[kOptions]["Resolution"], MemorySettingsStore::Value(1024));
  EXPECT_EQ(store.groups[kOptions]["Grid Spacing"], MemorySettingsStore::Value(1));
  EXPECT_EQ(
      store.groups[kRecent],
      (std::map<std::string, MemorySettingsStore::Value>{{"File1", std::string("/x/one.zvk")}}));
}

TEST_F(SettingsIoTest, EntriesOfAnEarlierRunSurviveARunWithFewerEntries) {
  store.groups[kRecent] = {{"File1", std::string("/a")},
                           {"File2", std::string("/b")},
                           {"File3", std::string("/c")},
                           {"File4", std::string("/d")},
                           {"File5", std::string("/e")}};
  TForm1& first = Load();
  // The second call removes "/e", which the first call moved up into slot 4.
  first.RemoveRecentFile(4);
  first.RemoveRecentFile(4);
  ASSERT_EQ(first.RecentFiles(), (std::array<std::string, 5>{"/a", "/b", "/c", "", ""}));
  // Saving writes only the three non-empty slots and leaves File4 and File5 in the store, so the
  // next Load gets all five back.
  first.SaveSettings();

  TForm1& next = Load();
  EXPECT_EQ(next.RecentFiles(), (std::array<std::string, 5>{"/a", "/b", "/c", "/d", "/e"}));
}

TEST_F(SettingsIoTest, NoStoreMeansDefaultsAndNothingSaved) {
  // platform.settings is not set; the form still keeps its defaults and takes its width from the
  // 1280-wide display.
  Platform platform;
  platform.display = &display;
  TForm1 f(platform, ui);
  f.LoadSettings();
  f.SaveSettings();
  EXPECT_TRUE(f.Grid1.Checked);
  EXPECT_EQ(f.Editor().Layout().ScreenWidth, 1280);
}

}  // namespace
}  // namespace vz::test
