#!/usr/bin/env python3
"""Draws every texture and icon of the game into content/textures/ (PNG, 64-256 px).

Deterministic: the same script always writes the same files. Surfaces (floors, walls, truck
paint, tool finishes) are drawn fairly neutral so that materials can tint them; blood splats are
white with an alpha shape, because each stain tints its sprite with the chosen blood colour.

    python3 tools/make_textures.py [--out content/textures]
"""

import argparse
import math
import os
import random

from paint import Canvas, clamp01, fbm, mix, octaves, rgb

# A 5x7 pixel font for the few words painted on textures.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    " ": ["00000"] * 7,
}


def text(c, x, y, word, cell, color):
    """Paints word with its top-left corner at (x, y), each font pixel cell x cell."""
    for ch in word:
        rows = GLYPHS[ch]
        for j, row in enumerate(rows):
            for i, bit in enumerate(row):
                if bit == "1":
                    c.rect(x + i * cell, y + j * cell, x + (i + 1) * cell - 0.01,
                           y + (j + 1) * cell - 0.01, color)
        x += 6 * cell


def text_width(word, cell):
    return len(word) * 6 * cell - cell


# --- surfaces ------------------------------------------------------------------------------------

def wood_floor(size=256):
    c = Canvas(size, size)
    grain = octaves(4, 3, 11)
    planks = 12
    rnd = random.Random(5)
    tones = [0.85 + rnd.random() * 0.3 for _ in range(planks)]
    offsets = [rnd.random() for _ in range(planks)]
    base = rgb("#8a5a34")

    def f(x, y, _):
        row = int(y * planks / size)
        v = y * planks / size - row
        shift = offsets[row] * size
        u = ((x + shift) % size) / size
        n = fbm(grain, u * 4, v * 0.5 + row * 0.37)
        streak = 0.5 + 0.5 * math.sin((u * 40 + n * 6) * math.pi)
        t = tones[row] * (0.8 + 0.25 * n + 0.06 * streak)
        col = tuple(clamp01(base[i] * t) for i in range(3))
        edge = min(v, 1 - v) * size / planks
        joint = (u * 2) % 1.0
        if edge < 1.2 or min(joint, 1 - joint) * size < 1.0:
            col = tuple(x * 0.55 for x in col)
        return (*col, 1.0)

    c.shade(f)
    return c


def tile_floor(size=256, tiles=4, a="#e8e6df", b="#c9c7c0"):
    c = Canvas(size, size)
    n = octaves(8, 2, 21)
    ca, cb = rgb(a), rgb(b)

    def f(x, y, _):
        tx, ty = x * tiles // size, y * tiles // size
        col = ca if (tx + ty) % 2 == 0 else cb
        lx, ly = (x * tiles) % size, (y * tiles) % size
        k = 0.93 + 0.08 * fbm(n, x / size * 8, y / size * 8)
        if lx < tiles * 1.5 or ly < tiles * 1.5:
            return (0.55, 0.55, 0.53, 1.0)
        return (col[0] * k, col[1] * k, col[2] * k, 1.0)

    c.shade(f)
    return c


def noisy(size, color, seed, period=4, count=4, depth=0.25):
    c = Canvas(size, size)
    n = octaves(period, count, seed)
    base = rgb(color)

    def f(x, y, _):
        k = 1.0 - depth / 2 + depth * fbm(n, x / size * period, y / size * period)
        return (base[0] * k, base[1] * k, base[2] * k, 1.0)

    c.shade(f)
    return c


def concrete(size=256):
    c = noisy(size, "#9a9894", 31, period=8, count=4, depth=0.3)
    rnd = random.Random(3)
    for _ in range(40):  # pits and specks; no long cracks, the floors stretch the picture
        c.circle(rnd.random() * size, rnd.random() * size, rnd.uniform(0.6, 1.6),
                 (0.4, 0.39, 0.38, 0.5))
    return c


def carpet(size=128):
    c = noisy(size, "#b8b8b8", 41, period=16, count=3, depth=0.35)
    return c


def grass(size=128):
    c = Canvas(size, size)
    n = octaves(8, 3, 51)

    def f(x, y, _):
        k = fbm(n, x / size * 8, y / size * 8)
        return (0.25 + 0.12 * k, 0.45 + 0.2 * k, 0.18 + 0.08 * k, 1.0)

    c.shade(f)
    return c


def plaster(size=128):
    return noisy(size, "#e6e1d6", 61, period=8, count=4, depth=0.12)


def wallpaper(size=128):
    c = noisy(size, "#dcd5c4", 71, period=4, count=2, depth=0.08)
    for i in range(8):
        x = i * size / 8
        c.rect(x, 0, x + size / 32, size, (0.72, 0.66, 0.55, 0.55))
        for j in range(4):
            c.circle(x + size / 16, (j + 0.5) * size / 4, size / 40, (0.7, 0.6, 0.5, 0.5))
    return c


def brick(size=256):
    c = Canvas(size, size, (0.62, 0.6, 0.56, 1.0))
    n = octaves(16, 2, 81)
    rows, cols = 14, 4
    bh, bw = size / rows, size / cols
    rnd = random.Random(9)
    for r in range(rows):
        shift = (bw / 2) if r % 2 else 0
        for k in range(-1, cols + 1):
            x0 = k * bw + shift + 2
            y0 = r * bh + 2
            tone = 0.8 + rnd.random() * 0.3
            c.rect(x0, y0, x0 + bw - 4, y0 + bh - 4, (0.62 * tone, 0.3 * tone, 0.22 * tone, 1.0))

    def f(x, y, p):
        k = 0.9 + 0.2 * fbm(n, x / size * 16, y / size * 16)
        return (p[0] * k, p[1] * k, p[2] * k, 1.0)

    c.shade(f)
    return c


