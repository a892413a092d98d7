#!/usr/bin/env bash
# Converting a real PCF font (misc-fixed 10x20, ISO 8859-1, gzip-compressed as
# Debian installs it) to BDF with `zvk convert` (the whole process: start-up,
# reading through FreeType, placing the glyphs on the baseline, writing the
# BDF) against pcf2bdf converting the same file. Runs are interleaved; the
# medians of the processes' CPU times (user + system) are compared; set
# VUZ_BENCH_CLOCK=wall to compare wall-clock times instead. Prints
#   convert_pcf_bdf ratio R target 1.00
# (with " MISSED" added and a non-zero exit status when R exceeds the target).
#
# A run takes a few milliseconds and the shell reports CPU time in whole
# milliseconds, so each sample times a batch of $VUZ_BENCH_BATCH runs (5) and
# divides.
#
# zvk is taken from $VUZ_BENCH_BIN (bench/run sets it), else build-bench/bin,
# which is built when missing. $VUZ_BENCH_RUNS sets the number of samples (21).
set -euo pipefail
cd "$(dirname "$0")/../.."

font=${VUZ_BENCH_PCF:-/usr/share/fonts/X11/misc/10x20-ISO8859-1.pcf.gz}
runs=${VUZ_BENCH_RUNS:-21}
batch=${VUZ_BENCH_BATCH:-5}
target=1.0
bin=${VUZ_BENCH_BIN:-$PWD/build-bench/bin}

if [ ! -x "$bin/zvk" ]; then
  cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVUZ_BUILD_BENCH=ON \
    -DVUZ_BUILD_TESTS=OFF >/dev/null
  cmake --build build-bench --target zvk >/dev/null
  bin=$PWD/build-bench/bin
fi
for tool in pcf2bdf "$bin/zvk"; do
  command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/setup)" >&2; exit 2; }
done
[ -f "$font" ] || { echo "missing $font (run scripts/setup)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ours() { "$bin/zvk" convert "$font" "$work/ours.bdf" 2>/dev/null; }
baseline() { pcf2bdf -o "$work/theirs.bdf" "$font"; }

# Microseconds one run of a command takes, from a batch of runs: CPU time of
# the processes, or wall-clock time.
elapsed_us() {
  if [ "${VUZ_BENCH_CLOCK:-cpu}" = wall ]; then
    local start=$EPOCHREALTIME
    batch_of "$@"
    local end=$EPOCHREALTIME
    echo $(( (${end/./} - ${start/./}) / batch ))
  else
    local TIMEFORMAT='%3U %3S' times
    times=$( { time batch_of "$@" >/dev/null 2>&1; } 2>&1 )
    awk -v n="$batch" '{ printf "%d\n", ($1 + $2) * 1000000 / n }' <<<"$times"
  fi
}

batch_of() { for _ in $(seq "$batch"); do "$@"; done; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ours && baseline  # warm the file cache once
[ -s "$work/ours.bdf" ] && [ -s "$work/theirs.bdf" ] || { echo "no output" >&2; exit 2; }

: >"$work/ours.txt"
: >"$work/baseline.txt"
for _ in $(seq "$runs"); do
  elapsed_us ours >>"$work/ours.txt"
  elapsed_us baseline >>"$work/baseline.txt"
done
ours_us=$(median <"$work/ours.txt")
baseline_us=$(median <"$work/baseline.txt")
echo "zvk convert: median ${ours_us} us; pcf2bdf: median ${baseline_us} us" \
  "(${runs} samples of ${batch} runs each)" >&2
awk -v a="$ours_us" -v b="$baseline_us" -v t="$target" 'BEGIN {
  r = a / b
  printf "convert_pcf_bdf ratio %.3f target %.2f%s\n", r, t, (r <= t) ? "" : " MISSED"
  exit (r <= t) ? 0 : 1
}'
