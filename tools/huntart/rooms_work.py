"""The places of work of the evidence hunt: the garage workshop and the office."""

import math
import random

from .canvas import hexc, shade, vgrad
from .room import Room, floor_grid, stripes, tiles


def garage():
    r = Room(404, (960, 520), (220, 150, 1700, 740))
    c = r.c
    concrete = r.tex(r.tex(hexc("#8d8a84"), 0.25, r.mid), 0.2, r.fine)
    r.shell(r.tex(tiles(hexc("#9a9690"), 60, hexc("#85817b"), 2, 220, 150, 0.06), 0.15,
                  r.big),
            r.tex(hexc("#8e8a84"), 0.2, r.big), r.lit(concrete, 0.35),
            r.tex(hexc("#6e6a64"), 0.15, r.big))
    for x in range(0, 1920, 160):  # roof beams
        c.line([(x, 0), (220 + (x / 1920) * 1480, 150)], 10, hexc("#5a4a38"), 0.8)
    c.line([(700, 0), (700, 60)], 3, hexc("#222222"))
    c.poly([(620, 60), (780, 60), (760, 80), (640, 80)], hexc("#3a3a3a"))
    c.soft(c.ellipse_mask(700, 110, 180, 80), hexc("#fff1c0"), 0.2, 40)
    # the pegboard with its tools
    c.rect(420, 240, 1180, 520, r.tex(hexc("#b48a5a"), 0.15))
    for y in range(255, 515, 22):
        for x in range(435, 1170, 22):
            c.ellipse(x, y, 2.5, 2.5, hexc("#6a5030"))
    c.line([(480, 280), (480, 420)], 10, hexc("#c03a2a"))
    c.rect(465, 270, 495, 300, hexc("#3a3a3a"))
    c.line([(540, 280), (560, 430)], 8, hexc("#2a2a2a"))
    c.poly([(545, 270), (575, 270), (570, 300), (550, 300)], hexc("#e0b020"))
    for k in range(5):
        x = 620 + k * 34
        c.line([(x, 290), (x, 300 + 60 + k * 14)], 6, hexc("#9aa0a6"))
        c.rect(x - 7, 280, x + 7, 300, hexc(("#c03a2a", "#2a5aa0")[k % 2]))
    c.ellipse(880, 340, 60, 60, hexc("#2a2a2a"))
    c.ellipse(880, 340, 40, 40, hexc("#b48a5a"))
    c.line([(980, 270), (1100, 480)], 12, hexc("#6a4a2a"))
    c.poly([(1080, 440), (1140, 450), (1120, 500), (1070, 480)], hexc("#9aa0a6"))
    c.poly([(930, 430), (1020, 430), (1020, 470), (930, 470)], hexc("#c8a020"))
    r.spatter(900, 420, 160, 110, 51, drip=True)
    # the workbench with a vice and clutter, and the shelves on the right
    r.box(360, 1240, 1.22, 1.0, 180, r.tex(hexc("#6e5034"), 0.25), r.tex(hexc("#8a6a48"), 0.3,
                                                                         r.fine),
          hexc("#5a4028"), h0=150, cover="bench")
    for u in (380, 1200):
        a, b = r.P(u, 1.2, 150), r.P(u + 24, 1.2, 0)
        c.rect(a[0], a[1], b[0], b[1], hexc("#4e3822"), cover="bench")
    shelf_low = r.P(380, 1.2, 40)
    c.rect(shelf_low[0], shelf_low[1] - 14, r.P(1224, 1.2, 40)[0], shelf_low[1],
           hexc("#5a4028"), cover="bench")
    for k, col in enumerate(("#2a5aa0", "#c03a2a", "#3a7a3a", "#c8a020")):
        a = r.P(430 + k * 180, 1.16, 40)
        c.rect(a[0], a[1] - 90, a[0] + 130, a[1], r.tex(hexc(col), 0.2), cover="bench")
        c.rect(a[0] + 10, a[1] - 70, a[0] + 120, a[1] - 60, shade(hexc(col), 0.7))
    vice = r.P(520, 1.12, 180)
    c.rect(vice[0] - 40, vice[1] - 50, vice[0] + 40, vice[1], hexc("#3a4a5a"))
    c.line([(vice[0] - 60, vice[1] - 30), (vice[0] + 60, vice[1] - 30)], 6, hexc("#9aa0a6"))
    for k in range(4):  # cans and a lamp on the bench
        a = r.P(760 + k * 70, 1.1, 180)
        c.rect(a[0] - 22, a[1] - 55, a[0] + 22, a[1], vgrad(hexc("#b0b4b8"), hexc("#70747a"),
                                                            a[1] - 55, a[1]))
    r.papers(*r.P(1060, 1.12, 180), 3, 50, seed=52, squash=0.3)
    rack = hexc("#4a5058")
    r.box(1420, 1700, 1.5, 1.0, 560, rack, rack, shade(rack, 0.7), h0=550, edge=0)
    for h in (0, 140, 280, 420):
        r.box(1420, 1700, 1.5, 1.0, h + 14, shade(rack, 1.2), shade(rack, 1.3), shade(rack, 0.8),
              h0=h, cover="rack" if h == 0 else None)
    rnd = random.Random(53)
    for h in (14, 154, 294, 434):
        for k in range(3):
            s0 = 1.12 + k * 0.13
            u0 = 1440 + rnd.uniform(0, 90)
            col = hexc(rnd.choice(("#b08a5a", "#a07a4a", "#c03a2a", "#2a5aa0", "#5a6a3a")))
            r.box(u0, u0 + 100, s0 + 0.1, s0, h + rnd.uniform(60, 110), col, shade(col, 1.2),
                  shade(col, 0.75), h0=h)
    for u in (1425, 1690):
        c.poly([r.P(u, 1.5, 0), r.P(u + 10, 1.5, 0), r.P(u + 10, 1.5, 560), r.P(u, 1.5, 560)],
               shade(rack, 1.1), cover="rack")
    # tyres, a gas can, a ladder against the left wall, an oil pan and the drag of blood
    for k in range(3):
        x, y = 250, 900 - k * 60
        c.ellipse(x, y, 120, 46, hexc("#1e1e20"), cover="tyres")
        c.ellipse(x, y - 4, 70, 24, hexc("#3a3a3c"), cover="tyres")
        c.ellipse(x, y - 4, 44, 14, hexc("#101012"), cover="tyres")
    can = hexc("#b02a20")
    c.soft(c.ellipse_mask(1290, 990, 90, 20), (0, 0, 0), 0.4, 8)
    c.poly([(1220, 860), (1350, 860), (1370, 990), (1210, 990)], r.tex(can, 0.2), cover="can")
    c.rect(1240, 830, 1290, 860, shade(can, 0.8), cover="can")
    c.line([(1300, 850), (1340, 835)], 12, shade(can, 0.7), cover="can")
    lad = [r.side_quad(220, s, s + 0.02, 0, 560) for s in (1.2, 1.45)]
    for q in lad:
        c.poly(q, hexc("#c0a060"))
    for k in range(7):
        h = 60 + k * 75
        c.line([r.P(220, 1.21, h), r.P(220, 1.46, h)], 5, hexc("#a08040"))
    c.ellipse(780, 940, 200, 60, hexc("#1a1814"), 0.6)
    c.ellipse(620, 1000, 90, 26, hexc("#1a1814"), 0.5)
    r.blood_pool(1050, 860, 150, 0.3, seed=54)
    r.smear([(1050, 860), (1000, 780), (960, 740)], 60, seed=55)
    r.footprints((1550, 1060), (-80, -40), 7, 56, 0.55, 1.3)
    # the garage door in the right wall, part open
    door = r.side_quad(1700, 1.55, 2.4, 0, 540)
    c.poly(door, hexc("#0e1218"))
    c.poly(r.side_quad(1700, 1.55, 2.4, 160, 540), r.tex(hexc("#c8c4bc"), 0.1))
    for k in range(5):
        h = 160 + k * 76
        c.line([r.P(1700, 1.55, h), r.P(1700, 2.4, h)], 3, hexc("#8a8680"))
    r.tape([(1960, 880), (1600, 1000), (1300, 1100)], 28)
    return r


