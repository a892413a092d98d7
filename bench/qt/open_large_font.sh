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
bin=${VUZ_BENCH_BIN:-$PWD/build-bench/bin}
runs=${VUZ_QT_BENCH_RUNS:-9}
font=${VUZ_LARGE_FONT:-/usr/share/unifont/unifont.hex}

if [ "${1:-}" = "--inside" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export XDG_CONFIG_HOME=$work/config
  # One run: prints "STARTUP_NS MAX_RSS_KB".
  measure() {
    local start out
    start=$(date +%s%N)
    out=$(/usr/bin/time -f 'max-rss-kb %M' "$@" 2>"$work/time.err")
    local painted rss
    painted=$(sed -n 's/^first-paint-ns //p' <<<"$out")
    rss=$(sed -n 's/^max-rss-kb //p' "$work/time.err" | tail -1)
    [ -n "$painted" ] && [ -n "$rss" ] || { echo "no first paint from $1" >&2; cat "$work/time.err" >&2; exit 1; }
    echo "$((painted - start)) $rss"
  }
  median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
  : >"$work/editor" ; : >"$work/baseline"
  for _ in $(seq "$runs"); do
    rm -rf "$work/config"
    measure "$bin/vuzeviv" --windowed --exit-after-first-paint "$font" >>"$work/editor"
    measure "$bin/bench_min_qt_window" 1280 1024 >>"$work/baseline"
  done
  editor_ns=$(cut -d' ' -f1 "$work/editor" | median)
  base_ns=$(cut -d' ' -f1 "$work/baseline" | median)
  editor_kb=$(cut -d' ' -f2 "$work/editor" | median)
  base_kb=$(cut -d' ' -f2 "$work/baseline" | median)
  # A hex line is CODE:ROWS, two hex digits a byte of the glyph's rows.
  bitmap_kb=$(awk -F: '{ bytes += length($2) / 2 } END { printf "%d", bytes / 1024 }' "$font")
  echo "editor with $font: first paint $((editor_ns / 1000000)) ms, peak memory $editor_kb kB" >&2
  echo "minimal window: first paint $((base_ns / 1000000)) ms, peak memory $base_kb kB" >&2
  echo "glyph bitmaps: $bitmap_kb kB" >&2
  status=0
  report() {  # NAME OURS BASELINE TARGET
    local line
    line=$(awk -v n="$1" -v a="$2" -v b="$3" -v t="$4" \
      'BEGIN {r = a / b; printf "%s ratio %.2f target %s%s", n, r, t, (r > t ? " MISSED" : "")}')
    echo "$line"
    [[ $line != *MISSED ]] || status=1
  }
  report open_large_font "$editor_ns" "$base_ns" 2.0
  report open_large_font_peak_memory "$editor_kb" "$((base_kb + 2 * bitmap_kb))" 1.0
  exit $status
fi

for program in vuzeviv bench_min_qt_window; do
  [ -x "$bin/$program" ] || { echo "missing $bin/$program: build with -DVUZ_BUILD_BENCH=ON" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (package time)" >&2; exit 1; }
[ -e "$font" ] || { echo "missing $font (package unifont; run scripts/setup)" >&2; exit 2; }
export VUZ_BENCH_BIN=$bin VUZ_QT_BENCH_RUNS=$runs VUZ_LARGE_FONT=$font
if command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside
fi
echo "xvfb-run is missing: measuring on the offscreen platform" >&2
QT_QPA_PLATFORM=offscreen exec "$0" --inside
