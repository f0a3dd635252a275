#!/bin/sh
# Plays Lakeside Cabin in a real 1280x720 window on a virtual X display (tools/window_play.py),
# from a data folder made by prepare_lakeside.sh, with the steps in lakeside_cabin.json.
#
#   tools/window/lakeside_cabin.sh OUT_DIR [GAME]
#
# OUT_DIR gets the screenshots and the game's log; the data folder lives in OUT_DIR/data.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:?usage: lakeside_cabin.sh OUT_DIR [GAME]}
game=${2:-$here/../../build/cleanup-crew}
mkdir -p "$out"
"$here/prepare_lakeside.sh" "$out/data" "$game"
/usr/bin/python3 "$here/../window_play.py" --steps "$here/lakeside_cabin.json" --out "$out" -- \
  "$game" --window 1280x720 --data-dir "$out/data"
