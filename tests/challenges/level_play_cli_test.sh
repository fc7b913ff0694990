#!/usr/bin/env bash
# level play: opens a level as the game does, replays a solution on top, and reports the
# validation; bad input is refused with 2 and a reason, and a save folder is never written.
set -uo pipefail
cli="$1"
levels="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }
check() {  # description, expected exit code, actual exit code
  if [ "$2" != "$3" ]; then fail "$1 (exit $3, expected $2)"; fi
}
field() {  # file, python expression over the document d
  python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print($2)" "$1"
}
draw() {
  printf 'DRAW#{"commandType":0,"startPosition":{"x":%s,"y":%s,"z":0.0},"endPosition":{"x":%s,"y":%s,"z":0.0}}' "$@"
}
resistance() {
  printf 'UPDATE_RESISTANCE#{"commandType":6,"elementPosition":{"x":%s,"y":190.5,"z":0.0},"value":%s}' "$@"
}
loop="$(draw 3.5 190.5 5.5 190.5)|$(draw 7.5 190.5 9.5 190.5)|$(draw 11.5 190.5 11.5 188.5)|$(draw 11.5 188.5 1.5 188.5)|$(draw 1.5 188.5 1.5 190.5)"

# Level 1 places B1, R1, R2 in the top row; R1 must carry 2 V to 3 V.
printf '%s|%s|%s' "$loop" "$(resistance 6.5 1000.0)" "$(resistance 10.5 2600.0)" > "$work/divider.txt"
"$cli" level play 1 "$work/divider.txt" --levels "$levels" > "$work/pass.json"; check "passing solution" 0 $?
[ "$(field "$work/pass.json" "d['passed'], d['statusScreen'], d['retries']")" = "True nextLevel 2" ] ||
  fail "passing solution: $(cat "$work/pass.json")"
[ "$(field "$work/pass.json" "[(c['elementId'], c['kind'], c['passed']) for c in d['criteria']]")" = \
  "[('B1', 'none', True), ('R1', 'voltage', True), ('R2', 'none', True)]" ] || fail "criteria: $(cat "$work/pass.json")"
field "$work/pass.json" "d['history'].count('ADD_ELEMENT'), d['history'].count('DRAW')" | grep -qx "3 5" ||
  fail "history holds the level's components and the player's wires"

printf '%s' "$loop" > "$work/equal.txt"  # equal resistors: 4.5 V each
"$cli" level play 1 "$work/equal.txt" --levels "$levels" > "$work/fail.json"; check "failing solution" 0 $?
[ "$(field "$work/fail.json" "d['passed'], d['statusScreen'], [c['passed'] for c in d['criteria']]")" = \
  "False None [True, False, True]" ] || fail "failing solution: $(cat "$work/fail.json")"

# Level 2 is the last one, in fixed mode: its prepared circuit already lights L1.
"$cli" level play 2 --levels "$levels" > "$work/last.json"; check "prepared circuit" 0 $?
[ "$(field "$work/last.json" "d['passed'], d['statusScreen'], d['criteria'][2]['lit']")" = \
  "True challengesComplete True" ] || fail "last level: $(cat "$work/last.json")"

# A solution may only use the tools the level's toolbox offers.
printf 'ADD_ELEMENT#{"commandType":2,"elemPosition":{"x":50.5,"y":50.5,"z":0.0},"elementType":4}' > "$work/add.txt"
"$cli" level play 1 "$work/add.txt" --levels "$levels" 2> "$work/err" > /dev/null; check "add in a level" 2 $?
grep -q "no addElement tool" "$work/err" || fail "add refusal says why: $(cat "$work/err")"
printf '%s' "$(draw 3.5 190.5 5.5 190.5)" > "$work/wire.txt"
"$cli" level play 2 "$work/wire.txt" --levels "$levels" 2> /dev/null > /dev/null; check "wire in a fixed level" 2 $?

# The save in a data folder is read, never written.
mkdir -p "$work/data/SaveData"
python3 -c "import json,sys; print(json.dumps({'levels': json.load(open(sys.argv[1]))}))" "$levels" > "$work/record.json"
"$cli" save-file encode "$work/record.json" > "$work/data/SaveData/data.txt"
cp "$work/data/SaveData/data.txt" "$work/before.txt"
"$cli" level play 1 "$work/divider.txt" --data-dir "$work/data" > "$work/dir.json"; check "--data-dir" 0 $?
[ "$(field "$work/dir.json" "d['passed']")" = "True" ] || fail "--data-dir: $(cat "$work/dir.json")"
cmp -s "$work/before.txt" "$work/data/SaveData/data.txt" || fail "the save file changed"
[ "$(ls "$work/data/SaveData")" = "data.txt" ] || fail "files appeared in the save folder"

# Unreadable input.
"$cli" level play 3 --levels "$levels" 2> "$work/err" > /dev/null; check "no such level" 2 $?
grep -q "there is no level 3" "$work/err" || fail "range message: $(cat "$work/err")"
"$cli" level play x 2> /dev/null; check "level not a number" 2 $?
"$cli" level play 1 "$work/missing.txt" 2> /dev/null; check "missing solution" 2 $?
printf 'DRAW#{"commandType":0,' > "$work/bad.txt"
"$cli" level play 1 "$work/bad.txt" 2> /dev/null; check "damaged solution" 2 $?
printf '[{"levelNo":"one"}]' > "$work/badlevels.json"
"$cli" level play 1 --levels "$work/badlevels.json" 2> "$work/err"; check "bad levels file" 2 $?
grep -q "levels\[0\].levelNo" "$work/err" || fail "bad levels file says where: $(cat "$work/err")"
# A data folder without a save plays the packaged levels, as the game's first start does.
"$cli" level play 1 --data-dir "$work/nowhere" > "$work/empty.json"; check "no save in folder" 0 $?
[ "$(field "$work/empty.json" "d['level']")" = "1" ] || fail "empty data folder: $(cat "$work/empty.json")"
[ ! -e "$work/nowhere" ] || fail "the empty data folder was written to"
printf 'not base64!' > "$work/data/SaveData/data.txt"
"$cli" level play 1 --data-dir "$work/data" 2> /dev/null > /dev/null; check "damaged save in folder" 2 $?
exit $((failures > 0))
