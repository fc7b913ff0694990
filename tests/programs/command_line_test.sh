#!/usr/bin/env bash
# VERSION PROGRAM...: each program's --version, --help and a bad flag, as a user's shell sees them.
set -uo pipefail
version="$1"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for program in "$@"; do
  name="$(basename "$program")"
  "$program" --version >"$work/out" 2>"$work/err"; code=$?
  [ "$code" = 0 ] || fail "$name --version exits $code"
  [ "$(cat "$work/out")" = "$name $version" ] || fail "$name --version prints '$(cat "$work/out")'"
  [ -s "$work/err" ] && fail "$name --version writes to stderr: $(cat "$work/err")"

  "$program" --help >"$work/out" 2>"$work/err"; code=$?
  [ "$code" = 0 ] || fail "$name --help exits $code"
  grep -q "^usage: $name" "$work/out" || fail "$name --help prints no usage on stdout"
  [ -s "$work/err" ] && fail "$name --help writes to stderr: $(cat "$work/err")"

  "$program" --no-such-flag >"$work/out" 2>"$work/err"; code=$?
  [ "$code" != 0 ] || fail "$name accepts an unknown flag"
  [ -s "$work/out" ] && fail "$name prints its refusal on stdout: $(cat "$work/out")"
  [ -s "$work/err" ] || fail "$name refuses an unknown flag without a word on stderr"
done

# A command's own help, and the tool without a command, as the usage says.
cli="$1"
"$cli" simulate --help >"$work/out" 2>/dev/null || fail "voltwork-cli simulate --help exits non-zero"
grep -q "^usage: voltwork-cli simulate" "$work/out" || fail "voltwork-cli simulate --help: $(cat "$work/out")"
"$cli" >"$work/out" 2>"$work/err"; code=$?
[ "$code" = 2 ] || fail "voltwork-cli without a command exits $code"
grep -q "^usage:" "$work/err" || fail "voltwork-cli without a command gives no usage on stderr"

[ "$failures" = 0 ] && echo "every program answers as expected"
exit $(( failures > 0 ))
