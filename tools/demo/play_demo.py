#!/usr/bin/env python3
"""`make demo`: plays the whole-game script headless from a fresh data folder, keeps a screenshot
of each stage in demo/, writes demo/index.html (the stages in order with what the player did and
the money and stars after it) and prints one line of figures.

    python3 tools/demo/play_demo.py --exe build/cleanup-crew [--out demo] [--seed 7]

The script is made by make_script.py; its "@FIND_EVERY_ITEM@" step is filled in here (see
hunt_taps). The data folder gets quiet ad settings (no consent form, no ad filled), as the
game's own playthrough tests have, so every run plays the same.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gallery  # noqa: E402
import make_script  # noqa: E402
from game_content import Content  # noqa: E402

QUIET_ADS = {"ads": {"consentRequired": False, "fillRate": 0}}
FIND_SECONDS = 1.0  # between two finds, as the evidence-hunt playthrough waits


def fresh_data(folder):
    if os.path.exists(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    with open(os.path.join(folder, "settings.json"), "w", encoding="utf-8") as f:
        json.dump(QUIET_ADS, f)
        f.write("\n")


def fill(steps, out, shots, shots_on):
    """The steps with their folders filled in; screenshots only when asked for."""
    text = json.dumps(steps).replace("@OUT@", out).replace("@SHOTS@", shots)
    return [s for s in json.loads(text) if shots_on or "screenshot" not in s]


def run(exe, data, steps, work, name, seed, log_tail=30):
    """Plays steps on data; returns (exit code, seconds of wall time)."""
    script = os.path.join(work, name + ".json")
    with open(script, "w", encoding="utf-8") as f:
        json.dump(steps, f, indent=0)
    log = os.path.join(work, name + ".log")
    start = time.monotonic()
    with open(log, "w", encoding="utf-8") as err:
        code = subprocess.call([exe, "--headless", "--data-dir", data, "--seed", str(seed),
                                "--script", script], stdout=subprocess.DEVNULL, stderr=err)
    took = time.monotonic() - start
    if code != 0:
        with open(log, encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
        sys.stderr.write("".join(lines[-log_tail:]))
    return code, took


def hunt_taps(exe, steps, work, seed):
    """The taps that win the hunt's level: the script is played up to the marker, and the
    listed items the dump shows are tapped where its screen_objects put them; then again with
    those taps, until the level is won (the same seed plays the same)."""
    at = steps.index(make_script.FIND_MARKER)
    before = fill(steps[:at], work + "/probe_out", work + "/probe_shots", False)
    os.makedirs(work + "/probe_out", exist_ok=True)
    finds, tapped = [], set()
    for round_ in range(1, 21):
        probe = os.path.join(work, "probe.json")
        data = os.path.join(work, "probe_data")
        fresh_data(data)
        code, _ = run(exe, data, before + finds + [{"dump": probe}], work, "probe", seed)
        if code != 0:
            raise SystemExit("demo: the script fails before the evidence hunt")
        with open(probe, encoding="utf-8") as f:
            dump = json.load(f)
        hunt = dump.get("extra", {}).get("hunt")
        if hunt is None:
            raise SystemExit("demo: no evidence hunt open at the marker (%s)" % dump["scene"])
        if hunt["status"] == "Win":
            return finds
        shown = {o["path"]: o for o in dump.get("screen_objects", [])}
        new = 0
        for item in hunt["items"]:
            path = item["path"]
            if not item["listed"] or item["found"] or path in tapped:
                continue
            if path not in shown:
                raise SystemExit("demo: %s is listed but not on the screen" % path)
            finds += [{"tap_at": [shown[path]["x"], shown[path]["y"]]}, {"wait": FIND_SECONDS}]
            tapped.add(path)
            new += 1
        if not new:
            raise SystemExit("demo: the hunt has nothing listed left to find (%s)"
                             % hunt["status"])
    raise SystemExit("demo: the hunt's level was not won in 20 rounds")


def with_taps(steps, taps):
    out = []
    for s in steps:
        out.extend(taps if s == make_script.FIND_MARKER else [s])
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--exe", required=True, help="the game's executable")
    parser.add_argument("--out", default="demo", help="where the pictures and page go")
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--script", help="a script made by make_script.py (default: make one)")
    args = parser.parse_args()
    if args.script:
        with open(args.script, encoding="utf-8") as f:
            steps = json.load(f)
        stages = None
    else:
        plan = make_script.build(Content(), short=False)
        steps, stages = plan.steps, plan.stages
    os.makedirs(args.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="crew-demo-")
    try:
        taps = hunt_taps(args.exe, steps, work, args.seed)
        dumps = os.path.join(work, "dumps")
        os.makedirs(dumps)
        data = os.path.join(work, "data")
        fresh_data(data)
        whole = fill(with_taps(steps, taps), dumps, os.path.abspath(args.out), True)
        code, took = run(args.exe, data, whole, work, "demo", args.seed)
        # The gallery shows the stages reached, also when the run stopped short of the end.
        figures = gallery.write(args.out, dumps, stages, took)
        if code != 0:
            print("demo: the playthrough stopped (exit %d) after %d jobs; its log is above; "
                  "the stages reached are in %s/index.html" % (code, figures[0], args.out))
            return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("demo: %d jobs completed, $%d money and %d stars earned, %d s of play in %d s"
          % figures)
    return 0


if __name__ == "__main__":
    sys.exit(main())
