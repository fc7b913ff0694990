#!/usr/bin/env bash
# My Levels by the game's flags alone, in the player's profile: a level is made on the board
# (two parts, wires, a goal set from the last run's readings, instructions), saved, tested and
# passed, then shared; in a later start the list says it passed and shares the same code. A
# second game with an empty data folder plays that code through to "Level Complete!".
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/scripted_run.sh"
loop=(--press tool.lineDraw --press board.drag:3,190:5,190 --press board.drag:7,190:7,188
      --press board.drag:7,188:1,188 --press board.drag:1,188:1,190)
build=(--data-dir "$work/teacher" --press home.myLevels --press myLevels.new --type Lamp
  --press newLevel.confirm
  --press tool.addElement --press component.BATTERY_9V --press board.tap:2,190
  --press tool.addElement --press component.RESISTOR --press board.tap:6,190 "${loop[@]}"
  --press simulate --press simulate
  --press tool.levelConfig --press board.tap:6,190
  --press criterion.current)

# The goal's window starts around what R1 read: 9 V over 220 ohms is 40.9 mA.
"$game" "${build[@]}" --seconds 1 --ui-dump "$work/goal.json" --screenshot "$work/goal.png"
[ "$(control "$work/goal.json" criterion.minCurrent) $(control "$work/goal.json" criterion.maxCurrent)" = \
  "0.0368 0.045" ] || fail "the current window starts around the last reading"
grep -q "Last test run: 9 V, 40.9 mA" "$work/goal.json" || fail "the criterion dialog shows the reading"

rm -rf "$work/teacher"
"$game" "${build[@]}" --press criterion.save \
  --press myLevel.details --press levelInfo.instructions --type "Close the loop: R1 takes about 41 mA." \
  --press levelInfo.save --press myLevel.details --press levelInfo.share --seconds 1 \
  --ui-dump "$work/early.json"
grep -q "Pass the level first" "$work/early.json" || fail "sharing before a pass says why"
[ "$(field "$work/early.json" "d['screen']")" = levelInfo ] || fail "no code before a pass"

# A later start: the level is in the list, tested as its player gets it, passed and shared.
"$game" --data-dir "$work/teacher" --press home.myLevels --press myLevels.test.Lamp \
  --press instructions.close "${loop[@]}" --press simulate --press status.share --seconds 1 \
  --ui-dump "$work/shared.json" --screenshot "$work/shared.png"
[ "$(field "$work/shared.json" "d['screen'], d['level']['passed']")" = "share True" ] ||
  fail "the passed level is shared: $(field "$work/shared.json" "d['screen'], d['notifications']")"
code="$(control "$work/shared.json" share.code)"
[ "${#code}" -gt 20 ] || fail "the share dialog holds the code"

# The pass was kept: the list says so and shares the same code.
"$game" --data-dir "$work/teacher" --press home.myLevels --seconds 1 --ui-dump "$work/list.json" \
  --screenshot "$work/list.png"
grep -q "Passed: ready to share" "$work/list.json" || fail "the list says the level passed"
"$game" --data-dir "$work/teacher" --press home.myLevels --press myLevels.share.Lamp --seconds 1 \
  --ui-dump "$work/again.json"
[ "$(control "$work/again.json" share.code)" = "$code" ] || fail "the kept solution shares the same code"

"$game" --data-dir "$work/pupil" --play-code "$code" --press instructions.close "${loop[@]}" \
  --press simulate --seconds 3 --ui-dump "$work/pupil.json" --screenshot "$work/pupil.png"
[ "$(field "$work/pupil.json" "d['screen'], d['level']['passed'], d['level']['instructions']")" = \
  "status True Close the loop: R1 takes about 41 mA." ] ||
  fail "the pupil plays the code to Level Complete: $(field "$work/pupil.json" "d['screen'], d['level']")"
grep -q "Level Complete!" "$work/pupil.json" || fail "the pupil is told Level Complete!"

if [ -n "${KEEP_SHOTS:-}" ]; then cp "$work"/*.png "$KEEP_SHOTS"/; fi
finish "my levels"
