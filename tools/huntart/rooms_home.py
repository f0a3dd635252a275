"""The homes of the evidence hunt: the living room, the kitchen and the motel bathroom.

Each function paints its room and returns it; the parts that can hide an item's edge are
painted under a cover name (see Canvas.covers)."""

import math
import random

from .canvas import hexc, hgrad, mix, radial, shade, vgrad
from .room import H, W, Room, floor_grid, stripes, tiles, wall_fill


def living_room():
    r = Room(101, (960, 500), (300, 230, 1620, 720))
    c = r.c
    wood = hexc("#7b5234")
    paper = stripes(hexc("#8d9a7c"), hexc("#849274"), 34)
    r.shell(r.tex(paper, 0.12, r.big), r.tex(hexc("#879576"), 0.12, r.big),
            r.lit(r.tex(r.planks(wood, 62), 0.15)), r.tex(hexc("#d9d4c6"), 0.08, r.big))
    r.baseboard(26, hexc("#e6e0d0"))
    # ceiling: the fan's mount and a crack
    c.ellipse(960, 92, 60, 18, hexc("#c9c3b4"))
    c.line([(1300, 40), (1360, 70), (1390, 62), (1460, 110)], 2, (0.45, 0.42, 0.38), 0.5)
    # the window with its curtains and the night outside
    r.window(700, 290, 1000, 520, hexc("#1b2740"), hexc("#3a4a63"), hexc("#e8e2d2"))
    for i in range(7):
        c.ellipse(760 + i * 37, 500 - (i % 3) * 9, 40, 16, hexc("#1e2a1e"), 0.9)
    for x0, x1 in ((640, 720), (980, 1060)):
        c.rect(x0, 265, x1, 600, r.tex(stripes(hexc("#7b2e2a"), hexc("#6e2825"), 14), 0.2))
    c.rect(620, 256, 1080, 266, hexc("#3b2a1e"))
    # pictures on the wall and a clock
    r.frame(360, 300, 560, 440, hexc("#4a3222"), vgrad(hexc("#a8b8c0"), hexc("#6b7f5a"),
                                                        300, 440))
    c.poly([(370, 430), (430, 370), (480, 400), (550, 350), (550, 430)], hexc("#4d5e3e"))
    r.frame(1160, 300, 1290, 400, hexc("#2c2a28"), hexc("#c8b89a"))
    c.ellipse(1225, 350, 30, 36, hexc("#8a6a4a"))
    c.ellipse(1440, 310, 42, 42, hexc("#f0ece0"))
    c.line([(1440, 310), (1440, 284)], 3, (0.1, 0.1, 0.1))
    c.line([(1440, 310), (1458, 318)], 3, (0.1, 0.1, 0.1))
    # blood sprayed up the wall over the sofa
    r.spatter(560, 470, 150, 140, 7, drip=True)
    # the door in the right wall, ajar, and a shelf of books on the left wall
    door = r.side_quad(1620, 1.25, 1.75, 0, 430)
    c.poly(r.side_quad(1620, 1.22, 1.78, 0, 445), hexc("#d8d0bc"))
    c.poly(door, hexc("#1c1a18"))
    c.poly([door[0], (door[0][0] - 120, door[0][1] + 40), (door[0][0] - 120, door[3][1] - 30),
            door[3]], r.tex(hexc("#8a6446"), 0.25))
    c.ellipse(door[0][0] - 100, (door[0][1] + door[3][1]) / 2 + 20, 7, 7, hexc("#c9a45a"))
    shelf = r.side_quad(300, 1.15, 1.55, 300, 318)
    c.poly(shelf, hexc("#5a3c27"))
    for k in range(9):
        s0 = 1.17 + k * 0.042
        c.poly(r.side_quad(300, s0, s0 + 0.036, 318, 318 + 95 * (0.75 + 0.125 * (k % 3))),
               shade(hexc(("#7a2a22", "#2f4d6b", "#6b5a2a", "#3a5a3a")[k % 4]), 0.8))
    # the TV cabinet and the TV
    r.shadow(1160, 1580, 1.2, 1.0, 0.35)
    r.box(1160, 1580, 1.18, 1.0, 120, r.tex(hexc("#5b3d28"), 0.3), hexc("#6e4c33"),
          hexc("#4a3120"), cover="cabinet")
    for u in (1200, 1370):
        a, b = r.P(u, 1.18, 100), r.P(u + 160, 1.18, 20)
        c.rect(a[0], a[1], b[0], b[1], hexc("#4f3423"))
        c.ellipse((a[0] + b[0]) / 2, a[1] + 14, 14, 4, hexc("#c8a060"))
    tv0, tv1 = r.P(1220, 1.05, 130), r.P(1520, 1.05, 330)
    c.rrect(tv0[0], tv1[1], tv1[0], tv0[1] - 8, 6, hexc("#15161a"))
    c.rect(tv0[0] + 10, tv1[1] + 10, tv1[0] - 10, tv0[1] - 26, vgrad(
        hexc("#2a3240"), hexc("#101318"), tv1[1], tv0[1]))
    c.poly([(tv0[0] + 40, tv1[1] + 10), (tv0[0] + 110, tv1[1] + 10), (tv0[0] + 30, tv0[1] - 26),
            (tv0[0] + 10, tv0[1] - 26), (tv0[0] + 10, tv1[1] + 60)], (1, 1, 1), 0.06)
    c.line([(tv0[0] + 140, tv1[1] + 30), (tv0[0] + 200, tv1[1] + 120),
            (tv0[0] + 170, tv1[1] + 180)], 2, (0.7, 0.75, 0.8), 0.5)  # cracked screen
    # the floor lamp by the sofa
    base = r.P(300 + 40, 1.25)
    c.soft(c.ellipse_mask(base[0], base[1], 50, 12), (0, 0, 0), 0.4, 8)
    c.ellipse(base[0], base[1], 38, 9, hexc("#2a2a2a"))
    c.line([base, (base[0], base[1] - 430)], 7, hexc("#3a3a3a"))
    c.poly([(base[0] - 70, base[1] - 430), (base[0] + 70, base[1] - 430),
            (base[0] + 45, base[1] - 530), (base[0] - 45, base[1] - 530)],
           vgrad(hexc("#f3e2b0"), hexc("#d8c08a"), base[1] - 530, base[1] - 430))
    c.soft(c.ellipse_mask(base[0], base[1] - 380, 220, 150), hexc("#ffe9b0"), 0.12, 50)
    # the sofa against the back wall
    sofa = hexc("#5b6f8e")
    r.shadow(420, 960, 1.42, 1.0, 0.45)
    r.box(420, 960, 1.1, 1.0, 240, r.tex(shade(sofa, 0.9), 0.3), shade(sofa, 1.05),
          shade(sofa, 0.75), h0=100, cover="sofa")
    r.box(420, 960, 1.42, 1.0, 100, r.tex(shade(sofa, 0.82), 0.3), shade(sofa, 1.1),
          shade(sofa, 0.7), cover="sofa")
    for u0 in (420, 900):
        r.box(u0, u0 + 60, 1.42, 1.0, 170, r.tex(shade(sofa, 0.92), 0.3), shade(sofa, 1.12),
              shade(sofa, 0.7), cover="sofa")
    for k in range(3):
        u0 = 480 + k * 140
        r.box(u0, u0 + 139, 1.4, 1.1, 130, r.tex(sofa, 0.3), r.tex(shade(sofa, 1.15), 0.2),
              shade(sofa, 0.75), h0=95, cover="sofa")
        r.box(u0 + 6, u0 + 134, 1.12, 1.04, 230, r.tex(shade(sofa, 1.02), 0.3), shade(sofa, 1.1),
              shade(sofa, 0.75), h0=130, cover="sofa")
    cush = r.P(560, 1.25, 150)
    c.ellipse(cush[0], cush[1], 70, 42, hexc("#c9a14a"), angle=-0.3, cover="sofa")
    c.ellipse(cush[0] + 4, cush[1], 40, 20, hexc("#b38a38"), 0.6, angle=-0.3)
    r.blood_pool(*r.P(780, 1.3, 134), 60, 0.35, seed=3, dark=True)
    # the rug
    rug = [r.P(520, 1.55), r.P(1400, 1.55), r.P(1400, 2.5), r.P(520, 2.5)]
    c.soft(c.poly_mask(rug), (0, 0, 0), 0.3, 6)
    c.poly(rug, r.tex(hexc("#8a3b30"), 0.35, r.fine), cover="rug")
    inner = [r.P(580, 1.62), r.P(1340, 1.62), r.P(1340, 2.38), r.P(580, 2.38)]
    c.poly(inner, r.tex(hexc("#a8593f"), 0.3, r.fine), cover="rug")
    for k in range(7):
        t = k / 6
        a, b = r.P(600 + t * 720, 1.7), r.P(600 + t * 720, 2.3)
        c.line([a, b], 6, hexc("#d3a96a"), 0.6)
    for k in range(3):
        s = 1.75 + k * 0.25
        c.line([r.P(600, s), r.P(1320, s)], 5, hexc("#d3a96a"), 0.5)
    for u in range(530, 1400, 14):  # the fringe along the front
        a = r.P(u, 2.5)
        c.line([a, (a[0], a[1] + 18)], 3, hexc("#e2d3b0"), 0.9, cover="rug")
    # the coffee table, knocked askew, and the blood beside it
    r.blood_pool(*r.P(1050, 2.0), 150, 0.33, seed=5)
    r.smear([r.P(1150, 2.05), r.P(1300, 2.15), r.P(1450, 2.3), r.P(1550, 2.5)], 40, seed=2)
    top = [r.P(700, 1.75, 95), r.P(1080, 1.7, 95), r.P(1080, 2.0, 95), r.P(700, 2.05, 95)]
    for u, s in ((715, 2.02), (1065, 1.97), (720, 1.78), (1060, 1.73)):
        a = r.P(u, s)
        c.rect(a[0] - 7, a[1] - 95 * s, a[0] + 7, a[1], hexc("#4b3020"), cover="table")
    c.soft(c.poly_mask([(x + 8, y + 200) for x, y in top]), (0, 0, 0), 0.3, 16)
    c.poly(top, r.tex(hexc("#6d4a2f"), 0.3), cover="table")
    c.poly([top[3], top[2], (top[2][0], top[2][1] + 18), (top[3][0], top[3][1] + 18)],
           hexc("#4e3322"), cover="table")
    mug = r.P(780, 1.85, 95)
    c.rect(mug[0] - 14, mug[1] - 36, mug[0] + 14, mug[1], hexc("#e8e2d4"))
    c.ellipse(mug[0], mug[1] - 36, 14, 5, hexc("#5a3a20"))
    c.line([(mug[0] + 14, mug[1] - 28), (mug[0] + 24, mug[1] - 18), (mug[0] + 14, mug[1] - 8)],
           4, hexc("#e8e2d4"))
    r.papers(*r.P(930, 1.85, 95), 3, 60, seed=4, squash=0.35)
    # an overturned chair and broken glass on the right
    chair = hexc("#6a4630")
    cx, cy = 1540, 790
    c.soft(c.ellipse_mask(cx, cy + 10, 160, 30), (0, 0, 0), 0.35, 12)
    c.poly([(cx - 150, cy - 20), (cx + 60, cy - 60), (cx + 80, cy - 30), (cx - 130, cy + 10)],
           r.tex(chair, 0.3), cover="chair")
    for dx in (-120, -40, 40):
        c.line([(cx + dx, cy - 10 - (dx + 150) * 0.18), (cx + dx + 70, cy - 130)], 12, chair,
               cover="chair")
    c.line([(cx + 60, cy - 50), (cx + 170, cy + 20)], 14, shade(chair, 0.85), cover="chair")
    rnd = random.Random(9)
    for _ in range(30):
        x, y = cx - 260 + rnd.uniform(-80, 80), cy + 60 + rnd.uniform(-20, 40)
        pts = [(x + rnd.uniform(-9, 9), y + rnd.uniform(-4, 4)) for _ in range(3)]
        c.poly(pts, (0.85, 0.92, 0.95), 0.45)
    # a plant in the corner and the tape across the front
    r.plant(*r.P(1600, 1.35), 1.1, hexc("#8a4b32"), hexc("#3d6b35"), 8)
    r.footprints(r.P(1200, 2.35), (70, 22), 7, 3, 0.5)
    r.papers(*r.P(560, 1.9), 5, 90, seed=12, squash=0.4)
    for k, (x, y, col) in enumerate(((240, 890, "#3a3a42"), (330, 950, "#7a2a22"))):
        a = (x, y)
        c.soft(c.ellipse_mask(a[0], a[1] + 8, 70, 14), (0, 0, 0), 0.35, 6)
        c.poly([(a[0] - 60, a[1]), (a[0] + 50, a[1] - 18 - k * 8), (a[0] + 62, a[1] + 6),
                (a[0] - 48, a[1] + 22)], hexc(col), cover="books")
    pil = r.P(1300, 1.65)
    c.ellipse(pil[0], pil[1], 85, 34, r.tex(hexc("#c9a14a"), 0.25), angle=0.15, cover="pillow")
    c.ellipse(pil[0] + 5, pil[1], 50, 16, hexc("#b38a38"), 0.6, angle=0.15)
    r.spatter(*r.P(980, 2.05), 260, 60, 11, 0.8)
    r.tape([(-20, 1020), (520, 930), (980, 1100)], 28)
    return r