def wood_panel(size=128):
    c = noisy(size, "#7b5a3e", 91, period=4, count=3, depth=0.2)
    for i in range(4):
        x = i * size / 4
        c.rect(x, 0, x + 1.5, size, (0.25, 0.16, 0.1, 0.8))
    return c


def office_panel(size=128):
    c = noisy(size, "#c9ccd0", 95, period=8, count=2, depth=0.08)
    c.rect(0, size * 0.66, size, size * 0.68, (0.5, 0.52, 0.56, 0.8))
    for i in range(2):
        c.rect(i * size / 2, 0, i * size / 2 + 1.2, size, (0.55, 0.57, 0.6, 0.7))
    return c


def metal(size=64):
    c = noisy(size, "#b4b8bd", 101, period=4, count=3, depth=0.15)
    for y in range(0, size, 3):
        c.rect(0, y, size, y + 0.6, (1, 1, 1, 0.06))
    return c


# --- blood and markers (white with alpha; the stain's colour tints them) --------------------------

def splat(seed, size=128, drops=14, main=0.3, streaks=0):
    c = Canvas(size, size)
    rnd = random.Random(seed)
    cx = cy = size / 2
    white = (0.95, 0.95, 0.95, 0.92)
    # The main pool: overlapping blobs.
    for _ in range(9):
        a = rnd.uniform(0, math.tau)
        d = rnd.uniform(0, size * main * 0.45)
        r = rnd.uniform(size * main * 0.35, size * main * 0.6)
        c.ellipse(cx + math.cos(a) * d, cy + math.sin(a) * d, r, r * rnd.uniform(0.7, 1.0), white,
                  rnd.uniform(0, math.pi))
    for _ in range(drops):
        a = rnd.uniform(0, math.tau)
        d = rnd.uniform(size * main * 0.7, size * 0.46)
        r = rnd.uniform(1.2, size * 0.035)
        c.circle(cx + math.cos(a) * d, cy + math.sin(a) * d, r, white)
    for _ in range(streaks):
        a = rnd.uniform(0, math.tau)
        d0 = size * main * 0.5
        d1 = rnd.uniform(size * 0.3, size * 0.46)
        c.line(cx + math.cos(a) * d0, cy + math.sin(a) * d0, cx + math.cos(a) * d1,
               cy + math.sin(a) * d1, rnd.uniform(2, 4), white)
    # A darker rim and some inner shading, still grey so the tint shows.
    n = octaves(4, 3, seed)

    def f(x, y, p):
        if p[3] <= 0:
            return p
        k = 0.75 + 0.25 * fbm(n, x / size * 4, y / size * 4)
        return (p[0] * k, p[1] * k, p[2] * k, p[3])

    c.shade(f)
    return c


def smear(seed, size=128):
    """A wiped streak of blood, for walls and furniture."""
    c = Canvas(size, size)
    rnd = random.Random(seed)
    white = (0.95, 0.95, 0.95, 0.85)
    for k in range(5):
        y = size * (0.3 + 0.1 * k) + rnd.uniform(-4, 4)
        c.line(size * 0.12, y, size * 0.88, y + rnd.uniform(-10, 10), rnd.uniform(6, 12), white)
    for _ in range(6):  # drips running down
        x = rnd.uniform(size * 0.2, size * 0.8)
        y0 = size * 0.6
        c.line(x, y0, x, y0 + rnd.uniform(10, size * 0.35), rnd.uniform(2, 4), white)
        c.circle(x, y0 + size * 0.3, 2.5, white)
    return c


def footprints(size=128):
    c = Canvas(size, size)
    white = (0.95, 0.95, 0.95, 0.85)
    for i in range(4):
        x = size * (0.35 if i % 2 else 0.6)
        y = size * (0.85 - i * 0.22)
        c.ellipse(x, y, size * 0.06, size * 0.1, white)
        c.ellipse(x, y - size * 0.13, size * 0.05, size * 0.05, white)
    return c


def highlight_ring(size=128):
    c = Canvas(size, size)
    c.ring(size / 2, size / 2, size * 0.48, size * 0.42, (1.0, 0.93, 0.3, 0.95))
    c.ring(size / 2, size / 2, size * 0.41, size * 0.38, (1.0, 1.0, 1.0, 0.5))
    return c


def arrow_down(size=64, color=(1.0, 0.85, 0.1, 1.0)):
    c = Canvas(size, size)
    s = size
    c.polygon([(s * 0.35, s * 0.05), (s * 0.65, s * 0.05), (s * 0.65, s * 0.5), (s * 0.88, s * 0.5),
               (s * 0.5, s * 0.95), (s * 0.12, s * 0.5), (s * 0.35, s * 0.5)], (0.1, 0.08, 0.0, 1.0))
    c.polygon([(s * 0.4, s * 0.1), (s * 0.6, s * 0.1), (s * 0.6, s * 0.55), (s * 0.78, s * 0.55),
               (s * 0.5, s * 0.88), (s * 0.22, s * 0.55), (s * 0.4, s * 0.55)], color)
    return c


def glow(size=64, color=(0.3, 1.0, 0.9)):
    c = Canvas(size, size)

    def f(x, y, _):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        a = clamp01(1.0 - d) ** 1.6
        core = clamp01(1.0 - d * 3)
        return (clamp01(color[0] + core), clamp01(color[1] + core), clamp01(color[2] + core), a)

    c.shade(f)
    return c


