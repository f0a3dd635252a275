"""The props of the later jobs: the garage (car lift, tool wall, drums, tyres, steel shelving),
the motel (bed, nightstand, ice and vending machines, basin, the doors of the other rooms), the
basement (boiler, pipes, washing machine, jar shelves, bare bulb), the open-plan office (desk
clusters, photocopier, kitchenette pieces) and the archive (tall shelving, box stacks, the
microfiche reader). Each solid prop has a collider on its root, so the player walks round it."""

from .node import Node
from .world import box, collider, cyl, sphere

# --- garage ----------------------------------------------------------------------------------------


def t_car_lift():
    """A two-post lift with a car raised on its arms; the lift's whole footprint is solid."""
    lift = 1.25  # how high the car's wheels hang
    parts = []
    for i, x in enumerate((-1.45, 1.45)):
        parts += [box("Post%d" % i, (x, 1.4, 0), (0.26, 2.8, 0.32), "PlasticRed", collider=False),
                  box("Foot%d" % i, (x, 0.03, 0), (0.6, 0.06, 0.7), "Metal", collider=False)]
        for j, z in enumerate((-0.9, 0.9)):
            parts.append(box("Arm%d_%d" % (i, j), (x * 0.62, lift + 0.05, z * 0.55),
                             (1.2, 0.08, 0.14), "Metal", collider=False,
                             rot=(0, 25 if j else -25, 0)))
    parts.append(box("Beam", (0, 2.75, 0), (3.2, 0.12, 0.2), "PlasticRed", collider=False))
    car = [box("CarBody", (0, lift + 0.45, 0), (1.8, 0.6, 4.2), "CarPaint", collider=False),
           box("CarTop", (0, lift + 1.0, -0.2), (1.6, 0.55, 2.2), "Glass", collider=False),
           box("Underside", (0, lift + 0.13, 0), (1.6, 0.06, 3.8), "Ink", collider=False)]
    for i, (x, z) in enumerate([(-0.8, 1.3), (0.8, 1.3), (-0.8, -1.3), (0.8, -1.3)]):
        car.append(cyl("Wheel%d" % i, (x, lift + 0.25, z), 0.7, 0.25, "Rubber", rot=(0, 0, 90)))
    return Node("CarLift", comps=[collider((0, 1.4, 0), (3.2, 2.8, 4.3))], children=parts + car)


def t_tool_wall():
    """A pegboard of hanging tools, hung flat on a wall (its back at z = 0, facing +z)."""
    parts = [box("Board", (0, 1.7, 0.015), (2.4, 1.1, 0.03), "Crate", collider=False)]
    for i, x in enumerate((-0.95, -0.55, -0.15)):  # spanners, smallest first
        h = 0.3 + i * 0.08
        parts.append(box("Spanner%d" % i, (x, 1.75, 0.045), (0.05, h, 0.02), "Chrome",
                         collider=False))
    parts += [box("HammerHead", (0.3, 1.95, 0.05), (0.22, 0.07, 0.04), "Metal", collider=False),
              box("HammerGrip", (0.3, 1.75, 0.05), (0.04, 0.36, 0.03), "WoodLight",
                  collider=False),
              box("SawBlade", (0.8, 1.6, 0.045), (0.5, 0.16, 0.01), "Chrome", collider=False),
              box("SawGrip", (1.08, 1.62, 0.05), (0.12, 0.14, 0.04), "PlasticRed",
                  collider=False),
              box("Drill", (-0.5, 1.35, 0.07), (0.28, 0.1, 0.08), "PlasticBlue", collider=False),
              box("DrillGrip", (-0.58, 1.27, 0.07), (0.06, 0.16, 0.07), "PlasticBlue",
                  collider=False),
              cyl("TapeRoll", (0.45, 1.35, 0.06), 0.14, 0.05, "Tape", rot=(90, 0, 0))]
    return Node("ToolWall", children=parts)


def drum(name, mat):
    return Node(name, comps=[collider((0, 0.45, 0), (0.62, 0.9, 0.62))], children=[
        cyl("Drum", (0, 0.45, 0), 0.6, 0.9, mat),
        cyl("RingLow", (0, 0.3, 0), 0.62, 0.03, "Ink"),
        cyl("RingHigh", (0, 0.6, 0), 0.62, 0.03, "Ink"),
        cyl("Cap", (0.15, 0.91, 0.1), 0.08, 0.02, "Chrome")])


def t_oil_drum():
    return drum("OilDrum", "DrumRed")


