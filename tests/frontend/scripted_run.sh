# What every scripted-run test shares: the game headless (no window, no sound card), a count of
# failed checks that lets a run go on after one, and readers of the game's --ui-dump.
# Sourced, not run.
export SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }
field() {  # file, python expression over the document d
  python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print($2)" "$1"
}
control() {  # file, control name: its text
  field "$1" "[c['text'] for c in d['controls'] if c['name'] == '$2'][0]"
}
finish() {  # what the run checked, for its last line
  if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
  fi
  echo "$1: every check passed"
  exit 0
}
