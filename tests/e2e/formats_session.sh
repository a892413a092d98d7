#!/usr/bin/env bash
# Fonts of other formats through the driver: a BDF opened whole (every glyph,
# its own order and metrics) and saved back to itself, exported with the report
# of what a format cannot hold asked first, saved as ZVK; the ZVK font's
# exports as PSF2, PSF1 and BDF with the bytes checked, its properties kept in
# the ZVK file, a damaged file refused.
TINY="$(cd "$(dirname "$0")/../formats/data" && pwd)/tiny.bdf"
source "$(dirname "$0")/lib.sh"
cp "$TINY" tiny.bdf
head -c 300 tiny.bdf >cut.bdf

drive --screen 640x480 <<'SCRIPT'
open-dialog tiny.bdf
menu Open1
state FontFileName FontModified GlyphCount Format CodePoint GlyphMetrics Items.Save1 Items.Status1
glyph U+0067
glyph uni4E00
export-dialog out.bdf
menu Export1
export-dialog out1.psf psf1
answer no
menu Export1
export-dialog out.txt
expect-error
menu Export1
export-dialog cancel
menu Export1
menu Save1
state FontFileName FontModified BackupPending
save-dialog tiny.zvk
answer yes
menu SaveAs1
state FontFileName Format Caption
open-dialog cut.bdf
expect-error
menu Open1
state FontFileName
quit
SCRIPT
expect_status 0
expect_output <<'EXPECTED'
title: VUZeviv - new font
title: VUZeviv - tiny.bdf
{"FontFileName":"@WORK@/tiny.bdf","FontModified":false,"GlyphCount":3,"Format":"bdf","CodePoint":"U+0041","GlyphMetrics":{"Advance":4,"LeftBearing":0,"VerticalOffset":0,"Width":3,"Height":5,"Name":"A"},"Items.Save1":{"Caption":"&Save","Shortcut":"Ctrl+S","Enabled":true,"Checked":false,"Visible":true},"Items.Status1":{"Caption":"S&tatus","Shortcut":"","Enabled":false,"Checked":false,"Visible":true}}
code 2 width 5 height 3
###..
..#..
##...
code 1 width 4 height 4
###.
....
....
....
message confirm: "The PSF1 console font cannot hold all of the font:\r1 glyph with ink outside the 4 x 6 cell, cut: U+0067\rPSF1 keeps no baseline: read back, it is taken 0 rows above the cell's bottom, not 1 (PSF2 keeps it)\rPSF keeps no names or properties: 3 glyph names and 3 properties and comments left out\rWrite it anyway?"
message error: "Unable to export the font to\r@WORK@/out.txt\rThe name does not say which format to write: choose a format or end the name with .bdf, .psf, .hex, .otb, .ttf, .h, .c or .png."
{"FontFileName":"@WORK@/tiny.bdf","FontModified":false,"BackupPending":false}
message confirm: "The ZVK font cannot hold all of the font:\r1 glyph left out: U+4E00\r1 glyph changes its pixels: U+0067\r2 glyph names are not kept\rWrite it anyway?"
title: VUZeviv - tiny.zvk
{"FontFileName":"@WORK@/tiny.zvk","Format":"zvk","Caption":"VUZeviv - tiny.zvk"}
message error: "The font file\r@WORK@/cut.bdf\ris damaged: it ends inside a glyph (line 17)."
{"FontFileName":"@WORK@/tiny.zvk"}
EXPECTED
# Saved back unchanged, the BDF is the same font (and the same bytes);
# the .bak holds it as it was opened.
"$ZVK" diff "$TINY" tiny.bdf >/dev/null || fail "tiny.bdf saved back differs from the original"
cmp -s tiny.bak "$TINY" || fail "tiny.bak is not the BDF as it was opened"
"$ZVK" diff "$TINY" out.bdf >/dev/null || fail "out.bdf exported from the BDF differs from it"
[ ! -e out1.psf ] || fail "out1.psf was written though the question was answered No"

