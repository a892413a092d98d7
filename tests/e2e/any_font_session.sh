#!/usr/bin/env bash
# Real fonts of thousands of glyphs edited whole: a 512-glyph console font and
# an ISO 10646 X11 font. A glyph beyond 255 is picked by its character and
# painted, the font saved; only that glyph differs from the original, and a
# second open shows every glyph in its original order.
source "$(dirname "$0")/lib.sh"
CONSOLE=/usr/share/consolefonts/Uni2-Terminus16.psf.gz
X11=/usr/share/fonts/X11/misc/6x13.pcf.gz
[ -r "$CONSOLE" ] && [ -r "$X11" ] || fail "the test fonts are missing: run scripts/setup"
zcat "$CONSOLE" >terminus.psf
cp terminus.psf original.psf

# The cell (1, 1) from the grid's bottom-left corner, in screen coordinates.
drive --screen 800x600 <<'SCRIPT'
state GridLeft GridBottom CellSize
quit
SCRIPT
read -r LEFT BOTTOM CELL <<<"$(sed -n 's/.*"GridLeft":\([0-9]*\),"GridBottom":\([0-9]*\),"CellSize":\([0-9]*\).*/\1 \2 \3/p' out.txt)"
X=$((LEFT + CELL + CELL / 2))
Y=$((BOTTOM - CELL - CELL / 2))

drive --screen 800x600 terminus.psf <<SCRIPT
state GlyphCount Format FontFileName
pick hex 416 ok
menu Pick1
state CodePoint CurrentGlyph
click left $X $Y
menu Save1
state FontModified
quit
SCRIPT
expect_status 0
cp out.txt first-open.txt
expect_line "{\"GlyphCount\":512,\"Format\":\"psf1\",\"FontFileName\":\"$WORK/terminus.psf\"}"
grep -q '{"CodePoint":"U+0416","CurrentGlyph":' out.txt || fail "Pick hex 416 is not U+0416"
expect_line '{"FontModified":false}'
"$ZVK" diff original.psf terminus.psf >diff.txt
[ $? = 1 ] || fail "zvk diff does not see the painted glyph"
# The family is named after the file, so the names differ too.
[ "$(grep -v '^family:' diff.txt)" = "U+0416: pixels differ" ] ||
  fail "more than the painted glyph changed: $(cat diff.txt)"
[ "$(cmp -l original.psf terminus.psf | wc -l)" -le 2 ] || fail "more bytes changed than one row"
cmp -s terminus.bak original.psf || fail "terminus.bak is not the font as it was opened"

# Opened again: every glyph in its slot (the bytes above say so), the painted
# one where it was.
drive --screen 800x600 terminus.psf <<'SCRIPT'
state GlyphCount
pick hex 416 ok
menu Pick1
state CurrentGlyph FontModified
quit
SCRIPT
expect_status 0
expect_line '{"GlyphCount":512}'
CURRENT=$(sed -n 's/.*"CurrentGlyph":\([0-9]*\).*/\1/p' first-open.txt)
expect_line "{\"CurrentGlyph\":$CURRENT,\"FontModified\":false}"

# The X11 font is read only (PCF): Save asks for a name, the extension says BDF.
drive --screen 800x600 <<SCRIPT
open-dialog $X11
menu Open1
state GlyphCount FontFileName
pick ascii uni2603 ok
menu Pick1
state CurrentGlyph
pick ascii "#3252" ok
menu Pick1
state CurrentGlyph
pick hex 10FFFF ok
expect-error
menu Pick1
pick ascii U+2603 ok
menu Pick1
state CodePoint
click left $X $Y
save-dialog snowman.bdf
menu Save1
state FontFileName Format FontModified
quit
SCRIPT
expect_status 0
expect_line '{"GlyphCount":4121,"FontFileName":""}'
expect_line '{"CodePoint":"U+2603"}'
[ "$(grep -c '^{"CurrentGlyph":3252}$' out.txt)" = 2 ] || fail "Pick by name and by #N"
expect_line 'message error: "The font has no glyph for \"10FFFF\"."'
expect_line "{\"FontFileName\":\"$WORK/snowman.bdf\",\"Format\":\"bdf\",\"FontModified\":false}"
"$ZVK" diff "$X11" snowman.bdf >diff.txt
[ $? = 1 ] && [ "$(cat diff.txt)" = "U+2603: pixels differ" ] ||
  fail "the BDF differs from the PCF in more than the painted glyph: $(head -5 diff.txt)"

# A font transform on one glyph of the big font is one undo step.
cp snowman.bdf before.bdf
drive --screen 800x600 snowman.bdf <<'SCRIPT'
pick ascii A ok
menu Pick1
transform-dialog embolden current
menu TransformFont1
state GlyphMetrics
menu Save1
menu Undo1
save-dialog undone.bdf
menu SaveAs1
quit
SCRIPT
expect_status 0
grep -q '{"GlyphMetrics":{"Advance":7,' out.txt || fail "embolden did not widen A's advance"
"$ZVK" diff before.bdf snowman.bdf >diff.txt
[ $? = 1 ] && [ "$(cat diff.txt)" = "U+0041: pixels box advance scalable width differ" ] ||
  fail "embolden of the current glyph changed more than U+0041: $(head -5 diff.txt)"
"$ZVK" diff before.bdf undone.bdf >/dev/null || fail "Undo did not give the font back"

# A compressed console font opens untitled; saved under a .psf name it keeps
# its own PSF1 and comes out as the bytes inside the .gz.
drive --screen 800x600 <<SCRIPT
open-dialog $CONSOLE
menu Open1
state FontFileName Format
save-dialog plain.psf
menu Save1
state FontFileName Format
quit
SCRIPT
expect_status 0
expect_line '{"FontFileName":"","Format":"psf1"}'
expect_line "{\"FontFileName\":\"$WORK/plain.psf\",\"Format\":\"psf1\"}"
cmp -s original.psf plain.psf || fail "the console font saved from its .gz differs from its bytes"
