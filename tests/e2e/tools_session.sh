#!/usr/bin/env bash
# Drawing with the tools: line, rectangle, flood fill, filled rectangle and
# ellipse dragged with the mouse, glyph turns, undo and redo of a tool step,
# a selection moved with the arrows, cut and pasted,
# then Save As; and the driver's refusals of unknown tools and operations.
source "$(dirname "$0")/lib.sh"

# At 640 x 480 the grid has 80 x 80 cells of 5 pixels from (200, 4): the
# centre of column i is x = 202 + 5i, of row r from the bottom y = 401 - 5r.
drive --screen 640x480 <<'SCRIPT'
# A: a diagonal line, then a rectangle around it
tool line
drag left 202 401 222 381
tool rect
drag left 202 401 222 381
state UndoPosition FontModified DragActive
menu Next1
# B: a square ring filled with the fill tool, then a paper line across it
tool rect
drag left 202 401 222 381
tool fill
click left 207 396
tool line
drag right 202 391 222 391
menu Next1
# C: an L of a filled rectangle and a line, turned right and flipped
tool filled-rect
drag left 202 401 212 396
tool line
drag left 202 391 202 381
glyph-op rotate-right
glyph-op flip-h
menu Next1
# D: an ellipse; Undo takes it away, Redo brings it back
tool ellipse
drag left 202 401 232 371
menu Undo1
menu Redo1
tool pen
click left 237 401
# E: the ellipse's left half selected and moved right with the arrows, its
# bottom row cut and pasted back one row up, then the selection dropped
tool select
drag left 202 401 217 371
key Right
key Right
drop-selection
drag left 202 401 237 401
menu Cut1
menu Paste1
key Up
drop-selection
save-dialog out.zvk
menu SaveAs1
glyph 65
glyph 66
glyph 67
glyph 68
state FontModified
quit
SCRIPT
expect_status 0
expect_output <<'EXPECTED'
title: VUZeviv - new font
{"UndoPosition":2,"FontModified":true,"DragActive":false}
title: VUZeviv - out.zvk
code 65 width 5 height 5
#####
#..##
#.#.#
##..#
#####
code 66 width 5 height 5
#####
#####
.....
#####
#####
code 67 width 5 height 3
#####
...##
...##
code 68 width 8 height 7
....##..
...#....
..#...#.
..#...#.
..#...#.
....##.#
........
{"FontModified":false}
EXPECTED
[ -s out.zvk ] || fail "out.zvk was not written"

drive --screen 640x480 <<'SCRIPT'
tool brush
SCRIPT
expect_status 3
expect_error_text 'script line 1: unknown tool "brush"'

drive --screen 640x480 <<'SCRIPT'
glyph-op twist
SCRIPT
expect_status 3
expect_error_text 'script line 1: unknown glyph operation "twist"'