# The ZVK font's exports: the view of 96 codes on one baseline.
drive --screen 640x480 tiny.zvk <<'SCRIPT'
state FontCharCount Baseline Family
export-dialog out2.psf
answer yes
menu Export1
export-dialog out.bdf
menu Export1
export-dialog out1.psf psf1
answer yes
menu Export1
properties-dialog Tiny 7 ok
expect-error
menu Properties1
properties-dialog "Tiny Two" 2 cancel
menu Properties1
properties-dialog "Tiny Two" 2 ok
menu Properties1
state Baseline Family FontModified
menu Save1
state FontFileName FontModified
open-dialog out2.psf
menu Open1
state FontFileName GlyphCount Format
quit
SCRIPT
expect_status 0
expect_output <<'EXPECTED'
title: VUZeviv - new font
title: VUZeviv - tiny.zvk
{"FontCharCount":96,"Baseline":1,"Family":"Tiny"}
message confirm: "The PSF console font cannot hold all of the font:\rPSF keeps no names or properties: 2 properties and comments left out\r94 glyphs change their advance: U+0020, U+0021, U+0022, U+0023, U+0024, U+0025, U+0026, U+0027, ...\rWrite it anyway?"
message confirm: "The PSF1 console font cannot hold all of the font:\rPSF1 keeps no baseline: read back, it is taken 0 rows above the cell's bottom, not 1 (PSF2 keeps it)\rPSF keeps no names or properties: 2 properties and comments left out\rWrite it anyway?"
message error: "The baseline must be from 0 to 6 rows: the font's cell is 6 rows tall."
{"Baseline":2,"Family":"Tiny Two","FontModified":true}
{"FontFileName":"@WORK@/tiny.zvk","FontModified":false}
title: VUZeviv - out2.psf
{"FontFileName":"@WORK@/out2.psf","GlyphCount":256,"Format":"psf"}
EXPECTED
cmp -s tiny.bdf "$TINY" || fail "the opened BDF changed"

# PSF2: magic, version 0, a Unicode table, 256 glyphs of one cell (4 wide, 6
# tall: the widest and tallest box on the baseline). The header is 40 bytes:
# the font has no letter the reader finds its baseline by, so the header
# carries it (tag "vzBL", 1 row below the baseline).
[ "$(od -An -tx1 -N4 out2.psf | tr -d ' ')" = "72b54a86" ] || fail "out2.psf is not PSF2"
[ "$(read_uint out2.psf 4 4) $(read_uint out2.psf 8 4) $(read_uint out2.psf 12 4)" = "0 40 1" ] ||
  fail "out2.psf header: version, size or flags"
[ "$(od -An -c -j 32 -N4 out2.psf | tr -d ' ')" = "vzBL" ] && [ "$(read_uint out2.psf 36 4)" = 1 ] ||
  fail "out2.psf: the baseline in the header"
[ "$(read_uint out2.psf 16 4) $(read_uint out2.psf 20 4)" = "256 6" ] ||
  fail "out2.psf: glyph count or bytes per glyph"
[ "$(read_uint out2.psf 24 4) $(read_uint out2.psf 28 4)" = "6 4" ] || fail "out2.psf: cell size"
# 'A' at code 65: rows .#.. #.#. ###. #.#. #.#. .... as bytes, MSB left.
[ "$(od -An -tx1 -j $((40 + 65 * 6)) -N6 out2.psf | tr -d ' ')" = "40a0e0a0a000" ] ||
  fail "out2.psf: glyph A differs"
[ "$(od -An -tx1 -N2 out1.psf | tr -d ' ')" = "3604" ] || fail "out1.psf is not PSF1"
[ "$(read_uint out1.psf 3 1)" = 6 ] || fail "out1.psf: bytes per glyph"

