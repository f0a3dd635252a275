#!/usr/bin/env python3
"""Draws the evidence hunt's five rooms, their hidden items (each with its highlight outline and,
where furniture hides part of it, the piece of the room drawn over it) and the living room's
ceiling fan into content/textures/hunt/, and writes where everything lies to
tools/contentgen/hunt_levels.json, which the scene generator reads.

Deterministic: the same script always writes the same files. Needs Debian's python3-numpy and
python3-pil.

    python3 tools/make_hunt_art.py [--out content/textures/hunt]

Each item is tinted toward the room behind it and kept low in contrast, so that it is there to
be found without standing out; the generator stops if an item leaves the picture, if another
item hides it, or if its furniture covers too little or too much of it.
"""

import argparse
import json
import os
import shutil
import sys

import numpy as np
from PIL import Image, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from huntart import items as I  # noqa: E402
from huntart import rooms_home, rooms_work  # noqa: E402
from huntart.room import H, W  # noqa: E402

PAD = 10  # room round an item's shape for its outline's glow
GLOW = np.array([1.0, 0.97, 0.72], np.float32)
PROBLEMS = []  # every fault of the placements, reported together at the end
# Where the hunt's screen keeps its controls over the picture at the start (picture pixels): the
# strip of items along the bottom, the countdown top left and the hint button top right. An
# item lies clear of them, so that the whole room can be searched before zooming in.
HUD = [(0, 918, W, H), (0, 0, 420, 130), (1690, 0, W, 230)]

