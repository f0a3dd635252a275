#!/usr/bin/env python3
"""Plays a window_play.py steps file headless, to see where the player stands at each shot.

    python3 tools/window/rehearse.py --steps STEPS --data-dir DIR --out OUT [--game GAME]
        [--prefix FILE]

It turns the window steps into the runner's script with the same timings (keys, held keys,
clicks, drags, waits) and runs the game headless on DIR (a copy of it, the folder itself is left
as it is). At each {"shot": NAME} it writes OUT/NAME (the runner's offscreen screenshot) and
OUT/NAME.json (the state dump), and prints the player's position, yaw and pitch with the
active action buttons. --prefix is a runner script played first (e.g. the restart steps).
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

# The X keys window_play.py sends, as the runner names them.
KEYS = {"Escape": "escape", "Return": "return", "space": "space", "Tab": "tab"}


def to_script(steps, out):
    script = []
    for step in steps:
        if "wait" in step:
            script.append({"wait": step["wait"]})
        elif "key" in step:
            script += [{"key": KEYS.get(step["key"], step["key"]), "seconds": 0.08},
                       {"wait": 0.1}]
        elif "hold_key" in step:
            script.append({"key": KEYS.get(step["hold_key"], step["hold_key"]),
                           "seconds": step.get("seconds", 0.5)})
        elif "click" in step or "hold_click" in step:
            px, py = step.get("click") or step["hold_click"]
            script += [{"wait": 0.05}, {"tap_at": [px, py]}, {"wait": 0.1}]
        elif "drag" in step:
            script += [{"wait": 0.05}, {"drag": step["drag"], "seconds": step.get("seconds", 0.5)},
                       {"wait": 0.1}]
        elif "shot" in step:
            script += [{"wait": 0.2}, {"screenshot": os.path.join(out, step["shot"])},
                       {"dump": os.path.join(out, step["shot"] + ".json")}]
        else:
            raise SystemExit("rehearse: unknown step %r" % step)
    return script


def report(out, name):
    d = json.load(open(os.path.join(out, name + ".json")))
    p = d.get("player") or {}
    pos = p.get("position") or {}
    actions = [u["path"].split("/")[-1] for u in d["ui"]
               if u["path"].startswith("Canvas/ActionLayer/") and u["path"].count("/") == 2]
    tasks = [u.get("text") for u in d["ui"] if u["path"].endswith("TaskRow/Progress")]
    timer = [u.get("text") for u in d["ui"] if u["path"].endswith("MissionTimer/Time")]
    print("%-28s t=%6.1f pos=(%.2f, %.2f, %.2f) yaw=%.1f pitch=%.1f tasks=%s timer=%s actions=%s"
          % (name, d["time"], pos.get("x", 0), pos.get("y", 0), pos.get("z", 0),
             p.get("yaw", 0), p.get("pitch", 0), tasks, timer, actions))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--steps", required=True)
    ap.add_argument("--data-dir", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--game", default="build/cleanup-crew")
    ap.add_argument("--prefix")
    a = ap.parse_args()
    steps = json.load(open(a.steps))
    os.makedirs(a.out, exist_ok=True)
    out = os.path.abspath(a.out)
    script = json.load(open(a.prefix)) if a.prefix else []
    script += to_script(steps, out)
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "data")
        shutil.copytree(a.data_dir, data)
        path = os.path.join(tmp, "script.json")
        json.dump(script, open(path, "w"), indent=1)
        run = subprocess.run([a.game, "--headless", "--data-dir", data, "--script", path],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        open(os.path.join(out, "rehearse.log"), "w").write(run.stdout)
        for step in steps:
            if "shot" in step and os.path.exists(os.path.join(out, step["shot"] + ".json")):
                report(out, step["shot"])
        if run.returncode != 0:
            print(run.stdout[-3000:], file=sys.stderr)
            print("rehearse: the game ended with", run.returncode, file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
