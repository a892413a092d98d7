#!/usr/bin/env bash
# The Reopen list as stored in the settings file: reopening slot 3, a listed
# file that has been deleted, and entries an earlier run stored that come
# back after a run that ends with fewer.
source "$(dirname "$0")/lib.sh"

# A font to reopen, written by the driver itself.
drive --screen 640x480 <<'SCRIPT'
save-dialog kept.zvk
menu SaveAs1
quit
SCRIPT
expect_status 0

mkdir -p "$(dirname "$SETTINGS")"
cat >"$SETTINGS" <<INI
[Recent%20Files]
File1=$WORK/a.zvk
File2=$WORK/b.zvk
File3=$WORK/kept.zvk
File4=$WORK/deleted.zvk
File5=$WORK/e.zvk
INI

drive --screen 640x480 <<'SCRIPT'
menu RecentFile3
state FontFileName RecentFiles
# Slot 3 now holds the deleted file: reported, dropped, and the file still
# being edited goes to the top.
expect-error
menu RecentFile3
state FontFileName RecentFiles Items.RecentFile5
quit
SCRIPT
expect_status 0
expect_output <<'EXPECTED'
title: VUZeviv - new font
title: VUZeviv - kept.zvk
{"FontFileName":"@WORK@/kept.zvk","RecentFiles":["@WORK@/a.zvk","@WORK@/b.zvk","@WORK@/deleted.zvk","@WORK@/e.zvk",""]}
message error: "Unable to load font file\r@WORK@/deleted.zvk"
{"FontFileName":"@WORK@/kept.zvk","RecentFiles":["@WORK@/kept.zvk","@WORK@/a.zvk","@WORK@/b.zvk","@WORK@/e.zvk",""],"Items.RecentFile5":{"Caption":"","Shortcut":"","Enabled":true,"Checked":false,"Visible":false}}
EXPECTED

# The run ended with four entries: the fifth stored earlier is read again.
drive --screen 640x480 <<'SCRIPT'
state RecentFiles
quit
SCRIPT
expect_status 0
expect_line '{"RecentFiles":["'"$WORK"'/kept.zvk","'"$WORK"'/a.zvk","'"$WORK"'/b.zvk","'"$WORK"'/e.zvk","'"$WORK"'/e.zvk"]}'
echo "recent list: ok"
