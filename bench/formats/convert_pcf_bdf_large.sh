#!/usr/bin/env bash
# Converting a large ISO 10646 X11 font (misc-fixed 18x18ja: JIS X 0208 in
# Unicode, 19,168 glyphs, gzip-compressed as Debian installs it) from PCF
# to BDF through the format registry (convert_font: start-up, unpacking,
# reading every table, writing every glyph and property) against pcf2bdf
# converting the same file. Prints
#   convert_pcf_bdf_large ratio R target 1.00
# (timing as bench/common/process_ratio.bash describes).
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/common/process_ratio.bash

font=${VUZ_BENCH_LARGE_PCF:-/usr/share/fonts/X11/misc/18x18ja.pcf.gz}
bin=$(zvk_bin)
if [ ! -x "$bin/convert_font" ]; then
  cmake --build build-bench --target convert_font >/dev/null
fi
require pcf2bdf "$bin/convert_font" "$font"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ours() { "$bin/convert_font" "$font" "$work/ours.bdf" 2>/dev/null; }
baseline() { pcf2bdf -o "$work/theirs.bdf" "$font"; }

ours && baseline  # warm the file cache once
[ -s "$work/ours.bdf" ] && [ -s "$work/theirs.bdf" ] || { echo "no output" >&2; exit 2; }

process_ratio convert_pcf_bdf_large 1.0 "convert_font" pcf2bdf
