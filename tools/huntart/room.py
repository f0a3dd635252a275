"""A room seen straight on, in one-point perspective, and the pieces every room is built from:
walls, floors, boxes standing on the floor, things hung on the walls, blood and clutter.

Room coordinates: u runs across the back wall in its own pixels, s is the scale of a depth
(1 at the back wall, larger towards the viewer) and h a height above the floor in back-wall
pixels. P(u, s, h) is the point of the picture; a box's faces come from its corners.
"""

import math
import random

import numpy as np

from .canvas import Canvas, Noise, hexc, mix, perspective_shade, shade, textured, vgrad

W, H = 1920, 1080


class Room:
    def __init__(self, seed, vp, back, eye=None):
        self.c = Canvas(W, H, (0, 0, 0))
        self.rnd = random.Random(seed)
        nz = Noise(W, H, seed)
        self.fine = nz.field(6, 2)
        self.mid = nz.field(40, 3)
        self.big = nz.field(220, 3)
        self.vp = vp
        self.back = back  # (x0, y0, x1, y1) of the back wall
        self.floor_y = back[3]
        self.w = W

    # --- geometry -------------------------------------------------------------------------------
    def P(self, u, s, h=0.0):
        vx, vy = self.vp
        return (vx + (u - vx) * s, vy + (self.floor_y - vy) * s - h * s)

    def s_at(self, y):
        """The depth scale of the floor line at picture row y."""
        vy = self.vp[1]
        return (y - vy) / (self.floor_y - vy)

    def exit(self, x, y):
        """Where the line from the vanishing point through (x, y) leaves the picture."""
        vx, vy = self.vp
        dx, dy = x - vx, y - vy
        ts = []
        if dx < 0:
            ts.append((0 - vx) / dx)
        if dx > 0:
            ts.append((W - vx) / dx)
        if dy < 0:
            ts.append((0 - vy) / dy)
        if dy > 0:
            ts.append((H - vy) / dy)
        t = min(ts)
        return (vx + dx * t, vy + dy * t)

    # --- the shell ------------------------------------------------------------------------------
    def far(self, p, k=12.0):
        vx, vy = self.vp
        return (vx + (p[0] - vx) * k, vy + (p[1] - vy) * k)

    def shell(self, wall, side, floor, ceiling, shade_side=0.78):
        """Ceiling, side walls and floor as wedges from the vanishing point, then the back wall."""
        c = self.c
        x0, y0, x1, y1 = self.back
        tl, tr, br, bl = (x0, y0), (x1, y0), (x1, y1), (x0, y1)
        c.rect(0, 0, W, H, ceiling)
        side_fill = side_shaded(side, shade_side)
        c.poly([tl, bl, self.far(bl), self.far(tl)], side_fill)
        c.poly([tr, self.far(tr), self.far(br), br], side_fill)
        c.poly([bl, br, self.far(br), self.far(bl)], floor)
        c.rect(x0, y0, x1, y1, wall)
        for a in (tl, tr, bl, br):  # the room's corners
            c.line([a, self.exit(*a)], 2.5, (0, 0, 0), 0.25)
        c.line([tl, tr, br, bl, tl], 2.5, (0, 0, 0), 0.2)

    def planks(self, color, step, depth=0.22, seed=1):
        """A floor fill of boards running to the vanishing point, each its own tone, with grain
        along its length and butt joints at staggered depths."""
        rnd = np.random.default_rng(seed)
        tones = rnd.uniform(1 - depth, 1 + depth, 512).astype(np.float32)
        joints = rnd.uniform(0, 1, 512).astype(np.float32)
        col = np.asarray(color, np.float32)
        vx, vy = self.vp
        fine = self.fine

        def f(xs, ys):
            s = np.maximum((ys - vy) / (self.floor_y - vy), 0.2)
            u = vx + (xs - vx) / s
            k = np.floor(u / step).astype(int) % 512
            frac = (u / step) % 1.0
            z = 1.0 / s
            joint = np.abs(((z * 6 + joints[k]) % 1.0) - 0.5) > 0.4965
            seam = (frac < 0.035) | (frac > 0.965) | joint
            g = fine[ys.astype(int), xs.astype(int)]
            t = tones[k] * (0.92 + 0.16 * g)
            out = col * t[..., None]
            return np.where(seam[..., None], out * 0.55, out)

        return f

    def side_quad(self, u, s0, s1, h0, h1):
        """A rectangle on a side wall (u: that wall's x on the back wall), as picture points."""
        return [self.P(u, s0, h0), self.P(u, s1, h0), self.P(u, s1, h1), self.P(u, s0, h1)]

    def floor_boards(self, count, color, seams=0.35, pattern="planks"):
        """Boards (lines to the vanishing point) and their butt joints across the floor."""
        c = self.c
        x0, _, x1, y1 = self.back
        span = (x1 - x0) * 3.2
        step = span / count
        rows = 14
        for i in range(count + 1):
            u = (x0 + x1) / 2 - span / 2 + i * step
            a = self.P(u, 1.0)
            b = self.exit(*a) if a[1] >= y1 - 0.5 else a
            c.line([a, b], 1.6, shade(color, 0.45), seams)
        if pattern != "planks":
            return
        for r in range(rows):
            s0 = 1.0 + (r + 0.5) * 0.22 * (1 + r * 0.35)
            for i in range(count):
                if (i + r) % 3:
                    continue
                u = (x0 + x1) / 2 - span / 2 + (i + 0.5) * step
                a = self.P(u - step / 2, s0)
                b = self.P(u + step / 2, s0)
                if a[1] > H:
                    continue
                c.line([a, b], 1.4, shade(color, 0.45), seams)

    def floor_tiles(self, count, color, width=1.8, alpha=0.45):
        c = self.c
        x0, _, x1, y1 = self.back
        step = (x1 - x0) / count
        for i in range(-count * 3, count * 4 + 1):
            a = self.P(x0 + i * step, 1.0)
            b = self.exit(*a)
            if a[1] < y1 - 0.5:
                continue
            c.line([a, b], width, color, alpha)
        s = 1.0
        for _ in range(40):
            y = self.P(0, s)[1]
            if y > H:
                break
            c.line([(0, y), (W, y)], width * min(2.0, s), color, alpha)
            # tiles of equal depth: the next row's scale follows 1/z
            z = 1.0 / s - step / (self.floor_y - self.vp[1]) / 5.2
            if z <= 0.02:
                break
            s = 1.0 / z

    def baseboard(self, height, color):
        x0, _, x1, y1 = self.back
        c = self.c
        c.rect(x0, y1 - height, x1, y1, color)
        c.line([(x0, y1 - height), (x1, y1 - height)], 2, shade(color, 1.25), 0.6)
        for u in (x0, x1):
            c.poly([self.P(u, 1.0), self.P(u, 9.0), self.P(u, 9.0, height),
                    self.P(u, 1.0, height)], shade(color, 0.8))

    # --- boxes on the floor ---------------------------------------------------------------------
    def box(self, u0, u1, s0, s1, h, front, top, side, h0=0.0, cover=None, edge=0.25):
        """A box from u0 to u1 across, from depth scale s1 (back) to s0 (front), h0..h high."""
        c = self.c
        vx, vy = self.vp
        f = [self.P(u0, s0, h0), self.P(u1, s0, h0), self.P(u1, s0, h), self.P(u0, s0, h)]
        bk = [self.P(u0, s1, h0), self.P(u1, s1, h0), self.P(u1, s1, h), self.P(u0, s1, h)]
        if u1 < vx:  # right side seen
            c.poly([f[1], bk[1], bk[2], f[2]], side, cover=cover)
        elif u0 > vx:
            c.poly([f[0], bk[0], bk[3], f[3]], side, cover=cover)
        if f[3][1] > vy:  # top below the eye
            c.poly([f[3], f[2], bk[2], bk[3]], top, cover=cover)
        elif f[0][1] < vy:
            c.poly([f[0], f[1], bk[1], bk[0]], top, cover=cover)
        c.poly(f, front, cover=cover)
        if edge:
            c.line([f[0], f[1], f[2], f[3], f[0]], 1.5, (0, 0, 0), edge)
        return f

    def shadow(self, u0, u1, s0, s1, alpha=0.35, blur=14):
        pts = [self.P(u0, s0), self.P(u1, s0), self.P(u1, s1), self.P(u0, s1)]
        self.c.soft(self.c.poly_mask(pts), (0, 0, 0), alpha, blur)

    def tex(self, color, depth=0.25, field=None):
        return textured(color, self.mid if field is None else field, depth)

    def lit(self, fill, strength=0.35):
        x0, _, x1, _ = self.back
        return perspective_shade(fill, self.vp, (x1 - x0) * 1.1, 0, strength)

    # --- on the walls ---------------------------------------------------------------------------
    def frame(self, x0, y0, x1, y1, frame_color, inside, border=10):
        c = self.c
        c.soft(c.rrect_mask(x0 + 6, y0 + 8, x1 + 6, y1 + 10, 3), (0, 0, 0), 0.35, 6)
        c.rect(x0, y0, x1, y1, frame_color)
        c.rect(x0 + border, y0 + border, x1 - border, y1 - border, inside)
        c.line([(x0, y0), (x1, y0)], 2, shade(frame_color, 1.4), 0.7)

    def window(self, x0, y0, x1, y1, sky_top, sky_bottom, frame_color, bars=(2, 2)):
        c = self.c
        c.rect(x0 - 14, y0 - 14, x1 + 14, y1 + 14, frame_color)
        c.rect(x0, y0, x1, y1, vgrad(sky_top, sky_bottom, y0, y1))
        nx, ny = bars
        for i in range(1, nx):
            x = x0 + (x1 - x0) * i / nx
            c.rect(x - 5, y0, x + 5, y1, frame_color)
        for j in range(1, ny):
            y = y0 + (y1 - y0) * j / ny
            c.rect(x0, y - 5, x1, y + 5, frame_color)
        c.rect(x0 - 24, y1 + 8, x1 + 24, y1 + 24, shade(frame_color, 0.9))

    # --- blood and mess -------------------------------------------------------------------------
    def blood_pool(self, cx, cy, r, squash=0.38, seed=0, dark=False):
        rnd = random.Random(seed)
        c = self.c
        col = hexc("#5a0a0c") if dark else hexc("#7a0f12")
        blobs = [(cx, cy, r, r * squash)]
        for _ in range(7):
            a = rnd.random() * math.tau
            d = r * rnd.uniform(0.4, 0.95)
            blobs.append((cx + math.cos(a) * d, cy + math.sin(a) * d * squash,
                          r * rnd.uniform(0.25, 0.55), r * squash * rnd.uniform(0.25, 0.55)))
        for bx, by, rx, ry in blobs:
            c.ellipse(bx, by + ry * 0.15, rx * 1.04, ry * 1.08, hexc("#3a0507"), 0.5)
        for bx, by, rx, ry in blobs:
            c.ellipse(bx, by, rx, ry, col, 0.93)
        c.ellipse(cx - r * 0.25, cy - r * squash * 0.3, r * 0.3, r * squash * 0.18,
                  (1, 0.8, 0.8), 0.18)

    def spatter(self, cx, cy, spread, count, seed, alpha=0.85, size=1.0, drip=False):
        rnd = random.Random(seed)
        c = self.c
        for _ in range(count):
            a = rnd.random() * math.tau
            d = spread * rnd.random() ** 0.7
            x, y = cx + math.cos(a) * d, cy + math.sin(a) * d * 0.8
            r = size * rnd.uniform(1.5, 6.0) * (1.2 - d / spread)
            c.ellipse(x, y, r * 1.4, r, hexc("#6e0c10"), alpha, angle=a)
            if drip and r > 3.5 and rnd.random() < 0.5:
                ln = rnd.uniform(15, 60)
                c.line([(x, y), (x + rnd.uniform(-1, 1), y + ln)], r * 0.6, hexc("#5e0a0d"),
                       alpha * 0.85)
                c.ellipse(x, y + ln, r * 0.45, r * 0.55, hexc("#5e0a0d"), alpha)

    def smear(self, points, width, alpha=0.7, seed=0):
        """A drag mark: overlapping smudges along the path, thinning and fading out."""
        rnd = random.Random(seed)
        c = self.c
        steps = []
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            n = max(1, int(math.hypot(bx - ax, by - ay) / (width * 0.35)))
            steps += [(ax + (bx - ax) * i / n, ay + (by - ay) * i / n, math.atan2(by - ay,
                                                                                  bx - ax))
                      for i in range(n)]
        for i, (x, y, a) in enumerate(steps):
            t = i / max(1, len(steps) - 1)
            w = width * (1 - 0.6 * t) * rnd.uniform(0.7, 1.1)
            c.ellipse(x + rnd.uniform(-3, 3), y + rnd.uniform(-3, 3), w * 0.9, w * 0.32,
                      hexc("#6a0d10"), alpha * (0.45 - 0.3 * t) * rnd.uniform(0.6, 1.0),
                      angle=a)
            if rnd.random() < 0.3:
                o = rnd.uniform(-w * 0.3, w * 0.3)
                c.line([(x, y + o), (x + math.cos(a) * w, y + o + math.sin(a) * w)], 2.5,
                       hexc("#4e080b"), alpha * 0.5 * (1 - t))

    def footprints(self, start, step, count, seed, alpha=0.55, scale=1.0):
        rnd = random.Random(seed)
        c = self.c
        x, y = start
        dx, dy = step
        for i in range(count):
            side = 1 if i % 2 else -1
            px = x + dx * i + side * 12 * scale
            py = y + dy * i
            s = self.s_at(py) if py > self.vp[1] else 1
            ang = math.atan2(dy, dx)
            c.ellipse(px, py, 18 * s * scale, 8 * s * scale, hexc("#5c0b0e"),
                      alpha * rnd.uniform(0.6, 1.0) * (1 - i / (count * 1.4)), angle=ang)
            c.ellipse(px - math.cos(ang) * 20 * s * scale, py - math.sin(ang) * 20 * s * scale,
                      9 * s * scale, 6 * s * scale, hexc("#5c0b0e"),
                      alpha * 0.8 * (1 - i / (count * 1.4)), angle=ang)

    def papers(self, cx, cy, count, spread, seed, color=(0.92, 0.9, 0.84), squash=0.45):
        rnd = random.Random(seed)
        c = self.c
        for _ in range(count):
            x = cx + rnd.uniform(-spread, spread)
            y = cy + rnd.uniform(-spread, spread) * squash
            w, h = rnd.uniform(40, 70), rnd.uniform(50, 80) * squash
            a = rnd.uniform(-0.8, 0.8)
            pts = [(x + dx * math.cos(a) - dy * math.sin(a) * 0.6,
                    y + dx * math.sin(a) * squash + dy * math.cos(a))
                   for dx, dy in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2),
                                  (-w / 2, h / 2))]
            c.soft(c.poly_mask([(px + 3, py + 4) for px, py in pts]), (0, 0, 0), 0.25, 3)
            c.poly(pts, shade(color, rnd.uniform(0.85, 1.02)))
            for k in range(3):
                t = (k + 1) / 4
                a0 = mix(pts[0], pts[3], t)
                a1 = mix(pts[1], pts[2], t)
                c.line([tuple(mix(a0, a1, 0.12)), tuple(mix(a0, a1, 0.8))], 1.2,
                       (0.35, 0.35, 0.4), 0.5)

    def tape(self, points, width=26):
        """Crime-scene tape with its black stripes."""
        c = self.c
        c.line(points, width, hexc("#e8c21e"))
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            n = int(math.hypot(bx - ax, by - ay) / 38)
            for i in range(n):
                t0, t1 = (i + 0.2) / n, (i + 0.55) / n
                c.line([(ax + (bx - ax) * t0, ay + (by - ay) * t0),
                        (ax + (bx - ax) * t1, ay + (by - ay) * t1)], width * 0.3, (0.1, 0.1, 0.1))

    def plant(self, x, y, scale, pot, leaf, seed):
        rnd = random.Random(seed)
        c = self.c
        c.soft(c.ellipse_mask(x, y + 4, 46 * scale, 12 * scale), (0, 0, 0), 0.4, 8)
        c.poly([(x - 40 * scale, y - 80 * scale), (x + 40 * scale, y - 80 * scale),
                (x + 30 * scale, y), (x - 30 * scale, y)], vgrad(pot, shade(pot, 0.7),
                                                                 y - 80 * scale, y))
        for _ in range(26):
            a = -math.pi / 2 + rnd.uniform(-1.3, 1.3)
            ln = rnd.uniform(80, 170) * scale
            bx, by = x + rnd.uniform(-12, 12) * scale, y - 80 * scale
            tx, ty = bx + math.cos(a) * ln, by + math.sin(a) * ln
            mx, my = (bx + tx) / 2, (by + ty) / 2
            c.ellipse(mx, my, ln / 2, 13 * scale, shade(leaf, rnd.uniform(0.7, 1.2)),
                      angle=a)
            c.line([(bx, by), (tx, ty)], 1.5, shade(leaf, 0.55), 0.6)

    def books(self, x0, y_base, x1, height, seed, tilt_last=True):
        rnd = random.Random(seed)
        c = self.c
        x = x0
        palette = [hexc(h) for h in ("#7a2a22", "#2f4d6b", "#6b5a2a", "#3a5a3a", "#5a3a5a",
                                     "#8a7050", "#2a2a30", "#a0584a")]
        while x < x1 - 8:
            w = rnd.uniform(12, 26)
            h = height * rnd.uniform(0.72, 1.0)
            col = rnd.choice(palette)
            c.rect(x, y_base - h, min(x + w, x1), y_base, vgrad(shade(col, 1.1), shade(col, 0.8),
                                                                y_base - h, y_base))
            c.line([(x + 2, y_base - h * 0.8), (x + w - 2, y_base - h * 0.8)], 2,
                   (0.85, 0.75, 0.45), 0.5)
            x += w + rnd.uniform(0, 2)


