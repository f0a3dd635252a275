"""The evidence a cleaner finds: each drawer paints one item, about `size` pixels long, lying
flat, into a transparent canvas of its own (rotated later by the placement)."""

import math

from .canvas import Canvas, hexc, hgrad, radial, shade, vgrad

BLOOD = hexc("#6e0c10")


def _canvas(w, h):
    return Canvas(int(w), int(h))


def casing(n):
    c = _canvas(n * 0.42 + 4, n + 4)
    w, h = c.w, c.h
    c.rrect(4, 8, w - 4, h - 4, 3, hgrad(hexc("#f0d070"), hexc("#8a6418"), 4, w - 4))
    c.rect(2, h - 12, w - 2, h - 4, hgrad(hexc("#e0c060"), hexc("#7a5410"), 2, w - 2))
    c.ellipse(w / 2, 8, w / 2 - 4, 4, hexc("#3a2808"))
    return c


def knife(n):
    c = _canvas(n + 4, n * 0.26 + 4)
    h = c.h
    c.poly([(n * 0.38, h * 0.3), (n, h * 0.42), (n * 0.38, h * 0.82)],
           vgrad(hexc("#e8ecf0"), hexc("#8a9096"), h * 0.3, h * 0.82))
    c.rrect(2, h * 0.2, n * 0.4, h * 0.9, 5, hexc("#2a1a12"))
    for x in (n * 0.12, n * 0.26):
        c.ellipse(x, h * 0.55, 2.5, 2.5, hexc("#c8c8c8"))
    c.ellipse(n * 0.7, h * 0.58, n * 0.14, h * 0.16, BLOOD, 0.9)
    c.ellipse(n * 0.52, h * 0.5, n * 0.08, h * 0.12, BLOOD, 0.85)
    return c


def phone(n):
    c = _canvas(n * 0.52 + 4, n + 4)
    w, h = c.w, c.h
    c.rrect(2, 2, w - 2, h - 2, 8, hexc("#1c1d22"))
    c.rrect(5, 10, w - 5, h - 12, 3, vgrad(hexc("#2e4a6e"), hexc("#15222e"), 10, h - 12))
    c.line([(w * 0.3, h * 0.25), (w * 0.7, h * 0.55)], 1.5, (0.9, 0.9, 0.95), 0.7)
    c.line([(w * 0.7, h * 0.3), (w * 0.35, h * 0.7)], 1.5, (0.9, 0.9, 0.95), 0.6)
    return c


def keys(n):
    c = _canvas(n + 4, n * 0.7 + 4)
    r = n * 0.16
    c.paint(c._mask((0, 0, c.w, c.h), lambda d, x0, y0: d.ellipse(
        [(4) * 3, (4) * 3, (4 + 2 * r) * 3, (4 + 2 * r) * 3], outline=255, width=9)),
        hexc("#b8bcc0"))
    for k, (ang, col) in enumerate(((0.25, "#c8a850"), (0.75, "#a8acb0"))):
        x0, y0 = 4 + r * 1.7, 4 + r * 1.2
        dx, dy = math.cos(ang), math.sin(ang)
        head = (x0 + dx * n * 0.12, y0 + dy * n * 0.12)
        c.ellipse(head[0], head[1], n * 0.11, n * 0.09, hexc(col), angle=ang)
        tip = (x0 + dx * n * 0.68, y0 + dy * n * 0.68)
        c.line([head, tip], n * 0.07, hexc(col))
        for t in (0.45, 0.55, 0.62):
            px, py = x0 + dx * n * t, y0 + dy * n * t
            c.line([(px, py), (px - dy * n * 0.07, py + dx * n * 0.07)], n * 0.04, hexc(col))
    return c


def wallet(n):
    c = _canvas(n + 4, n * 0.72 + 4)
    w, h = c.w, c.h
    c.rrect(2, 2, w - 2, h - 2, 6, vgrad(hexc("#6a4028"), hexc("#4a2a18"), 2, h))
    c.rrect(6, 6, w - 6, h - 6, 4, (0, 0, 0), 0.0)
    c.line([(8, 8), (w - 8, 8), (w - 8, h - 8), (8, h - 8), (8, 8)], 1.2, hexc("#c8a070"),
           0.6)
    c.rect(w * 0.55, h * 0.15, w - 10, h * 0.35, hexc("#e8e0c8"))  # a card sticking out
    return c


