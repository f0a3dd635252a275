#!/usr/bin/env bash
# Whole-process figures of the shipped game, with public tools only (GNU time):
#   cold start: `cleanup-crew --headless` on a saved game (the first run's playthrough played)
#               up to the first frame of the gameplay scene, RUNS times (median printed);
#   long run:   the first run's playthrough followed by 600 s of play, its peak memory.
# Usage: bench/scripts/whole_game.sh [BUILD_DIR (default build-release)] [RUNS (default 9)]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$root/${1:-build-release}/cleanup-crew"
runs="${2:-9}"
[ -x "$bin" ] || { echo "no $bin: build it first (make bench builds build-release)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
quiet='{"ads": {"consentRequired": false, "fillRate": 0}}'
# The playthrough without its dumps and screenshots (they name the test's folders).
python3 - "$root/tests/content/playthrough_first_run.json" "$work/first_run.json" <<'PY'
import json, sys
steps = [s for s in json.load(open(sys.argv[1])) if "dump" not in s and "screenshot" not in s]
json.dump(steps, open(sys.argv[2], "w"))
PY
mkdir -p "$work/saved" && echo "$quiet" > "$work/saved/settings.json"
/usr/bin/time -f "%M" -o "$work/long.rss" "$bin" --headless --data-dir "$work/saved" \
  --script "$work/first_run.json" --seconds 600 > "$work/long.log" 2>&1
echo "long run (first run's playthrough + 600 s): peak RSS $(( $(cat "$work/long.rss") / 1024 )) MB"
# The splash hands over to the gameplay scene at frame 124 of a 60 fps run.
for i in $(seq 0 "$runs"); do
  /usr/bin/time -f "%e %M" -a -o "$work/start.txt" "$bin" --headless --data-dir "$work/saved" \
    --frames 125 > /dev/null 2>&1
done
tail -n "$runs" "$work/start.txt" | sort -n | awk -v n="$runs" \
  '{t[NR]=$1; m[NR]=$2} END {printf "cold start to gameplay: median %.0f ms wall (%d runs, first left out), peak RSS %d MB\n", t[int((n+1)/2)]*1000, n, m[int((n+1)/2)]/1024}'
