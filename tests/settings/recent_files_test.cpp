// The recent-file list and the Reopen submenu that shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "headless/scripted_ui.h"

namespace vz::test {
namespace {

// The list as "slot1|slot2|...", empty slots as "-".
std::string Slots(const TForm1& form) {
  // Joins every slot RecentFiles() returns with "|"; the tests expect five.
  std::string text;
  for (size_t i = 0; i < form.RecentFiles().size(); ++i) {
    if (i > 0) text += "|";
    text += form.RecentFiles()[i].empty() ? "-" : form.RecentFiles()[i];
  }
  return text;
}

// Every Reopen item shows its slot: "&n  path" and visible, or hidden.
void ExpectItemsMatchSlots(const TForm1& form) {
  // Slots count from 1 in captions and in RemoveRecentFile, while Items and RecentFiles() count
  // from 0, hence slot - 1.
  for (int slot = 1; slot <= 5; ++slot) {
    const MenuItem& item = *form.Reopen1.Items[slot - 1];
    const std::string& name = form.RecentFiles()[slot - 1];
    SCOPED_TRACE("slot " + std::to_string(slot));
    if (name.empty()) {
      EXPECT_FALSE(item.Visible);
    } else {
      EXPECT_TRUE(item.Visible);
      EXPECT_EQ(item.Caption, "&" + std::to_string(slot) + "  " + name);
    }
  }
}

// ui is declared before form, so it is built first and already exists when form's initializer
// takes it.
class RecentFilesTest : public ::testing::Test {
 protected:
  void Add(const std::vector<std::string>& names) {
    for (const std::string& name : names) form.AddRecentFile(name);
  }
  ScriptedUi ui;
  TForm1 form{Platform{}, ui};
};

TEST_F(RecentFilesTest, NewestNameGoesOnTopAndTheSixthDropsTheOldest) {
  // Reopen starts disabled while every slot is empty.
  EXPECT_FALSE(form.Reopen1.Enabled);
  Add({"/f/a", "/f/b", "/f/c", "/f/d", "/f/e"});
  EXPECT_EQ(Slots(form), "/f/e|/f/d|/f/c|/f/b|/f/a");
  EXPECT_TRUE(form.Reopen1.Enabled);
  ExpectItemsMatchSlots(form);

  form.AddRecentFile("/f/x");
  EXPECT_EQ(Slots(form), "/f/x|/f/e|/f/d|/f/c|/f/b");
  ExpectItemsMatchSlots(form);
}

TEST_F(RecentFilesTest, EmptyAndListedNamesChangeNothingButLetterCaseCounts) {
  Add({"/f/a", "/f/b", "/f/c"});
  form.AddRecentFile("");
  form.AddRecentFile("/f/a");  // slot 3: stays where it is
  EXPECT_EQ(Slots(form), "/f/c|/f/b|/f/a|-|-");

  // Names compare case-sensitively, so "/F/A" is a new entry and the existing "/f/a" moves down
  // one slot.
  form.AddRecentFile("/F/A");
  EXPECT_EQ(Slots(form), "/F/A|/f/c|/f/b|/f/a|-");
  ExpectItemsMatchSlots(form);
}

TEST_F(RecentFilesTest, RemovingMovesLaterEntriesUp) {
  Add({"/f/a", "/f/b", "/f/c", "/f/d", "/f/e"});
  // Slot 2 holds "/f/d"; removing it moves "/f/c", "/f/b" and "/f/a" up one, leaving slot 5 empty
  // and its item hidden.
  form.RemoveRecentFile(2);
  EXPECT_EQ(Slots(form), "/f/e|/f/c|/f/b|/f/a|-");
  EXPECT_TRUE(form.Reopen1.Enabled);
  EXPECT_FALSE(form.RecentFile5.Visible);
  ExpectItemsMatchSlots(form);

  form.RemoveRecentFile(5);  // an empty slot: nothing happens
  EXPECT_EQ(Slots(form), "/f/e|/f/c|/f/b|/f/a|-");
}

TEST_F(RecentFilesTest, RemovingTheOnlyEntryDisablesReopen) {
  form.AddRecentFile("/f/a");
  form.RemoveRecentFile(1);
  EXPECT_EQ(Slots(form), "-|-|-|-|-");
  EXPECT_FALSE(form.Reopen1.Enabled);
  ExpectItemsMatchSlots(form);

  // After these adds "/f/b" is in slot 1 and "/f/a" in slot 2.
  Add({"/f/a", "/f/b"});
  form.RemoveRecentFile(1);  // the entry moving up enables it again
  EXPECT_EQ(Slots(form), "/f/a|-|-|-|-");
  EXPECT_TRUE(form.Reopen1.Enabled);
}

}  // namespace
}  // namespace vz::test
