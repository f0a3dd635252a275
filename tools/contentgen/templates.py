"""The templates under content/templates/: world pieces, props, cleaning objects, tools, trucks
and the UI pieces that repeat. Each function returns the template's root Node; TEMPLATES maps
the template name (its path below content/templates, without .json) to it.

References inside a template start at its root's name; whatever a template needs from the scene
(the shared pick-up button, say) is set on the instance by the scene.
"""

from . import ui as U
from .job_props import JOB_PROPS
from .node import Node
from .world import box, capsule, collider, cyl, group, mesh, r3, sphere

# --- world ---------------------------------------------------------------------------------------


def t_block():
    return Node("Block", comps=[{"type": "MeshRenderer", "mesh": "Box",
                                 "sharedMaterials": ["WallPlaster"]},
                                {"type": "BoxCollider"}])


def t_doorway():
    """A door in a 1.1 m opening: the root turns with the wall, the Door child swings."""
    leaf = box("Leaf", (0.55, 1.16, 0), (1.06, 2.3, 0.06), "Door", collider=True)
    door = Node("Door", comps=[{"type": "DoorScript", "openRotation": [0, -100, 0],
                                "closeRotation": [0, 0, 0]}],
                children=[leaf, sphere("Knob", (0.95, 1.0, -0.06), 0.08, "Chrome"),
                          sphere("KnobBack", (0.95, 1.0, 0.06), 0.08, "Chrome")])
    frame = [box("FrameTop", (0.55, 2.37, 0), (1.2, 0.06, 0.24), "WoodDark", collider=False)]
    return Node("Doorway", children=[door, *frame])


def t_fence():
    """A 4 m wooden fence panel; it keeps the player on the plot."""
    parts = [box("Rail", (0, 0.9, 0), (4, 0.1, 0.06), "WoodLight", collider=False),
             box("RailLow", (0, 0.35, 0), (4, 0.1, 0.06), "WoodLight", collider=False)]
    for i in range(9):
        parts.append(box("Board%d" % i, (-1.8 + i * 0.45, 0.6, 0.05), (0.12, 1.2, 0.03),
                         "WoodLight", collider=False))
    return Node("Fence", comps=[collider((0, 1.0, 0), (4, 2.0, 0.3))], children=parts)


def t_tree():
    return Node("Tree", comps=[collider((0, 1.5, 0), (0.5, 3, 0.5))], children=[
        cyl("Trunk", (0, 1.1, 0), 0.35, 2.2, "Bark"),
        sphere("Crown", (0, 3.0, 0), (2.4, 2.2, 2.4), "Leaf"),
        sphere("CrownTop", (0.3, 3.9, 0.2), (1.4, 1.3, 1.4), "Leaf")])


def t_street_lamp():
    return Node("StreetLamp", comps=[collider((0, 2, 0), (0.3, 4, 0.3))], children=[
        cyl("Pole", (0, 2, 0), 0.14, 4, "Metal"),
        box("Arm", (0.4, 3.95, 0), (0.9, 0.08, 0.1), "Metal", collider=False),
        sphere("Bulb", (0.8, 3.85, 0), (0.35, 0.2, 0.35), "Lamp")])


def t_car():
    """A parked car (scenery)."""
    parts = [box("Body", (0, 0.55, 0), (1.8, 0.6, 4.2), "CarPaint", collider=False),
             box("Top", (0, 1.1, -0.2), (1.6, 0.55, 2.2), "Glass", collider=False)]
    for i, (x, z) in enumerate([(-0.8, 1.3), (0.8, 1.3), (-0.8, -1.3), (0.8, -1.3)]):
        parts.append(cyl("Wheel%d" % i, (x, 0.35, z), 0.7, 0.25, "Rubber", rot=(0, 0, 90)))
    return Node("Car", comps=[collider((0, 0.8, 0), (1.9, 1.6, 4.3))], children=parts)


# --- props (each with a collider on its root, so the player walks round it) ----------------------


def t_sofa():
    return Node("Sofa", comps=[collider((0, 0.45, 0), (2.2, 0.9, 0.95))], children=[
        box("Seat", (0, 0.28, 0.05), (2.0, 0.36, 0.85), "FabricBlue", collider=False),
        box("Back", (0, 0.65, -0.35), (2.0, 0.7, 0.2), "FabricBlue", collider=False),
        box("ArmL", (-1.0, 0.42, 0), (0.2, 0.6, 0.95), "FabricBlue", collider=False),
        box("ArmR", (1.0, 0.42, 0), (0.2, 0.6, 0.95), "FabricBlue", collider=False),
        box("CushionL", (-0.48, 0.5, 0.08), (0.9, 0.12, 0.7), "FabricLight", collider=False),
        box("CushionR", (0.48, 0.5, 0.08), (0.9, 0.12, 0.7), "FabricLight", collider=False)])


def t_armchair():
    return Node("Armchair", comps=[collider((0, 0.45, 0), (1.0, 0.9, 0.9))], children=[
        box("Seat", (0, 0.28, 0.05), (0.8, 0.36, 0.8), "FabricRed", collider=False),
        box("Back", (0, 0.65, -0.33), (0.8, 0.7, 0.2), "FabricRed", collider=False),
        box("ArmL", (-0.45, 0.42, 0), (0.15, 0.55, 0.85), "FabricRed", collider=False),
        box("ArmR", (0.45, 0.42, 0), (0.15, 0.55, 0.85), "FabricRed", collider=False)])


def legs(w, d, h, mat, inset=0.06, thick=0.06):
    out = []
    for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        out.append(box("Leg%d" % i, (sx * (w / 2 - inset), h / 2, sz * (d / 2 - inset)),
                       (thick, h, thick), mat, collider=False))
    return out


def t_table():
    return Node("Table", comps=[collider((0, 0.4, 0), (1.6, 0.8, 0.9))], children=[
        box("Top", (0, 0.76, 0), (1.6, 0.06, 0.9), "WoodLight", collider=False),
        *legs(1.6, 0.9, 0.73, "WoodLight")])


