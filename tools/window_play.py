#!/usr/bin/env python3
"""Plays the game in a real window on a virtual X display and takes screenshots of it.

    python3 tools/window_play.py --steps steps.json --out DIR -- build/cleanup-crew --window \
        1280x720 --data-dir /tmp/crew

It starts Xvfb (1280x720x24, its frame buffer in a file), starts the game on it, sends the
steps as real X input events (the XTest extension, the same path a keyboard and a mouse take)
and writes the frame buffer as PNG files into DIR. The steps are a JSON list:

    {"wait": s}                        let the game run
    {"key": "Return"}                  press and release a key (X key names: w, Escape, space)
    {"hold_key": "w", "seconds": s}    hold a key down
    {"click": [x, y]}                  move the pointer there and click the left button
    {"hold_click": [x, y], "seconds": s}
    {"drag": [x0, y0, x1, y1], "seconds": s}   left button down at the first point, moved
    {"shot": "name.png"}               write the screen as DIR/name.png

Needs Xvfb, libX11 and libXtst (in the desktop build's packages) and python3-pil.
"""

import argparse
import ctypes
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

from PIL import Image

STEP_HZ = 60.0


class XInput:
    """Fake keyboard and pointer events through XTest."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        for f in ("XTestFakeKeyEvent", "XTestFakeButtonEvent"):
            getattr(self.xtst, f).argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                              ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.dpy = None
        for _ in range(50):
            self.dpy = self.x11.XOpenDisplay(display.encode())
            if self.dpy:
                break
            time.sleep(0.1)
        if not self.dpy:
            raise SystemExit("window_play: cannot open display " + display)

    def keycode(self, name):
        sym = self.x11.XStringToKeysym(name.encode())
        code = self.x11.XKeysymToKeycode(self.dpy, sym) if sym else 0
        if not code:
            raise SystemExit("window_play: unknown key '%s'" % name)
        return code

    def key(self, name, down):
        self.xtst.XTestFakeKeyEvent(self.dpy, self.keycode(name), 1 if down else 0, 0)
        self.x11.XFlush(self.dpy)

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.dpy, -1, int(x), int(y), 0)
        self.x11.XFlush(self.dpy)

    def button(self, down):
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 1 if down else 0, 0)
        self.x11.XFlush(self.dpy)


def save_framebuffer(path, out):
    """Xvfb -fbdir keeps the screen as an XWD file; this writes it as a PNG."""
    data = open(path, "rb").read()
    head = struct.unpack(">25I", data[:100])
    size, width, height, line, colours = head[0], head[4], head[5], head[12], head[19]
    start = size + colours * 12
    img = Image.frombuffer("RGBX", (width, height), data[start:start + line * height], "raw",
                           "BGRX", line, 1)
    img.convert("RGB").save(out)


def run_steps(steps, x, fb, out):
    for step in steps:
        if "wait" in step:
            time.sleep(step["wait"])
        elif "key" in step:
            x.key(step["key"], True)
            time.sleep(0.08)
            x.key(step["key"], False)
            time.sleep(0.1)
        elif "hold_key" in step:
            x.key(step["hold_key"], True)
            time.sleep(step.get("seconds", 0.5))
            x.key(step["hold_key"], False)
        elif "click" in step or "hold_click" in step:
            px, py = step.get("click") or step["hold_click"]
            x.move(px, py)
            time.sleep(0.05)
            x.button(True)
            time.sleep(step.get("seconds", 0.08))
            x.button(False)
            time.sleep(0.1)
        elif "drag" in step:
            x0, y0, x1, y1 = step["drag"]
            n = max(1, int(step.get("seconds", 0.5) * STEP_HZ))
            x.move(x0, y0)
            time.sleep(0.05)
            x.button(True)
            for i in range(1, n + 1):
                x.move(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n)
                time.sleep(1.0 / STEP_HZ)
            x.button(False)
            time.sleep(0.1)
        elif "shot" in step:
            time.sleep(0.2)  # let the frame buffer catch up with the last frame
            save_framebuffer(fb, os.path.join(out, step["shot"]))
            print("window_play: wrote", os.path.join(out, step["shot"]))
        else:
            raise SystemExit("window_play: unknown step %r" % step)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--steps", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--display", default=":87")
    ap.add_argument("--size", default="1280x720")
    ap.add_argument("game", nargs=argparse.REMAINDER)
    a = ap.parse_args()
    game = a.game[1:] if a.game and a.game[0] == "--" else a.game
    if not game:
        raise SystemExit("window_play: give the game's command after --")
    steps = json.load(open(a.steps))
    os.makedirs(a.out, exist_ok=True)
    fbdir = tempfile.mkdtemp(prefix="crew-fb-")
    xvfb = subprocess.Popen(["Xvfb", a.display, "-screen", "0", a.size + "x24", "-fbdir", fbdir,
                             "-nolisten", "tcp"], stderr=subprocess.DEVNULL)
    proc = None
    try:
        x = XInput(a.display)
        env = dict(os.environ, DISPLAY=a.display)
        log = open(os.path.join(a.out, "game.log"), "w")
        proc = subprocess.Popen(game, env=env, stdout=log, stderr=subprocess.STDOUT)
        run_steps(steps, x, os.path.join(fbdir, "Xvfb_screen0"), a.out)
        if proc.poll() is not None:
            print("window_play: the game exited with", proc.returncode, file=sys.stderr)
            return 1
        return 0
    finally:
        if proc and proc.poll() is None:
            proc.terminate()
            proc.wait(timeout=10)
        xvfb.terminate()
        xvfb.wait(timeout=10)
        shutil.rmtree(fbdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