def kitchen():
    r = Room(202, (900, 470), (240, 200, 1600, 690))
    c = r.c
    r.shell(r.tex(hexc("#d9c9a0"), 0.1, r.big), r.tex(hexc("#cdbd94"), 0.1, r.big),
            r.lit(floor_grid(r, hexc("#e4e0d6"), hexc("#2f3136"), 95, hexc("#9a968c")), 0.3),
            r.tex(hexc("#ece7da"), 0.06, r.big))
    # the tiled splash-back, the window over the sink and the wall cabinets
    c.rect(240, 420, 1600, 560, r.tex(tiles(hexc("#7fa3a6"), 38, hexc("#dfe6e2"), 2.5, 240,
                                            420), 0.08))
    r.window(640, 250, 920, 410, hexc("#8fb5d8"), hexc("#d7e5ee"), hexc("#f0ede4"), (2, 1))
    for x0 in (260, 440, 980, 1160):
        c.rect(x0, 210, x0 + 170, 400, r.tex(hexc("#a4694a"), 0.2))
        c.rect(x0 + 12, 222, x0 + 158, 388, r.tex(hexc("#b37a58"), 0.2))
        c.rect(x0 + 140, 290, x0 + 148, 330, hexc("#d9d0c0"))
    c.rect(250, 398, 1340, 412, hexc("#7d4e36"))
    # the cupboards and the worktop along the back wall, the sink and the stove
    r.box(240, 1330, 1.16, 1.0, 170, r.tex(hexc("#a4694a"), 0.2), hexc("#c9c2b4"),
          hexc("#7d4e36"), cover="cupboards")
    for k in range(6):
        u0 = 260 + k * 178
        a, b = r.P(u0, 1.16, 150), r.P(u0 + 166, 1.16, 12)
        c.rect(a[0], a[1], b[0], b[1], r.tex(hexc("#b37a58"), 0.2))
        c.rect(a[0] + 20, a[1] + 14, a[0] + 80, a[1] + 22, hexc("#d9d0c0"))
    r.box(230, 1340, 1.19, 1.0, 190, hexc("#c9c2b4"), r.tex(hexc("#d8d2c4"), 0.15, r.fine),
          hexc("#a9a294"), h0=170, cover="worktop")
    sink = [r.P(650, 1.15, 190), r.P(900, 1.15, 190), r.P(900, 1.03, 190), r.P(650, 1.03, 190)]
    c.poly(sink, hexc("#9aa3a8"))
    c.line([r.P(775, 1.02, 190), r.P(775, 1.02, 260), r.P(775, 1.09, 262)], 9, hexc("#c0c6ca"))
    for u in (1010, 1170):
        for s0 in (1.05, 1.13):
            a = r.P(u + 70, s0, 191)
            c.ellipse(a[0], a[1], 62, 14, hexc("#2a2a2e"))
            c.ellipse(a[0], a[1], 44, 9, hexc("#48484e"))
    pot = r.P(1080, 1.07, 191)
    c.rect(pot[0] - 60, pot[1] - 80, pot[0] + 60, pot[1], vgrad(hexc("#8a8f96"), hexc("#5e6268"),
                                                              pot[1] - 80, pot[1]))
    c.ellipse(pot[0], pot[1] - 80, 60, 12, hexc("#3a3c40"))
    c.line([(pot[0] + 60, pot[1] - 60), (pot[0] + 130, pot[1] - 75)], 8, hexc("#2a2a2e"))
    blk = r.P(520, 1.06, 190)
    c.poly([(blk[0] - 40, blk[1]), (blk[0] + 30, blk[1]), (blk[0] + 45, blk[1] - 110),
            (blk[0] - 20, blk[1] - 120)], r.tex(hexc("#6e4a2e"), 0.3))
    for k in range(3):
        c.line([(blk[0] - 18 + k * 18, blk[1] - 115 + k * 3), (blk[0] - 28 + k * 18,
                                                                blk[1] - 150)], 9,
               hexc("#222225"))
    c.ellipse(blk[0] + 120, blk[1] - 30, 26, 32, hexc("#e8d9b8"))  # a sack of flour
    for k, col in enumerate(("#c94a3a", "#e0c060", "#7ab0c0")):
        a = r.P(300 + k * 60, 1.1, 190)
        c.rect(a[0] - 18, a[1] - 70, a[0] + 18, a[1], hexc(col))
        c.rect(a[0] - 18, a[1] - 80, a[0] + 18, a[1] - 68, hexc("#e8e2d4"))
    # the fridge on the right
    r.box(1360, 1600, 1.22, 1.0, 520, r.tex(hexc("#e6e6e2"), 0.08),
          hexc("#d0d0cc"), hexc("#b8b8b4"), cover="fridge")
    f0, f1 = r.P(1360, 1.22, 520), r.P(1600, 1.22, 0)
    c.line([(f0[0] + 4, f0[1] + 200), (f1[0] - 4, f0[1] + 200)], 3, hexc("#9a9a96"))
    c.rect(f0[0] + 20, f0[1] + 120, f0[0] + 30, f0[1] + 185, hexc("#9a9a96"))
    c.rect(f0[0] + 20, f0[1] + 230, f0[0] + 30, f0[1] + 330, hexc("#9a9a96"))
    for k, col in enumerate(("#e05a4a", "#4a8ae0", "#f0d050")):
        c.rect(f0[0] + 80 + k * 50, f0[1] + 40 + k * 14, f0[0] + 120 + k * 50,
               f0[1] + 90 + k * 14, hexc(col))
    r.frame(f0[0] + 60, f0[1] + 250, f0[0] + 200, f0[1] + 340, hexc("#f4f2ea"), hexc("#f4f2ea"),
            2)
    # blood: a spray on the cupboards and a wide pool with a drag to the door
    r.spatter(*r.P(980, 1.16, 120), 170, 130, 21, drip=True)
    r.blood_pool(760, 860, 170, 0.32, seed=6)
    r.smear([(900, 880), (1150, 930), (1400, 960), (1700, 1020), (1950, 1060)], 55, seed=4)
    r.footprints((380, 1000), (95, -40), 6, 7, 0.55, 1.3)
    # the table and chairs in front, one knocked down
    tbl = hexc("#8c6a48")
    top = [(200, 760), (560, 740), (600, 820), (150, 850)]
    c.soft(c.poly_mask([(x, y + 180) for x, y in top]), (0, 0, 0), 0.3, 18)
    for x, y in ((170, 850), (580, 815), (230, 770), (540, 750)):
        c.rect(x - 8, y, x + 8, y + 190, hexc("#5e4630"), cover="table")
    c.poly(top, r.tex(tbl, 0.25), cover="table")
    c.poly([top[3], top[2], (top[2][0], top[2][1] + 16), (top[3][0], top[3][1] + 16)],
           shade(tbl, 0.7), cover="table")
    c.rect(80, 960, 240, 980, hexc("#e8e2d8"))
    c.ellipse(330, 800, 48, 14, hexc("#f2efe6"), cover="table")
    c.ellipse(330, 800, 30, 8, hexc("#d8c8a0"))
    chair = hexc("#6e5034")
    c.soft(c.ellipse_mask(820, 1010, 170, 30), (0, 0, 0), 0.35, 10)
    c.poly([(680, 1000), (880, 960), (900, 990), (700, 1035)], r.tex(chair, 0.25),
           cover="chair")
    for dx in (0, 70, 140):
        c.line([(700 + dx, 1000 - dx * 0.2), (640 + dx, 880)], 12, chair, cover="chair")
    c.line([(630, 880), (790, 850)], 16, shade(chair, 1.1), cover="chair")
    # broken plates and a dropped pan
    rnd = random.Random(13)
    for _ in range(14):
        x, y = 1000 + rnd.uniform(-150, 150), 780 + rnd.uniform(-30, 40)
        a = rnd.uniform(0, math.tau)
        pts = [(x + math.cos(a + k * 2.1) * rnd.uniform(8, 22),
                y + math.sin(a + k * 2.1) * rnd.uniform(5, 12)) for k in range(3)]
        c.poly(pts, hexc("#f0ede4"))
        c.line(pts[:2], 1.5, hexc("#3a6ab0"), 0.7)
    c.soft(c.ellipse_mask(1300, 800, 90, 22), (0, 0, 0), 0.4, 8)
    c.ellipse(1300, 790, 80, 26, hexc("#2e2f33"))
    c.ellipse(1300, 786, 64, 18, hexc("#45464c"))
    c.line([(1370, 790), (1520, 770)], 12, hexc("#1f2023"))
    r.papers(1470, 870, 3, 60, seed=31)
    r.tape([(-20, 880), (260, 1000), (700, 1100)], 26)
    return r


