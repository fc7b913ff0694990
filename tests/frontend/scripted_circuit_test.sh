#!/usr/bin/env bash
# A lamp circuit built and switched on by the game's flags alone: the named presses and the
# board's taps and drags, run in order through the pointer input a player's mouse uses.
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/scripted_run.sh"

# A 9 V battery, a 220 ohm resistor above it and a red LED above that, in one loop.
"$game" --data-dir "$work/data" --press home.newCircuit --type lamp --press dialog.confirm \
  --press tool.addElement --press component.BATTERY_9V --press board.tap:12,186 \
  --press tool.addElement --press component.RESISTOR --press board.tap:12,189 \
  --press tool.addElement --press component.LED --press board.tap:12,192 \
  --press tool.lineDraw --press board.drag:13,186:13,189 --press board.drag:11,189:11,192 \
  --press board.drag:13,192:15,192 --press board.drag:15,192:15,184 \
  --press board.drag:15,184:11,184 --press board.drag:11,184:11,186 \
  --press simulate --seconds 2 --ui-dump "$work/lamp.json" --screenshot "$work/lamp.png" \
  2> "$work/lamp.err" || fail "the scripted build ended with $? ($(tail -1 "$work/lamp.err"))"
python3 - "$work/lamp.json" <<'PY' || fail "the built board"
import json, sys
board = json.load(open(sys.argv[1]))["board"]
kinds = sorted(e["type"] for e in board["elements"])
assert kinds == ["BATTERY_9V", "LED", "RESISTOR"], kinds
assert len(board["wires"]) == 6, board["wires"]
assert [e["lit"] for e in board["elements"] if e["type"] == "LED"] == [True], board["elements"]
PY
[ -s "$work/lamp.png" ] || fail "no screenshot"

# A cell under the simulate button is no board point to press: the run says which step.
"$game" --data-dir "$work/data" --press home.loadCircuit --press circuits.open.lamp \
  --press board.tap:37,181 2> "$work/covered.err"
status=$?
[ "$status" -eq 3 ] || fail "a covered cell ended the run with $status, not 3"
grep -q "board.tap:37,181" "$work/covered.err" || fail "the covered cell's step is not named"

finish "scripted circuit"