def glove(n):
    c = _canvas(n * 0.8 + 4, n + 4)
    col = hexc("#6e8ec0")
    w, h = c.w, c.h
    c.rrect(w * 0.2, h * 0.42, w * 0.82, h - 2, 12, col)
    for k in range(4):
        x = w * (0.26 + k * 0.15)
        c.line([(x, h * 0.5), (x + (k - 1.5) * 2, h * (0.08 + abs(k - 1.3) * 0.06))],
               w * 0.13, col)
    c.line([(w * 0.22, h * 0.7), (w * 0.04, h * 0.45)], w * 0.14, col)
    c.ellipse(w * 0.55, h * 0.7, w * 0.16, h * 0.1, BLOOD, 0.7)
    c.rect(w * 0.2, h - 12, w * 0.82, h - 2, shade(col, 0.8))
    return c


def pill_bottle(n):
    c = _canvas(n * 0.55 + 4, n + 4)
    w, h = c.w, c.h
    c.rrect(3, h * 0.22, w - 3, h - 2, 5, hgrad(hexc("#f0a040"), hexc("#a05a10"), 3, w),
            0.92)
    c.rect(5, h * 0.45, w - 5, h * 0.78, hexc("#f4f0e6"))
    for k in range(3):
        c.line([(9, h * (0.52 + k * 0.08)), (w - 9, h * (0.52 + k * 0.08))], 1.2,
               hexc("#5a5a5a"), 0.7)
    c.rrect(1, 2, w - 1, h * 0.24, 3, hgrad(hexc("#ffffff"), hexc("#b8b8b8"), 1, w))
    return c


def cigarette(n):
    c = _canvas(n + 4, n * 0.2 + 4)
    h = c.h
    c.rrect(2, 2, n * 0.4, h - 2, 3, hexc("#d8904a"))
    c.rrect(n * 0.38, 2, n * 0.9, h - 2, 3, hexc("#f0ece4"))
    c.ellipse(n * 0.9, h / 2, h * 0.3, h / 2 - 2, hexc("#3a3430"))
    return c


def photo(n):
    c = _canvas(n + 4, n * 0.78 + 4)
    w, h = c.w, c.h
    tear = [(2, 2), (w * 0.75, 2), (w * 0.68, h * 0.3), (w * 0.8, h * 0.5), (w * 0.7, h * 0.7),
            (w * 0.78, h - 2), (2, h - 2)]
    c.poly(tear, hexc("#f4f0e8"))
    inner = [(7, 7), (w * 0.72, 7), (w * 0.64, h * 0.3), (w * 0.75, h * 0.5),
             (w * 0.66, h * 0.7), (w * 0.72, h - 7), (7, h - 7)]
    c.poly(inner, vgrad(hexc("#7aa0c8"), hexc("#5a7a4a"), 7, h))
    c.ellipse(w * 0.3, h * 0.45, w * 0.1, h * 0.14, hexc("#e0b090"))
    c.rrect(w * 0.18, h * 0.58, w * 0.42, h - 7, 6, hexc("#2a3a6a"))
    return c


def ring(n):
    n *= 1.3
    c = _canvas(n * 0.8 + 4, n * 0.8 + 4)
    w = c.w
    c.paint(c._mask((0, 0, w, w), lambda d, x0, y0: d.ellipse(
        [12, 18, (w - 4) * 3, (w - 4) * 3], outline=255, width=int(n * 0.14 * 3))),
        radial(hexc("#f8e080"), hexc("#a07820"), w * 0.35, w * 0.35, w * 0.6))
    c.ellipse(w / 2, n * 0.1 + 4, n * 0.12, n * 0.1, hexc("#d0f0ff"))
    return c


def lighter(n):
    c = _canvas(n * 0.5 + 4, n + 4)
    w, h = c.w, c.h
    c.rrect(2, h * 0.25, w - 2, h - 2, 6, hgrad(hexc("#d04040"), hexc("#801818"), 2, w), 0.9)
    c.rect(3, 2, w - 3, h * 0.28, hgrad(hexc("#e0e0e0"), hexc("#8a8a8a"), 3, w))
    for k in range(3):
        c.ellipse(w * (0.3 + k * 0.2), h * 0.1, 2, 2, hexc("#5a5a5a"))
    return c