def bathroom():
    r = Room(303, (980, 460), (380, 170, 1560, 680))
    c = r.c
    tile_wall = r.tex(tiles(hexc("#b9c9c0"), 44, hexc("#e9ece6"), 2.5, 380, 170, 0.05), 0.08)
    r.shell(tile_wall, r.tex(tiles(hexc("#aebfb5"), 60, hexc("#dfe3dc"), 3.0, 0, 0, 0.05),
                                  0.08),
            r.lit(floor_grid(r, hexc("#d7cdb8"), hexc("#c8bda6"), 70, hexc("#8e8674"), False),
                  0.35), r.tex(hexc("#e0dccf"), 0.08, r.big))
    c.rect(380, 170, 1560, 300, r.tex(hexc("#d7d2c0"), 0.08, r.big))  # painted above the tiles
    c.rect(380, 296, 1560, 306, hexc("#6f8a80"))
    c.ellipse(1000, 60, 90, 26, hexc("#f6f0d8"))
    c.soft(c.ellipse_mask(1000, 60, 120, 40), hexc("#fff3c8"), 0.25, 30)
    # the tub on the left with its curtain half open
    r.box(380, 900, 1.42, 1.0, 140, r.tex(hexc("#f1efe8"), 0.05), hexc("#f6f4ee"),
          hexc("#d8d6ce"), cover="tub")
    inner = [r.P(410, 1.38, 140), r.P(870, 1.38, 140), r.P(870, 1.05, 140), r.P(410, 1.05, 140)]
    c.poly(inner, vgrad(hexc("#c9c7c0"), hexc("#e2e0d8"), inner[2][1], inner[0][1]))
    r.blood_pool(*r.P(640, 1.22, 140), 85, 0.28, seed=8, dark=True)
    rod_a, rod_b = r.P(380, 1.42, 470), r.P(900, 1.42, 470)
    c.line([rod_a, rod_b], 7, hexc("#b8bcc0"))
    curtain = [rod_a, (rod_a[0] + 260, rod_a[1]), (rod_a[0] + 230, r.P(380, 1.42, 130)[1]),
               (rod_a[0] - 10, r.P(380, 1.42, 120)[1])]
    c.poly(curtain, r.tex(stripes(hexc("#e8e4f0"), hexc("#c8c0dc"), 26), 0.1),
           cover="curtain")
    for k in range(9):
        x = rod_a[0] + k * 28
        c.line([(x, rod_a[1] + 10), (x - 6, curtain[2][1] - 10)], 2, (0, 0, 0), 0.12)
    r.spatter(*r.P(760, 1.0, 330), 150, 120, 33, drip=True)
    # the vanity, the cracked mirror with a hand print, the toilet
    r.box(1060, 1360, 1.2, 1.0, 170, r.tex(hexc("#8e6b4e"), 0.2), hexc("#e6e2d8"),
          hexc("#6e5038"), cover="vanity")
    basin = r.P(1210, 1.1, 170)
    c.ellipse(basin[0], basin[1], 95, 20, hexc("#d8d6ce"))
    c.ellipse(basin[0], basin[1] + 2, 70, 13, hexc("#b8b6ae"))
    c.line([(basin[0], basin[1] - 20), (basin[0], basin[1] - 55), (basin[0] + 25, basin[1] - 55)],
           8, hexc("#c0c6ca"))
    m0, m1 = (1100, 330), (1320, 500)
    c.rect(m0[0] - 10, m0[1] - 10, m1[0] + 10, m1[1] + 10, hexc("#7a6048"))
    c.rect(*m0, *m1, vgrad(hexc("#b9cdd4"), hexc("#8aa1aa"), m0[1], m1[1]))
    for k in range(6):
        a = k * 1.05
        c.line([(1230, 400), (1230 + math.cos(a) * 90, 400 + math.sin(a) * 70)], 2,
               (0.95, 0.97, 1), 0.6)
    for k in range(4):  # a bloody hand dragged down the glass
        c.line([(1140 + k * 16, 380), (1150 + k * 15, 470)], 9, hexc("#7a1014"), 0.7)
    c.ellipse(1165, 395, 34, 26, hexc("#7a1014"), 0.75)
    toilet = hexc("#f2f0ea")
    r.shadow(1400, 1540, 1.45, 1.0, 0.35)
    r.box(1420, 1540, 1.08, 1.0, 250, toilet, shade(toilet, 1.0), shade(toilet, 0.85),
          h0=95, cover="toilet")
    bowl = r.P(1480, 1.16, 100)
    c.poly([(bowl[0] - 60, bowl[1]), (bowl[0] + 60, bowl[1]), (bowl[0] + 40, bowl[1] + 112),
            (bowl[0] - 40, bowl[1] + 112)], vgrad(shade(toilet, 0.95), shade(toilet, 0.8),
                                                 bowl[1], bowl[1] + 112), cover="toilet")
    c.ellipse(bowl[0], bowl[1], 85, 28, toilet, cover="toilet")
    c.ellipse(bowl[0], bowl[1], 62, 18, hexc("#c9d4d8"))
    # towels, the mat, a bin knocked over and blood on the floor
    c.poly(r.side_quad(1560, 1.4, 1.75, 250, 400), hexc("#8c8f94"))
    c.poly(r.side_quad(1560, 1.45, 1.7, 160, 390), r.tex(hexc("#b04a4a"), 0.3, r.fine),
           cover="towel")
    mat = [(700, 830), (1080, 820), (1120, 930), (660, 950)]
    c.poly(mat, r.tex(hexc("#5e7ea0"), 0.35, r.fine), cover="mat")
    for k in range(6):
        c.line([(690 + k * 6, 850 + k * 16), (1090 + k * 4, 840 + k * 16)], 3, hexc("#4d6b8c"),
               0.6)
    towel = [(1180, 860), (1400, 830), (1450, 900), (1330, 960), (1160, 930)]
    c.soft(c.poly_mask([(x + 6, y + 8) for x, y in towel]), (0, 0, 0), 0.3, 8)
    c.poly(towel, r.tex(hexc("#e8e4da"), 0.3, r.fine), cover="towel_floor")
    c.line([(1200, 900), (1420, 880)], 4, hexc("#c8c2b6"), 0.7)
    r.blood_pool(980, 760, 120, 0.35, seed=10)
    r.smear([(980, 760), (860, 820), (720, 900), (560, 1000), (450, 1090)], 50, seed=6)
    r.footprints((1500, 1040), (-60, -45), 6, 12, 0.5, 1.2)
    c.soft(c.ellipse_mask(330, 900, 80, 20), (0, 0, 0), 0.35, 8)
    c.poly([(250, 850), (400, 820), (430, 900), (280, 930)], hexc("#9aa0a6"), cover="bin")
    c.ellipse(425, 860, 22, 42, hexc("#7c8288"), cover="bin")
    r.papers(520, 900, 4, 60, seed=41, color=(0.96, 0.95, 0.93))
    rnd = random.Random(5)
    for _ in range(6):  # pills spilt from a tipped cup
        c.ellipse(1300 + rnd.uniform(-60, 60), 700 + rnd.uniform(-10, 14), 6, 4,
                  hexc("#f0f0e8"))
    r.tape([(1200, -20), (1500, 150), (1960, 200)], 24)
    return r


