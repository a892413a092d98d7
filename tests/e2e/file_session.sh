#!/usr/bin/env bash
# Saving, the .bak copy, Status, opening from the command line and through
# the dialog, and the recent-file list kept in the settings file across runs.
source "$(dirname "$0")/lib.sh"

# Run 1: a new font saved under a name, changed and saved again, then Exit.
drive --screen 640x480 <<'SCRIPT'
click left 203 402
save-dialog font.zvk
menu SaveAs1
click left 208 402
menu Save1
menu Status1
state FontFileName FontModified BackupPending Items.Save1 Items.Status1
menu Exit1
state CurrentGlyph
SCRIPT
expect_status 0
expect_output <<'EXPECTED'
title: VUZeviv - new font
title: VUZeviv - font.zvk
message info: "@WORK@/font.zvk\r\rFile size is 290 bytes.\rCell size is 8x1 pixels.\rIt is a 96-character font file."
{"FontFileName":"@WORK@/font.zvk","FontModified":false,"BackupPending":false,"Items.Save1":{"Caption":"&Save","Shortcut":"Ctrl+S","Enabled":true,"Checked":false,"Visible":true},"Items.Status1":{"Caption":"S&tatus","Shortcut":"","Enabled":true,"Checked":false,"Visible":true}}
EXPECTED
[ -e font.bak ] && fail "Save As then Save made a backup"
[ "$(stat -c %s font.zvk)" = 290 ] || fail "font.zvk is not 290 bytes"
grep -qxF "File1=$WORK/font.zvk" "$SETTINGS" || fail "Exit did not store the file in the recent list"
cp font.zvk first-run.zvk

# Run 2: the file named on the command line; two saves make one backup.
drive --screen 640x480 font.zvk <<'SCRIPT'
state FontFileName RecentFiles BackupPending
glyph 65
click left 213 402
menu Save1
click left 218 402
menu Save1
quit
SCRIPT
expect_status 0
expect_output <<'EXPECTED'
title: VUZeviv - new font
title: VUZeviv - font.zvk
{"FontFileName":"@WORK@/font.zvk","RecentFiles":["","","","",""],"BackupPending":true}
code 65 width 2 height 1
##
EXPECTED
cmp -s font.bak first-run.zvk || fail "font.bak is not the file as it was opened"
cmp -s font.zvk first-run.zvk && fail "the saves did not change font.zvk"
# Closing the window lists nothing new, and the empty list erased nothing.
grep -qxF "File1=$WORK/font.zvk" "$SETTINGS" || fail "the stored recent entry is gone"

# Run 3: reopen from the list; a missing file is reported and changes nothing.
drive --screen 640x480 <<'SCRIPT'
state Items.RecentFile1 Items.Reopen1
menu RecentFile1
glyph 65
open-dialog missing.zvk
expect-error
menu Open1
state FontFileName Caption RecentFiles
menu Exit1
SCRIPT
expect_status 0
expect_output <<'EXPECTED'
title: VUZeviv - new font
{"Items.RecentFile1":{"Caption":"&1  @WORK@/font.zvk","Shortcut":"","Enabled":true,"Checked":false,"Visible":true},"Items.Reopen1":{"Caption":"&Reopen","Shortcut":"","Enabled":true,"Checked":false,"Visible":true}}
title: VUZeviv - font.zvk
code 65 width 4 height 1
####
message error: "Unable to load font file\r@WORK@/missing.zvk"
{"FontFileName":"@WORK@/font.zvk","Caption":"VUZeviv - font.zvk","RecentFiles":["","","","",""]}
EXPECTED
grep -qxF "File1=$WORK/font.zvk" "$SETTINGS" || fail "Exit did not store the file"
echo "file session: ok"
