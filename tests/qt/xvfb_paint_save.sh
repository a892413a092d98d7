#!/usr/bin/env bash
# The editor on a real X server: paints one pixel with a real mouse click and
# a line with one quick drag (a single pointer motion: every cell between must
# be painted), saves with Ctrl+S, leaves through File > Exit, and checks the
# glyph saved. A screenshot of the window is kept in the artefact folder.
#
# usage: xvfb_paint_save.sh VUZEVIV ZVK ARTEFACT_DIR
# Exits 77 (skipped) when xvfb-run or xdotool is missing.
set -euo pipefail

if [ "${1:-}" = "--inside" ]; then
  shift
  vuzeviv=$1 work=$2 shot=$3
  log=$work/editor.out
  "$vuzeviv" --windowed --report-geometry --screenshot-on-exit "$shot" "$work/font.zvk" \
    >"$log" 2>"$work/editor.err" &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
  for _ in $(seq 100); do grep -q '^view-origin' "$log" && break; sleep 0.1; done
  read -r _ ox oy _ scale <"$log" || { echo "the editor never painted"; cat "$work/editor.err"; exit 1; }
  wid=$(xdotool search --sync --onlyvisible --name '^VUZeviv - font\.zvk$' | head -1)
  xdotool windowfocus --sync "$wid"

  # A 1000 x 800 screen runs the 800 x 600 layout: grid at x 200, y 4, cells
  # of 5 pixels, 104 rows. The bottom-left cell is the glyph's bottom-left pixel.
  cell() { echo $((ox + (200 + $1 * 5 + 2) * scale)) $((oy + (4 + $2 * 5 + 2) * scale)); }
  xdotool mousemove --sync $(cell 0 103) click 1
  # One motion from column 2 of the bottom row to column 12, six rows up.
  xdotool mousemove --sync $(cell 2 103) mousedown 1 mousemove --sync $(cell 12 97) mouseup 1
  xdotool key ctrl+s
  for _ in $(seq 50); do [ -e "$work/font.bak" ] && ! cmp -s "$work/font.zvk" "$work/original.zvk" && break; sleep 0.1; done
  xdotool key alt+f
  sleep 0.3
  xdotool key x
  for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "the editor did not end after File > Exit"; exit 1; fi
  wait $pid
  trap - EXIT
  exit 0
fi

vuzeviv=$1
zvk=$2
artefacts=$3
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
mkdir -p "$artefacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config  # the run must not touch the user's settings
# The editor must use the X server, whatever platform the other Qt tests run on.
export QT_QPA_PLATFORM=xcb
# The X keyboard library copies length-limited, unterminated names with
# strndup, which is valid but fails AddressSanitizer's strict string checks.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0; fi

# A new 96-character font: header 1, 1; 96 widths of 2; 96 heights of 1; 96 empty bitmaps.
{
  printf '\x01\x01'
  for _ in $(seq 96); do printf '\x02'; done
  for _ in $(seq 96); do printf '\x01'; done
  for _ in $(seq 96); do printf '\x00'; done
} >"$work/font.zvk"
cp "$work/font.zvk" "$work/original.zvk"
# The clicked pixel and the dragged line, gapless, in glyph 65 grown to hold them.
cat >"$work/expected.txt" <<'ART'
code 65 width 13 height 7
............#
..........##.
........##...
.......#.....
.....##......
...##........
#.#..........
ART

shot=$artefacts/xvfb_window.png
rm -f "$shot"
xvfb-run -a -s "-screen 0 1000x800x24" "$0" --inside "$vuzeviv" "$work" "$shot"

status=0
if ! "$zvk" dump --code 65 "$work/font.zvk" | diff "$work/expected.txt" -; then
  echo "glyph 65 as saved differs from the click and the gapless line (- expected, + saved)"
  status=1
fi
if ! cmp -s <("$zvk" dump --code 66 "$work/font.zvk") <("$zvk" dump --code 66 "$work/original.zvk"); then
  echo "glyph 66 changed"
  status=1
fi
cmp "$work/font.bak" "$work/original.zvk" || { echo "the backup is not the font as opened"; status=1; }
[ -s "$shot" ] || { echo "no screenshot at $shot"; status=1; }
[ $status = 0 ] && echo "saved glyph as expected; screenshot: $shot"
exit $status