# kind, name on the list, centre x, y in the picture, length in pixels, angle in degrees
# (counter-clockwise), furniture covering part of it (or None), pull toward the background.
LEVELS = [
    ("living_room", rooms_home.living_room, (960, 95), [
        ("casing", "SHELL CASING", 1180, 868, 40, 70, None, 0.35),
        ("knife", "KNIFE", 700, 818, 84, 8, "sofa", 0.3),
        ("phone", "PHONE", 870, 735, 58, 80, None, 0.35),
        ("keys", "KEYS", 1760, 812, 60, 20, None, 0.35),
        ("wallet", "WALLET", 1495, 808, 62, -10, "chair", 0.3),
        ("glove", "GLOVE", 600, 645, 60, -60, None, 0.4),
        ("pill_bottle", "PILLS", 1300, 585, 50, 0, None, 0.35),
        ("cigarette", "CIGARETTE", 175, 792, 46, 30, None, 0.3),
        ("photo", "TORN PHOTO", 330, 868, 64, 15, None, 0.35),
        ("ring", "RING", 1060, 880, 40, 0, None, 0.3),
        ("lighter", "LIGHTER", 1540, 850, 50, 80, "pillow", 0.3),
        ("usb", "USB STICK", 150, 372, 48, -15, None, 0.35),
        ("receipt", "RECEIPT", 1662, 842, 60, 75, None, 0.35),
    ]),
    ("kitchen", rooms_home.kitchen, None, [
        ("knife", "KNIFE", 590, 506, 84, -5, None, 0.3),
        ("casing", "SHELL CASING", 620, 868, 40, 60, None, 0.35),
        ("phone", "PHONE", 780, 722, 58, 100, None, 0.3),
        ("keys", "KEYS", 1480, 750, 60, -20, "fridge", 0.3),
        ("wallet", "WALLET", 1300, 505, 60, 5, None, 0.35),
        ("pill_bottle", "PILLS", 445, 782, 50, 90, None, 0.35),
        ("ring", "RING", 1000, 782, 38, 0, None, 0.3),
        ("glove", "GLOVE", 1700, 862, 62, 40, None, 0.35),
        ("receipt", "RECEIPT", 1640, 232, 60, 0, None, 0.35),
        ("lighter", "LIGHTER", 1420, 832, 50, 60, None, 0.35),
        ("cigarette", "CIGARETTE", 1100, 880, 46, -20, None, 0.3),
        ("bullet", "BULLET", 980, 722, 36, 90, None, 0.35),
        ("usb", "USB STICK", 232, 872, 52, 10, "table", 0.3),
        ("hair_clip", "HAIR CLIP", 1150, 882, 54, 15, None, 0.35),
    ]),
    ("garage", rooms_work.garage, None, [
        ("glove", "GLOVE", 925, 560, 60, 80, None, 0.35),
        ("knife", "KNIFE", 640, 746, 84, 5, "bench", 0.3),
        ("keys", "KEYS", 760, 472, 58, 90, None, 0.35),
        ("phone", "PHONE", 450, 872, 58, 30, None, 0.35),
        ("casing", "SHELL CASING", 780, 880, 40, 20, None, 0.3),
        ("bullet", "BULLET", 1530, 805, 36, 90, None, 0.35),
        ("lighter", "LIGHTER", 1205, 880, 50, 10, "can", 0.3),
        ("cigarette", "CIGARETTE", 1480, 880, 46, -30, None, 0.3),
        ("matchbook", "MATCHBOOK", 1240, 575, 48, 70, None, 0.35),
        ("usb", "USB STICK", 600, 582, 48, 10, None, 0.35),
        ("receipt", "RECEIPT", 1150, 578, 60, 80, None, 0.35),
        ("watch", "WATCH", 365, 792, 54, 90, "tyres", 0.3),
        ("tooth", "TOOTH", 1180, 882, 36, 0, None, 0.35),
    ]),
    ("bathroom", rooms_home.bathroom, None, [
        ("syringe", "SYRINGE", 540, 562, 80, 5, None, 0.3),
        ("pill_bottle", "PILLS", 1380, 492, 50, 0, None, 0.35),
        ("ring", "RING", 820, 548, 38, 0, None, 0.3),
        ("hair_clip", "HAIR CLIP", 900, 882, 54, 10, None, 0.35),
        ("lipstick", "LIPSTICK", 1200, 872, 50, 60, "towel_floor", 0.3),
        ("tooth", "TOOTH", 1120, 772, 36, 0, None, 0.35),
        ("glasses", "GLASSES", 470, 862, 64, 20, None, 0.3),
        ("keys", "KEYS", 1640, 762, 58, 30, None, 0.35),
        ("cigarette", "CIGARETTE", 1500, 436, 46, 10, None, 0.3),
        ("receipt", "RECEIPT", 600, 872, 60, 70, None, 0.35),
        ("bullet", "BULLET", 760, 382, 34, 0, None, 0.35),
        ("phone", "PHONE", 310, 840, 58, 70, "bin", 0.3),
        ("button", "BUTTON", 1060, 880, 30, 0, None, 0.3),
    ]),
    ("office", rooms_work.office, None, [
        ("badge", "ID BADGE", 1350, 548, 62, -10, None, 0.35),
        ("usb", "USB STICK", 1200, 553, 48, 5, None, 0.35),
        ("phone", "PHONE", 900, 822, 58, 60, None, 0.35),
        ("keys", "KEYS", 620, 740, 58, 10, "cabinet", 0.3),
        ("watch", "WATCH", 520, 870, 54, 80, "chair", 0.3),
        ("glasses", "GLASSES", 1280, 860, 64, 10, None, 0.3),
        ("cigarette", "CIGARETTE", 1755, 728, 46, 10, None, 0.3),
        ("lighter", "LIGHTER", 470, 345, 50, 80, None, 0.35),
        ("casing", "SHELL CASING", 1000, 702, 40, 40, None, 0.3),
        ("bullet", "BULLET", 1150, 420, 34, 90, None, 0.35),
        ("receipt", "RECEIPT", 1450, 870, 60, 20, None, 0.35),
        ("matchbook", "MATCHBOOK", 1620, 742, 48, 0, None, 0.35),
        ("button", "BUTTON", 460, 870, 30, 0, None, 0.3),
    ]),
]


def item_sprite(kind, size, angle):
    """The item drawn, turned and padded: a straight-alpha RGBA array."""
    img = I.DRAWERS[kind](size).image()
    img = img.rotate(angle, resample=Image.BICUBIC, expand=True)
    box = img.getbbox()
    img = img.crop(box)
    out = Image.new("RGBA", (img.width + 2 * PAD, img.height + 2 * PAD), (0, 0, 0, 0))
    out.paste(img, (PAD, PAD))
    return np.asarray(out, np.float32) / 255.0