def side_shaded(fill, k):
    def f(xs, ys):
        base = fill(xs, ys) if callable(fill) else np.broadcast_to(
            np.asarray(fill, np.float32), xs.shape + (3,))
        return base * k

    return f


def wall_fill(room, color, depth=0.12):
    return room.tex(vgrad(shade(color, 1.05), shade(color, 0.9), 0, H), depth, room.big)


def stripes(color_a, color_b, width, x_phase=0.0):
    a, b = np.asarray(color_a, np.float32), np.asarray(color_b, np.float32)

    def f(xs, ys):
        t = ((((xs + x_phase) / width) % 2) < 1)[..., None]
        return np.where(t, a, b)

    return f


def tiles(color, size, grout, width=2.0, x0=0.0, y0=0.0, jitter=0.06, seed=3):
    """A flat wall of square tiles with grout lines, each tile its own shade."""
    col = np.asarray(color, np.float32)
    gr = np.asarray(grout, np.float32)
    tone = np.random.default_rng(seed).uniform(1 - jitter, 1 + jitter, (64, 64)).astype(
        np.float32)

    def f(xs, ys):
        u, v = (xs - x0) / size, (ys - y0) / size
        t = tone[np.floor(v).astype(int) % 64, np.floor(u).astype(int) % 64]
        fu, fv = (u % 1) * size, (v % 1) * size
        line = (fu < width) | (fv < width)
        return np.where(line[..., None], gr, col * t[..., None])

    return f


