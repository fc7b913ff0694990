#!/usr/bin/env bash
# Sharing through a level server: a teacher's game with a cloud address shares a passed level
# and its dialog shows the server's 8-character short code beside the long one; a pupil's game
# with an empty data folder opens that short code (typed in any case, or as a link) and plays it
# to "Level Complete!", and so does voltwork-cli. With the server out of reach the share still
# gives the long code, with a notice, and a short code typed is refused with the reason.
set -uo pipefail
game="$1"
cli="$2"
server="$3"
work="$(mktemp -d)"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/scripted_run.sh"

"$server" --port 0 --database "$work/levels.sqlite3" > "$work/server.out" &
pids+=($!)
for _ in $(seq 300); do grep -q "http://" "$work/server.out" 2>/dev/null && break; sleep 0.05; done
url="$(grep -o 'http://127.0.0.1:[0-9]*' "$work/server.out" | head -1)"
[ -n "$url" ] || { echo "FAIL: the server did not start"; exit 1; }
# Nothing listens on port 1: the connection is refused at once.
unreachable="http://127.0.0.1:1"

loop=(--press tool.lineDraw --press board.drag:3,190:5,190 --press board.drag:7,190:7,188
      --press board.drag:7,188:1,188 --press board.drag:1,188:1,190 --press simulate --seconds 3)
# Campaign level 1, passed in the editor's profile and shared from the level details.
teacher=(--profile dev --press home.challenges --press levels.1 --press instructions.close
  "${loop[@]}" --press toolbox.loadLevel --press levelInfo.share --seconds 1)
texts="' | '.join(t['text'] for t in d['texts'])"
shareCode="[c['text'] for c in d['controls'] if c['name'] == 'share.code'][0]"

"$game" --data-dir "$work/teacher" --cloud-url "$url" "${teacher[@]}" --ui-dump "$work/shared.json"
[ "$(field "$work/shared.json" "d['screen']")" = share ] ||
  fail "the passed level is shared: $(field "$work/shared.json" "d['screen'], d['notifications']")"
code="$(field "$work/shared.json" "$shareCode")"
short="$(field "$work/shared.json" "$texts" | grep -o 'Short code: [2-9A-HJ-NP-Z]\{8\}' | cut -c13-)"
[ "${#code}" -gt 20 ] || fail "the share dialog holds the long code"
[ "${#short}" = 8 ] || fail "the share dialog shows a short code: $(field "$work/shared.json" "$texts")"
[ "$(curl -s "$url/shared/$short.json" | python3 -c 'import json,sys; print(json.load(sys.stdin)["code"])')" = "$code" ] ||
  fail "the server keeps the long code under the short one"

lower="$(echo "$short" | tr 'A-Z' 'a-z')"
"$game" --data-dir "$work/pupil" --cloud-url "$url" --press home.challenges \
  --press challenges.playCode --type "$lower" --press code.confirm --press instructions.close \
  "${loop[@]}" --ui-dump "$work/pupil.json"
[ "$(field "$work/pupil.json" "d['screen'], d['level']['passed']")" = "status True" ] ||
  fail "the pupil plays the short code to Level Complete: $(field "$work/pupil.json" "d['screen'], d['notifications']")"

"$game" --data-dir "$work/link" --cloud-url "$url" --play-code "https://example.org/#level=$short" \
  --press instructions.close "${loop[@]}" --ui-dump "$work/link.json"
[ "$(field "$work/link.json" "d['screen'], d['level']['passed']")" = "status True" ] ||
  fail "a link with the short code plays through"

"$cli" level play-code "$short" --own-solution --cloud-url "$url" > "$work/cli.json" ||
  fail "voltwork-cli plays the short code"
[ "$(field "$work/cli.json" "d['passed']")" = True ] || fail "the code's own solution passes"
"$cli" level play-code 22222222 --cloud-url "$url" > /dev/null 2> "$work/cli.err"
[ $? = 2 ] && grep -q "No level is shared under that short code" "$work/cli.err" ||
  fail "an unknown short code is refused: $(cat "$work/cli.err")"

"$game" --data-dir "$work/offline" --cloud-url "$unreachable" "${teacher[@]}" \
  --ui-dump "$work/offline.json"
[ "$(field "$work/offline.json" "$shareCode")" = "$code" ] ||
  fail "without the server the share still gives the long code"
field "$work/offline.json" "$texts" | grep -q "The level server could not be reached: give the long code." ||
  fail "the share dialog says the short code is missing: $(field "$work/offline.json" "$texts")"

"$game" --data-dir "$work/offline-pupil" --cloud-url "$unreachable" --press home.challenges \
  --press challenges.playCode --type "$short" --press code.confirm --seconds 1 \
  --ui-dump "$work/offline-pupil.json"
[ "$(field "$work/offline-pupil.json" "d['screen'], d['level'] is None")" = "code True" ] ||
  fail "an unreachable server leaves the code dialog open"
grep -q "short codes cannot open now" "$work/offline-pupil.json" || fail "the pupil is told why"

finish "short codes"