def blend_in(rgba, background, pull):
    """Tints the item toward the background it lies on and lowers its contrast."""
    a = rgba[..., 3:4]
    rgb = rgba[..., :3]
    weight = float(a.sum()) or 1.0
    bg = (background * a).reshape(-1, 3).sum(0) / weight
    mean = (rgb * a).reshape(-1, 3).sum(0) / weight
    rgb = mean + (rgb - mean) * (1 - pull * 0.6)
    rgb = rgb * (1 - pull) + bg * pull
    # the room's light falls on it as on the floor round it
    rgb *= (0.85 + 0.3 * bg.mean())
    return np.concatenate([np.clip(rgb, 0, 1), a], axis=-1)


def outline_of(rgba):
    a = Image.fromarray((rgba[..., 3] * 255).astype(np.uint8), "L")
    ring = a.filter(ImageFilter.MaxFilter(7)).filter(ImageFilter.GaussianBlur(2.2))
    glow = np.asarray(ring, np.float32) / 255.0
    glow = np.clip(glow * 1.6, 0, 1)
    out = np.zeros(rgba.shape, np.float32)
    out[..., :3] = GLOW
    out[..., 3] = glow
    return out


def save(arr, path):
    Image.fromarray((np.clip(arr, 0, 1) * 255 + 0.5).astype(np.uint8), "RGBA").save(
        path, optimize=True)


def under_hud(x0, y0, w, h):
    return any(x0 < hx1 and x0 + w > hx0 and y0 < hy1 and y0 + h > hy0
               for hx0, hy0, hx1, hy1 in HUD)


def tuck(mask, alpha, cx, cy):
    """The spot nearest (cx, cy), within 90 px, where the furniture's mask hides 25-45% of the
    item: so an item asked to lie under an edge ends up there, whatever the furniture's shape."""
    h, w = alpha.shape
    total = float(alpha.sum())
    offsets = sorted(((dx, dy) for dx in range(-90, 91, 3) for dy in range(-90, 91, 3)),
                     key=lambda d: (d[0] ** 2 + d[1] ** 2, d))
    for dx, dy in offsets:
        x0, y0 = int(round(cx + dx - w / 2)), int(round(cy + dy - h / 2))
        if x0 < 0 or y0 < 0 or x0 + w > W or y0 + h > H or under_hud(x0, y0, w, h):
            continue
        hidden = float((alpha * mask[y0:y0 + h, x0:x0 + w]).sum()) / total
        if 0.25 <= hidden <= 0.45:
            return cx + dx, cy + dy
    return cx, cy


