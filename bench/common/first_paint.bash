# Shared by the desktop benchmarks that start the editor against the minimal
# Qt window program (bench_min_qt_window) of the same size on the same X
# server: sourced by a script that then calls, outside the X server,
#   first_paint_on_x "$@"      (checks the programs, re-runs the script under
#                               xvfb-run, or on Qt's offscreen platform)
# and inside it (its first argument is then --inside)
#   first_paint_against_window EDITOR_ARGUMENT...
#   first_paint_report NAME OURS BASELINE TARGET ... ; exit "$status"
# first_paint_against_window starts each program $VUZ_QT_BENCH_RUNS times (9),
# interleaved, with fresh settings, and sets the medians editor_ns, base_ns
# (launch to the first painted frame) and editor_kb, base_kb (maximum resident
# set size).

bin=${VUZ_BENCH_BIN:-$PWD/build-bench/bin}
runs=${VUZ_QT_BENCH_RUNS:-9}
status=0

first_paint_on_x() {
  local program
  for program in vuzeviv bench_min_qt_window; do
    [ -x "$bin/$program" ] || { echo "missing $bin/$program: build with -DVUZ_BUILD_BENCH=ON" >&2; exit 1; }
  done
  [ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (package time)" >&2; exit 1; }
  export VUZ_BENCH_BIN=$bin VUZ_QT_BENCH_RUNS=$runs
  if command -v xvfb-run >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
  fi
  echo "xvfb-run is missing: measuring on the offscreen platform" >&2
  QT_QPA_PLATFORM=offscreen exec "$0" --inside "$@"
}

# One run: prints "FIRST_PAINT_NS MAX_RSS_KB".
first_paint_measure() {
  local start out painted rss
  start=$(date +%s%N)
  out=$(/usr/bin/time -f 'max-rss-kb %M' "$@" 2>"$work/time.err")
  painted=$(sed -n 's/^first-paint-ns //p' <<<"$out")
  rss=$(sed -n 's/^max-rss-kb //p' "$work/time.err" | tail -1)
  [ -n "$painted" ] && [ -n "$rss" ] || { echo "no first paint from $1" >&2; cat "$work/time.err" >&2; exit 1; }
  echo "$((painted - start)) $rss"
}

first_paint_median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

first_paint_against_window() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export XDG_CONFIG_HOME=$work/config
  : >"$work/editor"
  : >"$work/baseline"
  for _ in $(seq "$runs"); do
    rm -rf "$work/config"
    first_paint_measure "$bin/vuzeviv" --windowed --exit-after-first-paint "$@" >>"$work/editor"
    first_paint_measure "$bin/bench_min_qt_window" 1280 1024 >>"$work/baseline"
  done
  editor_ns=$(cut -d' ' -f1 "$work/editor" | first_paint_median)
  base_ns=$(cut -d' ' -f1 "$work/baseline" | first_paint_median)
  editor_kb=$(cut -d' ' -f2 "$work/editor" | first_paint_median)
  base_kb=$(cut -d' ' -f2 "$work/baseline" | first_paint_median)
}

# Prints "NAME ratio R target T", with " MISSED" (and status 1) past the target.
first_paint_report() {
  local line
  line=$(awk -v n="$1" -v a="$2" -v b="$3" -v t="$4" \
    'BEGIN {r = a / b; printf "%s ratio %.2f target %s%s", n, r, t, (r > t ? " MISSED" : "")}')
  echo "$line"
  [[ $line != *MISSED ]] || status=1
}
