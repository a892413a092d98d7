#!/usr/bin/env bash
# The editor full screen on a 1920 x 1080 X server with an 8 x 16 console font:
# Match Display chooses the 640 x 480 screen, and Fit Glyph (the default for a
# font of cells much smaller than the grid) shows the glyph's cell with cells of
# at least 30 screen pixels, the font overview and the sample text beside it.
# Writes the screenshot to OUT.png (scripts/screenshots keeps it for the README).
#
# usage: xvfb_screenshot.sh VUZEVIV ZVK OUT.png
# Exits 77 (skipped) when xvfb-run or the console fonts are missing.
set -euo pipefail

if [ "${1:-}" = "--inside" ]; then
  shift
  vuzeviv=$1 work=$2 shot=$3
  "$vuzeviv" --exit-after-first-paint --report-geometry --screenshot-on-exit "$shot" \
    "$work/font.zvk" >"$work/editor.out" 2>"$work/editor.err"
  exit 0
fi

vuzeviv=$1
zvk=$2
shot=$3
command -v xvfb-run >/dev/null || { echo "SKIP: xvfb-run is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config  # default settings, and the user's are left alone
export QT_QPA_PLATFORM=xcb
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0; fi

console=/usr/share/consolefonts/Lat15-VGA16.psf.gz
[ -e "$console" ] || { echo "SKIP: the console fonts (console-setup-linux) are not installed"; exit 77; }
"$zvk" convert "$console" "$work/font.zvk" --lossy >/dev/null 2>&1
mkdir -p "$(dirname "$shot")"
rm -f "$shot"
xvfb-run -a -s "-screen 0 1920x1080x24" "$0" --inside "$vuzeviv" "$work" "$shot"

status=0
read -r what _ _ _ scale <"$work/editor.out" || true
read -r _ cellpixels _ < <(grep '^cell-pixels' "$work/editor.out") || true
if [ "$what" != view-origin ] || [ "${cellpixels:-0}" -lt 30 ] ||
  ! grep -qx 'panels 1' "$work/editor.out"; then
  echo "expected cells of 30 pixels or more with the panels, got:"
  cat "$work/editor.out" "$work/editor.err"
  status=1
fi
# A PNG's size: big-endian width and height after its signature and IHDR header.
size=$(od -An -tu1 -j16 -N8 "$shot" 2>/dev/null | tr -s ' ' | sed 's/^ //') || true
[ "$size" = "0 0 7 128 0 0 4 56" ] || { echo "no 1920 x 1080 screenshot at $shot ($size)"; status=1; }
[ $status = 0 ] && echo "screenshot: $shot"
exit $status