# --- world objects -------------------------------------------------------------------------------

def crumpled_paper(size=64):
    c = noisy(size, "#e9e6dc", 111, period=4, count=3, depth=0.4)
    rnd = random.Random(4)
    for _ in range(10):
        c.line(rnd.random() * size, rnd.random() * size, rnd.random() * size, rnd.random() * size,
               0.8, (0.5, 0.5, 0.45, 0.5))
    return c


def soda_can(size=64):
    c = Canvas(size, size, rgb("#c8202a"))
    c.rect(0, size * 0.4, size, size * 0.6, (0.95, 0.95, 0.95, 1))
    c.line(0, size * 0.55, size, size * 0.45, 3, rgb("#c8202a"))
    c.rect(0, 0, size, size * 0.08, (0.75, 0.76, 0.78, 1))
    c.rect(0, size * 0.92, size, size, (0.75, 0.76, 0.78, 1))
    return c


def pizza_box(size=64):
    c = noisy(size, "#b98d59", 121, period=4, count=2, depth=0.15)
    c.circle(size / 2, size / 2, size * 0.28, (0.75, 0.15, 0.1, 1))
    c.circle(size / 2, size / 2, size * 0.2, (0.95, 0.85, 0.4, 1))
    c.rect(size * 0.04, size * 0.04, size * 0.96, size * 0.07, (0.4, 0.28, 0.15, 1))
    return c


def trash_bag(size=64):
    c = noisy(size, "#2b2d31", 131, period=4, count=3, depth=0.5)
    rnd = random.Random(7)
    for _ in range(8):
        x = rnd.random() * size
        c.line(x, 0, x + rnd.uniform(-8, 8), size, 1.0, (1, 1, 1, 0.08))
    return c


def body_sheet(size=128):
    c = noisy(size, "#e4e2dc", 141, period=4, count=3, depth=0.18)
    for k in range(7):
        y = size * (k + 0.5) / 7
        c.line(0, y, size, y + 6, 2.0, (0.6, 0.6, 0.58, 0.35))
    s = splat(77, size, drops=6, main=0.12)
    for y in range(size):
        for x in range(size):
            p = s.get(x, y)
            if p[3] > 0:
                c.blend(x, y, (0.55, 0.05, 0.05, 1.0), p[3] * 0.8)
    return c


def body_bag(size=128):
    c = noisy(size, "#1f2226", 151, period=4, count=3, depth=0.35)
    c.rect(size * 0.48, 0, size * 0.52, size, (0.65, 0.65, 0.6, 1))
    for y in range(0, size, 4):
        c.rect(size * 0.47, y, size * 0.53, y + 1.5, (0.35, 0.35, 0.33, 1))
    c.round_rect(size * 0.43, size * 0.1, size * 0.57, size * 0.18, 2, (0.8, 0.78, 0.7, 1))
    return c


def truck_paint(color, size=128):
    c = noisy(size, color, 161, period=4, count=2, depth=0.06)
    dark = (0.12, 0.12, 0.14, 1.0)
    c.rect(0, size * 0.62, size, size * 0.72, dark)
    c.rect(0, size * 0.74, size, size * 0.76, dark)
    word1, word2 = "CLEANUP", "CREW"
    text(c, (size - text_width(word1, 2)) / 2, size * 0.2, word1, 2, dark)
    text(c, (size - text_width(word2, 2)) / 2, size * 0.2 + 18, word2, 2, (0.8, 0.1, 0.1, 1.0))
    return c


def tool_finish(color, stripes, size=64, seed=0):
    c = noisy(size, color, 171 + seed, period=4, count=3, depth=0.25)
    for i in range(stripes):
        y = (i + 0.5) * size / max(1, stripes)
        c.rect(0, y - 1.5, size, y + 1.5, (1, 1, 1, 0.35))
    return c


def sponge_finish(color, size=64, seed=0):
    c = noisy(size, color, 181 + seed, period=8, count=2, depth=0.2)
    rnd = random.Random(seed)
    for _ in range(40):
        c.circle(rnd.random() * size, rnd.random() * size, rnd.uniform(1, 2.5), (0, 0, 0, 0.18))
    return c


def computer_screen(size=128):
    c = Canvas(size, size, rgb("#14324a"))
    c.rect(0, size * 0.86, size, size, rgb("#0d1e2c"))
    for i in range(4):
        c.round_rect(8 + i * 28, 10, 30 + i * 28, 32, 3, rgb(["#3fa7d6", "#f2c14e", "#5bc85b",
                                                              "#e15554"][i]))
    c.round_rect(10, 44, size - 10, size * 0.8, 4, (0.9, 0.93, 0.96, 1))
    for k in range(5):
        c.rect(16, 52 + k * 10, size - 30 - (k % 2) * 24, 56 + k * 10, (0.55, 0.6, 0.66, 1))
    return c


def poster(seed, size=128):
    rnd = random.Random(seed)
    c = Canvas(size, size, rgb(rnd.choice(["#2e4057", "#66a182", "#d1495b", "#edae49"])))
    for _ in range(6):
        c.circle(rnd.random() * size, rnd.random() * size, rnd.uniform(8, 30),
                 (rnd.random(), rnd.random(), rnd.random(), 0.6))
    c.rect(0, 0, size, 4, (0.1, 0.1, 0.1, 1))
    c.rect(0, size - 4, size, size, (0.1, 0.1, 0.1, 1))
    c.rect(0, 0, 4, size, (0.1, 0.1, 0.1, 1))
    c.rect(size - 4, 0, size, size, (0.1, 0.1, 0.1, 1))
    return c


