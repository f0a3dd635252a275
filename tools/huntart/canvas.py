"""A painter for the evidence hunt's pictures and item sprites: numpy arrays for the pixels, PIL
for the shapes' coverage (drawn 3x larger and box-filtered down, so edges are smooth).

Pixels are premultiplied RGBA floats in 0..1; row 0 is the top. Every shape is rasterised only
inside its own bounding box, so a 1920x1080 picture with a few thousand shapes stays quick.
A fill is a colour, or a function of the pixel coordinates (X, Y arrays) returning colours.
"""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

SS = 3  # supersampling of shape coverage


def hexc(text):
    h = text.lstrip("#")
    return np.array([int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)], dtype=np.float32)


def mix(a, b, t):
    return np.asarray(a, np.float32) * (1 - t) + np.asarray(b, np.float32) * t


def shade(c, k):
    return np.clip(np.asarray(c, np.float32) * k, 0, 1)


class Noise:
    """Smooth value noise fields of a picture's size, from seeded random lattices."""

    def __init__(self, w, h, seed):
        self.w, self.h = w, h
        self.rnd = np.random.default_rng(seed)

    def field(self, cell, octaves=3):
        """Sum of octaves of lattice noise with the coarsest cell in pixels; 0..1."""
        total = np.zeros((self.h, self.w), np.float32)
        amp, norm = 1.0, 0.0
        for i in range(octaves):
            c = max(2, cell // (2 ** i))
            gw, gh = self.w // c + 2, self.h // c + 2
            grid = (self.rnd.random((gh, gw)) * 255).astype(np.uint8)
            img = Image.fromarray(grid, "L").resize((gw * c, gh * c), Image.BICUBIC)
            total += np.asarray(img, np.float32)[:self.h, :self.w] / 255.0 * amp
            norm += amp
            amp *= 0.5
        return total / norm


class Canvas:
    def __init__(self, w, h, color=None):
        self.w, self.h = w, h
        self.p = np.zeros((h, w, 3), np.float32)
        self.a = np.zeros((h, w), np.float32)
        if color is not None:
            self.p[:] = np.asarray(color, np.float32)
            self.a[:] = 1.0
        self.covers = {}  # name -> full-size coverage of the shapes painted under that name

    # --- coverage -------------------------------------------------------------------------------
    def _mask(self, bbox, draw):
        """(x0, y0, mask) for a shape drawn by draw(ImageDraw, scale, ox, oy) inside bbox."""
        x0 = max(0, int(math.floor(bbox[0])) - 1)
        y0 = max(0, int(math.floor(bbox[1])) - 1)
        x1 = min(self.w, int(math.ceil(bbox[2])) + 2)
        y1 = min(self.h, int(math.ceil(bbox[3])) + 2)
        if x1 <= x0 or y1 <= y0:
            return x0, y0, None
        img = Image.new("L", ((x1 - x0) * SS, (y1 - y0) * SS), 0)
        draw(ImageDraw.Draw(img), x0, y0)
        img = img.resize((x1 - x0, y1 - y0), Image.BOX)
        return x0, y0, np.asarray(img, np.float32) / 255.0

    @staticmethod
    def _pts(points, x0, y0):
        return [((x - x0) * SS, (y - y0) * SS) for x, y in points]

    def poly_mask(self, points):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        return self._mask((min(xs), min(ys), max(xs), max(ys)),
                          lambda d, x0, y0: d.polygon(self._pts(points, x0, y0), fill=255))

    def ellipse_mask(self, cx, cy, rx, ry, angle=0.0):
        if angle == 0.0:
            return self._mask((cx - rx, cy - ry, cx + rx, cy + ry),
                              lambda d, x0, y0: d.ellipse(
                                  [((cx - rx) - x0) * SS, ((cy - ry) - y0) * SS,
                                   ((cx + rx) - x0) * SS, ((cy + ry) - y0) * SS], fill=255))
        n = 48
        ca, sa = math.cos(angle), math.sin(angle)
        pts = [(cx + rx * math.cos(t) * ca - ry * math.sin(t) * sa,
                cy + rx * math.cos(t) * sa + ry * math.sin(t) * ca)
               for t in (2 * math.pi * i / n for i in range(n))]
        return self.poly_mask(pts)

    def rrect_mask(self, x0_, y0_, x1_, y1_, r):
        return self._mask((x0_, y0_, x1_, y1_), lambda d, x0, y0: d.rounded_rectangle(
            [(x0_ - x0) * SS, (y0_ - y0) * SS, (x1_ - x0) * SS, (y1_ - y0) * SS],
            radius=max(0, r * SS), fill=255))

    def line_mask(self, points, width):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        hw = width / 2 + 1

        def draw(d, x0, y0):
            pts = self._pts(points, x0, y0)
            d.line(pts, fill=255, width=max(1, int(round(width * SS))), joint="curve")
            for x, y in pts[:1] + pts[-1:]:  # round ends
                r = width * SS / 2
                d.ellipse([x - r, y - r, x + r, y + r], fill=255)

        return self._mask((min(xs) - hw, min(ys) - hw, max(xs) + hw, max(ys) + hw), draw)

    # --- painting -------------------------------------------------------------------------------
    def paint(self, m, fill, alpha=1.0, cover=None):
        x0, y0, mask = m
        if mask is None:
            return
        h, w = mask.shape
        k = mask * alpha
        if callable(fill):
            ys, xs = np.mgrid[y0:y0 + h, x0:x0 + w].astype(np.float32)
            col = np.asarray(fill(xs, ys), np.float32)
            if col.ndim == 1:
                col = np.broadcast_to(col, (h, w, 3))
        else:
            col = np.broadcast_to(np.asarray(fill, np.float32)[:3], (h, w, 3))
        p = self.p[y0:y0 + h, x0:x0 + w]
        a = self.a[y0:y0 + h, x0:x0 + w]
        p *= (1 - k)[..., None]
        p += col * k[..., None]
        a *= (1 - k)
        a += k
        if cover:
            full = self.covers.setdefault(cover, np.zeros((self.h, self.w), np.float32))
            region = full[y0:y0 + h, x0:x0 + w]
            np.maximum(region, mask, out=region)

    def poly(self, points, fill, alpha=1.0, cover=None):
        self.paint(self.poly_mask(points), fill, alpha, cover)

    def rect(self, x0, y0, x1, y1, fill, alpha=1.0, cover=None):
        self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], fill, alpha, cover)

    def rrect(self, x0, y0, x1, y1, r, fill, alpha=1.0, cover=None):
        self.paint(self.rrect_mask(x0, y0, x1, y1, r), fill, alpha, cover)

    def ellipse(self, cx, cy, rx, ry, fill, alpha=1.0, angle=0.0, cover=None):
        self.paint(self.ellipse_mask(cx, cy, rx, ry, angle), fill, alpha, cover)

    def line(self, points, width, fill, alpha=1.0, cover=None):
        self.paint(self.line_mask(points, width), fill, alpha, cover)

    def soft(self, m, fill, alpha, blur):
        """Paints a blurred copy of the mask m (shadows, glows, stains' halos)."""
        x0, y0, mask = m
        if mask is None:
            return
        pad = int(blur * 3) + 1
        img = Image.fromarray((np.pad(mask, pad) * 255).astype(np.uint8), "L")
        img = img.filter(ImageFilter.GaussianBlur(blur))
        big = np.asarray(img, np.float32) / 255.0
        nx0, ny0 = x0 - pad, y0 - pad
        cx0, cy0 = max(0, nx0), max(0, ny0)
        cx1 = min(self.w, nx0 + big.shape[1])
        cy1 = min(self.h, ny0 + big.shape[0])
        big = big[cy0 - ny0:cy1 - ny0, cx0 - nx0:cx1 - nx0]
        self.paint((cx0, cy0, big), fill, alpha)

    def grain(self, noise, depth, x0=0, y0=0, x1=None, y1=None):
        """Multiplies the colours by 1 +- depth/2 of a 0..1 noise field (film of dust, texture)."""
        x1 = self.w if x1 is None else x1
        y1 = self.h if y1 is None else y1
        k = 1 + depth * (noise[y0:y1, x0:x1] - 0.5)
        self.p[y0:y1, x0:x1] *= k[..., None]
        np.clip(self.p, 0, 1, out=self.p)

    # --- reading and writing -------------------------------------------------------------------
    def rgb(self):
        """Straight (not premultiplied) colours."""
        a = np.maximum(self.a, 1e-6)[..., None]
        return np.clip(self.p / a, 0, 1)

    def image(self, alpha=True):
        rgb = (self.rgb() * 255 + 0.5).astype(np.uint8)
        if not alpha:
            return Image.fromarray(rgb, "RGB")
        a = (np.clip(self.a, 0, 1) * 255 + 0.5).astype(np.uint8)
        return Image.fromarray(np.dstack([rgb, a]), "RGBA")