def fan():
    """The living room's ceiling fan seen from below, spun by the scene (its own sprite)."""
    from .canvas import Canvas
    size = 300
    c = Canvas(size, size)
    cx = cy = size / 2
    wood = hexc("#6b4a30")
    for k in range(5):
        a = k * math.tau / 5
        ca, sa = math.cos(a), math.sin(a)

        def at(d, o):
            return (cx + ca * d - sa * o, cy + sa * d + ca * o)

        blade = [at(34, -15), at(128, -27), at(144, -19), at(145, 13), at(132, 25), at(34, 13)]
        c.soft(c.poly_mask([(x + 4, y + 5) for x, y in blade]), (0, 0, 0), 0.25, 4)
        c.poly(blade, hgrad(shade(wood, 1.2), shade(wood, 0.85), cx - 145, cx + 145))
        c.line([at(46, -6), at(132, -13)], 1.5, shade(wood, 0.7), 0.5)
        c.poly([at(20, -7), at(52, -10), at(52, 9), at(20, 7)], hexc("#9a9a9a"))
    c.ellipse(cx, cy, 34, 34, radial(hexc("#d8d8d8"), hexc("#7a7a7a"), cx - 10, cy - 10, 40))
    c.ellipse(cx, cy, 13, 13, hexc("#f0e0b0"))
    return c