def t_coffee_table():
    return Node("CoffeeTable", comps=[collider((0, 0.22, 0), (1.1, 0.45, 0.6))], children=[
        box("Top", (0, 0.42, 0), (1.1, 0.05, 0.6), "Glass", collider=False),
        *legs(1.1, 0.6, 0.4, "Chrome", thick=0.04)])


def t_chair():
    return Node("Chair", comps=[collider((0, 0.5, 0), (0.5, 1.0, 0.5))], children=[
        box("Seat", (0, 0.45, 0), (0.46, 0.05, 0.46), "WoodLight", collider=False),
        box("Back", (0, 0.75, -0.21), (0.46, 0.55, 0.04), "WoodLight", collider=False),
        *legs(0.46, 0.46, 0.43, "WoodLight", thick=0.04)])


def t_bed():
    return Node("Bed", comps=[collider((0, 0.3, 0), (1.6, 0.6, 2.1))], children=[
        box("Frame", (0, 0.2, 0), (1.6, 0.3, 2.1), "WoodDark", collider=False),
        box("Mattress", (0, 0.45, 0.05), (1.5, 0.2, 1.95), "Sheet", collider=False),
        box("Blanket", (0, 0.57, 0.35), (1.55, 0.06, 1.3), "FabricBlue", collider=False),
        box("Pillow", (0, 0.6, -0.75), (1.0, 0.12, 0.35), "FabricLight", collider=False),
        box("Head", (0, 0.6, -1.03), (1.6, 0.9, 0.06), "WoodDark", collider=False)])


def t_wardrobe():
    return Node("Wardrobe", comps=[collider((0, 1.0, 0), (1.2, 2.0, 0.6))], children=[
        box("Body", (0, 1.0, 0), (1.2, 2.0, 0.6), "WoodDark", collider=False),
        box("Split", (0, 1.0, 0.305), (0.02, 1.9, 0.01), "Ink", collider=False),
        sphere("KnobL", (-0.08, 1.0, 0.32), 0.05, "Chrome"),
        sphere("KnobR", (0.08, 1.0, 0.32), 0.05, "Chrome")])


def t_bookshelf():
    parts = [box("Body", (0, 1.0, -0.15), (1.0, 2.0, 0.05), "WoodDark", collider=False),
             box("SideL", (-0.48, 1.0, 0), (0.04, 2.0, 0.35), "WoodDark", collider=False),
             box("SideR", (0.48, 1.0, 0), (0.04, 2.0, 0.35), "WoodDark", collider=False)]
    colors = ["BookRed", "BookBlue", "BookGreen", "BookYellow"]
    for k in range(5):
        y = 0.1 + k * 0.45
        parts.append(box("Shelf%d" % k, (0, y, 0), (0.96, 0.03, 0.33), "WoodDark", collider=False))
        if k < 4:
            for j in range(5):
                parts.append(box("Book%d_%d" % (k, j), (-0.36 + j * 0.17, y + 0.17, 0.02),
                                 (0.12, 0.3, 0.25), colors[(j + k) % 4], collider=False))
    return Node("Bookshelf", comps=[collider((0, 1.0, 0), (1.0, 2.0, 0.35))], children=parts)


def t_counter():
    return Node("Counter", comps=[collider((0, 0.45, 0), (2.4, 0.9, 0.6))], children=[
        box("Cabinets", (0, 0.43, 0), (2.4, 0.86, 0.58), "WoodLight", collider=False),
        box("Top", (0, 0.89, 0), (2.44, 0.05, 0.62), "Marble", collider=False),
        box("Sink", (0.5, 0.9, 0), (0.55, 0.03, 0.4), "Metal", collider=False),
        cyl("Tap", (0.5, 1.05, -0.22), 0.04, 0.3, "Chrome")])


def t_fridge():
    return Node("Fridge", comps=[collider((0, 0.9, 0), (0.75, 1.8, 0.7))], children=[
        box("Body", (0, 0.9, 0), (0.75, 1.8, 0.7), "White", collider=False),
        box("Split", (0, 1.2, 0.355), (0.74, 0.02, 0.01), "Ink", collider=False),
        box("Handle", (0.3, 1.45, 0.38), (0.03, 0.3, 0.03), "Chrome", collider=False)])


def t_stove():
    return Node("Stove", comps=[collider((0, 0.45, 0), (0.7, 0.9, 0.62))], children=[
        box("Body", (0, 0.45, 0), (0.7, 0.9, 0.6), "White", collider=False),
        box("Top", (0, 0.91, 0), (0.7, 0.02, 0.6), "Ink", collider=False),
        box("Oven", (0, 0.45, 0.305), (0.55, 0.45, 0.01), "Glass", collider=False)])


def t_tv():
    return Node("TvStand", comps=[collider((0, 0.5, 0), (1.5, 1.0, 0.45))], children=[
        box("Stand", (0, 0.25, 0), (1.5, 0.5, 0.45), "WoodDark", collider=False),
        box("Screen", (0, 0.9, -0.05), (1.2, 0.7, 0.05), "Ink", collider=False),
        box("Foot", (0, 0.53, -0.05), (0.3, 0.06, 0.2), "Ink", collider=False)])


def t_plant():
    return Node("Plant", comps=[collider((0, 0.5, 0), (0.5, 1.0, 0.5))], children=[
        cyl("Pot", (0, 0.2, 0), 0.4, 0.4, "Terracotta"),
        sphere("Leaves", (0, 0.75, 0), (0.6, 0.8, 0.6), "Leaf"),
        sphere("LeavesTop", (0.05, 1.1, 0), (0.35, 0.4, 0.35), "Leaf")])


def t_lamp():
    return Node("FloorLamp", comps=[collider((0, 0.8, 0), (0.4, 1.6, 0.4))], children=[
        cyl("Base", (0, 0.03, 0), 0.35, 0.06, "Metal"),
        cyl("Pole", (0, 0.75, 0), 0.04, 1.5, "Metal"),
        cyl("Shade", (0, 1.5, 0), 0.45, 0.35, "Lamp")])


def t_rug():
    return Node("Rug", children=[box("Cloth", (0, 0.005, 0), (2.2, 0.01, 1.5), "FabricRed",
                                     collider=False)])