def t_oil_drum_blue():
    return drum("OilDrumBlue", "DrumBlue")


def t_tyre_stack():
    parts = [cyl("Tyre%d" % k, (0.02 * (k % 2), 0.13 + k * 0.25, 0), 0.72, 0.24, "Rubber")
             for k in range(4)]
    return Node("TyreStack", comps=[collider((0, 0.5, 0), (0.75, 1.0, 0.75))], children=parts)


def t_steel_shelf():
    """Steel shelving 1.8 m wide with boxes and cans, its back at z = -0.25."""
    parts = []
    for i, (x, z) in enumerate([(-0.88, -0.23), (0.88, -0.23), (-0.88, 0.23), (0.88, 0.23)]):
        parts.append(box("Upright%d" % i, (x, 1.0, z), (0.04, 2.0, 0.04), "Metal",
                         collider=False))
    fill = ["Crate", "Cardboard", "DrumBlue", "Cardboard", "PlasticRed", "Crate"]
    for k in range(4):
        y = 0.1 + k * 0.6
        parts.append(box("Shelf%d" % k, (0, y, 0), (1.8, 0.03, 0.5), "Metal", collider=False))
        if k < 3:
            for j in range(3):
                mat = fill[(j + 2 * k) % len(fill)]
                w = 0.42 if mat != "DrumBlue" else 0.25
                parts.append(box("Load%d_%d" % (k, j), (-0.55 + j * 0.55, y + 0.18, 0),
                                 (w, 0.33, 0.38), mat, collider=False))
    return Node("SteelShelf", comps=[collider((0, 1.0, 0), (1.85, 2.0, 0.52))], children=parts)


# --- motel -----------------------------------------------------------------------------------------


def t_motel_bed():
    return Node("MotelBed", comps=[collider((0, 0.3, 0), (1.6, 0.6, 2.1))], children=[
        box("Frame", (0, 0.2, 0), (1.6, 0.3, 2.1), "WoodDark", collider=False),
        box("Mattress", (0, 0.45, 0.05), (1.5, 0.2, 1.95), "Sheet", collider=False),
        box("Spread", (0, 0.57, 0.3), (1.62, 0.07, 1.45), "FabricMotel", collider=False),
        box("PillowL", (-0.38, 0.6, -0.75), (0.6, 0.12, 0.35), "FabricLight", collider=False),
        box("PillowR", (0.38, 0.6, -0.75), (0.6, 0.12, 0.35), "FabricLight", collider=False),
        box("Head", (0, 0.75, -1.03), (1.7, 1.1, 0.08), "WoodLight", collider=False)])


def t_nightstand():
    return Node("Nightstand", comps=[collider((0, 0.3, 0), (0.5, 0.6, 0.45))], children=[
        box("Body", (0, 0.28, 0), (0.5, 0.56, 0.45), "WoodLight", collider=False),
        box("Drawer", (0, 0.4, 0.23), (0.42, 0.16, 0.01), "WoodDark", collider=False),
        cyl("LampBase", (0.08, 0.62, -0.05), 0.12, 0.12, "Chrome"),
        cyl("LampShade", (0.08, 0.8, -0.05), 0.28, 0.22, "Lamp")])


def t_ice_machine():
    return Node("IceMachine", comps=[collider((0, 0.8, 0), (0.8, 1.6, 0.7))], children=[
        box("Body", (0, 0.8, 0), (0.8, 1.6, 0.7), "Metal", collider=False),
        box("Sign", (0, 1.35, 0.355), (0.6, 0.2, 0.01), "PlasticBlue", collider=False),
        box("Hatch", (0, 0.75, 0.355), (0.6, 0.45, 0.01), "Ink", collider=False),
        box("Grip", (0, 0.95, 0.37), (0.3, 0.04, 0.03), "Chrome", collider=False)])


def t_vending_machine():
    parts = [box("Body", (0, 0.95, 0), (0.9, 1.9, 0.8), "PlasticRed", collider=False),
             box("Window", (-0.1, 1.15, 0.405), (0.6, 1.2, 0.01), "Glass", collider=False),
             box("Slot", (0, 0.25, 0.405), (0.6, 0.15, 0.01), "Ink", collider=False),
             box("Panel", (0.33, 1.2, 0.405), (0.15, 0.4, 0.01), "Ink", collider=False)]
    for k in range(4):  # rows of cans behind the glass
        parts.append(box("Row%d" % k, (-0.1, 0.7 + k * 0.3, 0.3), (0.55, 0.14, 0.12),
                         ("BookYellow", "LedGreen", "PlasticBlue", "White")[k], collider=False))
    return Node("VendingMachine", comps=[collider((0, 0.95, 0), (0.9, 1.9, 0.8))],
                children=parts)