# --- fills -------------------------------------------------------------------------------------------

def vgrad(c0, c1, y0, y1):
    c0, c1 = np.asarray(c0, np.float32), np.asarray(c1, np.float32)

    def f(xs, ys):
        t = np.clip((ys - y0) / max(1e-6, y1 - y0), 0, 1)[..., None]
        return c0 * (1 - t) + c1 * t

    return f


def hgrad(c0, c1, x0, x1):
    c0, c1 = np.asarray(c0, np.float32), np.asarray(c1, np.float32)

    def f(xs, ys):
        t = np.clip((xs - x0) / max(1e-6, x1 - x0), 0, 1)[..., None]
        return c0 * (1 - t) + c1 * t

    return f


def radial(c0, c1, cx, cy, r):
    c0, c1 = np.asarray(c0, np.float32), np.asarray(c1, np.float32)

    def f(xs, ys):
        t = np.clip(np.hypot(xs - cx, ys - cy) / r, 0, 1)[..., None]
        return c0 * (1 - t) + c1 * t

    return f


def textured(fill, noise, depth):
    """A fill whose colours vary by a picture-sized noise field."""

    def f(xs, ys):
        base = fill(xs, ys) if callable(fill) else np.broadcast_to(
            np.asarray(fill, np.float32), xs.shape + (3,))
        n = noise[ys.astype(int).clip(0, noise.shape[0] - 1), xs.astype(int).clip(
            0, noise.shape[1] - 1)]
        return np.clip(base * (1 + depth * (n - 0.5))[..., None], 0, 1)

    return f


def perspective_shade(fill, vp, near, far, strength):
    """Darkens a fill with distance from the viewer: by how close the pixel is to the vanishing
    point (near: its distance at full light, far: at full shade)."""

    def f(xs, ys):
        base = fill(xs, ys) if callable(fill) else np.broadcast_to(
            np.asarray(fill, np.float32), xs.shape + (3,))
        d = np.hypot(xs - vp[0], ys - vp[1])
        t = np.clip((d - far) / max(1e-6, near - far), 0, 1)
        return base * (1 - strength + strength * t)[..., None]

    return f
