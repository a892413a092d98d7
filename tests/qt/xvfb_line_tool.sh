#!/usr/bin/env bash
# The line tool on a real X server: L chooses it from the tool bar's shortcut,
# a drag with a real mouse that wanders away on its way paints only the
# straight line from the press to the release; Ctrl+S saves and the glyph
# saved is checked. A screenshot of the window with the tool bar is kept in
# the artefact folder.
#
# usage: xvfb_line_tool.sh VUZEVIV ZVK ARTEFACT_DIR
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

  # The 800 x 600 layout: grid at x 200, y 4, cells of 5 pixels, 104 rows.
  cell() { echo $((ox + (200 + $1 * 5 + 2) * scale)) $((oy + (4 + $2 * 5 + 2) * scale)); }
  xdotool key l
  sleep 0.3
  xdotool mousemove --sync $(cell 0 103) mousedown 1
  xdotool mousemove --sync $(cell 3 90)
  xdotool mousemove --sync $(cell 6 100) mouseup 1
  xdotool key ctrl+s
  for _ in $(seq 50); do ! cmp -s "$work/font.zvk" "$work/original.zvk" && break; sleep 0.1; done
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
export XDG_CONFIG_HOME=$work/config
export QT_QPA_PLATFORM=xcb
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0; fi

"$zvk" new "$work/font.zvk"
cp "$work/font.zvk" "$work/original.zvk"
# Bresenham's line from the press to the release; nothing of the detour.
cat >"$work/expected.txt" <<'ART'
code 65 width 7 height 4
.....##
...##..
.##....
#......
ART

shot=$artefacts/xvfb_line_tool.png
rm -f "$shot"
xvfb-run -a -s "-screen 0 1000x800x24" "$0" --inside "$vuzeviv" "$work" "$shot"

status=0
if ! "$zvk" dump --code 65 "$work/font.zvk" | diff "$work/expected.txt" -; then
  echo "glyph 65 as saved is not the straight line (- expected, + saved)"
  status=1
fi
[ -s "$shot" ] || { echo "no screenshot at $shot"; status=1; }
[ $status = 0 ] && echo "saved the line as expected; screenshot: $shot"
exit $status
