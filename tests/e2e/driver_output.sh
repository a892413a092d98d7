#!/usr/bin/env bash
# What a batch job reads from the driver: an error box the script did not
# expect ends the run with status 4 (an expect-error line before the command
# says it is expected), and the output stays well-formed whatever the file
# names and the script's lines hold.
source "$(dirname "$0")/lib.sh"

# Every output line is UTF-8 without control characters, and each state
# line one object for a strict JSON reader (no lone surrogate either).
expect_strict_json() {
  python3 - out.txt <<'PY' || fail "the output is not well-formed"
import json, sys

def refuse(word):
    raise ValueError("not JSON: " + word)

def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings(item)

with open(sys.argv[1], encoding="utf-8", errors="strict", newline="\n") as lines:
    for line in lines:
        line = line.rstrip("\n")
        if any(ord(c) < 0x20 or ord(c) == 0x7F for c in line):
            raise ValueError("control character in " + repr(line))
        if line.startswith("{"):
            state = json.loads(line, parse_constant=refuse)
            assert isinstance(state, dict), line
            for text in strings(state):
                text.encode("utf-8")  # a lone surrogate fails here
PY
}

# Save As, Export and Open that fail: each error box the script did not
# announce gives status 4 and is named on standard error; the run goes on.
drive --screen 640x480 <<'SCRIPT'
save-dialog no-such-folder/a.zvk
menu SaveAs1
export-dialog no-such-folder/a.bdf
menu Export1
state FontFileName
SCRIPT
expect_status 4
expect_line 'message error: "Unable to save font file\r'"$WORK"'/no-such-folder/a.zvk\rNo such file or directory"'
[ "$(grep -c '^message error: "Unable to export' out.txt)" -eq 1 ] || fail "no export error"
tail -n 1 out.txt | grep -qxF '{"FontFileName":""}' || fail "the run did not go on"
expect_error_text 'vuzeviv: script line 2: unexpected error box: "Unable to save font file\r'
expect_error_text 'vuzeviv: script line 4: unexpected error box: "Unable to export'
[ "$(wc -l <err.txt)" -eq 2 ] || fail "standard error has other lines"

# Announced, the same errors leave status 0.
drive --screen 640x480 <<'SCRIPT'
save-dialog no-such-folder/a.zvk
expect-error
menu SaveAs1
export-dialog no-such-folder/a.bdf
expect-error
menu Export1
state FontFileName
SCRIPT
expect_status 0
[ -s err.txt ] && fail "standard error is not empty"

# A font on the command line that cannot be opened is an error at start-up.
drive missing.zvk <<'SCRIPT'
state FontFileName
SCRIPT
expect_status 4
expect_error_text 'vuzeviv: start-up: unexpected error box: "Unable to load font file\r'

# expect-error before a command that shows no error box, or twice in a row,
# fails its line; so does a line after an unexpected error box (3 wins over 4).
for script in 'expect-error\nmenu Next1\n' 'expect-error\nexpect-error\nmenu Paste1\n' \
              'menu Paste1\nfrobnicate\n' 'expect-error now\n'; do
  # shellcheck disable=SC2059
  printf "$script" | "$VUZ" --script - >out.txt 2>err.txt; STATUS=$?
  expect_status 3
done
printf 'expect-error\nmenu Next1\n' | "$VUZ" --script - >out.txt 2>err.txt
expect_error_text 'script line 2: expect-error: the command showed no error box'

# File names that are not UTF-8 or hold control characters: titles, messages
# and state stay one line each and every state line is strict JSON. The
# bytes come back by replacing each \xHH.
bad=$(printf 'caf\xe9 \\x41.zvk')
drive --screen 640x480 <<SCRIPT
save-dialog "$bad"
menu SaveAs1
state FontFileName Caption
state
open-dialog "$(printf 'gone\r\x01.zvk')"
expect-error
menu Open1
SCRIPT
expect_status 0
[ -f "$bad" ] || fail "the font was not saved: $(ls)"
expect_strict_json
expect_line 'title: VUZeviv - caf\xe9 \x5cx41.zvk'
expect_line '{"FontFileName":"'"$WORK"'/caf\\xe9 \\x5cx41.zvk","Caption":"VUZeviv - caf\\xe9 \\x5cx41.zvk"}'
expect_line 'message error: "Unable to load font file\r'"$WORK"'/gone\r\u0001.zvk"'
python3 - out.txt "$WORK/$bad" <<'PY' || fail "the escaped name does not give the bytes back"
import json, re, sys
with open(sys.argv[1], encoding="utf-8") as lines:
    name = json.loads(lines.readlines()[2])["FontFileName"]
original = re.sub(r"\\x([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), name)
assert original.encode("latin-1") == sys.argv[2].encode("utf-8", "surrogateescape"), name
PY
# A line break in the name of the font on the command line.
broken=$(printf 'two\nlines.zvk')
cp "$bad" "$broken"
drive --screen 640x480 "$broken" <<'SCRIPT'
state FontFileName
SCRIPT
expect_status 0
expect_strict_json
expect_output <<'EXPECTED'
title: VUZeviv - new font
title: VUZeviv - two\x0alines.zvk
{"FontFileName":"@WORK@/two\nlines.zvk"}
EXPECTED

# A line of 10 MB: the reason on standard error stays short, the word cut
# with a mark; a file name longer than any the system takes fails its line.
# long_line PREFIX SUFFIX: a script of one line, PREFIX, 10 MB of x, SUFFIX.
long_line() {
  { printf '%s' "$1"; head -c 10485760 /dev/zero | tr '\0' x; printf '%s\n' "$2"; } >long.txt
}
for command in "menu |" "mouse move 1| 2" "key |" "state \"|\"" "save-dialog |"; do
  long_line "${command%%|*}" "${command#*|}"
  "$VUZ" --script long.txt >out.txt 2>err.txt; STATUS=$?
  expect_status 3
  [ "$(wc -c <err.txt)" -lt 200 ] || fail "a ${command%% *} line gave $(wc -c <err.txt) bytes of errors"
done
expect_error_text 'script line 1: file name longer than 4096 bytes: "xxxxxxxxxxxxxxxx'
long_line "menu " ""
"$VUZ" --script long.txt >out.txt 2>err.txt
expect_error_text "script line 1: no menu item \"$(head -c 64 /dev/zero | tr '\0' x)\"..."

# Mouse coordinates: the driver refuses one near INT_MIN after a press; the
# farthest it takes paint a straight stroke to the grid's edge.
drive --screen 640x480 <<'SCRIPT'
mouse down left 203 402
mouse move 0 -2147483647
SCRIPT
expect_status 3
expect_error_text 'script line 2: y -2147483647 out of -65536..65536'
drive --screen 640x480 <<'SCRIPT'
mouse down left 203 402
mouse move 203 -65536
mouse move 65536 65536
mouse up left -65536 65536
state DragActive
glyph 65
answer no
SCRIPT
expect_status 0
expect_line '{"DragActive":false}'
echo "driver output: ok"
