#!/usr/bin/env bash
# Importing DejaVu Sans at 24 points into a 256-character font on the 240 x 240
# grid with `zvk import` (the whole process: start-up, rasterising, fitting and
# writing the file), against otf2bdf converting codes 0-255 of the same font
# file at the same size and resolution. Runs are interleaved; the medians of
# the processes' CPU times (user + system, as other benchmarks compare, and
# steadier than wall-clock time on a busy machine) are compared; set
# VUZ_BENCH_CLOCK=wall to compare wall-clock times instead. Prints
#   import_dejavu24 ratio R target 1.00
# (with " MISSED" added and a non-zero exit status when R exceeds the target).
#
# A run takes about 10 ms and the shell reports CPU time in whole milliseconds,
# so each sample times a batch of $VUZ_BENCH_BATCH runs (5) and divides.
#
# zvk is taken from $VUZ_BENCH_BIN (bench/run sets it), else build-bench/bin,
# which is built when missing. $VUZ_BENCH_RUNS sets the number of samples (21).
set -euo pipefail
cd "$(dirname "$0")/../.."

font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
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
for tool in otf2bdf "$bin/zvk"; do
  command -v "$tool" >/dev/null || { echo "missing $tool (run scripts/setup)" >&2; exit 2; }
done
[ -f "$font" ] || { echo "missing $font (run scripts/setup)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ours() { "$bin/zvk" import "$font" 24 "$work/dejavu24.zvk" >/dev/null; }
# otf2bdf exits with a non-zero status even when it has written the font.
baseline() { otf2bdf -r 96 -p 24 -l '0_255' "$font" -o "$work/dejavu24.bdf" || true; }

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
[ -s "$work/dejavu24.zvk" ] && [ -s "$work/dejavu24.bdf" ] || { echo "no output" >&2; exit 2; }

: >"$work/ours.txt"
: >"$work/baseline.txt"
for _ in $(seq "$runs"); do
  elapsed_us ours >>"$work/ours.txt"
  elapsed_us baseline >>"$work/baseline.txt"
done
ours_us=$(median <"$work/ours.txt")
baseline_us=$(median <"$work/baseline.txt")
echo "zvk import: median ${ours_us} us; otf2bdf: median ${baseline_us} us" \
  "(${runs} samples of ${batch} runs each)" >&2
awk -v a="$ours_us" -v b="$baseline_us" -v t="$target" 'BEGIN {
  r = a / b
  printf "import_dejavu24 ratio %.3f target %.2f%s\n", r, t, (r <= t) ? "" : " MISSED"
  exit (r <= t) ? 0 : 1
}'
