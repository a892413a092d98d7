# Helpers for the driver's end-to-end tests. A test script sources this file
# with the vuzeviv binary as its first argument and the zvk tool as its
# second; it then runs in a fresh temporary folder with its own settings
# folder (XDG_CONFIG_HOME).
set -uo pipefail

VUZ=$1
ZVK=${2:-zvk}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vz-e2e-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
export XDG_CONFIG_HOME="$WORK/config"
cd "$WORK" || exit 1
WORK=$(pwd -P)
SETTINGS="$XDG_CONFIG_HOME/Quorlan/VUZeviv.ini"

fail() {
  echo "FAIL: $*" >&2
  if [ -f out.txt ]; then echo "--- output of the last run:" >&2; cat out.txt >&2; fi
  if [ -f err.txt ]; then echo "--- errors of the last run:" >&2; cat err.txt >&2; fi
  exit 1
}

# drive [ARGS...] < SCRIPT: runs the driver; output in out.txt, errors in err.txt, status in $STATUS.
drive() {
  "$VUZ" --script - "$@" >out.txt 2>err.txt
  STATUS=$?
}

expect_status() {
  [ "$STATUS" -eq "$1" ] || fail "exit status $STATUS, expected $1"
}

# expect_output < EXPECTED: the whole output of the last run, with the
# test's folder written as @WORK@.
expect_output() {
  sed "s|$WORK|@WORK@|g" out.txt >out-relative.txt
  if ! diff -u - out-relative.txt >diff.txt; then
    cat diff.txt >&2
    fail "the output differs from the expected output"
  fi
}

expect_line() {
  grep -qxF -- "$1" out.txt || fail "no output line: $1"
}

expect_error_text() {
  grep -qF -- "$1" err.txt || fail "standard error does not say: $1"
}

# Little-endian unsigned integer of N bytes at OFFSET of FILE.
read_uint() {
  local file=$1 offset=$2 count=$3 value=0 shift=0 byte
  for byte in $(od -An -tu1 -j "$offset" -N "$count" "$file"); do
    value=$((value + (byte << shift)))
    shift=$((shift + 8))
  done
  echo "$value"
}

# bmp_index FILE X Y: the colour index of pixel (X, Y), Y counted from the top,
# in an 8-bit bottom-up BMP file.
bmp_index() {
  local file=$1 x=$2 y=$3
  local offset width height stride
  offset=$(read_uint "$file" 10 4)
  width=$(read_uint "$file" 18 4)
  height=$(read_uint "$file" 22 4)
  stride=$(((width + 3) / 4 * 4))
  read_uint "$file" $((offset + (height - 1 - y) * stride + x)) 1
}

# bmp_rgb FILE X Y: "R G B" of pixel (X, Y) through the file's colour table.
bmp_rgb() {
  local index
  index=$(bmp_index "$1" "$2" "$3")
  local b g r
  read -r b g r < <(od -An -tu1 -j $((54 + 4 * index)) -N 3 "$1")
  echo "$r $g $b"
}

expect_pixel() {
  local file=$1 x=$2 y=$3 index=$4 rgb=$5 got
  got="$(bmp_index "$file" "$x" "$y") / $(bmp_rgb "$file" "$x" "$y")"
  [ "$got" = "$index / $rgb" ] || fail "pixel ($x, $y) of $file is $got, expected $index / $rgb"
}
