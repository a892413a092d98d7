#!/usr/bin/env bash
# Start-up time and peak memory of the desktop editor against a minimal Qt
# window program (bench_min_qt_window), both on the same X server: under
# xvfb-run when it is installed, on Qt's offscreen platform otherwise.
#
#   qt_startup       launch until the first painted frame (median), target 1.25
#   qt_peak_memory   maximum resident set size (median), target 1.25
#
# The editor runs windowed with fresh settings (so Match Display chooses
# 1280 x 1024 on the 1280 x 1024 screen); the minimal window has the same size.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=${VUZ_BENCH_BIN:-$PWD/build-bench/bin}
runs=${VUZ_QT_BENCH_RUNS:-9}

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
    measure "$bin/vuzeviv" --windowed --exit-after-first-paint >>"$work/editor"
    measure "$bin/bench_min_qt_window" 1280 1024 >>"$work/baseline"
  done
  editor_ms=$(cut -d' ' -f1 "$work/editor" | median)
  base_ms=$(cut -d' ' -f1 "$work/baseline" | median)
  editor_kb=$(cut -d' ' -f2 "$work/editor" | median)
  base_kb=$(cut -d' ' -f2 "$work/baseline" | median)
  echo "editor: start-up $((editor_ms / 1000000)) ms, peak memory $editor_kb kB" >&2
  echo "minimal window: start-up $((base_ms / 1000000)) ms, peak memory $base_kb kB" >&2
  status=0
  report() {  # NAME OURS BASELINE TARGET
    local line
    line=$(awk -v n="$1" -v a="$2" -v b="$3" -v t="$4" \
      'BEGIN {r = a / b; printf "%s ratio %.2f target %s%s", n, r, t, (r > t ? " MISSED" : "")}')
    echo "$line"
    [[ $line != *MISSED ]] || status=1
  }
  report qt_startup "$editor_ms" "$base_ms" 1.25
  report qt_peak_memory "$editor_kb" "$base_kb" 1.25
  exit $status
fi

for program in vuzeviv bench_min_qt_window; do
  [ -x "$bin/$program" ] || { echo "missing $bin/$program: build with -DVUZ_BUILD_BENCH=ON" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (package time)" >&2; exit 1; }
export VUZ_BENCH_BIN=$bin VUZ_QT_BENCH_RUNS=$runs
if command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside
fi
echo "xvfb-run is missing: measuring on the offscreen platform" >&2
QT_QPA_PLATFORM=offscreen exec "$0" --inside
