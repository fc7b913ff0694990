#!/usr/bin/env bash
# The README's nginx configuration, run as it stands in front of a level server on loopback:
# TLS with a certificate made for the test, reads and writes through it (the token in the
# Authorization header and in ?auth=), oversized bodies refused by nginx, and no token in its
# access log. Skipped (exit 77) where nginx is not installed; scripts/server-tests installs it.
set -uo pipefail
server="$1"
conf="$2"
nginx="$(command -v nginx || echo /usr/sbin/nginx)"
[ -x "$nginx" ] || { echo "nginx is not installed; skipped"; exit 77; }
work="$(mktemp -d)"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

echo "nginx-test-token" > "$work/token"
"$server" --port 0 --database "$work/tree.sqlite3" --token-file "$work/token" \
  --trusted-proxy 127.0.0.1 --share-rate 1/3600 > "$work/server.out" &
pids+=($!)
for _ in $(seq 300); do grep -q "http://" "$work/server.out" 2>/dev/null && break; sleep 0.05; done
upstream="$(grep -o '127.0.0.1:[0-9]*' "$work/server.out" | head -1)"
[ -n "$upstream" ] || { echo "FAIL: the server did not start"; exit 1; }

openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=levels.example.org" \
  -addext "subjectAltName=DNS:levels.example.org" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null || { echo "FAIL: no certificate"; exit 1; }
https_port="$(free_port)"
http_port="$(free_port)"
# Only the addresses, files and port change; every other line is the README's.
sed -e "s|listen 443 ssl;|listen 127.0.0.1:$https_port ssl;|" \
    -e "s|listen 80;|listen 127.0.0.1:$http_port;|" \
    -e "s|/etc/letsencrypt/live/levels.example.org/fullchain.pem|$work/cert.pem|" \
    -e "s|/etc/letsencrypt/live/levels.example.org/privkey.pem|$work/key.pem|" \
    -e "s|/var/log/nginx/voltwork-levels.log|$work/access.log|" \
    -e "s|server 127.0.0.1:8765;|server $upstream;|" "$conf" > "$work/site.conf"
mkdir -p "$work/temp"
cat > "$work/nginx.conf" <<CONF
daemon off;
pid $work/nginx.pid;
error_log $work/error.log;
events {}
http {
  client_body_temp_path $work/temp/body;
  proxy_temp_path $work/temp/proxy;
  fastcgi_temp_path $work/temp/fastcgi;
  uwsgi_temp_path $work/temp/uwsgi;
  scgi_temp_path $work/temp/scgi;
  access_log off;
  include $work/site.conf;
}
CONF
"$nginx" -t -p "$work" -c "$work/nginx.conf" 2> "$work/check" || { echo "FAIL: nginx refuses the configuration: $(cat "$work/check")"; exit 1; }
"$nginx" -p "$work" -c "$work/nginx.conf" 2>> "$work/error.log" &
pids+=($!)
base="https://levels.example.org:$https_port"
tls=(--cacert "$work/cert.pem" --resolve "levels.example.org:$https_port:127.0.0.1" -s)
for _ in $(seq 100); do curl "${tls[@]}" -o /dev/null "$base/health" && break; sleep 0.05; done

[ "$(curl "${tls[@]}" "$base/health")" = '{"status":"ok"}' ] || fail "health through the proxy"
[ "$(curl "${tls[@]}" -X PUT -H "Authorization: Bearer nginx-test-token" -d '{"levelVersion":4}' "$base/config.json")" = '{"levelVersion":4}' ] \
  || fail "a write with the token in the header"
[ "$(curl "${tls[@]}" -X PUT -d '5' "$base/config/levelVersion.json?auth=nginx-test-token")" = '5' ] \
  || fail "a write with the token in the address"
[ "$(curl "${tls[@]}" "$base/config.json")" = '{"levelVersion":5}' ] || fail "a read through the proxy"
status="$(curl "${tls[@]}" -o /dev/null -w '%{http_code}' -X PUT -d 1 "$base/config.json")"
[ "$status" = 401 ] || fail "a write without the token answered $status"
head -c $((18 << 20)) /dev/zero > "$work/big"
status="$(curl "${tls[@]}" -o /dev/null -w '%{http_code}' -X PUT -H "Authorization: Bearer nginx-test-token" --data-binary @"$work/big" "$base/big.json")"
[ "$status" = 413 ] || fail "an 18 MB body answered $status"
status="$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$http_port/config.json")"
[ "$status" = 301 ] || fail "plain HTTP answered $status instead of a redirect"
# Shared levels are counted per client: nginx names it, and a client's own header is not believed.
share() {  # source address, forged X-Forwarded-For
  curl "${tls[@]}" --interface "$1" -o /dev/null -w '%{http_code}' -X PUT -H "X-Forwarded-For: $2" \
    -d '{}' "$base/shared.json"
}
[ "$(share 127.0.0.1 203.0.113.1)" = 400 ] || fail "a first share through the proxy is admitted"
[ "$(share 127.0.0.1 203.0.113.2)" = 429 ] || fail "a forged X-Forwarded-For escapes the limit"
[ "$(share 127.0.0.2 203.0.113.2)" = 400 ] || fail "another client has a window of its own"
grep -q "nginx-test-token" "$work/access.log" && fail "nginx logged the token"
grep -q "nginx-test-token" "$work/server.out" && fail "the server logged the token"
grep -q '"PUT /config/levelVersion.json" 200' "$work/access.log" || fail "no access log line: $(cat "$work/access.log")"

[ "$failures" -eq 0 ] && echo "all nginx proxy checks passed"
exit "$failures"