# --- UI icons (white outlines keep them readable on any button colour) ----------------------------

OUT = (0.08, 0.08, 0.1, 1.0)


def icon_hand(s=128):
    c = Canvas(s, s)
    skin = rgb("#f1c27d")
    for col in (OUT, skin):
        g = 0 if col is OUT else 4
        c.round_rect(s * 0.25 + g, s * 0.42 + g, s * 0.78 - g, s * 0.9 - g, s * 0.14, col)
        for i, h in enumerate([0.2, 0.12, 0.14, 0.22]):
            x = s * (0.27 + i * 0.13)
            c.round_rect(x + g, s * h + g, x + s * 0.12 - g, s * 0.6 - g, s * 0.06, col)
        c.round_rect(s * 0.08 + g, s * 0.5 + g, s * 0.34 - g, s * 0.66 - g, s * 0.07, col)
    return c


def icon_sponge(s=128):
    c = Canvas(s, s)
    c.round_rect(s * 0.12, s * 0.3, s * 0.88, s * 0.78, s * 0.1, OUT)
    c.round_rect(s * 0.16, s * 0.34, s * 0.84, s * 0.56, s * 0.07, rgb("#f5d547"))
    c.round_rect(s * 0.16, s * 0.56, s * 0.84, s * 0.74, s * 0.05, rgb("#3aa655"))
    rnd = random.Random(2)
    for _ in range(14):
        c.circle(rnd.uniform(0.22, 0.78) * s, rnd.uniform(0.38, 0.52) * s, s * 0.018,
                 (0.6, 0.5, 0.1, 1))
    return c


def icon_mop(s=128):
    c = Canvas(s, s)
    c.line(s * 0.78, s * 0.08, s * 0.42, s * 0.62, s * 0.1, OUT)
    c.line(s * 0.78, s * 0.08, s * 0.42, s * 0.62, s * 0.06, rgb("#a0612b"))
    c.round_rect(s * 0.14, s * 0.6, s * 0.7, s * 0.72, s * 0.04, OUT)
    c.round_rect(s * 0.17, s * 0.62, s * 0.67, s * 0.7, s * 0.03, rgb("#8a8f99"))
    for i in range(9):
        x = s * (0.18 + i * 0.06)
        c.line(x, s * 0.7, x - s * 0.02, s * 0.92, s * 0.05, OUT)
        c.line(x, s * 0.7, x - s * 0.02, s * 0.91, s * 0.028, rgb("#e8e4d8"))
    return c


def icon_trash_bin(s=128):
    c = Canvas(s, s)
    c.polygon([(s * 0.2, s * 0.28), (s * 0.8, s * 0.28), (s * 0.72, s * 0.92), (s * 0.28, s * 0.92)],
              OUT)
    c.polygon([(s * 0.25, s * 0.32), (s * 0.75, s * 0.32), (s * 0.68, s * 0.88), (s * 0.32, s * 0.88)],
              rgb("#4f8a3c"))
    for i in range(3):
        x = s * (0.4 + i * 0.1)
        c.line(x, s * 0.42, x - s * 0.01 * (i - 1), s * 0.8, s * 0.03, (0.2, 0.4, 0.15, 1))
    c.round_rect(s * 0.14, s * 0.18, s * 0.86, s * 0.3, s * 0.04, OUT)
    c.round_rect(s * 0.17, s * 0.2, s * 0.83, s * 0.27, s * 0.03, rgb("#6fb05a"))
    c.round_rect(s * 0.42, s * 0.1, s * 0.58, s * 0.2, s * 0.03, OUT)
    return c


def icon_bucket(s=128):
    c = Canvas(s, s)
    c.ring(s * 0.5, s * 0.34, s * 0.36, s * 0.31, OUT)
    c.rect(0, s * 0.34, s, s, (0, 0, 0, 0))
    c.polygon([(s * 0.16, s * 0.34), (s * 0.84, s * 0.34), (s * 0.74, s * 0.92), (s * 0.26, s * 0.92)],
              OUT)
    c.polygon([(s * 0.21, s * 0.38), (s * 0.79, s * 0.38), (s * 0.7, s * 0.88), (s * 0.3, s * 0.88)],
              rgb("#2f7fd0"))
    c.ellipse(s * 0.5, s * 0.36, s * 0.34, s * 0.07, OUT)
    c.ellipse(s * 0.5, s * 0.36, s * 0.3, s * 0.05, rgb("#8fd0ff"))
    return c


def icon_washer(s=128):
    c = Canvas(s, s)
    c.round_rect(s * 0.1, s * 0.5, s * 0.5, s * 0.88, s * 0.06, OUT)
    c.round_rect(s * 0.14, s * 0.54, s * 0.46, s * 0.84, s * 0.04, rgb("#f0b429"))
    c.circle(s * 0.2, s * 0.88, s * 0.07, OUT)
    c.circle(s * 0.42, s * 0.88, s * 0.07, OUT)
    c.line(s * 0.46, s * 0.6, s * 0.72, s * 0.36, s * 0.06, OUT)
    c.line(s * 0.6, s * 0.46, s * 0.9, s * 0.16, s * 0.07, OUT)
    c.line(s * 0.61, s * 0.45, s * 0.89, s * 0.17, s * 0.035, rgb("#9aa3ad"))
    for k in range(3):
        c.circle(s * (0.93 - k * 0.02), s * (0.1 - k * 0.02) + k * 6, s * 0.025, rgb("#8fd0ff"))
    return c


