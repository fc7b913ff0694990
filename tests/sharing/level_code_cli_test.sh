#!/usr/bin/env bash
# level code encode / decode / play-code: every shipped level goes through a code with its
# reference solution and comes back as the same record; a level whose solution fails is not
# encoded; a damaged code is refused with 2 and the player's message.
set -uo pipefail
cli="$1"
resources="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# One file per shipped level (its record, its solution, its taps as --tap options).
python3 - "$resources" "$work" <<'PY'
import json, sys
resources, work = sys.argv[1], sys.argv[2]
levels = json.load(open(resources + "/levels.json"))["levels"]
solutions = {e["level"]: e for e in json.load(open(resources + "/level-solutions.json"))["levels"]}
for level in levels:
    n = level["levelNo"]
    json.dump(level, open(f"{work}/level{n}.json", "w"))
    open(f"{work}/solution{n}.txt", "w").write(solutions[n]["solution"])
    taps = " ".join(f"--tap {x},{y}" for x, y in solutions[n].get("taps", []))
    open(f"{work}/taps{n}.txt", "w").write(taps)
PY
count=$(ls "$work"/level*.json | wc -l)
[ "$count" -gt 30 ] || fail "the shipped levels were not found ($count)"

for ((n = 1; n <= count; n++)); do
  # shellcheck disable=SC2046
  if ! "$cli" level code encode "$work/level$n.json" --solution "$work/solution$n.txt" \
       $(cat "$work/taps$n.txt") > "$work/code$n.txt" 2> "$work/err"; then
    fail "level $n does not encode: $(cat "$work/err")"
    continue
  fi
  "$cli" level code decode "$(cat "$work/code$n.txt")" --solution "$work/back$n.txt" \
    > "$work/decoded$n.json" || fail "level $n does not decode"
  # The game keeps bounds as 32-bit floats, as the record it reads them into does.
  python3 -c "
import json, struct, sys
f32 = lambda v: struct.unpack('f', struct.pack('f', v))[0]
read = lambda path: json.load(open(path), parse_float=lambda t: f32(float(t)))
sys.exit(read(sys.argv[1]) != read(sys.argv[2]))" \
    "$work/level$n.json" "$work/decoded$n.json" || fail "level $n came back changed"
  cmp -s "$work/solution$n.txt" "$work/back$n.txt" || fail "level $n's solution came back changed"
done

# The code's level plays as the game opens it: passed with its own solution, not untouched.
code="$(cat "$work/code2.txt")"
"$cli" level play-code "$code" --own-solution > "$work/own.json" || fail "play-code exits 0"
python3 -c "import json,sys; d=json.load(open(sys.argv[1])); sys.exit(not d['passed'])" "$work/own.json" ||
  fail "its own solution passes: $(cat "$work/own.json")"
"$cli" level play-code "$code" > "$work/bare.json"
python3 -c "import json,sys; d=json.load(open(sys.argv[1])); sys.exit(d['passed'])" "$work/bare.json" ||
  fail "the untouched board does not pass"
"$cli" level play-code "$code" "$work/solution2.txt" > "$work/given.json"
cmp -s <(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['passed'])" "$work/given.json") \
  <(echo True) || fail "play-code with a solution file"

# A solution that does not pass is never encoded; nothing is printed on stdout.
: > "$work/none.txt"
"$cli" level code encode "$work/level2.json" --solution "$work/none.txt" > "$work/out" 2> "$work/err"
[ $? = 1 ] || fail "a failing solution is refused with 1"
[ -s "$work/out" ] && fail "a refused level prints no code"
grep -q "does not pass" "$work/err" || fail "the refusal says why: $(cat "$work/err")"

# Damaged and foreign codes: 2 and the player's message.
"$cli" level code decode "${code:0:20}" > /dev/null 2> "$work/err"
[ $? = 2 ] || fail "a cut code is refused with 2"
grep -q "a character is wrong or missing" "$work/err" || fail "cut code message: $(cat "$work/err")"
"$cli" level play-code "9${code:1}" > /dev/null 2> "$work/err"
[ $? = 2 ] || fail "a newer code is refused with 2"
grep -q "newer version" "$work/err" || fail "newer code message: $(cat "$work/err")"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "level codes: every check passed"
