#!/usr/bin/env bash
# The first start with no settings file, options stored at shutdown, and the
# stored resolution deciding the screen of the next run.
source "$(dirname "$0")/lib.sh"

[ -e "$SETTINGS" ] && fail "a settings file exists before the first start"
drive --screen 1152x864 <<'SCRIPT'
state ScreenWidth ScreenHeight GridColumns FontCharCount Items.Reopen1 Panel1 Panel2
menu Res800x600
menu Res800x600
menu Compressed1
menu Grid1
menu N256CharacterFont1
answer no
quit
SCRIPT
expect_status 0
expect_output <<'EXPECTED'
title: VUZeviv - new font
{"ScreenWidth":1024,"ScreenHeight":768,"GridColumns":136,"FontCharCount":96,"Items.Reopen1":{"Caption":"&Reopen","Shortcut":"","Enabled":false,"Checked":false,"Visible":true},"Panel1":{"Caption":" ASCII 65 (41 hex) ","Visible":true,"Left":28,"Top":20,"Width":144,"Height":24},"Panel2":{"Caption":"","Visible":false,"Left":28,"Top":48,"Width":144,"Height":24}}
message info: "The resolution change to 800x600 will be in effect the next time you start VUZeviv."
message confirm: "Font has been modified. Save changes?"
EXPECTED
[ -f "$SETTINGS" ] || fail "no settings file after the first run"
for line in '[Options]' 'ASCII%20Info=1' 'Coordinates=1' 'Grid=0' '256%20Character%20Font=1' \
            'Grid%20Spacing=1' 'Resolution=800'; do
  grep -qxF -- "$line" "$SETTINGS" || fail "the settings file lacks $line"
done

# The next run: 800 x 600 with Compressed spacing, whatever the display.
drive --screen 1280x1024 <<'SCRIPT'
state ScreenWidth ScreenHeight GridColumns FontCharCount Items.Res800x600 Items.MatchDisplay1 Items.Grid1
quit
SCRIPT
expect_status 0
expect_output <<'EXPECTED'
title: VUZeviv - new font
{"ScreenWidth":800,"ScreenHeight":600,"GridColumns":136,"FontCharCount":256,"Items.Res800x600":{"Caption":"&800x600","Shortcut":"","Enabled":true,"Checked":true,"Visible":true},"Items.MatchDisplay1":{"Caption":"&Match Display","Shortcut":"","Enabled":true,"Checked":false,"Visible":true},"Items.Grid1":{"Caption":"&Grid","Shortcut":"","Enabled":true,"Checked":false,"Visible":true}}
EXPECTED

# A damaged settings file starts the editor with the defaults.
printf '[Options\n\001\002Resolution=640\n' >"$SETTINGS"
drive --screen 1280x1024 <<'SCRIPT'
state ScreenWidth GridColumns
quit
SCRIPT
expect_status 0
expect_line '{"ScreenWidth":1280,"GridColumns":192}'
grep -qxF 'Resolution=0' "$SETTINGS" || fail "the damaged settings file was not replaced"
echo "settings session: ok"