def t_bathtub():
    return Node("Bathtub", comps=[collider((0, 0.3, 0), (0.8, 0.6, 1.7))], children=[
        box("Outer", (0, 0.28, 0), (0.8, 0.56, 1.7), "White", collider=False),
        box("Water", (0, 0.5, 0), (0.64, 0.05, 1.5), "Tile", collider=False)])


def t_toilet():
    return Node("Toilet", comps=[collider((0, 0.4, 0), (0.45, 0.8, 0.7))], children=[
        cyl("Bowl", (0, 0.2, 0.1), 0.42, 0.4, "White"),
        box("Tank", (0, 0.55, -0.22), (0.42, 0.45, 0.2), "White", collider=False)])


def t_desk():
    return Node("OfficeDesk", comps=[collider((0, 0.4, 0), (1.6, 0.8, 0.8))], children=[
        box("Top", (0, 0.75, 0), (1.6, 0.05, 0.8), "WoodLight", collider=False),
        box("Drawers", (0.55, 0.37, 0), (0.45, 0.74, 0.75), "Metal", collider=False),
        box("LegL", (-0.76, 0.37, 0), (0.04, 0.74, 0.75), "Metal", collider=False),
        box("Monitor", (-0.1, 1.05, -0.2), (0.6, 0.38, 0.04), "Screen", collider=False),
        box("MonitorFoot", (-0.1, 0.82, -0.2), (0.12, 0.1, 0.12), "Ink", collider=False),
        box("Keyboard", (-0.1, 0.785, 0.1), (0.45, 0.02, 0.15), "Ink", collider=False)])


def t_office_chair():
    return Node("OfficeChair", comps=[collider((0, 0.5, 0), (0.6, 1.0, 0.6))], children=[
        cyl("Base", (0, 0.06, 0), 0.55, 0.06, "Ink"),
        cyl("Post", (0, 0.25, 0), 0.06, 0.35, "Chrome"),
        box("Seat", (0, 0.47, 0), (0.5, 0.08, 0.5), "FabricGrey", collider=False),
        box("Back", (0, 0.8, -0.24), (0.48, 0.6, 0.06), "FabricGrey", collider=False)])


def t_filing_cabinet():
    parts = [box("Body", (0, 0.65, 0), (0.5, 1.3, 0.6), "Metal", collider=False)]
    for k in range(3):
        parts.append(box("Handle%d" % k, (0, 0.3 + k * 0.4, 0.31), (0.16, 0.03, 0.02), "Ink",
                         collider=False))
    return Node("FilingCabinet", comps=[collider((0, 0.65, 0), (0.5, 1.3, 0.6))], children=parts)


def t_server_rack():
    parts = [box("Body", (0, 1.0, 0), (0.7, 2.0, 0.9), "Ink", collider=False)]
    for k in range(8):
        parts.append(box("Unit%d" % k, (0, 0.25 + k * 0.22, 0.455), (0.6, 0.16, 0.01),
                         "Metal", collider=False))
        parts.append(box("Led%d" % k, (0.24, 0.25 + k * 0.22, 0.462), (0.04, 0.04, 0.01),
                         "LedGreen", collider=False))
    return Node("ServerRack", comps=[collider((0, 1.0, 0), (0.7, 2.0, 0.9))], children=parts)


def t_water_cooler():
    return Node("WaterCooler", comps=[collider((0, 0.7, 0), (0.4, 1.4, 0.4))], children=[
        box("Body", (0, 0.5, 0), (0.38, 1.0, 0.38), "White", collider=False),
        cyl("Bottle", (0, 1.2, 0), 0.3, 0.45, "Water")])


def t_whiteboard():
    return Node("Whiteboard", children=[
        box("Board", (0, 1.5, 0), (1.8, 1.0, 0.04), "White", collider=False),
        box("Frame", (0, 0.98, 0.02), (1.8, 0.04, 0.08), "Metal", collider=False)])


def t_crate():
    return Node("Crate", comps=[collider((0, 0.3, 0), (0.6, 0.6, 0.6))], children=[
        box("Box", (0, 0.3, 0), (0.6, 0.6, 0.6), "Crate", collider=False)])


def t_workbench():
    return Node("Workbench", comps=[collider((0, 0.45, 0), (2.0, 0.9, 0.7))], children=[
        box("Top", (0, 0.88, 0), (2.0, 0.06, 0.7), "WoodLight", collider=False),
        box("Shelf", (0, 0.2, 0), (1.9, 0.04, 0.6), "WoodLight", collider=False),
        *legs(2.0, 0.7, 0.86, "Metal", thick=0.06),
        box("Toolbox", (0.6, 1.0, 0), (0.5, 0.2, 0.25), "PlasticRed", collider=False),
        box("Pegboard", (0, 1.6, -0.33), (1.8, 1.0, 0.03), "Crate", collider=False)])


def t_poster():
    return Node("Poster", children=[mesh("Picture", "Quad", (0, 0, 0), (0.8, 1.0, 1),
                                         "PosterA", rot=(0, 180, 0))])


# --- cleaning objects ------------------------------------------------------------------------------

RED = [0.75, 0.05, 0.05, 1]


def marker_arrow(name, pos, rot=None, size=0.55):
    """A floating downward arrow seen from every side (two crossed sprites)."""
    spr = {"type": "SpriteRenderer", "sprite": "ArrowDown", "sortingOrder": 5}
    return group(name, pos, rot, active=False, children=[
        Node("A", scale=[size / 0.64] * 3, comps=[spr]),
        Node("B", rot=[0, 90, 0], scale=[size / 0.64] * 3, comps=[dict(spr)])])


def sense_beam(name, pos, rot=None, height=2.0):
    spr = {"type": "SpriteRenderer", "sprite": "SenseGlow", "sortingOrder": 6}
    return group(name, pos, rot, active=False, children=[
        Node("A", scale=[1.2, height / 0.64, 1], comps=[spr]),
        Node("B", rot=[0, 90, 0], scale=[1.2, height / 0.64, 1], comps=[dict(spr)])])


