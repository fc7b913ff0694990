#!/usr/bin/env bash
# The game pointed at a level server with a newer level set lists the new levels after start,
# keeping the levels the player had opened; with the server gone it starts on its own levels.
set -uo pipefail
game="$1"
cli="$2"
server="$3"
packaged="$4"
work="$(mktemp -d)"
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# The player has opened level 2 of the packaged set; the cloud holds five levels, version 2.
python3 - "$packaged" "$work" <<'PY'
import copy, json, sys
packaged, work = sys.argv[1], sys.argv[2]
record = json.load(open(packaged))
record["levels"][1]["locked"] = False
json.dump(record, open(work + "/player.json", "w"))
levels = {}
for i in range(5):
    level = copy.deepcopy(record["levels"][min(i, len(record["levels"]) - 1)])
    level.update(levelNo=i + 1, locked=i != 0)
    level["circuitEntry"]["fileName"] = str(i + 1)
    levels["%04d" % i] = level
config = {"levelVersion": record["levelVersion"] + 1, "maxSupportedVersionForLevelUpdates": 0}
json.dump({"config": config, "levels": levels}, open(work + "/cloud.json", "w"))
PY

fresh_player() {
  rm -rf "$work/player" && mkdir -p "$work/player/SaveData"
  "$cli" save-file encode "$work/player.json" -o "$work/player/SaveData/data.txt"
}
level_locks() {  # the level list's buttons as "number:enabled"
  python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(" ".join(c["name"][7:]+":"+str(c["enabled"]) for c in d["controls"] if c["name"].startswith("levels.") and c["name"][7:].isdigit()))' "$1"
}

"$server" --port 0 --data "$work/cloud.json" > "$work/server.out" &
server_pid=$!
for _ in $(seq 300); do grep -q "http://" "$work/server.out" 2>/dev/null && break; sleep 0.05; done
url="$(grep -o 'http://[0-9.:]*' "$work/server.out")"
[ -n "$url" ] || { echo "FAIL: the server did not start"; exit 1; }

fresh_player
"$game" --data-dir "$work/player" --cloud-url "$url" --press home.challenges --ui-dump "$work/dump.json" --seconds 0.5 \
  || fail "the game run against the server"
locks="$(level_locks "$work/dump.json")"
[ "$locks" = "1:True 2:True 3:False 4:False 5:False" ] || fail "levels after the sync: $locks"
grep -q "\[csync\]Level Update Success" "$work/player/voltwork.log" || fail "no level update in the log"
grep -q "$url" "$work/player/voltwork.log" && fail "the log holds the whole address"

kill "$server_pid"; wait "$server_pid" 2>/dev/null; server_pid=""
fresh_player
"$game" --data-dir "$work/player" --cloud-url "$url" --press home.challenges --ui-dump "$work/dump.json" --seconds 0.5 \
  || fail "the game run with the server stopped"
locks="$(level_locks "$work/dump.json")"
# The packaged set, however long, with level 2 still open.
[[ "$locks" == "1:True 2:True 3:False"* ]] || fail "levels with the server stopped: $locks"
grep -q "\[csync\]Configurations load  Failed" "$work/player/voltwork.log" || fail "no failed read in the log"

# An address that cannot be used is a notice, as an unreachable one is, never a failed start.
fresh_player
VOLTWORK_CLOUD_URL="ftp://levels example" "$game" --data-dir "$work/player" --press home.challenges --seconds 0.5 \
  2> "$work/err" || fail "a malformed cloud address stopped the game"
grep -q "starting without the cloud" "$work/err" || fail "no notice of the malformed address: $(cat "$work/err")"

[ "$failures" -eq 0 ] && echo "all game sync checks passed"
exit "$failures"