def t_basin():
    return Node("Basin", comps=[collider((0, 0.45, 0), (0.55, 0.9, 0.45))], children=[
        cyl("Pedestal", (0, 0.38, 0), 0.18, 0.76, "White"),
        box("Bowl", (0, 0.82, 0), (0.55, 0.14, 0.45), "White", collider=False),
        cyl("Tap", (0, 0.95, -0.16), 0.04, 0.14, "Chrome"),
        box("Mirror", (0, 1.55, -0.21), (0.5, 0.6, 0.02), "Glass", collider=False)])


def t_room_door():
    """The shut door of another room, flat on a wall (its back at z = 0, facing +z)."""
    return Node("RoomDoor", children=[
        box("Leaf", (0, 1.12, 0.03), (1.0, 2.24, 0.05), "Door", collider=False),
        box("Frame", (0, 2.28, 0.03), (1.16, 0.08, 0.07), "WoodDark", collider=False),
        box("Plate", (0, 1.7, 0.065), (0.18, 0.12, 0.01), "Chrome", collider=False),
        sphere("Knob", (0.38, 1.0, 0.08), 0.08, "Chrome")])


# --- basement --------------------------------------------------------------------------------------


def t_boiler():
    return Node("Boiler", comps=[collider((0, 0.95, 0), (1.05, 1.9, 1.05))], children=[
        cyl("Tank", (0, 0.95, 0), 1.0, 1.8, "Copper"),
        cyl("Base", (0, 0.05, 0), 1.1, 0.1, "Ink"),
        cyl("Flue", (0, 2.45, 0), 0.22, 1.2, "Metal"),
        sphere("Gauge", (0, 1.4, 0.5), (0.16, 0.16, 0.04), "White"),
        box("FireDoor", (0, 0.4, 0.49), (0.34, 0.26, 0.04), "Ink", collider=False),
        cyl("Feed", (0.5, 1.2, 0), 0.1, 0.6, "Copper", rot=(0, 0, 90))])


def t_pipe_run():
    """Two pipes along a wall under the ceiling, 4 m long along local x."""
    return Node("PipeRun", children=[
        cyl("Hot", (0, 2.7, 0), 0.12, 4.0, "Copper", rot=(0, 0, 90)),
        cyl("Cold", (0, 2.5, 0.02), 0.09, 4.0, "Metal", rot=(0, 0, 90)),
        box("Clamp0", (-1.5, 2.6, -0.05), (0.04, 0.34, 0.04), "Ink", collider=False),
        box("Clamp1", (1.5, 2.6, -0.05), (0.04, 0.34, 0.04), "Ink", collider=False)])


def t_washing_machine():
    return Node("WashingMachine", comps=[collider((0, 0.43, 0), (0.62, 0.86, 0.62))], children=[
        box("Body", (0, 0.43, 0), (0.6, 0.86, 0.6), "White", collider=False),
        cyl("Door", (0, 0.45, 0.3), 0.4, 0.02, "Glass", rot=(90, 0, 0)),
        cyl("Ring", (0, 0.45, 0.298), 0.46, 0.01, "Ink", rot=(90, 0, 0)),
        box("Controls", (0, 0.78, 0.301), (0.5, 0.1, 0.01), "Metal", collider=False)])


def t_jar_shelf():
    """A wooden shelf of preserving jars, its back at z = -0.17."""
    parts = [box("Back", (0, 0.9, -0.16), (1.2, 1.8, 0.03), "WoodDark", collider=False)]
    jars = ["JarAmber", "JarRed", "JarGreen", "JarAmber", "JarRed"]
    for k in range(4):
        y = 0.08 + k * 0.45
        parts.append(box("Shelf%d" % k, (0, y, 0), (1.2, 0.03, 0.34), "WoodDark",
                         collider=False))
        for j in range(5):
            parts.append(cyl("Jar%d_%d" % (k, j), (-0.44 + j * 0.22, y + 0.13, 0.02), 0.14,
                             0.22, jars[(j + k) % len(jars)]))
    return Node("JarShelf", comps=[collider((0, 0.9, 0), (1.22, 1.8, 0.36))], children=parts)


