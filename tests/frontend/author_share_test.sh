#!/usr/bin/env bash
# A teacher's round trip by the game's flags alone: in the editor a new level is built (two
# parts, a criterion, instructions), saved, opened and passed, then shared; the proof runs on
# the passing edits and the code is shown. A second game with an empty data folder plays that
# code through to "Level Complete!". Sharing before a pass is refused and says why.
set -uo pipefail
game="$1"
levels="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/scripted_run.sh"
next=$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['levels']) + 1)" "$levels")
loop=(--press tool.lineDraw --press board.drag:3,190:5,190 --press board.drag:7,190:7,188
      --press board.drag:7,188:1,188 --press board.drag:1,188:1,190 --press simulate --seconds 3)
author=(--profile dev --data-dir "$work/teacher" --press home.challenges --press levels.1
  --press instructions.close
  --press toolbox.loadLevel --press levelInfo.number --type "$next" --press levelInfo.load
  --press levelInfo.cancel --press instructions.close
  --press tool.addElement --press component.BATTERY_9V --press board.tap:2,190
  --press tool.addElement --press component.RESISTOR --press board.tap:6,190
  --press tool.levelConfig --press board.tap:6,190 --press criterion.id --type R1
  --press criterion.current --press criterion.minCurrent --type 0.03
  --press criterion.maxCurrent --type 0.05 --press criterion.save
  --press board.tap:2,190 --press criterion.id --type B1 --press criterion.save
  --press toolbox.loadLevel --press levelInfo.instructions --type "Close the loop: R1 takes 30 to 50 mA."
  --press levelInfo.save
  --press toolbox.loadLevel --press levelInfo.load --press levelInfo.cancel --press instructions.close)

"$game" "${author[@]}" --press toolbox.loadLevel --press levelInfo.share --seconds 1 \
  --ui-dump "$work/early.json"
[ "$(field "$work/early.json" "d['screen']")" = "levelInfo" ] || fail "no share dialog before a pass"
grep -q "Pass the level first" "$work/early.json" || fail "sharing before a pass says why"

rm -rf "$work/teacher"
"$game" "${author[@]}" "${loop[@]}" --press toolbox.loadLevel --press levelInfo.share --seconds 1 \
  --ui-dump "$work/shared.json"
[ "$(field "$work/shared.json" "d['screen'], d['level']['passed']")" = "share True" ] ||
  fail "the passed level is shared: $(field "$work/shared.json" "d['screen'], d['notifications']")"
code="$(field "$work/shared.json" "[c['text'] for c in d['controls'] if c['name'] == 'share.code'][0]")"
[ "${#code}" -gt 20 ] || fail "the share dialog holds the code"

"$game" --data-dir "$work/pupil" --press home.challenges --press challenges.playCode \
  --type "$code" --press code.confirm --press instructions.close "${loop[@]}" \
  --ui-dump "$work/pupil.json"
[ "$(field "$work/pupil.json" "d['screen'], d['level']['passed'], d['level']['instructions']")" = \
  "status True Close the loop: R1 takes 30 to 50 mA." ] ||
  fail "the pupil plays the code to Level Complete: $(field "$work/pupil.json" "d['screen'], d['level']")"

finish "author and share"
