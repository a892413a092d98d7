#!/usr/bin/env bash
# The desktop as a user meets it, on a real X server with real mouse and key
# events (xdotool). One scenario a run:
#   exit_question  Enter and Escape at File > Exit's question keep the editor
#                  and the font (saved afterwards with the painted pixel);
#                  Ctrl+Q on an unmodified font ends at once
#   ctrl_q         Ctrl+Q on a modified font asks; Escape keeps, Yes ends unsaved
#   corner_mark    full screen, a 30-character file name: the corner shows the
#                  whole mark and fits the menu bar
#   page_down      full screen at 1920x1080: a click on A in the font overview,
#                  then Page Down goes to B (the pixel painted next lands in B)
#   fit_glyph      an 8x16 console font full screen at 1920x1080: cells of at
#                  least 30 screen pixels with the panels beside them
#   panels_1280    a new font full screen at 1280x1024: the panels are shown
#   scale_2        QT_SCALE_FACTOR=2 at 3840x2160: twice the device pixels, a
#                  screenshot of the whole screen
# Screenshots are kept in ARTEFACT_DIR as xvfb_SCENARIO.png.
#
# usage: xvfb_desktop.sh SCENARIO VUZEVIV ZVK ARTEFACT_DIR
# Exits 77 (skipped) when xvfb-run, xdotool or the console fonts are missing.
set -euo pipefail

fail() {
  echo "$scenario: $*"
  [ -s "$work/editor.err" ] && sed 's/^/  editor: /' "$work/editor.err"
  exit 1
}

# Starts the editor and reads what it reports at its first paint.
start_editor() {
  log=$work/editor.out
  "$vuzeviv" --report-geometry --screenshot-on-exit "$shot" "$@" >"$log" 2>"$work/editor.err" &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
  for _ in $(seq 150); do grep -q '^panels' "$log" && break; sleep 0.1; done
  grep -q '^panels' "$log" || fail "the editor never painted"
  read -r _ ox oy _ scale < <(grep '^view-origin' "$log")
  read -r _ gridleft gridbottom _ cell < <(grep '^grid' "$log")
  read -r _ cellpixels _ dpr < <(grep '^cell-pixels' "$log")
  read -r _ panels < <(grep '^panels' "$log")
  wid=$(xdotool search --sync --onlyvisible --name '^VUZeviv - ' | head -1)
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  sleep 0.3
}

# Screen position of the middle of grid cell (i, j), j counted up from the bottom row.
cell() {
  echo $((ox + (gridleft + $1 * cell + cell / 2) * scale)) \
    $((oy + (gridbottom - $2 * cell - cell / 2) * scale))
}

# The question box (titled "VUZeviv" alone) appears or goes.
question_shown() { xdotool search --onlyvisible --name '^VUZeviv$' >/dev/null 2>&1; }
# Once it shows, the box is given the focus: without a window manager a key
# sent before the box takes it by itself (a busy machine) goes to the editor.
wait_question() {
  local box
  for _ in $(seq 50); do
    if box=$(xdotool search --onlyvisible --name '^VUZeviv$' 2>/dev/null | head -1) && [ -n "$box" ]; then
      xdotool windowfocus --sync "$box" 2>/dev/null || true
      return 0
    fi
    sleep 0.1
  done
  fail "no question appeared ($1)"
}
wait_no_question() {
  for _ in $(seq 50); do question_shown || return 0; sleep 0.1; done
  fail "the question stayed ($1)"
}
alive() { kill -0 "$pid" 2>/dev/null; }
# Without a window manager nobody gives the focus back to the editor when a box closes.
refocus() { xdotool windowfocus --sync "$wid" 2>/dev/null || true; }
wait_exit() {
  for _ in $(seq 100); do alive || break; sleep 0.1; done
  alive && fail "the editor did not end ($1)"
  wait "$pid" || true
  trap - EXIT
}
title() { xdotool getwindowname "$wid"; }
wait_saved() {
  for _ in $(seq 50); do cmp -s "$1" "$2" || return 0; sleep 0.1; done
  fail "the font was not saved"
}

run_exit_question() {
  start_editor --windowed "$work/font.zvk"
  xdotool mousemove --sync $(cell 0 0) click 1
  for keys in Return Escape; do
    xdotool key alt+f
    sleep 0.3
    xdotool key x
    wait_question "File > Exit on a modified font"
    xdotool key "$keys"
    wait_no_question "$keys"
    sleep 0.3
    alive || fail "$keys at the Exit question ended the editor"
    [[ $(title) == *"font.zvk*" ]] || fail "after $keys the title lost its modified mark: $(title)"
    refocus
  done
  xdotool key ctrl+s
  wait_saved "$work/font.zvk" "$work/original.zvk"
  xdotool key ctrl+q  # nothing to lose: no question
  wait_exit "Ctrl+Q on a saved font"
  "$zvk" dump "$work/font.zvk" --code 65 | grep -qx '#\.' || fail "the painted pixel was not kept"
}

run_ctrl_q() {
  start_editor --windowed "$work/font.zvk"
  xdotool mousemove --sync $(cell 0 0) click 1
  xdotool key ctrl+q
  wait_question "Ctrl+Q on a modified font"
  xdotool key Escape
  wait_no_question Escape
  sleep 0.3
  alive || fail "Escape at the Ctrl+Q question ended the editor"
  refocus
  xdotool key ctrl+q
  wait_question "Ctrl+Q again"
  xdotool key alt+y
  wait_exit "Yes at the Ctrl+Q question"
  cmp -s "$work/font.zvk" "$work/original.zvk" || fail "Yes at the Exit question saved the font"
}

