#!/usr/bin/env bash
# Paths that are not plain files, file-size limits and names that are not
# UTF-8, through the built program: nothing hangs, nothing aborts, a failing
# line ends the run with status 3 and names itself, a bad script with 2.
source "$(dirname "$0")/lib.sh"

# Every run gets a time limit: a read that waits on a FIFO would hang here.
run() { timeout 60 "$VUZ" "$@" >out.txt 2>err.txt; STATUS=$?; }

mkdir folder
mkfifo fifo
ln -s /dev/zero zero-link

# File arguments of script lines: a folder, a FIFO, a device reading zeros for ever.
for target in folder fifo /dev/zero zero-link; do
  run --script - < <(printf 'clipboard-put %s\n' "$target")
  expect_status 3
  expect_error_text "script line 1: The picture $target is not a regular file."
done
for command in screenshot clipboard-get; do
  run --script - < <(printf 'clipboard-text x\nmenu Copy1\n%s fifo\n' "$command")
  expect_status 3
  expect_error_text "script line 3: The picture fifo cannot be written: It is not a regular file"
  [ -p fifo ] || fail "$command replaced the FIFO"
done

# A FIFO in the recent list is refused when reopened, without waiting on it.
mkdir -p "$(dirname "$SETTINGS")"
printf '[Recent%%20Files]\nFile1=%s/fifo\n' "$WORK" >"$SETTINGS"
run --script - <<'SCRIPT'
expect-error
menu RecentFile1
quit
SCRIPT
expect_status 0
expect_line 'message error: "The font file\r'"$WORK"'/fifo\ris not a regular file."'

# A settings file that is a FIFO is neither read nor replaced.
rm "$SETTINGS"
mkfifo "$SETTINGS"
run --script - <<'SCRIPT'
menu Grid1
quit
SCRIPT
expect_status 0
[ -p "$SETTINGS" ] || fail "the settings FIFO was replaced"
rm "$SETTINGS"

# A script that cannot be read is a usage error.
for script in folder fifo /dev/zero missing.txt; do
  run --script "$script"
  expect_status 2
  expect_error_text "cannot read the script: The script $script"
done

# A file-size limit below the font's size: the save fails with the reason,
# the program goes on, the old file and no temporary file stay.
{
  printf '\x81\x10'
  for _ in 1 2 3 4; do
    printf '\x08%.0s' {1..64}
    printf '\x10%.0s' {1..64}
    head -c 1024 /dev/zero
  done
} >big.zvk
cp big.zvk big.orig
(
  ulimit -f 1  # 1024 bytes; big.zvk has 4610
  run --script - --screen 640x480 big.zvk <<'SCRIPT'
click left 203 402
expect-error
menu Save1
state FontModified
answer no
quit
SCRIPT
  echo "$STATUS" >status.txt
)
STATUS=$(cat status.txt)
expect_status 0
expect_line 'message error: "Unable to save font file\r'"$WORK"'/big.zvk\rFile too large"'
expect_line '{"FontModified":true}'
cmp -s big.zvk big.orig || fail "the font changed in a failed save"
ls -a | grep -q 'vztmp' && fail "a temporary file was left: $(ls -a)"

# A font whose name is not UTF-8 is listed and reopened by its own bytes.
name=$(printf 'caf\xe9.zvk')
run --script - --screen 640x480 <<SCRIPT
save-dialog other.zvk
menu SaveAs1
save-dialog "$WORK/$name"
menu SaveAs1
open-dialog other.zvk
menu Open1
quit
SCRIPT
expect_status 0
[ -f "$name" ] || fail "no file $name"
run --script - --screen 640x480 <<'SCRIPT'
menu RecentFile1
quit
SCRIPT
expect_status 0
grep -q 'message' out.txt && fail "reopening the listed name failed"
grep -qxF 'title: VUZeviv - caf\xe9.zvk' out.txt || fail "the listed name did not reopen"
echo "file kinds: ok"