def office():
    r = Room(505, (960, 470), (280, 190, 1640, 690))
    c = r.c
    carpet = r.tex(r.tex(hexc("#5d6470"), 0.25, r.fine), 0.15, r.mid)
    r.shell(r.tex(hexc("#c9c6bd"), 0.08, r.big), r.tex(hexc("#bdb9b0"), 0.08, r.big),
            r.lit(carpet, 0.3), r.tex(tiles(hexc("#e6e4de"), 120, hexc("#b8b6b0"), 3), 0.05))
    for x in (560, 1360):  # ceiling lights
        c.rect(x - 120, 40, x + 120, 90, hexc("#f8f6ee"))
        c.soft(c.rrect_mask(x - 140, 30, x + 140, 100, 10), hexc("#fffbe8"), 0.25, 20)
    r.baseboard(18, hexc("#4a4a4e"))
    # the window with blinds, the whiteboard, a clock and a certificate
    x0, y0, x1, y1 = 380, 250, 760, 520
    r.window(x0, y0, x1, y1, hexc("#203048"), hexc("#4a6080"), hexc("#d8d8d4"), (1, 1))
    for k in range(30):
        yy = 440 + k * 9
        for xx in range(400, 760, 48):
            c.rect(xx, yy - 180, xx + 20, yy - 178, hexc("#f0e8a0"), 0.5)
    for y in range(y0, y0 + 130, 12):
        c.rect(x0, y, x1, y + 8, hexc("#e6e2d6"))
    c.line([(x0, y0 + 130), (x1, y0 + 150)], 9, hexc("#e6e2d6"))
    c.rect(900, 260, 1240, 470, hexc("#f6f6f2"))
    c.line([(900, 260), (1240, 260), (1240, 470), (900, 470), (900, 260)], 6, hexc("#9aa0a6"))
    for k, col in enumerate(("#2a5aa0", "#c03a2a", "#2a8a4a")):
        pts = [(930 + i * 40, 330 + k * 40 + (20 if i % 2 else 0)) for i in range(7)]
        c.line(pts, 4, hexc(col))
    c.rect(960, 470, 1180, 480, hexc("#9aa0a6"))
    c.ellipse(1400, 300, 40, 40, hexc("#f6f4ee"))
    c.line([(1400, 300), (1400, 272)], 3, hexc("#222222"))
    c.line([(1400, 300), (1420, 310)], 3, hexc("#222222"))
    r.frame(1320, 380, 1480, 480, hexc("#2a2a2e"), hexc("#efe8d0"), 8)
    r.spatter(1060, 420, 170, 120, 61, drip=True)
    # filing cabinets on the left, a shelf of binders, the water cooler
    grey = hexc("#8a9096")
    r.box(300, 520, 1.2, 1.0, 330, r.tex(grey, 0.1), shade(grey, 1.15), shade(grey, 0.8),
          cover="cabinet")
    for k in range(3):
        a, b = r.P(310, 1.2, 320 - k * 106), r.P(510, 1.2, 222 - k * 106)
        c.rect(a[0], a[1], b[0], b[1], shade(grey, 1.05), cover="cabinet")
        c.rect((a[0] + b[0]) / 2 - 30, a[1] + 20, (a[0] + b[0]) / 2 + 30, a[1] + 30,
               hexc("#3a3e44"))
    r.papers(*r.P(410, 1.1, 330), 3, 40, seed=62, squash=0.3)
    for k in range(12):
        a = r.P(1480 + k * 12, 1.0, 380)
        c.rect(a[0], a[1] - 80, a[0] + 11, a[1], hexc(("#2a5aa0", "#c03a2a", "#2a2a2e")[k % 3]))
    c.rect(1470, 310, 1640, 320, hexc("#5a4a3a"))
    wc = r.P(1560, 1.1)
    c.rect(wc[0] - 50, wc[1] - 230, wc[0] + 50, wc[1], hexc("#e8e8e4"), cover="cooler")
    c.rrect(wc[0] - 42, wc[1] - 380, wc[0] + 42, wc[1] - 230, 20, hexc("#8ac0e0"), 0.85)
    # the desk with its computer, and the chair knocked over
    wood = hexc("#7a5a3e")
    r.shadow(700, 1300, 1.75, 1.35, 0.4, 20)
    r.box(700, 760, 1.75, 1.35, 150, r.tex(shade(wood, 0.85), 0.25), wood, shade(wood, 0.7),
          cover="desk")
    r.box(1140, 1300, 1.75, 1.35, 150, r.tex(shade(wood, 0.85), 0.25), wood, shade(wood, 0.7),
          cover="desk")
    for k in range(3):
        a, b = r.P(1150, 1.75, 140 - k * 46), r.P(1290, 1.75, 100 - k * 46)
        c.rect(a[0], a[1], b[0], b[1], r.tex(shade(wood, 0.95), 0.2), cover="desk")
        c.rect((a[0] + b[0]) / 2 - 20, a[1] + 14, (a[0] + b[0]) / 2 + 20, a[1] + 20,
               hexc("#c8b080"))
    r.box(690, 1310, 1.77, 1.33, 168, r.tex(shade(wood, 0.9), 0.2), r.tex(wood, 0.25, r.fine),
          shade(wood, 0.7), h0=150, cover="desk")
    mon = r.P(900, 1.45, 168)
    c.rect(mon[0] + 80, mon[1] - 40, mon[0] + 110, mon[1], hexc("#2a2a2e"))
    c.rect(mon[0] - 10, mon[1] - 250, mon[0] + 200, mon[1] - 35, hexc("#1e1f22"))
    c.rect(mon[0], mon[1] - 240, mon[0] + 190, mon[1] - 45, vgrad(hexc("#3a6ab0"),
                                                                   hexc("#1e3a68"),
                                                                   mon[1] - 240, mon[1] - 45))
    kb = [r.P(880, 1.62, 168), r.P(1080, 1.62, 168), r.P(1080, 1.52, 168), r.P(880, 1.52, 168)]
    c.poly(kb, hexc("#2e2f33"))
    r.papers(*r.P(1200, 1.55, 168), 5, 80, seed=63, squash=0.3)
    lamp = r.P(760, 1.45, 168)
    c.line([lamp, (lamp[0] + 40, lamp[1] - 120), (lamp[0] + 110, lamp[1] - 140)], 6,
           hexc("#2a2a2e"))
    c.poly([(lamp[0] + 90, lamp[1] - 160), (lamp[0] + 150, lamp[1] - 150),
            (lamp[0] + 130, lamp[1] - 110)], hexc("#c8a020"))
    mug = r.P(1060, 1.45, 168)
    c.rect(mug[0] - 14, mug[1] - 34, mug[0] + 14, mug[1], hexc("#c03a2a"))
    chair = hexc("#2e3036")
    c.soft(c.ellipse_mask(560, 960, 190, 40), (0, 0, 0), 0.35, 12)
    c.poly([(420, 900), (600, 850), (640, 940), (460, 990)], r.tex(chair, 0.2), cover="chair")
    c.poly([(600, 850), (760, 880), (790, 960), (640, 940)], shade(chair, 1.2), cover="chair")
    c.line([(700, 920), (820, 1010)], 14, hexc("#6a6e74"), cover="chair")
    for a in range(5):
        ang = a * math.tau / 5
        c.line([(820, 1010), (820 + math.cos(ang) * 70, 1010 + math.sin(ang) * 25)], 9,
               hexc("#3a3c40"), cover="chair")
    # the mess: papers everywhere, a pot plant on its side, blood soaked into the carpet
    r.blood_pool(1050, 880, 190, 0.3, seed=64)
    r.smear([(1200, 900), (1400, 930), (1600, 990), (1800, 1060)], 50, seed=65)
    r.papers(1350, 1000, 8, 160, seed=66)
    r.papers(300, 800, 6, 120, seed=67)
    r.plant(1760, 800, 1.0, hexc("#8a4b32"), hexc("#3d6b35"), 68)
    r.footprints((900, 1060), (-70, -30), 6, 69, 0.5, 1.2)
    r.tape([(-20, 700), (300, 760), (500, 720)], 24)
    return r