def place(level, room, spec, out_dir, rgb):
    kind, name, cx, cy, size, angle, cover, pull = spec
    tag = "%d_%s" % (level, kind)
    sprite = item_sprite(kind, size, angle)
    h, w = sprite.shape[:2]
    if cover:
        cx, cy = tuck(room.c.covers[cover], sprite[..., 3], cx, cy)
    x0, y0 = int(round(cx - w / 2)), int(round(cy - h / 2))
    where = "level %d %s" % (level, name)
    if x0 < 0 or y0 < 0 or x0 + w > W or y0 + h > H:
        raise SystemExit(where + ": outside the picture")  # nothing more can be checked
    if under_hud(x0, y0, w, h):
        PROBLEMS.append("%s: under the screen's controls at (%d, %d)" % (where, cx, cy))
    sprite = blend_in(sprite, rgb[y0:y0 + h, x0:x0 + w], pull)
    alpha = sprite[..., 3]
    ys, xs = np.nonzero(alpha > 0.1)
    shape_box = [int(xs.min()), int(ys.min()), int(xs.max()) + 1, int(ys.max()) + 1]
    longest = max(shape_box[2] - shape_box[0], shape_box[3] - shape_box[1])
    if not 30 <= longest <= 95:
        PROBLEMS.append("%s: %d px long, not 30-95" % (where, longest))
    entry = {"name": name, "kind": kind, "texture": "hunt_" + tag,
             "outline": "hunt_%s_outline" % tag, "x": x0 + w / 2, "y": y0 + h / 2,
             "w": w, "h": h,
             "shape": [shape_box[0] - w / 2, shape_box[1] - h / 2, shape_box[2] - w / 2,
                       shape_box[3] - h / 2],
             "cover": None, "covered": 0.0}
    save(sprite, os.path.join(out_dir, tag + ".png"))
    save(outline_of(sprite), os.path.join(out_dir, tag + "_outline.png"))
    if cover:
        mask = room.c.covers[cover][y0:y0 + h, x0:x0 + w]
        hidden = float((alpha * mask).sum() / alpha.sum())
        if not 0.12 <= hidden <= 0.6:
            PROBLEMS.append("%s: the %s covers %.0f%% of it, not 12-60%%" % (
                where, cover, hidden * 100))
        over = np.concatenate([rgb[y0:y0 + h, x0:x0 + w], mask[..., None]], axis=-1)
        save(over, os.path.join(out_dir, tag + "_cover.png"))
        entry["cover"] = "hunt_%s_cover" % tag
        entry["covered"] = round(hidden, 3)
    return entry, (x0, y0, alpha)


def check_overlaps(level, placed, names):
    for i, (x0, y0, a) in enumerate(placed):
        for j, (x1, y1, b) in enumerate(placed):
            if i == j:
                continue
            full = np.zeros((H, W), np.float32)
            full[y1:y1 + b.shape[0], x1:x1 + b.shape[1]] = b
            shared = float((a * full[y0:y0 + a.shape[0], x0:x0 + a.shape[1]]).sum())
            if shared > 0.25 * float(a.sum()):
                PROBLEMS.append("level %d: %s lies over %s" % (level, names[j], names[i]))


def write_picture(room, path):
    img = room.c.image(alpha=False)
    img.save(path, optimize=True)
    if os.path.getsize(path) > 1_500_000:  # keep the pictures small: a 256-colour palette
        img.quantize(256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.FLOYDSTEINBERG
                     ).save(path, optimize=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(HERE, "..", "content", "textures", "hunt"))
    ap.add_argument("--levels", default=os.path.join(HERE, "contentgen", "hunt_levels.json"))
    args = ap.parse_args()
    out = os.path.abspath(args.out)
    if os.path.isdir(out):
        shutil.rmtree(out)  # an item dropped from a level leaves no stale file behind
    os.makedirs(out)
    levels = []
    for n, (key, paint, fan_at, specs) in enumerate(LEVELS, start=1):
        room = paint()
        rgb = room.c.rgb()
        names = [s[1] for s in specs]
        if len(set(names)) != len(names):
            raise SystemExit("level %d: two items share a name" % n)
        entries, placed = [], []
        for spec in specs:
            entry, footprint = place(n, room, spec, out, rgb)
            entries.append(entry)
            placed.append(footprint)
        check_overlaps(n, placed, names)
        write_picture(room, os.path.join(out, "room_%d.png" % n))
        level = {"room": key, "picture": "hunt_room_%d" % n, "width": W, "height": H,
                 "fan": None, "items": entries}
        if fan_at:
            rooms_home.fan().image().save(os.path.join(out, "fan.png"), optimize=True)
            level["fan"] = {"texture": "hunt_fan", "x": fan_at[0], "y": fan_at[1]}
        levels.append(level)
        covered = [e for e in entries if e["cover"]]
        print("level %d (%s): %d items, %d partly covered (%s)" % (
            n, key, len(entries), len(covered),
            ", ".join("%s %.0f%%" % (e["name"], e["covered"] * 100) for e in covered)))
    if PROBLEMS:
        raise SystemExit("\n".join(PROBLEMS))
    with open(args.levels, "w", encoding="utf-8") as f:
        json.dump({"// note": "Written by tools/make_hunt_art.py: each level's picture and "
                              "where its items lie, in picture pixels (y down).",
                   "levels": levels}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
