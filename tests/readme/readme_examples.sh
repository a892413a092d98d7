#!/usr/bin/env bash
# Runs every example of the README exactly as written, so that a broken example
# fails the suite. An example to run is a fenced block opened with ```sh; each
# runs with bash -e in a fresh folder of its own, with a fresh home folder (so
# ~/... lands there), the build's programs on the PATH, and `build` naming the
# build folder (for the install example). Indented and other blocks are not run.
#
# usage: readme_examples.sh README BUILD_DIR
set -euo pipefail

readme=$(realpath "$1")
build=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One file a block, numbered in README order, with the line it starts on.
awk -v out="$work/blocks" '
  BEGIN { system("mkdir -p " out) }
  /^```sh[[:space:]]*$/ { n++; inside = 1; file = sprintf("%s/%03d.sh", out, n); print "# README line " NR + 1 > file; next }
  /^```/ && inside { inside = 0; close(file); next }
  inside { print > file }
' "$readme"

shopt -s nullglob
blocks=("$work"/blocks/*.sh)
if [ ${#blocks[@]} -eq 0 ]; then
  echo "the README has no \`\`\`sh example"
  exit 1
fi

passed=0
failed=0
for block in "${blocks[@]}"; do
  dir=$work/run-$(basename "$block" .sh)
  mkdir -p "$dir/home"
  ln -s "$build" "$dir/build"
  where=$(head -1 "$block")
  if (cd "$dir" && env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$dir/home" \
        PATH="$dir/home/.local/bin:$build/bin:$PATH" QT_QPA_PLATFORM=offscreen \
        bash -e "$block") >"$dir.out" 2>&1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: the example at $where:"
    sed 1d "$block" | sed 's/^/    /'
    echo "  its output:"
    sed 's/^/    /' "$dir.out"
  fi
done
echo "README examples: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