def t_chest_freezer():
    """A long white chest freezer (1.4 m along x), lid shut."""
    return Node("ChestFreezer", comps=[collider((0, 0.43, 0), (1.4, 0.86, 0.7))], children=[
        box("Body", (0, 0.41, 0), (1.4, 0.82, 0.7), "White", collider=False),
        box("Lid", (0, 0.84, 0), (1.42, 0.05, 0.72), "White", collider=False),
        box("Seam", (0, 0.8, 0.356), (1.38, 0.015, 0.01), "Ink", collider=False),
        box("Handle", (0, 0.74, 0.37), (0.3, 0.04, 0.03), "Chrome", collider=False),
        box("Vent", (0.5, 0.2, 0.356), (0.25, 0.1, 0.01), "Ink", collider=False)])


def t_bare_bulb():
    """A bulb hanging from the ceiling on its cord (the ceiling at 3 m)."""
    return Node("BareBulb", children=[
        cyl("Cord", (0, 2.75, 0), 0.02, 0.5, "Ink"),
        sphere("Bulb", (0, 2.45, 0), (0.16, 0.2, 0.16), "Lamp")])


# --- open-plan office ------------------------------------------------------------------------------


def t_desk_cluster():
    """Four desks in two facing pairs with low screens between them (3.2 m by 1.7 m)."""
    parts = [box("ScreenMid", (0, 1.0, 0), (3.2, 0.6, 0.04), "FabricGrey", collider=False),
             box("ScreenSplit", (0, 1.0, 0.4), (0.04, 0.5, 0.8), "FabricGrey", collider=False),
             box("ScreenSplitB", (0, 1.0, -0.4), (0.04, 0.5, 0.8), "FabricGrey", collider=False)]
    for i, (x, side) in enumerate([(-0.8, 1), (0.8, 1), (-0.8, -1), (0.8, -1)]):
        z = side * 0.42
        parts += [box("Top%d" % i, (x, 0.74, z), (1.56, 0.04, 0.8), "WoodLight", collider=False),
                  box("Pedestal%d" % i, (x + 0.5, 0.36, z), (0.42, 0.72, 0.7), "Metal",
                      collider=False),
                  box("Monitor%d" % i, (x - 0.1, 1.02, z - side * 0.22), (0.55, 0.35, 0.03),
                      "Screen", collider=False, rot=(0, 0 if side > 0 else 180, 0)),
                  box("Keyboard%d" % i, (x - 0.1, 0.77, z + side * 0.08), (0.42, 0.02, 0.14),
                      "Ink", collider=False)]
    return Node("DeskCluster", comps=[collider((0, 0.5, 0), (3.2, 1.0, 1.7))], children=parts)


def t_photocopier():
    return Node("Photocopier", comps=[collider((0, 0.55, 0), (1.0, 1.1, 0.7))], children=[
        box("Body", (0, 0.45, 0), (1.0, 0.9, 0.68), "White", collider=False),
        box("Lid", (0, 0.95, -0.05), (0.9, 0.1, 0.55), "Metal", collider=False),
        box("Panel", (0.3, 0.93, 0.3), (0.35, 0.06, 0.12), "Ink", collider=False),
        box("Tray", (-0.6, 0.7, 0), (0.25, 0.03, 0.4), "White", collider=False),
        box("Paper", (-0.6, 0.73, 0), (0.22, 0.03, 0.3), "TrashPaper", collider=False),
        box("Drawer0", (0, 0.3, 0.345), (0.9, 0.02, 0.01), "Ink", collider=False),
        box("Drawer1", (0, 0.55, 0.345), (0.9, 0.02, 0.01), "Ink", collider=False)])


def t_microwave():
    """A microwave to stand on a counter (its feet at y = 0)."""
    return Node("Microwave", children=[
        box("Body", (0, 0.16, 0), (0.5, 0.3, 0.38), "White", collider=False),
        box("Window", (-0.06, 0.16, 0.191), (0.3, 0.2, 0.01), "Ink", collider=False),
        box("Dial", (0.17, 0.16, 0.191), (0.08, 0.2, 0.01), "Metal", collider=False)])


def t_coffee_machine():
    return Node("CoffeeMachine", children=[
        box("Body", (0, 0.2, -0.05), (0.3, 0.4, 0.3), "Ink", collider=False),
        box("Spout", (0, 0.3, 0.12), (0.12, 0.06, 0.08), "Chrome", collider=False),
        cyl("Cup", (0, 0.05, 0.12), 0.08, 0.1, "White")])


