#!/usr/bin/env bash
# Glyphs of a real font: 6x13 (X11 misc, ISO 10646; xfonts-base) as BDF gains
# U+0221 (the gap between U+0220 and U+0222), painted, given its metrics; its
# neighbour U+0220 is untouched, a removal declined, a glyph the font has
# refused, the copyright changed; saved and checked with zvk.
ZVK=$(realpath "$2")
PCF=/usr/share/fonts/X11/misc/6x13.pcf.gz
source "$(dirname "$0")/lib.sh"
"$ZVK" convert "$PCF" 6x13.bdf 2>/dev/null || fail "zvk convert"
cp 6x13.bdf edited.bdf

# The grid is 80 rows of 5-pixel cells from (200, 4): column 2, row 5 from the
# bottom is (212, 376).
drive --screen 640x480 <<'SCRIPT'
open-dialog edited.bdf
menu Open1
add-glyph-dialog U+0221 ok
menu AddGlyph1
state CurrentGlyph CodePoint GlyphCount GlyphMetrics FontModified
click left 212 376
click left 217 371
metrics-dialog 7 1 -1 ok
menu GlyphMetrics1
state GlyphMetrics Items.Undo1
glyph U+0220
answer no
menu RemoveGlyph1
add-glyph-dialog 0x41 ok
menu AddGlyph1
font-properties-dialog "copyright=Edited here" ok
menu Properties1
menu Save1
quit
SCRIPT
expect_status 0
expect_output <<'EXPECTED'
title: VUZeviv - new font
title: VUZeviv - edited.bdf
{"CurrentGlyph":481,"CodePoint":"U+0221","GlyphCount":4122,"GlyphMetrics":{"Advance":6,"LeftBearing":0,"VerticalOffset":-2,"Width":6,"Height":13,"Name":"uni0221"},"FontModified":true}
{"GlyphMetrics":{"Advance":7,"LeftBearing":1,"VerticalOffset":-1,"Width":6,"Height":13,"Name":"uni0221"},"Items.Undo1":{"Caption":"&Undo","Shortcut":"Ctrl+Z","Enabled":false,"Checked":false,"Visible":true}}
code 480 width 6 height 13
......
......
#.##..
##..#.
#...#.
#...#.
#...#.
#...#.
#...#.
#...#.
#...#.
....#.
....#.
message confirm: "Remove the glyph U+0221 ȡ from the font? This cannot be undone, and it erases all undo and redo information."
message info: "The font already has a glyph for U+0041."
EXPECTED

"$ZVK" dump edited.bdf --glyph U+0221 >dump.txt || fail "zvk dump"
diff -u - dump.txt <<'EXPECTED' || fail "the glyph added as saved"
glyph #481 U+0221 encoding 545 name uni0221
advance 7 offset 1 -1 box 6x13
......
......
......
......
......
......
...#..
..#...
......
......
......
......
......
EXPECTED
"$ZVK" diff 6x13.bdf edited.bdf >diff.txt
[ $? -eq 1 ] || fail "zvk diff finds no difference"
diff -u - diff.txt <<'EXPECTED' || fail "the saved font differs in more than the glyph and copyright"
glyph count: 4121 vs 4122
copyright: "Public domain font.  Share and enjoy." vs "Edited here"
U+0221: only in the second font
3640 glyphs stand in another place in the font's order
EXPECTED
