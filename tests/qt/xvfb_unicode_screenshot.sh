#!/usr/bin/env bash
# The editor full screen on a 1920 x 1080 X server editing Unifont (57,000
# glyphs): the baseline across the magnified grid, the glyph's origin and
# advance marked beside it, the overview by Unicode block and the sample text
# set in the font.
# Writes the screenshot to OUT.png (scripts/screenshots keeps it for the README).
#
# usage: xvfb_unicode_screenshot.sh VUZEVIV OUT.png
# Exits 77 (skipped) when xvfb-run or unifont.hex is missing.
set -euo pipefail

if [ "${1:-}" = "--inside" ]; then
  shift
  vuzeviv=$1 work=$2 shot=$3
  "$vuzeviv" --exit-after-first-paint --report-geometry --screenshot-on-exit "$shot" \
    /usr/share/unifont/unifont.hex >"$work/editor.out" 2>"$work/editor.err"
  exit 0
fi

vuzeviv=$1
shot=$2
command -v xvfb-run >/dev/null || { echo "SKIP: xvfb-run is not installed"; exit 77; }
unifont=/usr/share/unifont/unifont.hex
[ -e "$unifont" ] || { echo "SKIP: unifont.hex (unifont) is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config
export QT_QPA_PLATFORM=xcb
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0; fi

mkdir -p "$(dirname "$shot")"
rm -f "$shot"
xvfb-run -a -s "-screen 0 1920x1080x24" "$0" --inside "$vuzeviv" "$work" "$shot"

status=0
grep -qx 'panels 1' "$work/editor.out" ||
  { echo "expected the panels beside the grid, got:"; cat "$work/editor.out" "$work/editor.err"; status=1; }
size=$(od -An -tu1 -j16 -N8 "$shot" 2>/dev/null | tr -s ' ' | sed 's/^ //') || true
[ "$size" = "0 0 7 128 0 0 4 56" ] || { echo "no 1920 x 1080 screenshot at $shot ($size)"; status=1; }
[ $status = 0 ] && echo "screenshot: $shot"
exit $status