def stain_common(name, tag, sprite, upright_children_rot):
    """A stain root: sprite, thin collider, the cleaning component and its markers."""
    root = Node(name, tag=tag, comps=[
        {"type": "SpriteRenderer", "sprite": sprite, "color": RED, "sortingOrder": 1},
        {"type": "BoxCollider", "size": [1.1, 1.1, 0.06]},
    ])
    hl = Node("Highlight", active=False, comps=[
        {"type": "SpriteRenderer", "sprite": "HighlightRing", "sortingOrder": 2}])
    root.add(hl)
    script = {"type": "BloodStainScript", "objectSprite": root.ref("SpriteRenderer"),
              "Highlighter": hl, "cleaningRate": 0.1, "dirtinessModifier": 1.0}
    root.comps.append(script)
    return root, script


def t_ground_stain():
    """Blood on the floor: mop, sponge or washer. It lies flat (the root is turned 90 degrees
    about x, so its local -z points up)."""
    root, script = stain_common("GroundStain", "GroundStain", "BloodPool", None)
    root.rot = [90, 0, 0]
    root.find("Highlight").pos = [0, 0, -0.01]
    root.find("Highlight").scale = [1.1, 1.1, 1]
    arrow = root.add(marker_arrow("Arrow", (0, 0, -1.1), rot=(-90, 0, 0)))
    sense = root.add(sense_beam("Sense", (0, 0, -1.0), rot=(-90, 0, 0)))
    script["Arrow"] = arrow
    script["SenseObj"] = sense
    return root


def t_wall_stain():
    """Blood on a wall or on furniture: only the sponge cleans it. It stands upright, facing -z."""
    root, script = stain_common("WallStain", "SpongeStain", "BloodSmear", None)
    root.find("Highlight").pos = [0, 0, -0.01]
    arrow = root.add(marker_arrow("Arrow", (0, 0.9, -0.2)))
    sense = root.add(sense_beam("Sense", (0, 0, -0.15), height=1.6))
    script["Arrow"] = arrow
    script["SenseObj"] = sense
    return root


# Height of each trash item's centre above the floor: the item's origin sits at the centre of its
# collider, so that looking at the item aims at its middle.
TRASH_CENTRE = {"TrashPaper": 0.12, "TrashCan": 0.08, "TrashBox": 0.05, "TrashBottle": 0.08,
                "TrashBag": 0.37}


def trash_template(name, parts, size, center, amount=1):
    assert abs(TRASH_CENTRE[name] - center[1]) < 1e-6, name
    root = Node(name, tag="Trash", comps=[collider((0, 0, 0), size),
                                          U.outline((1, 0.9, 0.3, 1))])
    model = root.add(group("Model", (-center[0], -center[1], -center[2])))
    for p in parts:
        model.add(p)
    arrow = root.add(marker_arrow("Arrow", (0, 0.8 - center[1], 0), size=0.4))
    sense = root.add(sense_beam("Sense", (0, 0.6 - center[1], 0), height=1.4))
    root.comps.insert(0, {"type": "TrashObjectScript", "Arrow": arrow, "SenseObj": sense,
                          "amount": amount})
    return root


def t_trash_paper():
    return trash_template("TrashPaper", [
        sphere("Ball", (0, 0.1, 0), (0.22, 0.18, 0.2), "TrashPaper"),
        sphere("Ball2", (0.14, 0.07, 0.05), (0.14, 0.12, 0.13), "TrashPaper")],
        (0.4, 0.25, 0.3), (0.05, 0.12, 0))


def t_trash_can():
    return trash_template("TrashCan", [
        cyl("Can", (0, 0.06, 0), 0.12, 0.22, "TrashCan", rot=(0, 30, 90))],
        (0.3, 0.16, 0.2), (0, 0.08, 0))


def t_trash_box():
    return trash_template("TrashBox", [
        box("Box", (0, 0.03, 0), (0.5, 0.05, 0.5), "TrashBox", collider=False, rot=(0, 20, 0))],
        (0.55, 0.12, 0.55), (0, 0.05, 0))


def t_trash_bottle():
    return trash_template("TrashBottle", [
        cyl("Bottle", (0, 0.06, 0), 0.11, 0.26, "BottleGlass", rot=(0, -40, 90)),
        cyl("Neck", (0.13, 0.06, -0.11), 0.05, 0.1, "BottleGlass", rot=(0, -40, 90))],
        (0.36, 0.16, 0.3), (0.03, 0.08, -0.03))


def t_trash_bag():
    return trash_template("TrashBag", [
        sphere("Bag", (0, 0.3, 0), (0.55, 0.6, 0.5), "TrashBag"),
        sphere("Knot", (0, 0.65, 0), (0.15, 0.15, 0.15), "TrashBag")],
        (0.6, 0.75, 0.55), (0, 0.37, 0), amount=2)


def covered_body(mat):
    """A body lying along x under a sheet (or in a bag), about 1.8 m long, feet at +x."""
    return group("Model", children=[
        capsule("Torso", (-0.15, 0.0, 0), 0.5, 0.95, mat, rot=(0, 0, 90)),
        sphere("Head", (-0.8, 0.02, 0), (0.3, 0.26, 0.3), mat),
        capsule("LegL", (0.55, -0.04, -0.11), 0.2, 0.8, mat, rot=(0, 0, 90)),
        capsule("LegR", (0.55, -0.04, 0.11), 0.2, 0.8, mat, rot=(0, 0, 90)),
        sphere("FootL", (0.92, 0.02, -0.11), (0.1, 0.16, 0.12), mat),
        sphere("FootR", (0.92, 0.02, 0.11), (0.1, 0.16, 0.12), mat),
        capsule("ArmL", (-0.2, -0.02, -0.3), 0.14, 0.65, mat, rot=(0, 15, 90)),
        box("Hand", (0.15, -0.06, -0.42), (0.1, 0.04, 0.09), "Skin", collider=False)])


