# Shared by the benchmarks that compare two whole programs: sourced by a script
# that defines the shell functions `ours` and `baseline` (one run each), then
# calls `process_ratio NAME TARGET LABEL_OURS LABEL_BASELINE`.
#
# Runs are interleaved; the medians of the processes' CPU times (user +
# system, steadier than wall-clock time on a busy machine) are compared; set
# VUZ_BENCH_CLOCK=wall to compare wall-clock times instead. Prints
#   NAME ratio R target T
# (with " MISSED" added and a non-zero exit status when R exceeds the target).
#
# A run takes a few milliseconds and the shell reports CPU time in whole
# milliseconds, so each sample times a batch of $VUZ_BENCH_BATCH runs (5) and
# divides. $VUZ_BENCH_RUNS sets the number of samples (21).

runs=${VUZ_BENCH_RUNS:-21}
batch=${VUZ_BENCH_BATCH:-5}

# The folder holding zvk: $VUZ_BENCH_BIN (bench/run sets it), else
# build-bench/bin, built when missing.
zvk_bin() {
  local bin=${VUZ_BENCH_BIN:-$PWD/build-bench/bin}
  if [ ! -x "$bin/zvk" ]; then
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVUZ_BUILD_BENCH=ON \
      -DVUZ_BUILD_TESTS=OFF >/dev/null
    cmake --build build-bench --target zvk >/dev/null
    bin=$PWD/build-bench/bin
  fi
  echo "$bin"
}

# Exits with status 2 naming what scripts/setup should have installed.
require() {
  local thing
  for thing in "$@"; do
    if [ "${thing:0:1}" = / ]; then
      [ -e "$thing" ] || { echo "missing $thing (run scripts/setup)" >&2; exit 2; }
    else
      command -v "$thing" >/dev/null || { echo "missing $thing (run scripts/setup)" >&2; exit 2; }
    fi
  done
}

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

process_ratio() {
  local name=$1 target=$2 ours_label=$3 baseline_label=$4
  local samples
  samples=$(mktemp -d)
  for _ in $(seq "$runs"); do
    elapsed_us ours >>"$samples/ours.txt"
    elapsed_us baseline >>"$samples/baseline.txt"
  done
  local ours_us baseline_us
  ours_us=$(median <"$samples/ours.txt")
  baseline_us=$(median <"$samples/baseline.txt")
  rm -rf "$samples"
  echo "$ours_label: median ${ours_us} us; $baseline_label: median ${baseline_us} us" \
    "(${runs} samples of ${batch} runs each)" >&2
  awk -v n="$name" -v a="$ours_us" -v b="$baseline_us" -v t="$target" 'BEGIN {
    r = a / b
    printf "%s ratio %.3f target %.2f%s\n", n, r, t, (r <= t) ? "" : " MISSED"
    exit (r <= t) ? 0 : 1
  }'
}
