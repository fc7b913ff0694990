#!/usr/bin/env bash
# voltwork-level-server as a program: the JSON file of earlier versions taken in at first start,
# writers killed with SIGKILL mid-write leaving a database that opens with every answered write
# and no leftover files beside it, and SIGTERM ending the server at once with slow clients
# connected.
set -uo pipefail
server="$1"
work="$(mktemp -d)"
server_pid=""
trap '[ -n "$server_pid" ] && kill -9 "$server_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }
echo "cli-test-token" > "$work/token"
printf '{"config":{"levelVersion":3}}' > "$work/cloud.json"

start() {
  rm -f "$work/server.out"
  "$server" --port 0 --data "$work/cloud.json" --token-file "$work/token" > "$work/server.out" 2>&1 &
  server_pid=$!
  url=""
  for _ in $(seq 300); do
    url="$(grep -o 'http://[0-9.]*:[0-9][0-9]*' "$work/server.out" 2>/dev/null | head -1)"
    [ -n "$url" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$url" ]; then
    kill -0 "$server_pid" 2>/dev/null && echo "FAIL: the server gave no address in 15 s" \
      || { wait "$server_pid"; echo "FAIL: the server ended with $? at start"; }
    cat "$work/server.out"
    exit 1
  fi
}

start
grep -q "imported the tree of $work/cloud.json" "$work/server.out" || fail "no import at first start"
[ "$(curl -s "$url/config/levelVersion.json")" = 3 ] || fail "the imported tree is not served"

# Each round: a burst of writes, SIGKILL at a random moment, a restart that must serve every
# write that was answered.
for round in $(seq 8); do
  for i in $(seq 40); do
    if curl -s -f -o /dev/null -X PUT -H "Authorization: Bearer cli-test-token" \
        -d "{\"round\":$round,\"i\":$i}" "$url/levels/r${round}w$i.json"; then
      echo "r${round}w$i" >> "$work/answered"
    fi
  done &
  writer=$!
  sleep "0.0$((RANDOM % 9 + 1))"
  kill -9 "$server_pid"; wait "$server_pid" 2>/dev/null
  wait "$writer" 2>/dev/null
  start
  [ "$(curl -s -o /dev/null -w '%{http_code}' "$url/health")" = 200 ] || fail "round $round: not healthy after a kill"
done
if [ -f "$work/answered" ]; then
  levels="$(curl -s "$url/levels.json")"
  while read -r key; do
    case "$levels" in *"\"$key\""*) ;; *) fail "the answered write $key is gone";; esac
  done < "$work/answered"
fi
leftovers="$(ls "$work" | grep -v -x -e cloud.json -e cloud.sqlite3 -e cloud.sqlite3-wal -e cloud.sqlite3-shm -e token -e server.out -e answered)"
[ -z "$leftovers" ] || fail "files left beside the database: $leftovers"

# SIGTERM with twenty clients that never finish their request head.
python3 - "${url##*:}" <<'PY' &
import socket, sys, time
sockets = []
for _ in range(20):
    s = socket.create_connection(("127.0.0.1", int(sys.argv[1])))
    s.send(b"GET /config.json HTTP/1.1\r\nHo")
    sockets.append(s)
time.sleep(3)
PY
slow=$!
sleep 0.3
started=$(date +%s%N)
kill -TERM "$server_pid"; wait "$server_pid"; code=$?
server_pid=""
took=$(( ($(date +%s%N) - started) / 1000000 ))
[ "$code" = 0 ] || fail "SIGTERM ended the server with $code"
[ "$took" -lt 2000 ] || fail "SIGTERM took $took ms with slow clients connected"
kill "$slow" 2>/dev/null
grep -q "cli-test-token" "$work/server.out" && fail "the token is in the request log"

[ "$failures" -eq 0 ] && echo "all level server program checks passed"
exit "$failures"
