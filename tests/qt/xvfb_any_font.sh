#!/usr/bin/env bash
# The desktop on a real X server with real fonts of more than 256 glyphs: a
# 512-glyph console font and an ISO 10646 X11 font (as BDF). End goes to the
# font's last glyph (slot 511, far beyond 255), a real click paints a pixel,
# Ctrl+S saves the font back in its own format; then `zvk diff` against the
# original lists that glyph alone.
#
# usage: xvfb_any_font.sh VUZEVIV ZVK
# Exits 77 (skipped) when xvfb-run or xdotool is missing.
set -euo pipefail

if [ "${1:-}" = "--inside" ]; then
  shift
  vuzeviv=$1 font=$2
  work=$(dirname "$font")
  log=$work/editor.out
  "$vuzeviv" --windowed --report-geometry "$font" >"$log" 2>"$work/editor.err" &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
  for _ in $(seq 100); do grep -q '^view-origin' "$log" && break; sleep 0.1; done
  read -r _ ox oy _ scale <"$log" || { echo "the editor never painted"; cat "$work/editor.err"; exit 1; }
  wid=$(xdotool search --sync --onlyvisible --name "^VUZeviv - $(basename "$font")" | head -1)
  xdotool windowfocus --sync "$wid"
  # The 800 x 600 layout of a 1000 x 800 screen: grid at x 200, y 4, cells of 5 pixels.
  cell() { echo $((ox + (200 + $1 * 5 + 2) * scale)) $((oy + (4 + $2 * 5 + 2) * scale)); }
  xdotool key End
  sleep 0.2
  xdotool mousemove --sync $(cell 1 102) click 1
  xdotool key ctrl+s
  for _ in $(seq 50); do [ -e "${font%.*}.bak" ] && break; sleep 0.1; done
  sleep 0.3
  kill $pid
  wait $pid 2>/dev/null || true
  trap - EXIT
  exit 0
fi

vuzeviv=$1
zvk=$2
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config
export QT_QPA_PLATFORM=xcb
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0; fi

zcat /usr/share/consolefonts/Uni2-Terminus16.psf.gz >"$work/terminus.psf"
"$zvk" convert /usr/share/fonts/X11/misc/6x13.pcf.gz "$work/fixed.bdf" >/dev/null
status=0
for font in terminus.psf fixed.bdf; do
  cp "$work/$font" "$work/original-$font"
  xvfb-run -a -s "-screen 0 1000x800x24" "$0" --inside "$vuzeviv" "$work/$font"
  set +e
  "$zvk" diff "$work/original-$font" "$work/$font" >"$work/diff.txt"
  differ=$?
  set -e
  lines=$(grep -vc '^family:' "$work/diff.txt" || true)
  if [ $differ != 1 ] || [ "$lines" != 1 ] || ! grep -q ': pixels differ$' "$work/diff.txt"; then
    echo "$font: expected one glyph painted, zvk diff says (status $differ):"
    cat "$work/diff.txt"
    status=1
  fi
done
[ $status = 0 ] && echo "one glyph beyond 255 painted and saved in each font"
exit $status
