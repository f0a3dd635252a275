"""A small RGBA canvas for drawing the game's textures and icons, and a PNG writer and reader.

Pure standard library (zlib, struct). Colours are (r, g, b, a) floats in 0..1; shapes are drawn
with 4x4 supersampled coverage so their edges are smooth. Row 0 is the top of the picture.
"""

import math
import random
import struct
import zlib


def clamp01(x):
    return 0.0 if x < 0.0 else 1.0 if x > 1.0 else x


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def rgb(hex_text, alpha=1.0):
    """'#RRGGBB' -> (r, g, b, a)."""
    h = hex_text.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, alpha)


class Canvas:
    def __init__(self, width, height, fill=(0.0, 0.0, 0.0, 0.0)):
        self.w = width
        self.h = height
        self.px = [list(fill) for _ in range(width * height)]

    # --- pixels ----------------------------------------------------------------------------------
    def get(self, x, y):
        return self.px[y * self.w + x]

    def blend(self, x, y, color, coverage=1.0):
        """Source-over blend of color at coverage onto one pixel."""
        if x < 0 or y < 0 or x >= self.w or y >= self.h or coverage <= 0.0:
            return
        p = self.px[y * self.w + x]
        sa = color[3] * coverage
        if sa <= 0.0:
            return
        da = p[3]
        oa = sa + da * (1.0 - sa)
        if oa <= 0.0:
            return
        for i in range(3):
            p[i] = (color[i] * sa + p[i] * da * (1.0 - sa)) / oa
        p[3] = oa

    def shade(self, fn):
        """Replaces every pixel with fn(x, y, old) (all in pixel units)."""
        for y in range(self.h):
            row = y * self.w
            for x in range(self.w):
                self.px[row + x] = list(fn(x, y, tuple(self.px[row + x])))

    # --- shapes (coverage by 4x4 samples) ----------------------------------------------------------
    def _cover(self, inside, x0, y0, x1, y1, color):
        x0 = max(0, int(math.floor(x0)))
        y0 = max(0, int(math.floor(y0)))
        x1 = min(self.w - 1, int(math.ceil(x1)))
        y1 = min(self.h - 1, int(math.ceil(y1)))
        offs = [(i + 0.5) / 4.0 for i in range(4)]
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                n = 0
                for oy in offs:
                    for ox in offs:
                        if inside(x + ox, y + oy):
                            n += 1
                if n:
                    self.blend(x, y, color, n / 16.0)

    def rect(self, x0, y0, x1, y1, color):
        self._cover(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, x0, y0, x1, y1, color)

    def round_rect(self, x0, y0, x1, y1, r, color):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

        self._cover(inside, x0, y0, x1, y1, color)

    def ellipse(self, cx, cy, rx, ry, color, angle=0.0):
        ca, sa = math.cos(angle), math.sin(angle)

        def inside(x, y):
            dx, dy = x - cx, y - cy
            u = dx * ca + dy * sa
            v = -dx * sa + dy * ca
            return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0

        r = max(rx, ry)
        self._cover(inside, cx - r, cy - r, cx + r, cy + r, color)

    def circle(self, cx, cy, r, color):
        self.ellipse(cx, cy, r, r, color)

    def ring(self, cx, cy, r_out, r_in, color):
        def inside(x, y):
            d = (x - cx) ** 2 + (y - cy) ** 2
            return r_in * r_in <= d <= r_out * r_out

        self._cover(inside, cx - r_out, cy - r_out, cx + r_out, cy + r_out, color)

    def polygon(self, points, color):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]

        def inside(x, y):
            c = False
            n = len(points)
            j = n - 1
            for i in range(n):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c

        self._cover(inside, min(xs), min(ys), max(xs), max(ys), color)

    def line(self, x0, y0, x1, y1, width, color):
        """A thick segment with round ends."""
        hw = width / 2.0
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy

        def inside(x, y):
            t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
            px, py = x0 + t * dx, y0 + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= hw * hw

        self._cover(inside, min(x0, x1) - hw, min(y0, y1) - hw, max(x0, x1) + hw,
                    max(y0, y1) + hw, color)

    # --- output ---------------------------------------------------------------------------------
    def png_bytes(self, alpha=True):
        channels = 4 if alpha else 3
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                for i in range(channels):
                    raw.append(int(round(clamp01(p[i]) * 255.0)))
        return encode_png(self.w, self.h, bytes(raw), channels)

    def save(self, path, alpha=True):
        with open(path, "wb") as f:
            f.write(self.png_bytes(alpha))


def encode_png(width, height, filtered_rows, channels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    color_type = 6 if channels == 4 else 2
    header = struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(filtered_rows, 9)) + chunk(b"IEND", b""))


def png_size(path):
    """(width, height) from a PNG file's header."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError(path + " is not a PNG file")
    return struct.unpack(">II", head[16:24])


# --- noise --------------------------------------------------------------------------------------

class ValueNoise:
    """Tileable value noise on a period x period lattice, smooth-interpolated."""

    def __init__(self, period, seed):
        rnd = random.Random(seed)
        self.period = period
        self.v = [rnd.random() for _ in range(period * period)]

    def at(self, x, y):
        """x, y in lattice units; wraps at the period, so a texture that spans it tiles."""
        p = self.period
        xi, yi = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - xi, y - yi
        sx = fx * fx * (3 - 2 * fx)
        sy = fy * fy * (3 - 2 * fy)

        def g(i, j):
            return self.v[(j % p) * p + (i % p)]

        a = g(xi, yi) + (g(xi + 1, yi) - g(xi, yi)) * sx
        b = g(xi, yi + 1) + (g(xi + 1, yi + 1) - g(xi, yi + 1)) * sx
        return a + (b - a) * sy


def fbm(noises, x, y):
    """Sum of octaves: noises[i] sampled at 2^i times the frequency, halving amplitude."""
    total, amp, norm = 0.0, 1.0, 0.0
    for i, n in enumerate(noises):
        f = 2 ** i
        total += n.at(x * f, y * f) * amp
        norm += amp
        amp *= 0.5
    return total / norm


def octaves(base_period, count, seed):
    return [ValueNoise(base_period * 2 ** i, seed + i) for i in range(count)]
