#!/usr/bin/env bash
# The desktop editor started with the largest installed font, Unifont's
# unifont.hex (57,086 glyphs), against a minimal Qt window program
# (bench_min_qt_window) of the same size, both on the same X server: under
# xvfb-run when it is installed, on Qt's offscreen platform otherwise.
#
#   open_large_font              launch, the font read and laid out, until the
#                                first painted frame (median), target 2.0
#   open_large_font_peak_memory  maximum resident set size (median) against the
#                                minimal window's plus twice the font's glyph
#                                bitmaps (bytes of its rows), target 1.0
set -euo pipefail
cd "$(dirname "$0")/../.."
source bench/common/first_paint.bash
font=${VUZ_LARGE_FONT:-/usr/share/unifont/unifont.hex}

if [ "${1:-}" = "--inside" ]; then
  first_paint_against_window "$font"
  # A hex line is CODE:ROWS, two hex digits a byte of the glyph's rows.
  bitmap_kb=$(awk -F: '{ bytes += length($2) / 2 } END { printf "%d", bytes / 1024 }' "$font")
  echo "editor with $font: first paint $((editor_ns / 1000000)) ms, peak memory $editor_kb kB" >&2
  echo "minimal window: first paint $((base_ns / 1000000)) ms, peak memory $base_kb kB" >&2
  echo "glyph bitmaps: $bitmap_kb kB" >&2
  first_paint_report open_large_font "$editor_ns" "$base_ns" 2.0
  first_paint_report open_large_font_peak_memory "$editor_kb" "$((base_kb + 2 * bitmap_kb))" 1.0
  exit $status
fi

[ -e "$font" ] || { echo "missing $font (package unifont; run scripts/setup)" >&2; exit 2; }
export VUZ_LARGE_FONT=$font
first_paint_on_x
