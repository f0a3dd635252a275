#!/bin/sh
# Makes a data folder whose save stands at the start of the Lakeside Cabin job: plays the first
# run headless (consent, the safe-house missions, the first job), then picks the cabin from the
# job board and stops the game while the job loads. A window start on the folder resumes the job.
#
#   tools/window/prepare_lakeside.sh DATA_DIR [GAME]
#
# GAME is the game's binary (default: build/cleanup-crew). DATA_DIR is made afresh.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
data=${1:?usage: prepare_lakeside.sh DATA_DIR [GAME]}
game=${2:-$root/build/cleanup-crew}
[ -x "$game" ] || { echo "prepare_lakeside: no game binary at $game" >&2; exit 2; }
rm -rf "$data"
mkdir -p "$data"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/out/first" "$work/shots"
echo '{"ads": {"consentRequired": false, "fillRate": 0}}' >"$data/settings.json"
sed -e "s|@OUT@|$work/out|g" -e "s|@SHOTS@|$work/shots|g" \
  "$root/tests/content/playthrough_first_run.json" >"$work/first.json"
"$game" --headless --data-dir "$data" --script "$work/first.json" >"$work/first.log" 2>&1 ||
  { cat "$work/first.log" >&2; echo "prepare_lakeside: the first run failed" >&2; exit 1; }
# The second script ends by killing the game (SIGKILL, exit 137) once the job has started.
rc=0
"$game" --headless --data-dir "$data" --script "$root/tools/window/to_lakeside.json" \
  >"$work/board.log" 2>&1 || rc=$?
if [ "$rc" -ne 137 ]; then
  cat "$work/board.log" >&2
  echo "prepare_lakeside: picking the job ended with $rc, not the expected kill" >&2
  exit 1
fi
echo "prepare_lakeside: $data stands at the start of Lakeside Cabin"