def floor_grid(room, color_a, color_b, step, grout=None, checker=True, seed=4):
    """Floor tiles in perspective: square tiles of `step` back-wall pixels, alternating or not."""
    a = np.asarray(color_a, np.float32)
    b = np.asarray(color_b, np.float32)
    g = None if grout is None else np.asarray(grout, np.float32)
    vx, vy = room.vp
    tone = np.random.default_rng(seed).uniform(0.93, 1.07, (64, 64)).astype(np.float32)

    def f(xs, ys):
        s = np.maximum((ys - vy) / (room.floor_y - vy), 0.2)
        u = (vx + (xs - vx) / s) / step
        z = W / (s * step)  # depth in tiles, the viewer one picture width from the back wall
        iu, iz = np.floor(u).astype(int), np.floor(z).astype(int)
        alt = ((iu + iz) % 2 == 0) if checker else np.ones_like(iu, bool)
        out = np.where(alt[..., None], a, b) * tone[iz % 64, iu % 64][..., None]
        if g is not None:
            wu = 2.0 / (s * step)  # two picture pixels in tile units, across and in depth
            wz = 2.0 * W / (s * s * step * (room.floor_y - vy))
            line = ((u % 1) < wu) | ((z % 1) < wz)
            out = np.where(line[..., None], g, out)
        return out

    return f
