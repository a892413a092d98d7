#!/usr/bin/env bash
# Converting a real PCF font (misc-fixed 10x20, ISO 8859-1, gzip-compressed as
# Debian installs it) to BDF with `zvk convert` (the whole process: start-up,
# reading through FreeType, placing the glyphs on the baseline, writing the
# BDF) against pcf2bdf converting the same file. Prints
#   convert_pcf_bdf ratio R target 1.00
# (timing as bench/common/process_ratio.bash describes).
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/common/process_ratio.bash

font=${VUZ_BENCH_PCF:-/usr/share/fonts/X11/misc/10x20-ISO8859-1.pcf.gz}
bin=$(zvk_bin)
require pcf2bdf "$bin/zvk" "$font"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ours() { "$bin/zvk" convert "$font" "$work/ours.bdf" 2>/dev/null; }
baseline() { pcf2bdf -o "$work/theirs.bdf" "$font"; }

ours && baseline  # warm the file cache once
[ -s "$work/ours.bdf" ] && [ -s "$work/theirs.bdf" ] || { echo "no output" >&2; exit 2; }

process_ratio convert_pcf_bdf 1.0 "zvk convert" pcf2bdf