def icon_money(s=128):
    c = Canvas(s, s)
    c.round_rect(s * 0.06, s * 0.24, s * 0.94, s * 0.76, s * 0.06, OUT)
    c.round_rect(s * 0.1, s * 0.28, s * 0.9, s * 0.72, s * 0.04, rgb("#5fb85f"))
    c.circle(s * 0.5, s * 0.5, s * 0.16, rgb("#d9f2d0"))
    ink = rgb("#2e6b2e")
    c.line(s * 0.5, s * 0.34, s * 0.5, s * 0.66, s * 0.035, ink)
    # The S of the dollar sign: two half circles joined, drawn as short segments.
    pts = []
    r = s * 0.065
    for i in range(14):  # top bowl: from the right, over the top, round the left to the middle
        a = math.radians(25 + 245 * i / 13)
        pts.append((s * 0.5 + math.cos(a) * r, s * 0.44 - math.sin(a) * r))
    for i in range(14):  # bottom bowl: from the middle, round the right to the lower left
        a = math.radians(90 - 245 * i / 13)
        pts.append((s * 0.5 + math.cos(a) * r, s * 0.56 - math.sin(a) * r))
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.line(x0, y0, x1, y1, s * 0.035, ink)
    return c


def star_points(cx, cy, r_out, r_in, n=5):
    pts = []
    for i in range(n * 2):
        a = -math.pi / 2 + i * math.pi / n
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def icon_star(s=128):
    c = Canvas(s, s)
    c.polygon(star_points(s / 2, s * 0.53, s * 0.47, s * 0.22), OUT)
    c.polygon(star_points(s / 2, s * 0.53, s * 0.4, s * 0.18), rgb("#ffd23f"))
    return c


def icon_lock(s=128):
    c = Canvas(s, s)
    c.ring(s * 0.5, s * 0.4, s * 0.24, s * 0.15, OUT)
    c.round_rect(s * 0.2, s * 0.42, s * 0.8, s * 0.9, s * 0.08, OUT)
    c.round_rect(s * 0.24, s * 0.46, s * 0.76, s * 0.86, s * 0.06, rgb("#c9a227"))
    c.circle(s * 0.5, s * 0.62, s * 0.06, OUT)
    c.rect(s * 0.47, s * 0.62, s * 0.53, s * 0.76, OUT)
    return c


def icon_pointer(s=128):
    """A pointing hand, finger towards the top."""
    c = Canvas(s, s)
    skin = rgb("#ffffff")
    for col, g in ((OUT, 0), (skin, 5)):
        c.round_rect(s * 0.38 + g, s * 0.04 + g, s * 0.56 - g, s * 0.6 - g, s * 0.09, col)
        c.round_rect(s * 0.26 + g, s * 0.42 + g, s * 0.84 - g, s * 0.94 - g, s * 0.16, col)
        c.round_rect(s * 0.1 + g, s * 0.5 + g, s * 0.36 - g, s * 0.7 - g, s * 0.08, col)
    return c


def icon_gear(s=128):
    c = Canvas(s, s)
    pts = []
    for i in range(16):
        a = i * math.pi / 8
        r = s * 0.44 if i % 2 == 0 else s * 0.34
        for da in (-0.12, 0.12):
            pts.append((s / 2 + math.cos(a + da) * r, s / 2 + math.sin(a + da) * r))
    c.polygon(pts, OUT)
    c.circle(s / 2, s / 2, s * 0.3, rgb("#cfd6de"))
    c.circle(s / 2, s / 2, s * 0.12, OUT)
    return c


def icon_cart(s=128):
    c = Canvas(s, s)
    c.line(s * 0.06, s * 0.2, s * 0.22, s * 0.2, s * 0.07, OUT)
    c.polygon([(s * 0.2, s * 0.26), (s * 0.92, s * 0.26), (s * 0.82, s * 0.64), (s * 0.3, s * 0.64)],
              OUT)
    c.polygon([(s * 0.26, s * 0.31), (s * 0.86, s * 0.31), (s * 0.78, s * 0.59), (s * 0.33, s * 0.59)],
              rgb("#ff9f1c"))
    c.circle(s * 0.36, s * 0.8, s * 0.08, OUT)
    c.circle(s * 0.76, s * 0.8, s * 0.08, OUT)
    return c


def icon_eye(s=128):
    c = Canvas(s, s)
    c.ellipse(s / 2, s / 2, s * 0.46, s * 0.28, OUT)
    c.ellipse(s / 2, s / 2, s * 0.4, s * 0.22, (1, 1, 1, 1))
    c.circle(s / 2, s / 2, s * 0.17, rgb("#2ec4b6"))
    c.circle(s / 2, s / 2, s * 0.08, OUT)
    return c


def icon_play(s=128):
    c = Canvas(s, s)
    c.round_rect(s * 0.08, s * 0.18, s * 0.92, s * 0.82, s * 0.12, OUT)
    c.round_rect(s * 0.12, s * 0.22, s * 0.88, s * 0.78, s * 0.1, rgb("#e63946"))
    c.polygon([(s * 0.4, s * 0.34), (s * 0.66, s * 0.5), (s * 0.4, s * 0.66)], (1, 1, 1, 1))
    return c