# BDF: the family, the descent, and 'A' encoded by its character with its box.
grep -qxF 'FAMILY_NAME "Tiny"' out.bdf || fail "out.bdf: family"
grep -qxF 'FONT_DESCENT 1' out.bdf || fail "out.bdf: descent"
awk '/^ENCODING 65$/{f=1} f&&/^ENDCHAR$/{exit} f' out.bdf >a.txt
[ "$(grep -c . a.txt)" -gt 0 ] || fail "out.bdf has no ENCODING 65"
grep -qxF 'BBX 3 5 0 0' a.txt || fail "out.bdf: the box of A"
[ "$(sed -n '/^BITMAP$/,$p' a.txt | tail -n +2 | tr '\n' ' ')" = "40 A0 E0 A0 A0 " ] ||
  fail "out.bdf: the rows of A"

# The ZVK file keeps the properties after its glyphs; they come back on open.
grep -qa VZPROPS1 tiny.zvk || fail "tiny.zvk has no properties block"
drive --screen 640x480 tiny.zvk <<'SCRIPT'
state Baseline Family FontModified
quit
SCRIPT
expect_status 0
expect_line '{"Baseline":2,"Family":"Tiny Two","FontModified":false}'

# Export by name: an extension that names a format decides over the type
# chosen (which then only tells PSF1 from PSF2); a name without one gets the
# chosen type's extension.
drive --screen 640x480 tiny.zvk <<'SCRIPT'
export-dialog v-9x15.psf bdf
answer yes
menu Export1
export-dialog plain bdf
menu Export1
export-dialog console.psf psf1
answer yes
menu Export1
export-dialog notes.txt png
menu Export1
quit
SCRIPT
expect_status 0
[ "$(od -An -tx1 -N4 v-9x15.psf | tr -d ' ')" = "72b54a86" ] || fail "v-9x15.psf with BDF chosen is not PSF2"
head -1 plain.bdf | grep -q '^STARTFONT' || fail "plain with BDF chosen did not become plain.bdf"
[ ! -e plain ] || fail "plain was written without the chosen type's extension"
[ "$(od -An -tx1 -N2 console.psf | tr -d ' ')" = "3604" ] || fail "console.psf with PSF1 chosen is not PSF1"
[ "$(od -An -tx1 -j1 -N3 notes.txt.png | tr -d ' ')" = "504e47" ] || fail "notes.txt with PNG chosen is not notes.txt.png"

# Reopen of a listed BDF, while a ZVK file is open: the BDF is the font being
# edited (Save goes to it, never to the ZVK file left behind), and that file
# goes to the top.
mkdir -p "$(dirname "$SETTINGS")"
cat >"$SETTINGS" <<INI
[Recent%20Files]
File1=$WORK/tiny.bdf
INI
cp tiny.zvk keep.zvk
drive --screen 640x480 keep.zvk <<'SCRIPT'
menu RecentFile1
state FontFileName RecentFiles Format
menu Save1
quit
SCRIPT
expect_status 0
expect_line "{\"FontFileName\":\"$WORK/tiny.bdf\",\"RecentFiles\":[\"$WORK/keep.zvk\",\"\",\"\",\"\",\"\"],\"Format\":\"bdf\"}"
cmp -s keep.zvk tiny.zvk || fail "Reopen of a BDF wrote the ZVK file left behind"
"$ZVK" diff "$TINY" tiny.bdf >/dev/null || fail "the reopened BDF saved back differs"

# Import puts the baseline where the font's descent lies: as many rows below
# it as there are clear rows under the ink of 'H'.
drive --screen 640x480 <<'SCRIPT'
font-dialog "DejaVu Sans" 12
menu Import1
state Baseline Family
glyph 72
quit
SCRIPT
expect_status 0
expect_line '{"Baseline":5,"Family":"DejaVu Sans"}'
clear_rows=$(sed -n '/^code 72 /,$p' out.txt | tail -n +2 | tac | awk '/#/{exit} {n++} END{print n+0}')
[ "$clear_rows" = 5 ] || fail "H has $clear_rows clear rows under it, the baseline says 5"
