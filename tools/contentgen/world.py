"""3D building blocks: primitive meshes with materials, colliders, walls with openings."""

import math

from .node import Node


def r3(v):
    return [round(float(x), 3) for x in v]


def mesh(name, shape, pos, scale, mat, rot=None, collider=False, active=None, tag=None):
    comps = [{"type": "MeshRenderer", "mesh": shape, "sharedMaterials": [mat]}]
    if collider:
        comps.append({"type": "BoxCollider"})
    return Node(name, pos=r3(pos), rot=r3(rot) if rot else None, scale=r3(scale), comps=comps,
                active=active, tag=tag)


def box(name, pos, size, mat, collider=True, rot=None, tag=None):
    return mesh(name, "Box", pos, size, mat, rot, collider, tag=tag)


def cyl(name, pos, diameter, height, mat, rot=None, collider=False):
    """A cylinder of the given diameter and height (the unit cylinder is 1 wide, 2 tall)."""
    return mesh(name, "Cylinder", pos, (diameter, height / 2.0, diameter), mat, rot, collider)


def sphere(name, pos, size, mat, rot=None):
    size = size if isinstance(size, (list, tuple)) else (size, size, size)
    return mesh(name, "Sphere", pos, size, mat, rot)


def capsule(name, pos, diameter, length, mat, rot=None):
    return mesh(name, "Capsule", pos, (diameter, length / 2.0, diameter), mat, rot)


def collider(center, size, trigger=False):
    out = {"type": "BoxCollider", "center": r3(center), "size": r3(size)}
    if trigger:
        out["isTrigger"] = True
    return out


def group(name, pos=(0, 0, 0), rot=None, children=(), comps=(), active=None, tag=None,
          layer=None):
    at_origin = pos is None or all(abs(v) < 1e-9 for v in pos)
    return Node(name, pos=None if at_origin else r3(pos), rot=r3(rot) if rot else None,
                comps=list(comps), children=children, active=active, tag=tag, layer=layer)


def marker(name, pos, yaw=0.0):
    """An empty object whose position and rotation the game reads (start points)."""
    return Node(name, pos=r3(pos), rot=[0, round(yaw, 2), 0] if yaw else None)


def block(name, pos, size, mat):
    """An instance of world/Block: a solid box of a material."""
    n = Node(name, template="world/Block", pos=r3(pos), scale=r3(size))
    if mat != "WallPlaster":
        n.comps.append({"type": "MeshRenderer", "sharedMaterials": [mat]})
    return n


class Walls:
    """Wall segments along x or z, with openings (doorways and windows) cut out of them."""

    HEIGHT = 3.0
    THICK = 0.2
    PIECE = 2.5

    def __init__(self, prefix, mat):
        self.prefix = prefix
        self.mat = mat
        self.nodes = []
        self.count = 0

    def _name(self):
        self.count += 1
        return "%s%d" % (self.prefix, self.count)

    def segment(self, a, b, openings=(), mat=None, height=None, thick=None):
        """A straight wall from a to b (both (x, z), along one axis); openings are
        (offset from a, width, bottom, top) in metres."""
        mat = mat or self.mat
        h = height or self.HEIGHT
        wall_thick = thick or self.THICK
        (x0, z0), (x1, z1) = a, b
        along_x = abs(z1 - z0) < 1e-6
        length = abs(x1 - x0) if along_x else abs(z1 - z0)
        sign = 1 if (x1 - x0 if along_x else z1 - z0) >= 0 else -1

        def put(s0, s1, y0, y1):
            if s1 - s0 < 0.01 or y1 - y0 < 0.01:
                return
            # Long runs are cut into pieces of at most PIECE metres, so that the wall textures
            # keep about the same scale everywhere.
            n = max(1, math.ceil((s1 - s0) / self.PIECE - 1e-6))
            step = (s1 - s0) / n
            for k in range(n):
                a0, a1 = s0 + k * step, s0 + (k + 1) * step
                mid = (a0 + a1) / 2 * sign
                cx = x0 + mid if along_x else x0
                cz = z0 if along_x else z0 + mid
                size = (a1 - a0, y1 - y0, wall_thick) if along_x else (wall_thick, y1 - y0,
                                                                       a1 - a0)
                self.nodes.append(block(self._name(), (cx, (y0 + y1) / 2, cz), size, mat))

        cursor = 0.0
        for off, width, bottom, top in sorted(openings):
            put(cursor, off, 0, h)
            put(off, off + width, 0, bottom)
            put(off, off + width, top, h)
            cursor = off + width
        put(cursor, length, 0, h)
        return self


def door_opening(offset, width=1.1):
    return (offset, width, 0.0, 2.35)


def window_opening(offset, width=1.4):
    return (offset, width, 1.0, 2.1)


def facing(a, b):
    """Yaw (degrees) of a doorway in the wall from a to b."""
    (x0, z0), (x1, z1) = a, b
    return round(math.degrees(math.atan2(x1 - x0, z1 - z0)) - 90, 2)