def icon_bulb(s=128):
    """The hunt's hint: a lit bulb."""
    c = Canvas(s, s)
    c.circle(s / 2, s * 0.4, s * 0.33, OUT)
    c.round_rect(s * 0.33, s * 0.55, s * 0.67, s * 0.9, s * 0.06, OUT)
    c.circle(s / 2, s * 0.4, s * 0.27, rgb("#ffd24a"))
    c.rect(s * 0.38, s * 0.6, s * 0.62, s * 0.66, rgb("#ffd24a"))
    c.round_rect(s * 0.37, s * 0.68, s * 0.63, s * 0.86, s * 0.04, rgb("#b8bcc4"))
    c.line(s * 0.38, s * 0.74, s * 0.62, s * 0.74, s * 0.03, OUT)
    c.line(s * 0.38, s * 0.8, s * 0.62, s * 0.8, s * 0.03, OUT)
    c.circle(s * 0.41, s * 0.32, s * 0.07, (1, 1, 1, 0.8))
    return c


def icon_clock(s=128):
    c = Canvas(s, s)
    c.circle(s / 2, s / 2, s * 0.45, OUT)
    c.circle(s / 2, s / 2, s * 0.39, (1, 1, 1, 1))
    c.line(s / 2, s / 2, s / 2, s * 0.2, s * 0.06, OUT)
    c.line(s / 2, s / 2, s * 0.7, s * 0.6, s * 0.06, OUT)
    return c


def icon_house(s=128):
    c = Canvas(s, s)
    c.polygon([(s * 0.5, s * 0.08), (s * 0.95, s * 0.48), (s * 0.05, s * 0.48)], OUT)
    c.polygon([(s * 0.5, s * 0.15), (s * 0.84, s * 0.45), (s * 0.16, s * 0.45)], rgb("#d1495b"))
    c.rect(s * 0.16, s * 0.44, s * 0.84, s * 0.92, OUT)
    c.rect(s * 0.2, s * 0.46, s * 0.8, s * 0.88, rgb("#f4e3c1"))
    c.rect(s * 0.42, s * 0.6, s * 0.58, s * 0.88, rgb("#7b4b2a"))
    return c


def icon_office(s=128):
    c = Canvas(s, s)
    c.rect(s * 0.2, s * 0.06, s * 0.8, s * 0.94, OUT)
    c.rect(s * 0.24, s * 0.1, s * 0.76, s * 0.94, rgb("#6c8ead"))
    for j in range(5):
        for i in range(3):
            c.rect(s * (0.3 + i * 0.15), s * (0.16 + j * 0.14), s * (0.4 + i * 0.15),
                   s * (0.25 + j * 0.14), rgb("#d9ecff"))
    return c


def icon_tick(s=128):
    c = Canvas(s, s)
    c.line(s * 0.18, s * 0.52, s * 0.42, s * 0.76, s * 0.16, OUT)
    c.line(s * 0.42, s * 0.76, s * 0.84, s * 0.26, s * 0.16, OUT)
    c.line(s * 0.18, s * 0.52, s * 0.42, s * 0.76, s * 0.09, rgb("#7ed957"))
    c.line(s * 0.42, s * 0.76, s * 0.84, s * 0.26, s * 0.09, rgb("#7ed957"))
    return c


def icon_close(s=128):
    c = Canvas(s, s)
    c.circle(s / 2, s / 2, s * 0.45, OUT)
    c.circle(s / 2, s / 2, s * 0.39, rgb("#e63946"))
    c.line(s * 0.33, s * 0.33, s * 0.67, s * 0.67, s * 0.1, (1, 1, 1, 1))
    c.line(s * 0.67, s * 0.33, s * 0.33, s * 0.67, s * 0.1, (1, 1, 1, 1))
    return c


def icon_computer(s=128):
    c = Canvas(s, s)
    c.round_rect(s * 0.08, s * 0.14, s * 0.92, s * 0.7, s * 0.05, OUT)
    c.rect(s * 0.13, s * 0.19, s * 0.87, s * 0.64, rgb("#3fa7d6"))
    c.rect(s * 0.44, s * 0.7, s * 0.56, s * 0.82, OUT)
    c.round_rect(s * 0.26, s * 0.8, s * 0.74, s * 0.88, s * 0.03, OUT)
    return c


def icon_truck(s=128):
    c = Canvas(s, s)
    c.round_rect(s * 0.04, s * 0.3, s * 0.64, s * 0.74, s * 0.04, OUT)
    c.rect(s * 0.08, s * 0.34, s * 0.6, s * 0.7, (0.95, 0.95, 0.95, 1))
    c.polygon([(s * 0.64, s * 0.42), (s * 0.84, s * 0.42), (s * 0.96, s * 0.58), (s * 0.96, s * 0.74),
               (s * 0.64, s * 0.74)], OUT)
    c.polygon([(s * 0.68, s * 0.46), (s * 0.82, s * 0.46), (s * 0.9, s * 0.58), (s * 0.68, s * 0.58)],
              rgb("#8fd0ff"))
    c.circle(s * 0.22, s * 0.78, s * 0.1, OUT)
    c.circle(s * 0.78, s * 0.78, s * 0.1, OUT)
    return c


