"""What the jobs' places share outside their buildings: the street with its lamps and parked
cars, trees, and the still-shot cutscene with a caption that some jobs open with."""

import math

from . import ui as U
from .node import Node
from .world import group, r3


def look_rotation(frm, to):
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]


def street(p, z, length=30, lamps=(-10, 10), cars=((-6, 90),)):
    p.root.add(Node("Street", template="world/Block", pos=r3((0, 0.0, z)),
                    scale=r3((length, 0.04, 5)),
                    comps=[{"type": "MeshRenderer", "sharedMaterials": ["Asphalt"]}]))
    for i, x in enumerate(lamps):
        p.prop("world/StreetLamp", x, z + 3, name="Lamp%d" % (i + 1), parent=p.root)
    for i, (x, yaw) in enumerate(cars):
        p.prop("world/Car", x, z - 1.2, yaw, name="ParkedCar%d" % (i + 1), parent=p.root)


def trees(p, spots):
    for i, (x, z) in enumerate(spots):
        p.prop("world/Tree", x, z, name="Tree%d" % (i + 1), parent=p.root)


def cutscene(spec, p, cam_at, look_at, caption, duration=6.0):
    """A still shot from cam_at toward look_at with a caption between two black bars; the
    mission shows it when the job starts."""
    cut = group("Cutscene", active=False)
    cut.add(Node("CutsceneCamera", tag="MainCamera", pos=r3(cam_at),
                 rot=look_rotation(cam_at, look_at),
                 comps=[{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.05,
                         "farClipPlane": 120, "backgroundColor": [0.55, 0.7, 0.85, 1]}]))
    frame = cut.add(Node("Caption", comps=[U.rect("center", (0, 0)), {
        "type": "Canvas", "referenceResolution": [1920, 1080], "sortingOrder": -1}]))
    frame.add(U.ui("BarTop", "topstretch", (0, 150), (0, -75), [U.image(U.INK, raycast=False)]))
    frame.add(U.ui("BarBottom", "bottomstretch", (0, 190), (0, 95),
                   [U.image(U.INK, raycast=False)], children=[
                       U.label("Text", caption, "stretch", (-200, -30), (0, 0), 40, U.WHITE)]))
    p.root.add(cut)
    spec.cutscene = cut
    spec.cutscene_duration = duration
