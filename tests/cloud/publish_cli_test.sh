#!/usr/bin/env bash
# Publishing a level set to a level server the test starts on loopback, and reading it back.
set -uo pipefail
cli="$1"
server="$2"
levels="$3"
work="$(mktemp -d)"
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
failures=0
check() {  # description, expected exit code, actual exit code
  if [ "$2" != "$3" ]; then echo "FAIL: $1 (exit $3, expected $2)"; failures=$((failures + 1)); fi
}

echo "s3cret-token" > "$work/token"
"$server" --port 0 --data "$work/cloud.json" --token-file "$work/token" > "$work/server.out" &
server_pid=$!
for _ in $(seq 300); do grep -q "http://" "$work/server.out" 2>/dev/null && break; sleep 0.05; done
url="$(grep -o 'http://[0-9.:]*' "$work/server.out")"
[ -n "$url" ] || { echo "FAIL: the server did not start: $(cat "$work/server.out")"; exit 1; }

publish() { "$cli" cloud publish --cloud-url "$url" --data-dir "$work/author" "$@"; }
publish --levels "$levels" --cloud-token-file "$work/token" 2> /dev/null
check "without the editor profile" 2 $?
publish --levels "$levels" --profile dev 2> "$work/err"
check "without a token" 2 $?
echo "guessed" > "$work/wrong"
publish --levels "$levels" --profile dev --cloud-token-file "$work/wrong" 2> "$work/err"
check "with a wrong token" 1 $?
grep -q "refused the token" "$work/err" || { echo "FAIL: no clear message: $(cat "$work/err")"; failures=$((failures + 1)); }
if grep -q "guessed\|s3cret" "$work/err"; then echo "FAIL: a token reached the output"; failures=$((failures + 1)); fi
publish --profile dev --cloud-token-file "$work/token" 2> "$work/err"
check "without a publishable levels file" 2 $?
printf '{"levels":[{"levelNo":1},{"levelNo":2,"locked":"no"}]}' > "$work/broken.json"
publish --levels "$work/broken.json" --profile dev --cloud-token-file "$work/token" 2> "$work/err"
check "a set with a broken level" 2 $?
grep -q "level 2 cannot be read" "$work/err" || { echo "FAIL: broken level not named: $(cat "$work/err")"; failures=$((failures + 1)); }

# Sets every game would refuse are refused before anything is sent, naming the level.
refused_set() {  # description, levels JSON, text the message must hold
  printf '%s' "$2" > "$work/refused.json"
  publish --levels "$work/refused.json" --profile dev --cloud-token-file "$work/token" 2> "$work/err"
  check "$1" 2 $?
  grep -qF "$3" "$work/err" || { echo "FAIL: $1 not named: $(cat "$work/err")"; failures=$((failures + 1)); }
}
refused_set "an infinite bound" '{"levels":[{"levelNo":1,"elementLevelDataList":[{"useVoltageCutoff":true,"maxVoltage":"Infinity"}]}]}' "level 1: criterion 0: a criterion bound is not a finite number"
refused_set "a number off its place" '{"levels":[{"levelNo":1},{"levelNo":2},{"levelNo":3},{"levelNo":99}]}' "level 4: level number 99 stands at place 4"
refused_set "an empty set" '{"levels":[]}' "the set holds no levels"
[ "$(curl -s "$url/levels.json")" = "null" ] || { echo "FAIL: a refused set reached the server"; failures=$((failures + 1)); }

VOLTWORK_CLOUD_TOKEN=s3cret-token publish --levels "$levels" --config --profile dev > "$work/out"
check "levels and configuration" 0 $?
expected_count="$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["levels"]))' "$levels")"
published="$(curl -s "$url/levels.json?orderBy=%22%24key%22")"
count="$(python3 -c 'import json,sys; d=json.loads(sys.argv[1]); print(len(d), sorted(d)==list(d), d["0000"]["levelNo"])' "$published")"
[ "$count" = "$expected_count True 1" ] || { echo "FAIL: levels read back: $count"; failures=$((failures + 1)); }
config="$(curl -s "$url/config.json")"
python3 -c 'import json,sys; c=json.loads(sys.argv[1]); assert c["levels"]==[] and c["maxSupportedVersionForLevelUpdates"]==0 and c["levelVersion"]>=1' "$config" \
  || { echo "FAIL: configuration read back: $config"; failures=$((failures + 1)); }

# A shorter set replaces the longer one whole.
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); d["levels"]=d["levels"][:1]; json.dump(d, open(sys.argv[2],"w"))' "$levels" "$work/one.json"
VOLTWORK_CLOUD_TOKEN=s3cret-token publish --levels "$work/one.json" --profile dev > /dev/null
check "a shorter set" 0 $?
[ "$(curl -s "$url/levels.json" | python3 -c 'import json,sys; print(len(json.load(sys.stdin)))')" = 1 ] \
  || { echo "FAIL: old levels were left behind"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "all publish checks passed"
exit "$failures"