def t_body():
    root = Node("DeadBody", tag="DeadBody", comps=[
        collider((0.05, 0, 0), (1.95, 0.34, 0.62)),
        {"type": "Rigidbody", "mass": 70, "freezeRotation": True},
        U.outline((1, 0.35, 0.3, 1)),
    ])
    root.add(covered_body("Sheet"))
    spot = root.add(Node("PackSpot", pos=[0, 0.1, 1.1]))
    arrow = root.add(marker_arrow("Arrow", (0, 1.0, 0)))
    sense = root.add(sense_beam("Sense", (0, 0.8, 0), height=1.8))
    root.comps.insert(0, {"type": "DeadBodyScript", "isPacked": False, "Arrow": arrow,
                          "SenseObj": sense, "_PackedBody": spot})
    return root


def t_packed_body():
    root = Node("PackedBody", tag="PackedDeadBody", comps=[
        {"type": "DeadBodyScript", "isPacked": True},
        collider((0, 0, 0), (1.9, 0.34, 0.55)),
        {"type": "Rigidbody", "mass": 70, "freezeRotation": True},
        U.outline((1, 0.9, 0.3, 1)),
    ])
    root.add(group("Model", children=[
        capsule("Bag", (0, 0, 0), 0.52, 1.9, "BodyBag", rot=(0, 0, 90)),
        box("Tag", (-0.65, 0.2, 0.1), (0.12, 0.02, 0.08), "White", collider=False)]))
    return root


# --- tools -------------------------------------------------------------------------------------------


def sponge_model(name="Model"):
    return group(name, children=[
        box("Foam", (0, 0.045, 0), (0.26, 0.09, 0.16), "SpongeFoam", collider=False),
        box("Scrub", (0, 0.1, 0), (0.26, 0.03, 0.16), "SpongeScrub", collider=False)])


def mop_model(name="Model", length=1.5):
    return group(name, children=[
        cyl("Handle", (0, length / 2 + 0.12, 0), 0.045, length, "WoodLight"),
        box("Head", (0, 0.16, 0), (0.46, 0.06, 0.12), "Metal", collider=False),
        box("Strands", (0, 0.07, 0), (0.5, 0.14, 0.3), "MopHead", collider=False)])


def trash_bin_model(name="Model"):
    return group(name, children=[
        cyl("Bin", (0, 0.3, 0), 0.45, 0.6, "TrashBinPlastic"),
        cyl("Lid", (0, 0.62, 0), 0.5, 0.05, "TrashBinPlastic"),
        box("Grip", (0, 0.67, 0), (0.16, 0.04, 0.05), "Ink", collider=False)])


def bucket_model(name="Model", with_water=False):
    parts = [cyl("Pail", (0, 0.2, 0), 0.38, 0.4, "BucketPlastic"),
             cyl("Rim", (0, 0.41, 0), 0.42, 0.03, "BucketPlastic"),
             box("Handle", (0, 0.55, 0), (0.4, 0.02, 0.02), "Chrome", collider=False)]
    if with_water:
        parts.append(cyl("Water", (0, 0.37, 0), 0.34, 0.02, "Water"))
    return group(name, children=parts)


def washer_model(name="Model"):
    return group(name, children=[
        box("Motor", (0, 0.3, 0), (0.45, 0.4, 0.6), "WasherBody", collider=False),
        box("Tank", (0, 0.58, -0.05), (0.35, 0.16, 0.4), "Ink", collider=False),
        cyl("WheelL", (-0.25, 0.12, -0.2), 0.24, 0.06, "Rubber", rot=(0, 0, 90)),
        cyl("WheelR", (0.25, 0.12, -0.2), 0.24, 0.06, "Rubber", rot=(0, 0, 90)),
        box("Frame", (0, 0.7, -0.32), (0.45, 0.5, 0.04), "Chrome", collider=False),
        cyl("Lance", (0.1, 0.55, 0.5), 0.04, 0.7, "Chrome", rot=(75, 0, 0)),
        cyl("Gun", (0.1, 0.48, 0.12), 0.08, 0.2, "Ink", rot=(75, 0, 0))])


def starter_tool(name, tool_type, model, size, center):
    """The pick-up child sits at the centre of its collider, the model below it."""
    pick = Node("ToolToPick", tag="ToolToPick", pos=r3(center),
                comps=[collider((0, 0, 0), size), U.outline((0.4, 1, 0.5, 1))])
    model.pos = r3([-c for c in center])
    pick.add(model)
    return Node(name, comps=[{"type": "PickInitialTools", "Type": tool_type}], children=[pick])


def t_starter_sponge():
    return starter_tool("StarterSponge", "CollectSponge", sponge_model(), (0.4, 0.25, 0.3),
                        (0, 0.1, 0))


def t_starter_mop():
    m = mop_model()
    m.rot = [0, 0, 12]  # leaning against the wall
    return starter_tool("StarterMop", "CollectMop", m, (0.6, 1.8, 0.4), (0, 0.85, 0))


def t_starter_trash_bin():
    return starter_tool("StarterTrashBin", "CollectTrashBin", trash_bin_model(),
                        (0.6, 0.75, 0.6), (0, 0.35, 0))


def t_starter_bucket():
    return starter_tool("StarterBucket", "CollectBucket", bucket_model(), (0.5, 0.6, 0.5),
                        (0, 0.3, 0))


def t_water_bucket():
    """The bucket the player washes the mop and sponge in, carries and sets down."""
    model = bucket_model("Model", with_water=True)
    splash = Node("Splash", pos=[0, 0.45, 0], active=False, comps=[
        {"type": "ParticleSystem", "startColor": [0.6, 0.8, 1, 0.8], "emissionRate": 60,
         "startLifetime": 0.5, "startSize": 0.06, "startSpeed": 1.5, "coneAngle": 35,
         "maxParticles": 60}])
    root = Node("WaterBucket", tag="WaterBucket", children=[model, splash], comps=[
        collider((0, 0.3, 0), (0.45, 0.6, 0.45)),
        {"type": "Rigidbody", "mass": 8, "freezeRotation": True},
        U.outline((0.4, 0.8, 1, 1)),
    ])
    water = model.find("Water")
    root.comps.insert(0, {"type": "WaterBucketScript", "waterSplashParticles": splash,
                          "waterRenderer": water.ref("MeshRenderer"), "bucketID": "WaterBucket",
                          "cleanWaterColor": [0.25, 0.55, 1, 1],
                          "dirtyWaterColor": [0.45, 0.08, 0.06, 1]})
    root.comps.insert(1, {"type": "SaveLoadTransform", "MeshRenderer": [
        model.find(n).ref("MeshRenderer") for n in ("Pail", "Rim", "Handle")]})
    return root


