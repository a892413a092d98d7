#!/usr/bin/env bash
# Edit > Transform Font through the driver: embolden the whole font, which
# must give the glyphs `zvk transform --embolden` gives the saved font; an
# underline of two codes that takes the cell below the baseline, and its
# undo; a transform refused for a glyph wider than the grid, leaving the
# font as it was; the driver's refusals of unknown transforms and missing
# parameters. The second argument is the zvk tool.
source "$(dirname "$0")/lib.sh"
ZVK=$2

# At 640 x 480 the grid has 80 x 80 cells of 5 pixels from (200, 4): the
# centre of column i is x = 202 + 5i, of row r from the bottom y = 401 - 5r.
drive --screen 640x480 <<'SCRIPT'
# An L in glyph 65, saved as it is
drag left 202 401 202 381
click left 207 401
save-dialog plain.zvk
menu SaveAs1
transform-dialog embolden
menu TransformFont1
state UndoPosition FontModified Baseline
transform-dialog underline 65-66
menu TransformFont1
state Baseline
glyph 65
glyph 66
menu Undo1
state Baseline
transform-dialog advance 81 all
expect-error
menu TransformFont1
state UndoPosition FontModified
save-dialog bold.zvk
menu SaveAs1
quit
SCRIPT
expect_status 0
expect_output <<'EXPECTED'
title: VUZeviv - new font
title: VUZeviv - plain.zvk
{"UndoPosition":3,"FontModified":true,"Baseline":0}
{"Baseline":1}
code 65 width 3 height 6
##.
##.
##.
##.
###
###
code 66 width 3 height 2
...
###
{"Baseline":0}
message error: "Glyph 32 (20 hex) would be 81 x 1 pixels, wider or taller than the 80 x 80 edit grid.\rThe font is left as it was."
{"UndoPosition":3,"FontModified":true}
title: VUZeviv - bold.zvk
EXPECTED

"$ZVK" dump bold.zvk --code 65 >dump.txt || fail "zvk dump bold.zvk failed"
diff -u - dump.txt <<'EXPECTED' || fail "glyph 65 of bold.zvk is not the emboldened L"
code 65 width 3 height 5
##.
##.
##.
##.
###
EXPECTED
"$ZVK" transform plain.zvk oracle.zvk --embolden || fail "zvk transform failed"
"$ZVK" dump oracle.zvk >oracle.txt
"$ZVK" dump bold.zvk >bold.txt
diff -u oracle.txt bold.txt || fail "the editor's embolden differs from zvk transform's"

drive --screen 640x480 <<'SCRIPT'
transform-dialog thicken
SCRIPT
expect_status 3
expect_error_text 'script line 1: unknown transform "thicken"'

drive --screen 640x480 <<'SCRIPT'
transform-dialog slant
SCRIPT
expect_status 3
expect_error_text 'script line 1: usage: transform-dialog NAME [PARAMETER] [all|current|RANGE] | cancel'