def icon_body(s=128):
    """A zipped body bag, its head end rounder, with a toe tag on its string."""
    c = Canvas(s, s)
    bag = rgb("#2b2d31")
    c.line(s * 0.84, s * 0.56, s * 0.88, s * 0.72, s * 0.02, (0.9, 0.9, 0.85, 1))
    c.circle(s * 0.25, s * 0.5, s * 0.22, OUT)
    c.round_rect(s * 0.22, s * 0.34, s * 0.88, s * 0.66, s * 0.13, OUT)
    c.circle(s * 0.25, s * 0.5, s * 0.185, bag)
    c.round_rect(s * 0.24, s * 0.375, s * 0.85, s * 0.625, s * 0.1, bag)
    c.line(s * 0.12, s * 0.5, s * 0.8, s * 0.5, s * 0.03, (0.72, 0.72, 0.68, 1))
    c.round_rect(s * 0.6, s * 0.465, s * 0.67, s * 0.565, s * 0.02, (0.85, 0.85, 0.8, 1))
    c.round_rect(s * 0.8, s * 0.7, s * 0.97, s * 0.86, s * 0.02, OUT)
    c.round_rect(s * 0.815, s * 0.715, s * 0.955, s * 0.845, s * 0.015, rgb("#e8d9a8"))
    return c


def icon_speed(s=128):
    """Two forward chevrons with motion lines behind them: walking faster."""
    c = Canvas(s, s)
    blue = rgb("#4cc9f0")
    for x in (0.42, 0.66):
        for w, col in ((0.15, OUT), (0.09, blue)):
            c.line(s * (x - 0.14), s * 0.26, s * (x + 0.1), s * 0.5, s * w, col)
            c.line(s * (x + 0.1), s * 0.5, s * (x - 0.14), s * 0.74, s * w, col)
    for y, x0 in ((0.36, 0.06), (0.5, 0.02), (0.64, 0.06)):
        c.line(s * x0, s * y, s * 0.2, s * y, s * 0.05, OUT)
    return c


def icon_van(s=128):
    c = Canvas(s, s)
    c.round_rect(s * 0.04, s * 0.3, s * 0.96, s * 0.74, s * 0.12, OUT)
    c.round_rect(s * 0.08, s * 0.34, s * 0.92, s * 0.7, s * 0.09, (0.95, 0.95, 0.95, 1))
    c.polygon([(s * 0.7, s * 0.36), (s * 0.86, s * 0.36), (s * 0.92, s * 0.52),
               (s * 0.7, s * 0.52)], rgb("#8fd0ff"))
    c.rect(s * 0.44, s * 0.36, s * 0.46, s * 0.7, OUT)
    c.circle(s * 0.24, s * 0.78, s * 0.1, OUT)
    c.circle(s * 0.76, s * 0.78, s * 0.1, OUT)
    return c


