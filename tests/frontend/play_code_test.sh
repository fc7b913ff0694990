#!/usr/bin/env bash
# A level shared as a code opens in a game with an empty data folder, from "Play a code" on the
# Challenges screen and from --play-code with a link, and is played through to "Level Complete!"
# by board drags; it unlocks nothing of the campaign. A damaged code is refused and changes
# nothing.
set -uo pipefail
game="$1"
cli="$2"
resources="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/scripted_run.sh"
draw() {
  printf 'DRAW#{"commandType":0,"startPosition":{"x":%s,"y":%s,"z":0.0},"endPosition":{"x":%s,"y":%s,"z":0.0}}' "$@"
}

# Level 1 of the campaign, shared with the loop through its battery and resistor.
python3 -c "import json,sys; json.dump(json.load(open(sys.argv[1]))['levels'][0], open(sys.argv[2], 'w'))" \
  "$resources/levels.json" "$work/level.json"
printf '%s|%s|%s|%s' "$(draw 3.5 190.5 5.5 190.5)" "$(draw 7.5 190.5 7.5 188.5)" \
  "$(draw 7.5 188.5 1.5 188.5)" "$(draw 1.5 188.5 1.5 190.5)" > "$work/loop.txt"
"$cli" level code encode "$work/level.json" --solution "$work/loop.txt" > "$work/code" ||
  fail "the level is encoded"
code="$(cat "$work/code")"
loop=(--press tool.lineDraw --press board.drag:3,190:5,190 --press board.drag:7,190:7,188
      --press board.drag:7,188:1,188 --press board.drag:1,188:1,190 --press simulate --seconds 3)

"$game" --data-dir "$work/typed" --press home.challenges --press challenges.playCode \
  --type "$code" --press code.confirm --press instructions.close "${loop[@]}" \
  --ui-dump "$work/typed.json"
[ $? = 0 ] || fail "the typed code's run"
[ "$(field "$work/typed.json" "d['screen'], d['level']['passed'], any(t['text'].startswith('You solved the shared') for t in d['texts'])")" = \
  "status True True" ] || fail "typed code played through: $(field "$work/typed.json" "d['screen'], d['level']")"
"$cli" save-file decode "$work/typed/SaveData/data.txt" -o "$work/record.json" || fail "the save reads back"
[ "$(field "$work/record.json" "[l['locked'] for l in d['levels'][:2]]")" = "[False, True]" ] ||
  fail "the campaign's locks are untouched"

"$game" --data-dir "$work/link" --play-code "https://example.org/voltwork/#level=$code" \
  --press instructions.close "${loop[@]}" --ui-dump "$work/link.json"
[ "$(field "$work/link.json" "d['screen'], d['level']['passed']")" = "status True" ] ||
  fail "a link plays through"

"$game" --data-dir "$work/damaged" --press home.challenges --press challenges.playCode \
  --type "${code:0:40}" --press code.confirm --seconds 1 --ui-dump "$work/damaged.json"
[ "$(field "$work/damaged.json" "d['screen'], d['level'] is None")" = "code True" ] ||
  fail "a damaged code leaves the dialog open: $(field "$work/damaged.json" "d['screen']")"
grep -q "a character is wrong or missing" "$work/damaged.json" || fail "the player is told why"

finish "play a code"