def t_washer():
    model = washer_model()
    root = Node("Washer", tag="Washer", children=[model], comps=[
        {"type": "SaveLoadTransform", "MeshRenderer": [model.find("Motor").ref("MeshRenderer"),
                                                       model.find("Tank").ref("MeshRenderer")]},
        collider((0, 0.4, 0), (0.55, 0.8, 0.75)),
        {"type": "Rigidbody", "mass": 20, "freezeRotation": True},
        U.outline((0.4, 0.8, 1, 1)),
    ])
    return root


# --- trucks ------------------------------------------------------------------------------------------


def truck(name, bed, cab_len, slots):
    """A truck with a cab, an open cargo box and wheels. Its first child, the cargo box, carries
    the paint, the collider, the outline and VehicleScript; the box is scaled, so every other
    part is given in truck coordinates and scaled back by the box's size."""
    bx, by, bz = bed
    total = bz + cab_len
    rear = -total / 2
    bed_pos = (0.0, 0.55 + by / 2, rear + bz / 2)
    top = 0.55 + by

    def local(world_pos):
        return [(world_pos[i] - bed_pos[i]) / bed[i] for i in range(3)]

    def part(pname, shape, world_pos, world_size, mat, rot=None, wheel=False):
        if wheel:  # the cylinder's height axis turned onto x
            ls = (world_size[1] / by, world_size[0] / (2 * bx), world_size[2] / bz)
        else:
            ls = [world_size[i] / bed[i] for i in range(3)]
            if shape == "Capsule":
                ls = [world_size[1] / by, world_size[0] / (2 * bx), world_size[2] / bz]
        return mesh(pname, shape, local(world_pos), ls, mat, rot)

    cab_z = rear + bz + cab_len / 2
    parts = [
        part("Cab", "Box", (0, 0.55 + 0.7, cab_z), (bx, 1.4, cab_len), "TruckCab"),
        part("Windshield", "Box", (0, 1.5, rear + total - 0.01), (bx - 0.25, 0.6, 0.04), "Glass"),
        part("WindowL", "Box", (-bx / 2 - 0.01, 1.5, cab_z + 0.1), (0.04, 0.5, cab_len * 0.6),
             "Glass"),
        part("WindowR", "Box", (bx / 2 + 0.01, 1.5, cab_z + 0.1), (0.04, 0.5, cab_len * 0.6),
             "Glass"),
        part("Bumper", "Box", (0, 0.5, rear + total + 0.05), (bx, 0.2, 0.12), "Chrome"),
        part("LightL", "Box", (-bx / 2 + 0.3, 0.8, rear + total + 0.01), (0.3, 0.15, 0.04),
             "Lamp"),
        part("LightR", "Box", (bx / 2 - 0.3, 0.8, rear + total + 0.01), (0.3, 0.15, 0.04),
             "Lamp"),
        part("Chassis", "Box", (0, 0.45, 0), (bx - 0.3, 0.2, total), "Ink"),
        part("RailL", "Box", (-bx / 2 + 0.04, top + 0.2, bed_pos[2]), (0.08, 0.4, bz), "Chrome"),
        part("RailR", "Box", (bx / 2 - 0.04, top + 0.2, bed_pos[2]), (0.08, 0.4, bz), "Chrome"),
        part("RailBack", "Box", (0, top + 0.2, rear + 0.04), (bx, 0.4, 0.08), "Chrome"),
        part("RailFront", "Box", (0, top + 0.2, rear + bz - 0.04), (bx, 0.4, 0.08), "Chrome"),
    ]
    for i, (x, z) in enumerate([(-bx / 2, cab_z), (bx / 2, cab_z), (-bx / 2, rear + 0.8),
                                (bx / 2, rear + 0.8)]):
        parts.append(part("Wheel%d" % i, "Cylinder", (x, 0.42, z), (0.3, 0.84, 0.84), "Rubber",
                          rot=(0, 0, 90), wheel=True))
    bodies, bags = [], []
    for i in range(slots):
        z = rear + 0.55 + i * (bz - 1.1) / max(1, slots - 1)
        b = part("BodySlot%d" % i, "Capsule", (0.0, top + 0.25, z), (1.7, 0.5, 0.5), "BodyBag",
                 rot=(0, 0, 90))
        b.active = False
        bodies.append(b)
        g = part("BagSlot%d" % i, "Sphere", (0.0, top + 0.25, z), (0.5, 0.5, 0.5), "TrashBag")
        g.active = False
        bags.append(g)
    throw = Node("ThrowPos", pos=r3(local((0, top + 1.2, bed_pos[2]))))
    hull = collider(local((0, 1.1, 0)), [bx / bx, 2.2 / by, total / bz])
    body = Node("Body", tag="Vehicle", pos=r3(bed_pos), scale=r3(bed), comps=[
        {"type": "MeshRenderer", "mesh": "Box", "sharedMaterials": ["TruckPaint"]},
        hull,
        U.outline((0.4, 1, 0.5, 1), 5),
        {"type": "VehicleScript", "Bodies": bodies, "Bags": bags, "VehiclPos": throw},
    ], children=parts + bodies + bags + [throw])
    return Node(name, children=[body])


def t_truck_box():
    return truck("Truck", (2.3, 0.9, 3.6), 1.7, 4)


def t_truck_van():
    return truck("Van", (2.0, 0.75, 2.8), 1.5, 4)


# --- held tools (in front of the camera) ---------------------------------------------------------------


