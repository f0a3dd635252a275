"""Builds a window_play.py steps file by rehearsing it headless as it grows.

Window input is blind: the driver cannot ask the game where the player stands. So the steps are
composed here, and after each move the steps so far are played headless (rehearse.py's
conversion, the same key and drag timings) to read the player's position, yaw and pitch from the
state dump. Aiming at an object asks the runner's look_at for the angles and turns them into a
mouse drag; nothing but the resulting keys, clicks and drags goes into the window's steps.
"""

import json
import math
import os
import shutil
import subprocess
import tempfile

import rehearse

DEG_PER_PX = 0.255  # the look speed at 720p: degrees per dragged pixel
WALK_SPEED = 4.0    # metres a second, for the first guess of a walk's length


class Plan:
    def __init__(self, game, data_dir, prefix, origin):
        self.game, self.data_dir, self.origin = game, data_dir, origin
        self.prefix = json.load(open(prefix))
        self.steps = []
        self.tmp = tempfile.mkdtemp(prefix="crew-plan-")

    def run(self, extra):
        """Plays the steps so far headless, then the runner steps in extra; the last dump."""
        data = os.path.join(self.tmp, "data")
        shutil.rmtree(data, ignore_errors=True)
        shutil.copytree(self.data_dir, data)
        dump = os.path.join(self.tmp, "probe.json")
        script = self.prefix + rehearse.to_script(self.steps, self.tmp) + extra + [
            {"dump": dump}]
        path = os.path.join(self.tmp, "script.json")
        json.dump(script, open(path, "w"))
        r = subprocess.run([self.game, "--headless", "--data-dir", data, "--script", path],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if r.returncode != 0:
            raise SystemExit("plan: headless run failed:\n" + r.stdout[-2000:])
        return json.load(open(dump))

    def state(self):
        return self.run([])

    def where(self):
        p = self.state()["player"]
        pos = p["position"]
        return (pos["x"] - self.origin[0], pos["z"] - self.origin[1], p["yaw"], p["pitch"])

    def add(self, *steps):
        self.steps += list(steps)

    def turn(self, yaw, pitch):
        """Drags the view to the yaw and pitch (degrees) from where it is now."""
        _, _, y0, p0 = self.where()
        dyaw = (yaw - y0 + 180) % 360 - 180
        dx, dy = dyaw / DEG_PER_PX, (pitch - p0) / DEG_PER_PX
        while abs(dx) > 0.5 or abs(dy) > 0.5:
            sx = max(-420, min(420, dx))
            sy = max(-300, min(300, dy))
            x0 = 1220 if sx < 0 else 760
            y0 = 460 if sy < 0 else 160
            # The top right holds buttons: start lower there when the drag goes up.
            if sy < 0:
                y0 = 520
            self.add({"drag": [x0, y0, int(round(x0 + sx)), int(round(y0 + sy))],
                      "seconds": 0.4})
            dx -= int(round(x0 + sx)) - x0
            dy -= int(round(y0 + sy)) - y0

    def aim(self, path):
        """Turns the view onto the object (the angles the runner's look_at finds)."""
        p = self.run([{"look_at": path}])["player"]
        self.turn(p["yaw"], p["pitch"])

    def aim_point(self, x, y, z):
        px, pz, _, _ = self.where()
        dx, dz = x - px, z - pz
        yaw = math.degrees(math.atan2(dx, dz))
        pitch = math.degrees(math.atan2(1.61 - y, math.hypot(dx, dz)))
        self.turn(yaw, pitch)

    def walk_to(self, x, z, tolerance=0.25, tries=4):
        """Turns toward the point (local x, z) and holds W until the player stands near it."""
        for _ in range(tries):
            px, pz, _, pitch = self.where()
            d = math.hypot(x - px, z - pz)
            if d < tolerance:
                return
            self.turn(math.degrees(math.atan2(x - px, z - pz)), 0)
            self.add({"hold_key": "w", "seconds": round(max(0.08, d / WALK_SPEED), 2)},
                     {"wait": 0.3})
        px, pz, _, _ = self.where()
        print("plan: walk to (%.2f, %.2f) stopped at (%.2f, %.2f)" % (x, z, px, pz))

    def walk_path(self, points, tolerance=0.3):
        """Walks through the points (local x, z) in turn."""
        for x, z in points:
            self.walk_to(x, z, tolerance, tries=6)

    def shows(self, text):
        """Whether an active UI text reads so."""
        return any(u.get("text") == text for u in self.state()["ui"])

    def tasks(self):
        d = self.state()
        return [u.get("text") for u in d["ui"] if u["path"].endswith("TaskRow/Progress")]

    def actions(self):
        d = self.state()
        return sorted({u["path"].split("/")[2] for u in d["ui"]
                       if u["path"].startswith("Canvas/ActionLayer/") and
                       u["path"].count("/") >= 2})

    def save(self, path):
        with open(path, "w") as f:
            f.write("[\n" + ",\n".join("  " + json.dumps(s) for s in self.steps) + "\n]\n")
        shutil.rmtree(self.tmp, ignore_errors=True)