# --- archive ---------------------------------------------------------------------------------------


def t_archive_shelf():
    """A double-sided run of tall shelving 3 m long, full of archive boxes."""
    parts = [box("Spine", (0, 1.2, 0), (3.0, 2.4, 0.03), "Metal", collider=False)]
    for i, x in enumerate((-1.48, 0, 1.48)):
        parts.append(box("Upright%d" % i, (x, 1.2, 0), (0.05, 2.4, 0.9), "Metal",
                         collider=False))
    boxes = ["Cardboard", "Cardboard", "Crate", "Cardboard", "White"]
    for k in range(5):
        y = 0.08 + k * 0.55
        parts.append(box("Shelf%d" % k, (0, y, 0), (3.0, 0.03, 0.9), "Metal", collider=False))
        if k < 4:
            for side in (-1, 1):
                for j in range(4):
                    if (j + k + side) % 5 == 0:
                        continue  # a gap where a box was taken out
                    parts.append(box("Box%d_%d_%d" % (k, j, side + 1),
                                     (-1.1 + j * 0.73, y + 0.17, side * 0.22), (0.55, 0.3, 0.38),
                                     boxes[(j + k) % len(boxes)], collider=False))
    return Node("ArchiveShelf", comps=[collider((0, 1.2, 0), (3.05, 2.4, 0.92))], children=parts)


def t_box_stack():
    parts = []
    for k, (dx, yaw) in enumerate([(0, 0), (0.03, 8), (-0.02, -6)]):
        parts.append(box("Box%d" % k, (dx, 0.15 + k * 0.3, 0), (0.5, 0.3, 0.38), "Cardboard",
                         collider=False, rot=(0, yaw, 0) if yaw else None))
        parts.append(box("Label%d" % k, (dx, 0.17 + k * 0.3, 0.193), (0.16, 0.08, 0.01),
                         "White", collider=False))
    return Node("BoxStack", comps=[collider((0, 0.45, 0), (0.55, 0.9, 0.45))], children=parts)


def t_microfiche_desk():
    """A desk with a microfiche reader: a hooded screen over a glass plate."""
    return Node("MicroficheDesk", comps=[collider((0, 0.5, 0), (1.4, 1.0, 0.75))], children=[
        box("Top", (0, 0.74, 0), (1.4, 0.05, 0.75), "WoodDark", collider=False),
        box("Modesty", (0, 0.4, -0.33), (1.36, 0.6, 0.03), "WoodDark", collider=False),
        box("LegL", (-0.67, 0.36, 0), (0.05, 0.72, 0.72), "WoodDark", collider=False),
        box("LegR", (0.67, 0.36, 0), (0.05, 0.72, 0.72), "WoodDark", collider=False),
        box("Reader", (-0.1, 1.05, -0.1), (0.55, 0.55, 0.45), "FabricGrey", collider=False),
        box("ReaderScreen", (-0.1, 1.1, 0.126), (0.42, 0.34, 0.01), "Screen", collider=False),
        box("Plate", (-0.1, 0.79, 0.2), (0.4, 0.04, 0.2), "Glass", collider=False),
        box("Cards", (0.45, 0.79, 0.05), (0.22, 0.04, 0.3), "White", collider=False)])


JOB_PROPS = {
    "props/CarLift": t_car_lift,
    "props/ToolWall": t_tool_wall,
    "props/OilDrum": t_oil_drum,
    "props/OilDrumBlue": t_oil_drum_blue,
    "props/TyreStack": t_tyre_stack,
    "props/SteelShelf": t_steel_shelf,
    "props/MotelBed": t_motel_bed,
    "props/Nightstand": t_nightstand,
    "props/IceMachine": t_ice_machine,
    "props/VendingMachine": t_vending_machine,
    "props/Basin": t_basin,
    "props/RoomDoor": t_room_door,
    "props/Boiler": t_boiler,
    "props/PipeRun": t_pipe_run,
    "props/WashingMachine": t_washing_machine,
    "props/JarShelf": t_jar_shelf,
    "props/ChestFreezer": t_chest_freezer,
    "props/BareBulb": t_bare_bulb,
    "props/DeskCluster": t_desk_cluster,
    "props/Photocopier": t_photocopier,
    "props/Microwave": t_microwave,
    "props/CoffeeMachine": t_coffee_machine,
    "props/ArchiveShelf": t_archive_shelf,
    "props/BoxStack": t_box_stack,
    "props/MicroficheDesk": t_microfiche_desk,
}