def t_held_tools():
    """The sponge, mop and trash bin as the player holds them, in camera space, kept small and
    low at the edges of the view."""
    s = sponge_model("Sponge")
    s.pos, s.rot, s.scale = [-0.62, -0.52, 1.05], [15, 30, 0], [0.8, 0.8, 0.8]
    m = mop_model("Mop", 1.3)
    m.pos, m.rot, m.scale = [0.78, -1.25, 1.45], [25, 0, -18], [0.8, 0.8, 0.8]
    t = trash_bin_model("TrashBin")
    t.pos, t.rot, t.scale = [-0.95, -0.95, 1.25], [0, 20, 0], [0.55, 0.55, 0.55]
    return Node("HeldTools", children=[s, m, t])


# --- UI ------------------------------------------------------------------------------------------------


def t_button():
    return Node("Button", comps=[U.rect("center", (380, 110)), U.image(U.BLUE), U.button()],
                children=[U.fill_all("Label", [U.text("Button", 40, bold=True)], inset=8)])


def t_icon_button():
    return Node("IconButton", comps=[U.rect("center", (150, 150)), U.image(U.PANEL), U.button()],
                children=[
                    U.ui("Icon", "center", (96, 96), (0, 14),
                         [U.image(U.WHITE, "IconHand", raycast=False, preserve=True)]),
                    U.ui("Label", "bottomstretch", (-8, 40), (0, 24),
                         [U.text("", 26, bold=True)])])


def t_action_button():
    """A big button at the right of the screen: icon, caption and a tutorial pointer."""
    pointer = U.ui("Arrow", "center", (120, 120), (-150, 40),
                   [U.image(U.WHITE, "IconPointer", raycast=False, preserve=True)], active=False)
    pointer.rot = [0, 0, -60]
    return Node("ActionButton", comps=[U.rect("bottomright", (190, 190)), U.image(U.GREEN),
                                       U.button()],
                children=[
                    U.ui("Icon", "center", (110, 110), (0, 18),
                         [U.image(U.WHITE, "IconHand", raycast=False, preserve=True)]),
                    U.ui("Label", "bottomstretch", (-10, 44), (0, 26),
                         [U.text("", 30, bold=True)]),
                    pointer])


def t_tool_button():
    """One tool of the tool panel; the first child is its lock, the last the tutorial pointer."""
    lock = U.fill_all("Lock", [U.image([0, 0, 0, 0.6], raycast=False)], children=[
        U.ui("Icon", "center", (64, 64), (0, 0), [U.image(U.WHITE, "IconLock", raycast=False,
                                                           preserve=True)])])
    pointer = U.ui("Pointer", "top", (90, 90), (0, 70),
                   [U.image(U.WHITE, "IconPointer", raycast=False, preserve=True)], active=False)
    pointer.rot = [0, 0, 180]
    return Node("ToolButton", comps=[U.rect("center", (112, 112)),
                                     U.image(U.WHITE, "IconHand", preserve=True), U.button()],
                children=[lock, pointer])


def t_card_panel():
    """A modal card: title, text and room for buttons below."""
    return Node("Card", comps=[U.rect("center", (1100, 620)), U.image(U.PANEL)], children=[
        U.ui("Title", "topstretch", (-60, 110), (0, -70), [U.text("Title", 58, U.YELLOW,
                                                                  bold=True)]),
        U.ui("Body", "stretch", (-120, -300), (0, 20), [U.text("", 38, U.WHITE)])])


def t_task_row():
    # Tall enough for a long task name on two lines.
    row = Node("TaskRow", comps=[U.rect("center", (560, 84)), U.image([0, 0, 0, 0.6],
                                                                      raycast=False)])
    name = row.add(U.ui("Name", "stretch", (-150, 0), (-60, 0),
                        [U.text("Task", 29, align="MiddleLeft")]))
    progress = row.add(U.ui("Progress", "right", (120, 60), (-70, 0),
                            [U.text("0%", 30, U.YELLOW, align="MiddleRight", bold=True)]))
    line = row.add(U.ui("Line", "center", (520, 6), (0, 0),
                        [U.image(U.GREEN, raycast=False)], active=False))
    row.comps.append({"type": "TaskScript", "taskNameTxt": name.ref("Text"),
                      "progressTxt": progress.ref("Text"), "LineImg": line})
    return row


def t_job_button():
    root = Node("JobButton", active=False, comps=[U.rect("center", (1400, 150)),
                                                  U.image(U.CARD), U.button()])
    icon = root.add(U.ui("Icon", "left", (110, 110), (80, 0),
                         [U.image(U.WHITE, "IconHouse", raycast=False, preserve=True)]))
    name = root.add(U.ui("Name", "left", (700, 70), (510, 25),
                         [U.text("Job", 44, align="MiddleLeft", bold=True)]))
    dist = root.add(U.ui("Distance", "left", (700, 50), (510, -35),
                         [U.text("[0M]", 30, U.DIM, align="MiddleLeft")]))
    reward = root.add(U.ui("Reward", "right", (300, 80), (-190, 0),
                           [U.text("+0$", 48, U.GREEN, align="MiddleRight", bold=True)]))
    new = root.add(U.ui("New", "topleft", (110, 44), (60, -10),
                        [U.image(U.RED, raycast=False)], active=False,
                        children=[U.fill_all("Text", [U.text("NEW", 28, bold=True)])]))
    arrow = root.add(U.ui("Arrow", "right", (120, 120), (60, 0),
                          [U.image(U.WHITE, "IconPointer", raycast=False, preserve=True)],
                          active=False))
    arrow.rot = [0, 0, 90]
    root.comps.append({"type": "MissionButtonScript", "nameTxt": name.ref("Text"),
                       "rewardTxt": reward.ref("Text"), "distanceTxt": dist.ref("Text"),
                       "iconImg": icon.ref("Image"), "NewObj": new, "Arrow": arrow})
    return root


