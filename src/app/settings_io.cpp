// Loading the options and the recent-file list at start-up and storing them at
// shutdown. Both run against platform().settings; a store that is missing,
// holds no value or holds values of another type leaves the defaults in place,
// and a store that cannot write never stops the shutdown.
#include "app/form1.h"
#include "app/match_display.h"
#include "platform/display.h"
#include "platform/settings_store.h"
#include "settings/recent_files.h"
#include "settings/settings_keys.h"

namespace vz {

namespace {

struct ResolutionChoice {
  MenuItem TForm1::*item;
  int32_t width;
  int32_t height;
};

constexpr ResolutionChoice kFixedResolutions[] = {
    {&TForm1::Res640x480, 640, 480},
    {&TForm1::Res800x600, 800, 600},
    {&TForm1::Res1024x768, 1024, 768},
    {&TForm1::Res1280x1024, 1280, 1024},
};

// Match Display's size for this display: by width where the monitor's mode
// changes to it, by magnification where a virtual screen is shown magnified.
ResolutionChoice MatchDisplayChoice(Display* display) {
  const ScreenSizeChoice size =
      display == nullptr ? MatchDisplayWidth(0)
      : display->ChangesRealMode()
          ? MatchDisplayWidth(display->ScreenWidth())
          : MatchDisplayArea(display->PictureAreaWidth(), display->PictureAreaHeight());
  for (const ResolutionChoice& choice : kFixedResolutions) {
    if (choice.width == size.width) return choice;
  }
  return kFixedResolutions[3];
}

// True when the value was there to apply.
bool ApplyFlag(SettingsStore& store, const SettingKey& key, MenuItem& item) {
  std::optional<int32_t> value = store.ReadInteger(key);
  if (value) item.Checked = *value != 0;
  return value.has_value();
}

void ApplyResolution(TForm1& form, int32_t stored) {
  form.MatchDisplay1.Checked = stored == 0;
  bool known = stored == 0;
  for (const ResolutionChoice& choice : kFixedResolutions) {
    (form.*choice.item).Checked = stored == choice.width;
    known = known || stored == choice.width;
  }
  // Any other number would leave no size chosen; Match Display is the safe reading.
  if (!known) form.MatchDisplay1.Checked = true;
}

}  // namespace

void TForm1::LoadSettings() {
  if (SettingsStore* store = platform().settings) {
    if (ApplyFlag(*store, kAsciiInfoSetting, ASCIIinfo1)) Panel1.Visible = ASCIIinfo1.Checked;
    if (ApplyFlag(*store, kCoordinatesSetting, Coordinates1)) {
      Panel2.Visible = Coordinates1.Checked;
    }
    ApplyFlag(*store, kGridSetting, Grid1);
    ApplyFlag(*store, k256CharacterFontSetting, N256CharacterFont1);
    if (std::optional<int32_t> spacing = store->ReadInteger(kGridSpacingSetting)) {
      Normal1.Checked = *spacing == 0;
      Compressed1.Checked = !Normal1.Checked;
    }
    if (std::optional<int32_t> resolution = store->ReadInteger(kResolutionSetting)) {
      ApplyResolution(*this, *resolution);
    }
    for (int slot = 1; slot <= 5; ++slot) {
      std::optional<std::string> name = store->ReadString(RecentFileSetting(slot));
      recent_.Load(slot, name.value_or(""));
    }
  }

  ResolutionChoice chosen = kFixedResolutions[3];
  if (MatchDisplay1.Checked) {
    chosen = MatchDisplayChoice(platform().display);
  } else {
    for (const ResolutionChoice& choice : kFixedResolutions) {
      if ((this->*choice.item).Checked) {
        chosen = choice;
        break;
      }
    }
  }
  editor_.SetScreenSize(chosen.width, chosen.height);
  editor_.SetGridShown(Grid1.Checked);
  editor_.SetNormalSpacing(Normal1.Checked);
  UpdateActions();
}

void TForm1::SaveSettings() {
  SettingsStore* store = platform().settings;
  if (store == nullptr) return;
  // Write failures are not reported: the shutdown goes on regardless.
  store->WriteInteger(kAsciiInfoSetting, ASCIIinfo1.Checked ? 1 : 0);
  store->WriteInteger(kCoordinatesSetting, Coordinates1.Checked ? 1 : 0);
  store->WriteInteger(kGridSetting, Grid1.Checked ? 1 : 0);
  store->WriteInteger(k256CharacterFontSetting, N256CharacterFont1.Checked ? 1 : 0);
  store->WriteInteger(kGridSpacingSetting, Normal1.Checked ? 0 : 1);
  if (MatchDisplay1.Checked) {
    store->WriteInteger(kResolutionSetting, 0);
  } else {
    for (const ResolutionChoice& choice : kFixedResolutions) {
      if ((this->*choice.item).Checked) {
        store->WriteInteger(kResolutionSetting, choice.width);
        break;
      }
    }
  }

  // Empty slots are neither written nor deleted: older entries stay stored.
  for (int slot = 1; slot <= 5; ++slot) {
    if (!RecentFiles()[slot - 1].empty()) {
      store->WriteString(RecentFileSetting(slot), RecentFiles()[slot - 1]);
    }
  }
}

}  // namespace vz
