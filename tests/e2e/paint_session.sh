#!/usr/bin/env bash
# Painting with the mouse, stepping between glyphs, undo and redo, moving a
# glyph, and the picture on the screen.
source "$(dirname "$0")/lib.sh"

# At 640 x 480 the grid has 80 x 80 cells of 5 pixels from (200, 4); the
# bottom row of cells spans y 400..403, column i spans x 201+5i..204+5i.
drive --screen 640x480 <<'SCRIPT'
# An L: drag up the first column, then one cell at the bottom right of it.
mouse down left 203 402
mouse move 203 397
mouse move 203 392
mouse up left 203 392
click left 213 402
state CurrentGlyph FontModified UndoPosition DragActive Panel2
screenshot painted.bmp
# Step on and back: the glyph left behind keeps its pixels.
menu Next1
key PageUp
glyph 65
# Erase the top pixel with the right button: the record catches up at the
# next commit. Undo brings the pixel back, Redo erases it again.
click right 203 392
glyph 65
menu Undo1
glyph 65
menu Redo1
glyph 65
# The arrow keys move the glyph by a pixel; Undo moves it back.
key Left
glyph 65
menu Undo1
glyph 65
# Home and End jump to the ends of the 96-character range.
key End
state CurrentGlyph Items.Next1 Items.Prev1
key PageDown
state CurrentGlyph
key Home
state CurrentGlyph Items.Prev1 Panel1
# A disabled item does nothing, by menu or by shortcut.
menu Prev1
key F3
state CurrentGlyph
answer no
quit
SCRIPT
expect_status 0
expect_output <<'EXPECTED'
title: VUZeviv - new font
{"CurrentGlyph":65,"FontModified":true,"UndoPosition":2,"DragActive":false,"Panel2":{"Caption":"x = 0, y = 2","Visible":true,"Left":28,"Top":48,"Width":144,"Height":24}}
code 65 width 3 height 3
#..
#..
#.#
code 65 width 3 height 3
#..
#..
#.#
code 65 width 3 height 3
#..
#..
#.#
code 65 width 3 height 3
...
#..
#.#
code 65 width 2 height 3
..
..
.#
code 65 width 3 height 3
...
#..
#.#
{"CurrentGlyph":127,"Items.Next1":{"Caption":"&Next","Shortcut":"F4","Enabled":false,"Checked":false,"Visible":true},"Items.Prev1":{"Caption":"&Prev","Shortcut":"F3","Enabled":true,"Checked":false,"Visible":true}}
{"CurrentGlyph":127}
{"CurrentGlyph":32,"Items.Prev1":{"Caption":"&Prev","Shortcut":"F3","Enabled":false,"Checked":false,"Visible":true},"Panel1":{"Caption":" ASCII 32 (20 hex) ","Visible":true,"Left":28,"Top":20,"Width":144,"Height":24}}
{"CurrentGlyph":32}
message confirm: "Font has been modified. Save changes?"
EXPECTED

# The screen: background, black empty cells, green set cells, the grey grid
# and white guide lines, the glyph at actual size in its white frame.
green="85 255 85"
expect_pixel painted.bmp 5 5 19 "85 85 255"
expect_pixel painted.bmp 202 401 20 "$green"    # cell (0, 79)
expect_pixel painted.bmp 202 391 20 "$green"    # cell (0, 77)
expect_pixel painted.bmp 207 401 0 "0 0 0"      # cell (1, 79): empty
expect_pixel painted.bmp 212 401 20 "$green"    # cell (2, 79)
expect_pixel painted.bmp 205 300 17 "170 170 170"
expect_pixel painted.bmp 240 300 255 "255 255 255"
expect_pixel painted.bmp 28 179 20 "$green"     # the glyph's bottom-left pixel
expect_pixel painted.bmp 29 179 0 "0 0 0"
expect_pixel painted.bmp 28 177 20 "$green"
expect_pixel painted.bmp 27 150 255 "255 255 255"
[ "$(read_uint painted.bmp 18 4) x $(read_uint painted.bmp 22 4)" = "640 x 480" ] ||
  fail "the screenshot is not 640 x 480"
echo "paint session: ok"
