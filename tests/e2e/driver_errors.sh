#!/usr/bin/env bash
# How a script run ends: a failing line names itself and ends the run with
# status 3, bad arguments with status 2, Exit and quit with status 0.
source "$(dirname "$0")/lib.sh"

drive <<'SCRIPT'
menu Next1
# a comment, then a blank line

frobnicate now
menu Next1
SCRIPT
expect_status 3
expect_error_text 'script line 4: unknown command "frobnicate"'

# A question with no queued answer.
drive --screen 640x480 <<'SCRIPT'
click left 203 402
menu New1
SCRIPT
expect_status 3
expect_line 'message confirm: "Font has been modified. Continue anyway?"'
expect_error_text 'script line 2: a confirmation box with no queued answer'

# The end of the script closes the window; a modified font asks, unanswered.
drive --screen 640x480 <<'SCRIPT'
click left 203 402
SCRIPT
expect_status 3
expect_error_text 'end of script'

# A dialog with no queued result, a clipboard with no picture.
printf 'menu Open1\n' | "$VUZ" --script - >out.txt 2>err.txt; STATUS=$?
expect_status 3
expect_error_text 'the Open dialog with no queued answer'
printf 'clipboard-get x.bmp\n' | "$VUZ" --script - >out.txt 2>err.txt; STATUS=$?
expect_status 3
expect_error_text 'the clipboard holds no bitmap'

# Exit ends the run at once: later lines are not read.
drive <<'SCRIPT'
menu Exit1
frobnicate
SCRIPT
expect_status 0
expect_output <<'EXPECTED'
title: VUZeviv - new font
EXPECTED

# The script from a file, and an empty script.
printf 'state CurrentGlyph\n' >script.txt
"$VUZ" --script script.txt >out.txt 2>err.txt; STATUS=$?
expect_status 0
expect_line '{"CurrentGlyph":65}'
: | "$VUZ" --script - >out.txt 2>err.txt; STATUS=$?
expect_status 0

# Bad arguments.
for args in "--script" "--script - --screen 12" "--script - --screen 0x0" \
            "--script - --bogus" "--script - a.zvk b.zvk" "--script missing-script.txt"; do
  # shellcheck disable=SC2086
  "$VUZ" $args </dev/null >out.txt 2>err.txt; STATUS=$?
  [ "$STATUS" -eq 2 ] || fail "vuzeviv $args: status $STATUS, expected 2"
done
echo "driver errors: ok"