def usb(n):
    c = _canvas(n + 4, n * 0.36 + 4)
    w, h = c.w, c.h
    c.rrect(2, 2, w * 0.72, h - 2, 5, hexc("#2a4aa0"))
    c.rect(w * 0.7, h * 0.22, w - 2, h * 0.78, hgrad(hexc("#e0e0e0"), hexc("#9a9a9a"), 0, w))
    c.rect(w * 0.82, h * 0.36, w * 0.9, h * 0.5, hexc("#3a3a3a"))
    c.ellipse(w * 0.15, h / 2, 3, 3, hexc("#a0e0ff"))
    return c


def receipt(n):
    c = _canvas(n * 0.45 + 4, n + 4)
    w, h = c.w, c.h
    pts = [(2, 2), (w - 2, 2), (w - 2, h - 8)]
    for k in range(6):
        pts.append((w - 2 - (k + 0.5) * (w - 4) / 6, h - (2 if k % 2 == 0 else 9)))
    pts.append((2, h - 8))
    c.poly(pts, hexc("#f2efe4"))
    for k in range(9):
        y = 8 + k * (h - 22) / 9
        c.line([(6, y), (w * (0.5 + 0.4 * ((k * 7) % 5) / 5), y)], 1.3, hexc("#6a6a70"), 0.7)
    return c


def hair_clip(n):
    c = _canvas(n + 4, n * 0.45 + 4)
    w, h = c.w, c.h
    col = hexc("#c04a8a")
    c.rrect(2, h * 0.3, w - 2, h * 0.62, 6, col)
    for k in range(6):
        x = 8 + k * (w - 16) / 5
        c.line([(x, h * 0.5), (x + 2, h - 3)], 3.5, shade(col, 0.8))
    c.ellipse(w / 2, h * 0.3, w * 0.1, h * 0.2, shade(col, 1.2))
    return c


def syringe(n):
    c = _canvas(n + 4, n * 0.2 + 4)
    w, h = c.w, c.h
    c.rect(w * 0.2, h * 0.2, w * 0.72, h * 0.8, hexc("#dde8ee"), 0.9)
    c.rect(w * 0.45, h * 0.26, w * 0.7, h * 0.74, hexc("#b0d0e0"), 0.8)
    c.rect(2, h * 0.4, w * 0.22, h * 0.6, hexc("#e8e8e8"))
    c.rect(2, h * 0.1, 6, h * 0.9, hexc("#e8e8e8"))
    c.rect(w * 0.18, 2, w * 0.22, h - 2, hexc("#e8e8e8"))
    c.line([(w * 0.72, h / 2), (w - 2, h / 2)], 1.6, hexc("#b8bcc0"))
    c.rect(w * 0.72, h * 0.38, w * 0.78, h * 0.62, hexc("#f0a030"))
    return c


def watch(n):
    c = _canvas(n * 0.5 + 4, n + 4)
    w, h = c.w, c.h
    c.rrect(w * 0.22, 2, w * 0.78, h - 2, 4, hexc("#3a2a1e"))
    c.ellipse(w / 2, h / 2, w * 0.45, w * 0.45, hexc("#c8c8c8"))
    c.ellipse(w / 2, h / 2, w * 0.36, w * 0.36, hexc("#f4f2ea"))
    c.line([(w / 2, h / 2), (w / 2, h / 2 - w * 0.26)], 2, hexc("#1a1a1a"))
    c.line([(w / 2, h / 2), (w / 2 + w * 0.18, h / 2 + w * 0.06)], 2, hexc("#1a1a1a"))
    c.line([(w * 0.25, h * 0.38), (w * 0.68, h * 0.62)], 1.2, hexc("#8a8a8a"), 0.8)
    return c


def bullet(n):
    c = _canvas(n * 0.36 + 4, n + 4)
    w, h = c.w, c.h
    c.ellipse(w / 2, h * 0.3, w / 2 - 2, h * 0.3 - 2, hgrad(hexc("#e09060"), hexc("#8a4a20"),
                                                            0, w))
    c.rect(2, h * 0.3, w - 2, h - 2, hgrad(hexc("#e09060"), hexc("#8a4a20"), 0, w))
    c.line([(3, h * 0.75), (w - 3, h * 0.75)], 1.5, hexc("#5a2a10"), 0.7)
    return c


