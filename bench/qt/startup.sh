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
source bench/common/first_paint.bash

if [ "${1:-}" = "--inside" ]; then
  first_paint_against_window
  echo "editor: start-up $((editor_ns / 1000000)) ms, peak memory $editor_kb kB" >&2
  echo "minimal window: start-up $((base_ns / 1000000)) ms, peak memory $base_kb kB" >&2
  first_paint_report qt_startup "$editor_ns" "$base_ns" 1.25
  first_paint_report qt_peak_memory "$editor_kb" "$base_kb" 1.25
  exit $status
fi

first_paint_on_x
