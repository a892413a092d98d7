#!/usr/bin/env bash
# Importing DejaVu Sans at 24 points into a 256-character font on the 240 x 240
# grid with `zvk import` (the whole process: start-up, rasterising, fitting and
# writing the file), against otf2bdf converting codes 0-255 of the same font
# file at the same size and resolution. Prints
#   import_dejavu24 ratio R target 2.00
# (timing as bench/common/process_ratio.bash describes). The target is what the
# plain, dynamically linked program meets (1.80-1.85, about 7.8 ms a run against
# otf2bdf's 4.2 ms): the 4 ms the static link, huge pages and _exit saved is
# not a wait a user feels, so they were removed.
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/common/process_ratio.bash

font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
bin=$(zvk_bin)
require otf2bdf "$bin/zvk" "$font"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ours() { "$bin/zvk" import "$font" 24 "$work/dejavu24.zvk" >/dev/null; }
# otf2bdf exits with a non-zero status even when it has written the font.
baseline() { otf2bdf -r 96 -p 24 -l '0_255' "$font" -o "$work/dejavu24.bdf" || true; }

ours && baseline  # warm the file cache once
[ -s "$work/dejavu24.zvk" ] && [ -s "$work/dejavu24.bdf" ] || { echo "no output" >&2; exit 2; }

process_ratio import_dejavu24 2.0 "zvk import" otf2bdf