def tooth(n):
    c = _canvas(n * 0.7 + 4, n + 4)
    w, h = c.w, c.h
    col = hexc("#f0ead8")
    c.ellipse(w / 2, h * 0.32, w / 2 - 2, h * 0.3, col)
    c.poly([(4, h * 0.35), (w - 4, h * 0.35), (w * 0.78, h - 2), (w * 0.6, h * 0.6),
            (w * 0.4, h * 0.6), (w * 0.22, h - 2)], col)
    c.ellipse(w * 0.5, h * 0.75, w * 0.2, h * 0.1, BLOOD, 0.6)
    return c


def lipstick(n):
    c = _canvas(n * 0.34 + 4, n + 4)
    w, h = c.w, c.h
    c.rect(2, h * 0.45, w - 2, h - 2, hgrad(hexc("#e8c860"), hexc("#8a6a20"), 0, w))
    c.rect(4, h * 0.2, w - 4, h * 0.46, hexc("#b01838"))
    c.poly([(4, h * 0.2), (w - 4, h * 0.06), (w - 4, h * 0.2)], hexc("#c82848"))
    return c


def matchbook(n):
    c = _canvas(n * 0.7 + 4, n + 4)
    w, h = c.w, c.h
    c.rect(2, 2, w - 2, h - 2, hexc("#2a5a8a"))
    c.rect(2, h * 0.72, w - 2, h * 0.8, hexc("#c8b090"))
    c.ellipse(w / 2, h * 0.38, w * 0.28, h * 0.16, hexc("#e8d070"))
    return c


def badge(n):
    c = _canvas(n + 4, n * 0.64 + 4)
    w, h = c.w, c.h
    c.rrect(2, 2, w - 2, h - 2, 6, hexc("#f2f2f0"))
    c.rect(2, 2, w - 2, h * 0.28, hexc("#2a5aa0"))
    c.rect(8, h * 0.36, w * 0.38, h - 8, hexc("#b8a898"))
    c.ellipse(w * 0.23, h * 0.55, w * 0.08, h * 0.11, hexc("#7a5a48"))
    for k in range(3):
        c.line([(w * 0.46, h * (0.45 + k * 0.15)), (w * 0.88, h * (0.45 + k * 0.15))], 2,
               hexc("#5a5a60"), 0.7)
    return c


def glasses(n):
    c = _canvas(n + 4, n * 0.4 + 4)
    w, h = c.w, c.h
    for x in (w * 0.26, w * 0.74):
        c.ellipse(x, h / 2, w * 0.22, h * 0.4, hexc("#1e1e22"))
        c.ellipse(x, h / 2, w * 0.18, h * 0.32, hexc("#9ab0c0"), 0.5)
    c.line([(w * 0.45, h * 0.4), (w * 0.55, h * 0.4)], 3, hexc("#1e1e22"))
    c.line([(w * 0.62, h * 0.3), (w * 0.85, h * 0.65)], 1.2, (1, 1, 1), 0.8)
    return c


def button(n):
    c = _canvas(n + 4, n + 4)
    w = c.w
    c.ellipse(w / 2, w / 2, w / 2 - 2, w / 2 - 2, hexc("#5a3a28"))
    c.ellipse(w / 2, w / 2, w * 0.36, w * 0.36, hexc("#6e4a34"))
    for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        c.ellipse(w / 2 + dx * w * 0.1, w / 2 + dy * w * 0.1, w * 0.05, w * 0.05,
                  hexc("#2a1a10"))
    return c


DRAWERS = {
    "casing": casing, "knife": knife, "phone": phone, "keys": keys, "wallet": wallet,
    "glove": glove, "pill_bottle": pill_bottle, "cigarette": cigarette, "photo": photo,
    "ring": ring, "lighter": lighter, "usb": usb, "receipt": receipt, "hair_clip": hair_clip,
    "syringe": syringe, "watch": watch, "bullet": bullet, "tooth": tooth,
    "lipstick": lipstick, "matchbook": matchbook, "badge": badge, "glasses": glasses,
    "button": button,
}
