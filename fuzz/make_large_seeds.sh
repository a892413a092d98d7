#!/usr/bin/env bash
# Writes font files as large as a ZVK file gets into folder $1, as seeds the
# fuzzer could not grow to by itself: the largest 96- and 256-character fonts
# (240 x 240 cells), one followed by a properties block, one with trailing
# bytes beyond any such block, and one cut short by a byte. Made on each run
# rather than kept in the repository (1.8 MB each).
set -euo pipefail
out=$1
mkdir -p "$out"

repeat() { head -c "$2" /dev/zero | tr '\0' "$1"; }

# One block of COUNT glyphs 240 x 240 with 7200-byte cells.
block() {
  repeat '\360' "$1"  # widths 240
  repeat '\360' "$1"  # heights 240
  repeat '\125' $(($1 * 7200))
}

largest256() { printf '\236\360'; for _ in 1 2 3 4; do block 64; done; }
largest96() { printf '\036\360'; block 96; }

# A properties block: "VZPROPS1", payload length, fields (family "Seed",
# baseline 200), CRC-32 of everything before it (gzip's trailer holds the same CRC).
properties() {
  local body
  body=$(mktemp)
  {
    printf 'VZPROPS1\014\000\000\000'
    printf '\001\004Seed'
    printf '\002\004\310\000\000\000'
  } >"$body"
  cat "$body"
  gzip -c <"$body" | tail -c 8 | head -c 4
  rm -f "$body"
}

largest256 >"$out/largest256.zvk"
largest96 >"$out/largest96.zvk"
{ largest256; properties; } >"$out/largest256-properties.zvk"
{ largest256; repeat '\001' 5000; } >"$out/largest256-trailing.zvk"
head -c $(($(stat -c %s "$out/largest256.zvk") - 1)) "$out/largest256.zvk" >"$out/largest256-cut.zvk"
