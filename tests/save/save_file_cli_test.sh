#!/usr/bin/env bash
# The save-file command: encode and decode agree with each other and refuse bad input with 2.
set -uo pipefail
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # description, expected exit code, actual exit code
  if [ "$2" != "$3" ]; then echo "FAIL: $1 (exit $3, expected $2)"; failures=$((failures + 1)); fi
}

printf '{"levelVersion":3,"unknown":1,"savedCircuits":[{"commandKVs":"x","fileName":"n\\u00e9"}]}' > "$work/plain.json"
"$cli" save-file encode "$work/plain.json" > "$work/data.txt"; check "encode" 0 $?
"$cli" save-file decode "$work/data.txt" > "$work/decoded.json"; check "decode" 0 $?
expected='{"savedCircuits":[{"fileName":"né","commandKVs":"x"}],"levels":[],"enableBannerAds":false,"enableInterstitialAds":false,"interstitialAddProbability":0.25,"levelVersion":3,"lastUpdatedDate":0,"maxSupportedVersionForLevelUpdates":0.0,"myLevels":[]}'
[ "$(cat "$work/decoded.json")" = "$expected" ] || { echo "FAIL: decoded JSON: $(cat "$work/decoded.json")"; failures=$((failures + 1)); }
[ "$(base64 -d "$work/data.txt")" = "$expected" ] || { echo "FAIL: encoded text is not Base64 of the JSON"; failures=$((failures + 1)); }

"$cli" save-file decode "$work/plain.json" 2> "$work/err"; check "decode of plain JSON" 2 $?
grep -q "is not Base64" "$work/err" || { echo "FAIL: no clear message: $(cat "$work/err")"; failures=$((failures + 1)); }
printf '{"levels":[{"locked":"no"}]}' > "$work/bad.json"
"$cli" save-file encode "$work/bad.json" 2> "$work/err"; check "encode of a bad record" 2 $?
grep -q "levels\[0\].locked" "$work/err" || { echo "FAIL: message does not say where: $(cat "$work/err")"; failures=$((failures + 1)); }
"$cli" save-file decode "$work/missing.txt" 2> /dev/null; check "missing file" 2 $?
"$cli" save-file decode /dev/zero 2> "$work/err"; check "endless input" 2 $?
grep -q "larger than 64 MB" "$work/err" || { echo "FAIL: no size message: $(cat "$work/err")"; failures=$((failures + 1)); }

# -o replaces the output only when the record was read whole.
"$cli" save-file encode "$work/plain.json" -o "$work/out.txt"; check "encode -o" 0 $?
cmp -s "$work/out.txt" "$work/data.txt" || { echo "FAIL: -o wrote other text than standard output"; failures=$((failures + 1)); }
"$cli" save-file encode "$work/bad.json" -o "$work/out.txt" 2> /dev/null; check "encode -o of a bad record" 2 $?
cmp -s "$work/out.txt" "$work/data.txt" || { echo "FAIL: a refused record changed the output file"; failures=$((failures + 1)); }
printf '{"savedCircuits":[{"fileName":"kept"},{"fileName":"bad","commandKVs":1}]}' > "$work/entry.json"
"$cli" save-file encode "$work/entry.json" -o "$work/out.txt" 2> /dev/null; check "encode of a record with a bad entry" 2 $?
"$cli" save-file decode "$work/out.txt" -o "$work/back.json"; check "decode -o" 0 $?
[ "$(cat "$work/back.json")" = "$expected" ] || { echo "FAIL: decode -o: $(cat "$work/back.json")"; failures=$((failures + 1)); }
# encode makes only saves that decode and the game read back: a record whose save would be larger
# than the reader takes is refused, whether its JSON is too long already or grows when written whole.
python3 -c 'import sys; sys.stdout.write("{\"savedCircuits\":[{\"commandKVs\":\"" + "x" * (50 << 20) + "\"}]}")' > "$work/huge.json"
"$cli" save-file encode "$work/huge.json" -o "$work/out.txt" 2> "$work/err"; check "encode of a 50 MB record" 2 $?
grep -q "more than a save file can hold" "$work/err" || { echo "FAIL: no size message: $(cat "$work/err")"; failures=$((failures + 1)); }
python3 -c 'import sys; sys.stdout.write("{\"savedCircuits\":[{\"commandKVs\":\"" + "x" * ((48 << 20) - 64) + "\"}]}")' > "$work/grows.json"
"$cli" save-file encode "$work/grows.json" -o "$work/out.txt" 2> "$work/err"; check "encode of a record that grows past the limit" 2 $?
grep -q "would make a save the game cannot read: it would take 65 MB" "$work/err" || { echo "FAIL: no size message: $(cat "$work/err")"; failures=$((failures + 1)); }
cmp -s "$work/out.txt" "$work/data.txt" || { echo "FAIL: a refused record changed the output file"; failures=$((failures + 1)); }
rm -f "$work/huge.json" "$work/grows.json"
"$cli" save-file shred "$work/data.txt" 2> /dev/null; check "unknown mode" 2 $?
"$cli" save-file 2> /dev/null; check "no arguments" 2 $?
exit $((failures > 0))