run_corner_mark() {
  local long=$work/a-font-file-with-a-long-na.zvk  # 30 characters with the extension
  [ ${#long} -eq $((${#work} + 31)) ] || fail "the test's file name is not 30 characters"
  cp "$work/font.zvk" "$long"
  start_editor "$long"
  xdotool mousemove --sync $(cell 0 0) click 1
  sleep 0.3
  xdotool key ctrl+q
  wait_question "Ctrl+Q"
  xdotool key alt+y
  wait_exit "Yes at the question"
  local corner
  corner=$(grep '^corner' "$log") || fail "no corner reported"
  [[ $corner == "corner visible 1 fits 1 text "*"● modified" ]] ||
    fail "the modified mark does not show whole: $corner"
}

run_page_down() {
  "$zvk" convert /usr/share/consolefonts/Lat15-VGA16.psf.gz "$work/vga.zvk" --lossy >/dev/null 2>&1
  cp "$work/vga.zvk" "$work/vga-original.zvk"
  start_editor "$work/vga.zvk"
  [ "$panels" = 1 ] || fail "no panels at 1920x1080"
  read -r _ ax ay < <(grep '^overview-65' "$log")
  xdotool mousemove --sync "$ax" "$ay" click 1
  sleep 0.3
  xdotool key Next  # Page Down
  sleep 0.3
  # Right of the 8-pixel box: painting there widens the glyph.
  xdotool mousemove --sync $(cell 8 0) click 1
  xdotool key ctrl+s
  wait_saved "$work/vga.zvk" "$work/vga-original.zvk"
  xdotool key ctrl+q
  wait_exit "Ctrl+Q after saving"
  for code in 65 66; do
    "$zvk" dump "$work/vga-original.zvk" --code $code >"$work/before-$code.txt"
    "$zvk" dump "$work/vga.zvk" --code $code >"$work/after-$code.txt"
  done
  cmp -s "$work/before-65.txt" "$work/after-65.txt" || fail "the pixel went into A, not B"
  head -1 "$work/after-66.txt" | grep -q 'width 9' || fail "B did not get the pixel"
}

run_fit_glyph() {
  "$zvk" convert /usr/share/consolefonts/Lat15-VGA16.psf.gz "$work/vga.zvk" --lossy >/dev/null 2>&1
  start_editor "$work/vga.zvk"
  xdotool key ctrl+q
  wait_exit "Ctrl+Q"
  [ "$panels" = 1 ] || fail "no panels beside the glyph"
  [ "$cellpixels" -ge 30 ] || fail "cells of $cellpixels screen pixels, fewer than 30"
  echo "8x16 cells of $cellpixels screen pixels"
}

run_panels_1280() {
  start_editor
  xdotool key ctrl+q
  wait_exit "Ctrl+Q"
  [ "$panels" = 1 ] || fail "no panels at 1280x1024"
}

run_scale_2() {
  "$zvk" convert /usr/share/consolefonts/Lat15-VGA16.psf.gz "$work/vga.zvk" --lossy >/dev/null 2>&1
  QT_SCALE_FACTOR=2 start_editor "$work/vga.zvk"
  xdotool key ctrl+q
  wait_exit "Ctrl+Q"
  [ "$dpr" = 2 ] || fail "device pixel ratio $dpr, not 2"
  [ "$panels" = 1 ] || fail "no panels"
  # A PNG's size: big-endian width and height after its signature and IHDR header.
  local size
  size=$(od -An -tu1 -j16 -N8 "$shot" | tr -s ' ' | sed 's/^ //')
  [ "$size" = "0 0 15 0 0 0 8 112" ] || fail "the screenshot is not 3840 x 2160 ($size)"
}

if [ "${1:-}" = "--inside" ]; then
  shift
  scenario=$1 vuzeviv=$2 zvk=$3 work=$4 shot=$5
  "run_$scenario"
  exit 0
fi

scenario=$1
vuzeviv=$2
zvk=$3
artefacts=$4
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -e /usr/share/consolefonts/Lat15-VGA16.psf.gz ] ||
  { echo "SKIP: the console fonts (console-setup-linux) are not installed"; exit 77; }
case $scenario in
  exit_question | ctrl_q) screen=1280x1024 ;;
  panels_1280) screen=1280x1024 ;;
  scale_2) screen=3840x2160 ;;
  *) screen=1920x1080 ;;
esac
mkdir -p "$artefacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config  # default settings; the user's are left alone
export QT_QPA_PLATFORM=xcb
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0; fi

# A 96-character font of empty 2 x 1 glyphs (header 1, 1; widths; heights; bitmaps).
{
  printf '\x01\x01'
  for _ in $(seq 96); do printf '\x02'; done
  for _ in $(seq 96); do printf '\x01'; done
  for _ in $(seq 96); do printf '\x00'; done
} >"$work/font.zvk"
cp "$work/font.zvk" "$work/original.zvk"

shot=$artefacts/xvfb_$scenario.png
rm -f "$shot"
xvfb-run -a -s "-screen 0 ${screen}x24" "$0" --inside "$scenario" "$vuzeviv" "$zvk" "$work" "$shot"