def product_picture(backdrop, icon=None, size=128):
    """A store product's picture: a rounded tile of the product's finish, with the kind's icon
    on it (tools and trucks) or the finish alone (walls and floors)."""
    back = backdrop()
    c = Canvas(size, size)
    frame = Canvas(size, size)
    frame.round_rect(0, 0, size, size, size * 0.14, (1, 1, 1, 1))
    step = max(1, back.w // size) if back.w >= size else 1
    for y in range(size):
        for x in range(size):
            cover = frame.get(x, y)[3]
            if cover > 0:
                px = back.get((x * step) % back.w, (y * step) % back.h)
                c.blend(x, y, (px[0], px[1], px[2], 1.0), cover)
    if icon is not None:
        shadow = icon(size)
        for y in range(size):
            for x in range(size):
                q = shadow.get(x, y)
                if q[3] > 0:
                    c.blend(x, y, (1, 1, 1, 0.55), q[3])  # a light halo keeps the icon readable
        top = icon(int(size * 0.86))
        off = (size - top.w) // 2
        for y in range(top.h):
            for x in range(top.w):
                q = top.get(x, y)
                if q[3] > 0:
                    c.blend(x + off, y + off, (q[0], q[1], q[2], 1.0), q[3])
    return c


def joystick_ring(s=256):
    c = Canvas(s, s)
    c.circle(s / 2, s / 2, s * 0.48, (1, 1, 1, 0.18))
    c.ring(s / 2, s / 2, s * 0.48, s * 0.44, (1, 1, 1, 0.6))
    return c


def joystick_knob(s=128):
    c = Canvas(s, s)
    c.circle(s / 2, s / 2, s * 0.46, (0.1, 0.1, 0.12, 0.5))
    c.circle(s / 2, s / 2, s * 0.4, (1, 1, 1, 0.85))
    return c


def crosshair(s=64):
    c = Canvas(s, s)
    c.ring(s / 2, s / 2, s * 0.2, s * 0.12, (0, 0, 0, 0.5))
    c.ring(s / 2, s / 2, s * 0.17, s * 0.14, (1, 1, 1, 0.9))
    return c


TEXTURES = {
    # surfaces
    "floor_wood": lambda: wood_floor(),
    "floor_tile": lambda: tile_floor(256, 8),
    "floor_checker": lambda: tile_floor(128, 8, "#efefef", "#2d2d2d"),
    "floor_concrete": lambda: concrete(),
    "floor_carpet": lambda: carpet(),
    "grass": lambda: grass(),
    "wall_plaster": lambda: plaster(),
    "wall_paper": lambda: wallpaper(),
    "wall_brick": lambda: brick(),
    "wall_wood": lambda: wood_panel(),
    "wall_office": lambda: office_panel(),
    "metal": lambda: metal(),
    # blood and markers
    "blood_pool": lambda: splat(1, drops=16, main=0.32),
    "blood_spatter": lambda: splat(2, drops=28, main=0.16, streaks=7),
    "blood_drops": lambda: splat(3, drops=22, main=0.08),
    "blood_smear": lambda: smear(4),
    "blood_steps": lambda: footprints(),
    "highlight_ring": lambda: highlight_ring(),
    "arrow_down": lambda: arrow_down(),
    "sense_glow": lambda: glow(),
    # world objects
    "trash_paper": lambda: crumpled_paper(),
    "trash_can": lambda: soda_can(),
    "trash_box": lambda: pizza_box(),
    "trash_bag": lambda: trash_bag(),
    "body_sheet": lambda: body_sheet(),
    "body_bag": lambda: body_bag(),
    "truck_white": lambda: truck_paint("#eceae4"),
    "truck_red": lambda: truck_paint("#b8322c"),
    "truck_blue": lambda: truck_paint("#2f5d9e"),
    "screen_desktop": lambda: computer_screen(),
    "poster_a": lambda: poster(1),
    "poster_b": lambda: poster(2),
    "poster_c": lambda: poster(3),
    # tool finishes, one per store catalogue entry
    "sponge_0": lambda: sponge_finish("#f5d547", seed=0),
    "sponge_1": lambda: sponge_finish("#ff8fab", seed=1),
    "sponge_2": lambda: sponge_finish("#72ddf7", seed=2),
    "mop_0": lambda: tool_finish("#e8e4d8", 0, seed=0),
    "mop_1": lambda: tool_finish("#7fb7ff", 3, seed=1),
    "mop_2": lambda: tool_finish("#ff7b54", 5, seed=2),
    "trashbin_0": lambda: tool_finish("#4f8a3c", 2, seed=3),
    "trashbin_1": lambda: tool_finish("#3c6e8a", 2, seed=4),
    "trashbin_2": lambda: tool_finish("#8a3c6e", 2, seed=5),
    "bucket_0": lambda: tool_finish("#2f7fd0", 1, seed=6),
    "bucket_1": lambda: tool_finish("#d04f2f", 1, seed=7),
    "bucket_2": lambda: tool_finish("#6a2fd0", 1, seed=8),
    "washer_0": lambda: tool_finish("#f0b429", 2, seed=9),
    "washer_1": lambda: tool_finish("#29a3f0", 2, seed=10),
    "washer_2": lambda: tool_finish("#39d353", 2, seed=11),
    "sponge_3": lambda: sponge_finish("#b388ff", seed=3),
    "mop_3": lambda: tool_finish("#3d3d46", 4, seed=12),
    "trashbin_3": lambda: tool_finish("#c9a227", 3, seed=13),
    "bucket_3": lambda: tool_finish("#2fd0a4", 2, seed=14),
    "washer_3": lambda: tool_finish("#e04545", 3, seed=15),
    # UI
    "icon_hand": lambda: icon_hand(),
    "icon_sponge": lambda: icon_sponge(),
    "icon_mop": lambda: icon_mop(),
    "icon_trash_bin": lambda: icon_trash_bin(),
    "icon_bucket": lambda: icon_bucket(),
    "icon_washer": lambda: icon_washer(),
    "icon_money": lambda: icon_money(),
    "icon_star": lambda: icon_star(),
    "icon_lock": lambda: icon_lock(),
    "icon_pointer": lambda: icon_pointer(),
    "icon_gear": lambda: icon_gear(),
    "icon_cart": lambda: icon_cart(),
    "icon_eye": lambda: icon_eye(),
    "icon_play": lambda: icon_play(),
    "icon_clock": lambda: icon_clock(),
    "icon_bulb": lambda: icon_bulb(),
    "icon_house": lambda: icon_house(),
    "icon_office": lambda: icon_office(),
    "icon_tick": lambda: icon_tick(),
    "icon_close": lambda: icon_close(),
    "icon_computer": lambda: icon_computer(),
    "icon_truck": lambda: icon_truck(),
    "icon_body": lambda: icon_body(),
    "icon_speed": lambda: icon_speed(),
    "joystick_ring": lambda: joystick_ring(),
    "joystick_knob": lambda: joystick_knob(),
    "crosshair": lambda: crosshair(),
}

# The store's product pictures (see contentgen/catalogue.py for what each one is).
_TOOL_FINISH = {"sponge": ("sponge", icon_sponge), "mop": ("mop", icon_mop),
                "trashbin": ("trashbin", icon_trash_bin), "bucket": ("bucket", icon_bucket),
                "washer": ("washer", icon_washer)}
for _kind, (_finish, _icon) in _TOOL_FINISH.items():
    for _i in range(4):
        TEXTURES["product_%s_%d" % (_kind, _i)] = (
            lambda f="%s_%d" % (_finish, _i), ic=_icon: product_picture(TEXTURES[f], ic))
for _i, _paint in enumerate(("truck_white", "truck_red", "truck_blue")):
    TEXTURES["product_truck_%d" % (2 * _i)] = lambda p=_paint: product_picture(TEXTURES[p],
                                                                                icon_truck)
    TEXTURES["product_truck_%d" % (2 * _i + 1)] = lambda p=_paint: product_picture(TEXTURES[p],
                                                                                    icon_van)
for _name in ("wall_brick", "wall_plaster", "wall_wood", "wall_paper", "floor_concrete",
              "floor_tile", "floor_wood", "floor_checker"):
    TEXTURES["product_" + _name] = lambda n=_name: product_picture(TEXTURES[n])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "content", "textures"))
    ap.add_argument("names", nargs="*", help="only these textures (default: all)")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name in args.names or sorted(TEXTURES):
        canvas = TEXTURES[name]()
        canvas.save(os.path.join(args.out, name + ".png"))
        print("wrote", name + ".png", "%dx%d" % (canvas.w, canvas.h))


if __name__ == "__main__":
    main()
