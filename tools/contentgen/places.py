"""A place of the world: a plot of ground with a building (floors, walls, doors, roof), props and
the objects of a job (stains, trash, bodies). Coordinates given to a Place are relative to its
origin; it writes world coordinates."""

import math

from .node import Node
from .templates import TRASH_CENTRE
from .world import (Walls, block, door_opening, facing, group, marker, mesh, r3, window_opening)

FLOOR_TOP = 0.02


def rot_y(x, z, yaw):
    a = math.radians(yaw)
    return (x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a))


class Place:
    def __init__(self, name, origin, plot=(30, 30), ground="Grass", wall_mat="WallPlaster"):
        self.name = name
        self.ox, self.oz = origin
        self.root = group(name, (self.ox, 0, self.oz))
        self.building = self.root.add(group("Building"))
        self.walls = Walls("Wall", wall_mat)
        self.doors = []
        self.props_root = self.root.add(group("Props", active=False))
        self.furniture = self.props_root.add(group("Furniture"))
        self.mess = self.props_root.add(group("CrimeScene"))
        self.stains, self.bodies, self.trash = [], [], []
        self.count = {}
        pw, pd = plot
        self.root.add(mesh("Land", "Plane", (0, -0.02, 0), (14, 1, 14), ground))
        self.root.add(block("Ground", (0, -0.1, 0), (pw, 0.2, pd), "Asphalt" if ground ==
                            "Asphalt" else "Grass"))
        self.fence(pw, pd)

    def _name(self, base):
        self.count[base] = self.count.get(base, 0) + 1
        return "%s%d" % (base, self.count[base])

    def fence(self, w, d):
        fences = self.root.add(group("Fence"))
        k = 0
        for side in range(4):
            length = w if side % 2 == 0 else d
            n = int(round(length / 4))
            for i in range(n):
                t = -length / 2 + 2 + i * 4
                if side == 0:
                    pos, yaw = (t, 0, -d / 2), 0
                elif side == 1:
                    pos, yaw = (w / 2, 0, t), 90
                elif side == 2:
                    pos, yaw = (t, 0, d / 2), 0
                else:
                    pos, yaw = (-w / 2, 0, t), 90
                k += 1
                fences.add(Node("Fence%d" % k, template="world/Fence", pos=r3(pos),
                                rot=[0, yaw, 0] if yaw else None))

    # --- building -------------------------------------------------------------------------------
    def floor(self, x0, z0, x1, z1, mat, tile=3.0):
        """A floor cut into tiles of at most `tile` metres (the textures are drawn for that)."""
        nx = max(1, math.ceil((x1 - x0) / tile - 1e-6))
        nz = max(1, math.ceil((z1 - z0) / tile - 1e-6))
        sx, sz = (x1 - x0) / nx, (z1 - z0) / nz
        for i in range(nx):
            for j in range(nz):
                cx, cz = x0 + (i + 0.5) * sx, z0 + (j + 0.5) * sz
                self.building.add(block(self._name("Floor"), (cx, FLOOR_TOP / 2, cz),
                                        (sx, FLOOR_TOP, sz), mat))

    def wall(self, a, b, openings=(), mat=None, doors=()):
        """A wall from a to b; doors are offsets along it that get a swinging door."""
        ops = list(openings) + [door_opening(o) for o in doors]
        self.walls.segment(a, b, ops, mat)
        for off in doors:
            (x0, z0), (x1, z1) = a, b
            length = math.hypot(x1 - x0, z1 - z0)
            ux, uz = (x1 - x0) / length, (z1 - z0) / length
            hinge = (x0 + ux * (off + 0.02), 0, z0 + uz * (off + 0.02))
            d = Node("Door%d" % (len(self.doors) + 1), template="world/Doorway", pos=r3(hinge),
                     rot=[0, facing(a, b), 0])
            self.building.add(d)
            self.doors.append(d.at("Door"))

    def shell(self, x0, z0, x1, z1, sides, skin):
        """The outer walls of a building from (x0, z0) to (x1, z1), with a thin cladding of the
        skin material outside. sides maps "front" (z0), "back" (z1), "left" (x0) and "right"
        (x1) to (openings, door offsets); offsets run from the lower coordinate."""
        lines = {"front": ((x0, z0), (x1, z0), (0, -1)), "back": ((x0, z1), (x1, z1), (0, 1)),
                 "left": ((x0, z0), (x0, z1), (-1, 0)), "right": ((x1, z0), (x1, z1), (1, 0))}
        out = self.walls.THICK / 2 + 0.02
        for side, (a, b, (nx, nz)) in lines.items():
            openings, doors = sides.get(side, ((), ()))
            self.wall(a, b, openings, doors=doors)
            # The cladding runs past both ends, so that it closes the corners.
            cuts = [(o + out, w, lo, hi) for o, w, lo, hi in
                    list(openings) + [door_opening(o) for o in doors]]
            ux, uz = (1, 0) if side in ("front", "back") else (0, 1)
            sa = (a[0] + (nx - ux) * out, a[1] + (nz - uz) * out)
            sb = (b[0] + (nx + ux) * out, b[1] + (nz + uz) * out)
            self.walls.segment(sa, sb, cuts, skin, thick=0.04)

    def roof(self, x0, z0, x1, z1, mat="Ceiling"):
        self.building.add(block("Ceiling", ((x0 + x1) / 2, 3.05, (z0 + z1) / 2),
                                (x1 - x0 + 0.2, 0.1, z1 - z0 + 0.2), mat))
        self.building.add(block("Roof", ((x0 + x1) / 2, 3.2, (z0 + z1) / 2),
                                (x1 - x0 + 0.8, 0.2, z1 - z0 + 0.8), "Roof"))

    def finish(self):
        for n in self.walls.nodes:
            self.building.add(n)
        self.walls.nodes = []

    # --- furniture --------------------------------------------------------------------------------
    def prop(self, template, x, z, yaw=0, y=0.0, name=None, parent=None, **keys):
        n = Node(name or self._name(template.split("/")[-1]), template=template,
                 pos=r3((x, y + FLOOR_TOP, z)), rot=[0, yaw, 0] if yaw else None, **keys)
        (parent or self.furniture).add(n)
        return n

    def poster(self, x, y, z, yaw, mat):
        n = self.prop("props/Poster", x, z, yaw, y=y)
        n.override("Picture", comps=[{"type": "MeshRenderer", "sharedMaterials": [mat]}])
        return n

    # --- the job's objects ------------------------------------------------------------------------
    def stain(self, x, z, rate, modifier, sprite="BloodPool", yaw=0, size=1.0, name=None):
        """Blood on the floor (tag "GroundStain")."""
        n = Node(name or self._name("Blood"), template="cleaning/GroundStain",
                 pos=r3((x, FLOOR_TOP + 0.03, z)), rot=[90, yaw, 0],
                 scale=r3((size, size, 1)) if size != 1 else None)
        comps = [{"type": "BloodStainScript", "cleaningRate": rate,
                  "dirtinessModifier": modifier}]
        if sprite != "BloodPool":
            comps.insert(0, {"type": "SpriteRenderer", "sprite": sprite})
        n.comps = comps
        self.mess.add(n)
        self.stains.append(n)
        return n

    def wall_stain(self, x, y, z, yaw, rate, modifier, sprite="BloodSmear", size=1.0, name=None):
        """Blood on a wall or on furniture (tag "SpongeStain"): yaw 0 faces -z."""
        n = Node(name or self._name("Smear"), template="cleaning/WallStain", pos=r3((x, y, z)),
                 rot=[0, yaw, 0] if yaw else None,
                 scale=r3((size, size, 1)) if size != 1 else None)
        n.comps = [{"type": "BloodStainScript", "cleaningRate": rate,
                    "dirtinessModifier": modifier}]
        if sprite != "BloodSmear":
            n.comps.insert(0, {"type": "SpriteRenderer", "sprite": sprite})
        self.mess.add(n)
        self.stains.append(n)
        return n

    def litter(self, kind, x, z, yaw=0, amount=None, name=None):
        n = Node(name or self._name(kind), template="cleaning/" + kind,
                 pos=r3((x, FLOOR_TOP + TRASH_CENTRE[kind], z)),
                 rot=[0, yaw, 0] if yaw else None)
        if amount is not None:
            n.comps = [{"type": "TrashObjectScript", "amount": amount}]
        self.mess.add(n)
        self.trash.append(n)
        return n

    def body(self, x, z, yaw, pack, name=None):
        """A covered body lying along its local x, and where its packed body will be put."""
        n = Node(name or self._name("Victim"), template="cleaning/DeadBody",
                 pos=r3((x, FLOOR_TOP + 0.19, z)), rot=[0, yaw, 0] if yaw else None)
        lx, lz = rot_y(pack[0] - x, pack[1] - z, -yaw)
        n.override("PackSpot", pos=r3((lx, 0.15, lz)))
        self.mess.add(n)
        self.bodies.append(n)
        return n

    def amount_of_trash(self):
        total = 0
        for t in self.trash:
            a = None
            for c in t.comps:
                if c.get("type") == "TrashObjectScript" and "amount" in c:
                    a = c["amount"]
            total += a if a is not None else (2 if t.template == "cleaning/TrashBag" else 1)
        return total

    def spot(self, name, x, z, yaw=0):
        m = marker(name, (x, 1.0, z), yaw)
        self.root.add(m)
        return m
