#!/usr/bin/env bash
# A glyph goes to the clipboard, out to a BMP file, back from the file onto
# the clipboard and into another glyph.
source "$(dirname "$0")/lib.sh"

drive --screen 640x480 <<'SCRIPT'
mouse down left 203 402
mouse move 203 397
mouse move 203 392
mouse up left 203 392
click left 213 402
menu Copy1
clipboard-get copied.bmp
# Glyph 66 grows to 3 x 3 so the whole picture fits its box.
menu Next1
key F10
key F12
key F12
# Text on the clipboard is no picture: pasting it says so and changes no pixel.
clipboard-text "not a picture"
expect-error
menu Paste1
glyph 66
clipboard-put copied.bmp
menu Paste1
glyph 66
# The clipboard is left as it was: the picture pastes again.
menu Next1
key F10
key F12
key F12
menu Paste1
glyph 67
answer no
quit
SCRIPT
expect_status 0
expect_output <<'EXPECTED'
title: VUZeviv - new font
message error: "The clipboard holds no picture that can be pasted."
code 66 width 3 height 3
...
...
...
code 66 width 3 height 3
#..
#..
#.#
code 67 width 3 height 3
#..
#..
#.#
message confirm: "Font has been modified. Save changes?"
EXPECTED

# The copy is an 8-bit picture of the whole 80 x 80 working area.
[ "$(read_uint copied.bmp 18 4) x $(read_uint copied.bmp 22 4) x $(read_uint copied.bmp 28 2)" = "80 x 80 x 8" ] ||
  fail "the copied picture is not 80 x 80 at 8 bits"
expect_pixel copied.bmp 0 79 20 "85 255 85"
expect_pixel copied.bmp 0 77 20 "85 255 85"
expect_pixel copied.bmp 1 79 0 "0 0 0"
expect_pixel copied.bmp 2 79 20 "85 255 85"
echo "clipboard session: ok"