def t_hero_card():
    """One skill or fame level of the hero page: its level, its bonus, and either what it needs,
    its price in stars on the buy button, or the owned mark."""
    root = Node("HeroCard", comps=[U.rect("center", (140, 196)), U.image(U.PANEL)])
    root.add(U.ui("Level", "top", (130, 34), (0, -22), [U.text("LEVEL 1", 24, U.DIM, bold=True)]))
    root.add(U.ui("Value", "center", (138, 56), (0, 38), [U.text("+1", 40, U.GREEN, bold=True)]))
    root.add(U.ui("Unit", "center", (136, 30), (0, 2), [U.text("STAINS", 24, U.WHITE)]))
    locked = root.add(U.fill_all("Locked"))
    require = locked.add(U.ui("Requires", "bottom", (130, 80), (0, 44),
                              [U.text("Required Level: 1", 24, U.YELLOW)]))
    buy = locked.add(U.ui("Buy", "bottom", (126, 58), (0, 38), [U.image(U.GREEN), U.button()]))
    buy.add(U.ui("Star", "left", (36, 36), (26, 0),
                 [U.image(U.WHITE, "IconStar", raycast=False, preserve=True)]))
    price = buy.add(U.ui("Price", "right", (76, 50), (-42, 0),
                         [U.text("0", 32, U.WHITE, bold=True)]))
    owned = root.add(U.fill_all("Owned", active=False))
    owned.add(U.ui("Tick", "bottom", (36, 36), (-48, 38),
                   [U.image(U.WHITE, "IconTick", raycast=False, preserve=True)]))
    owned.add(U.ui("Text", "bottom", (104, 40), (14, 38),
                   [U.text("OWNED", 24, U.GREEN, bold=True)]))
    root.comps.append({"type": "BuyPower", "starsTxt": price.ref("Text"),
                       "RequireText": require.ref("Text"), "unlockBtn": buy.ref("Button"),
                       "lockObj": locked, "unlockObj": owned})
    return root
def t_product_card():
    """A product of the store: its picture (with a lock while it is not owned), name, power and
    price, and in one place the buy button, the use button or the in-use mark."""
    def small_button(name, caption, color, active=None):
        return U.ui(name, "bottomright", (112, 50), (-64, 30), [U.image(color), U.button()],
                    active=active, children=[U.fill_all("Label", [U.text(caption, 28,
                                                                         bold=True)])])
    picture = U.ui("Picture", "left", (104, 104), (60, 0),
                   [U.image(U.WHITE, "ProductMop0", raycast=False, preserve=True)])
    picture.add(U.fill_all("Lock", [U.image([0, 0, 0, 0.55], raycast=False)], children=[
        U.ui("Icon", "center", (56, 56), (0, 0), [U.image(U.WHITE, "IconLock", raycast=False,
                                                           preserve=True)])]))
    return Node("ProductCard", comps=[U.rect("center", (352, 118)), U.image(U.PANEL,
                                                                           raycast=False)],
                children=[
                    picture,
                    U.ui("Name", "topleft", (226, 36), (235, -24),
                         [U.text("Product", 28, align="MiddleLeft", bold=True)]),
                    U.ui("Power", "topleft", (226, 30), (235, -56),
                         [U.text("", 24, U.DIM, align="MiddleLeft")]),
                    U.ui("Price", "bottomleft", (116, 44), (180, 30),
                         [U.text("$0", 28, U.GREEN, align="MiddleLeft", bold=True)]),
                    small_button("BuyButton", "BUY", U.GREEN),
                    small_button("SelectButton", "USE", U.BLUE, active=False),
                    U.ui("InUse", "bottomright", (112, 50), (-64, 30),
                         [U.image([0, 0, 0, 0], raycast=False)], active=False,
                         children=[U.fill_all("Label", [U.text("IN USE", 26, U.YELLOW,
                                                               bold=True)])])])


TEMPLATES = {
    "world/Block": t_block,
    "world/Doorway": t_doorway,
    "world/Fence": t_fence,
    "world/Tree": t_tree,
    "world/StreetLamp": t_street_lamp,
    "world/Car": t_car,
    "props/Sofa": t_sofa,
    "props/Armchair": t_armchair,
    "props/Table": t_table,
    "props/CoffeeTable": t_coffee_table,
    "props/Chair": t_chair,
    "props/Bed": t_bed,
    "props/Wardrobe": t_wardrobe,
    "props/Bookshelf": t_bookshelf,
    "props/Counter": t_counter,
    "props/Fridge": t_fridge,
    "props/Stove": t_stove,
    "props/TvStand": t_tv,
    "props/Plant": t_plant,
    "props/FloorLamp": t_lamp,
    "props/Rug": t_rug,
    "props/Bathtub": t_bathtub,
    "props/Toilet": t_toilet,
    "props/OfficeDesk": t_desk,
    "props/OfficeChair": t_office_chair,
    "props/FilingCabinet": t_filing_cabinet,
    "props/ServerRack": t_server_rack,
    "props/WaterCooler": t_water_cooler,
    "props/Whiteboard": t_whiteboard,
    "props/Crate": t_crate,
    "props/Workbench": t_workbench,
    "props/Poster": t_poster,
    "cleaning/GroundStain": t_ground_stain,
    "cleaning/WallStain": t_wall_stain,
    "cleaning/TrashPaper": t_trash_paper,
    "cleaning/TrashCan": t_trash_can,
    "cleaning/TrashBox": t_trash_box,
    "cleaning/TrashBottle": t_trash_bottle,
    "cleaning/TrashBag": t_trash_bag,
    "cleaning/DeadBody": t_body,
    "cleaning/PackedBody": t_packed_body,
    "tools/StarterSponge": t_starter_sponge,
    "tools/StarterMop": t_starter_mop,
    "tools/StarterTrashBin": t_starter_trash_bin,
    "tools/StarterBucket": t_starter_bucket,
    "tools/WaterBucket": t_water_bucket,
    "tools/Washer": t_washer,
    "tools/HeldTools": t_held_tools,
    "vehicles/Truck": t_truck_box,
    "vehicles/Van": t_truck_van,
    "ui/Button": t_button,
    "ui/IconButton": t_icon_button,
    "ui/ActionButton": t_action_button,
    "ui/ToolButton": t_tool_button,
    "ui/Card": t_card_panel,
    "ui/HeroCard": t_hero_card,
    "missions/TaskRow": t_task_row,
    "missions/JobButton": t_job_button,
    "ui/ProductCard": t_product_card,
}
TEMPLATES.update(JOB_PROPS)
