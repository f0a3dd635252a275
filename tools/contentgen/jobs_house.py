"""The later House jobs: a backstreet garage, two rooms of a roadside motel, and a half-sunk
basement. Each builder takes its JobSpec, fills in the player and truck starts, and returns
its Place."""

from .job_kit import cutscene, street, trees
from .places import Place
from .world import block
from .world import window_opening as W


def slit(offset, width=1.2):
    """A basement window: a strip just under the ceiling."""
    return (offset, width, 2.2, 2.75)


# --- House 3 -----------------------------------------------------------------------------------------

def backstreet_garage(spec):
    p = Place("BackstreetGarage", (1200, 0), (36, 34), "Asphalt", "WallPlaster")
    p.floor(-8, -1, 3, 10, "FloorConcrete")
    p.floor(3, -1, 8, 4.5, "FloorTile")
    p.floor(3, 4.5, 8, 10, "FloorChecker")
    # The workshop opens on the yard through a wide bay whose roller door is rolled up.
    p.shell(-8, -1, 8, 10, {"front": ([(2.0, 3.6, 0.0, 2.6), W(9.0), W(12.3)], [6.4]),
                            "back": ([W(1.2)], []), "left": ([W(1.5)], []),
                            "right": ([W(1.5), W(8.0, 1.0)], [])}, "WallBrick")
    p.wall((3, -1), (3, 10), doors=[2.0, 7.0], mat="WallBlue")
    p.wall((3, 4.5), (8, 4.5), mat="WallBlue")
    p.roof(-8, -1, 8, 10)
    p.finish()
    p.building.add(block("RollerDoor", (-4.2, 2.8, -0.72), (3.7, 0.36, 0.36), "Metal"))
    # the workshop
    p.prop("props/CarLift", -3.5, 5.0)
    p.prop("props/Workbench", -3.3, 9.55, 180)
    p.prop("props/SteelShelf", 0.8, 9.65, 180)
    p.prop("props/ToolWall", -7.9, 7.0, 90)
    p.prop("props/OilDrum", 2.4, 3.5)
    p.prop("props/OilDrumBlue", 2.4, 4.2)
    p.prop("props/OilDrum", 1.75, 3.85, 40)
    p.prop("props/TyreStack", -7.3, 9.3)
    p.prop("props/TyreStack", -6.5, 9.4)
    p.poster(-1.5, 1.7, 9.88, 0, "PosterC")
    # the office and the washroom
    p.prop("props/OfficeDesk", 5.6, 2.8, 180)
    p.prop("props/OfficeChair", 5.6, 3.5, 180)
    p.prop("props/FilingCabinet", 7.55, 3.7, -90)
    p.prop("props/Chair", 4.0, 0.0, 30)
    p.prop("props/Plant", 7.5, -0.45)
    p.prop("props/Toilet", 7.0, 9.5, 180)
    p.prop("props/Basin", 5.5, 9.65, 180)
    p.prop("props/Wardrobe", 7.6, 5.5, -90)
    # the mess: the mechanic fell by the lift and someone left bloody steps to the office
    p.stain(-0.9, 4.5, 0.15, 1.6, size=1.2)
    p.stain(-3.3, 8.3, 0.25, 1.0, "BloodSpatter")
    p.stain(1.7, 1.6, 0.3, 0.6, "BloodSteps", yaw=90)
    p.stain(4.8, 0.7, 0.28, 0.7, "BloodDrops")
    p.stain(5.0, 7.0, 0.16, 1.4, size=1.0)
    p.wall_stain(-7.88, 1.3, 3.8, -90, 0.22, 1.0)
    p.wall_stain(2.88, 1.5, 8.5, 90, 0.2, 1.2, "BloodSpatter")
    p.wall_stain(4.0, 1.4, 9.88, 0, 0.22, 0.9, size=0.8)
    p.body(0.0, 6.5, 90, pack=(0.3, 1.2))
    p.body(5.6, 8.3, 0, pack=(5.2, 5.4))
    p.litter("TrashCan", -0.6, 2.3)
    p.litter("TrashBottle", -6.5, 5.5)
    p.litter("TrashPaper", 1.9, 7.5)
    p.litter("TrashBox", -6.8, 1.2, 20)
    p.litter("TrashBag", 2.3, 5.6)
    p.litter("TrashPaper", 4.0, 3.8)
    p.litter("TrashCan", 4.0, 9.3)
    # outside: the yard in front of the bay, the street beyond
    street(p, -9, 36, lamps=(-12, 12), cars=((-12, 90), (11, 90)))
    trees(p, [(-13, 4), (12.5, 6), (-12, 12), (13, -3)])
    spec.player_pos = p.spot("PlayerStart", -4.2, -3.0, 0)
    spec.vehicle_pos = p.spot("TruckStart", -1.5, -7.0, 90)
    return p


# --- House 4 -----------------------------------------------------------------------------------------

def roadside_motel(spec):
    """A row of four rooms off an inside corridor; the job is in rooms 2 and 3 and their
    bathrooms, the end rooms stay shut."""
    p = Place("RoadsideMotel", (1500, 0), (40, 34), "Asphalt", "WallPaper")
    p.floor(-12, -1, 12, 1.5, "FloorCarpetRed")
    for x0 in (-12, -6, 0, 6):
        p.floor(x0, 1.5, x0 + 6, 7, "FloorCarpetBlue")
        p.floor(x0, 7, x0 + 6, 9.5, "FloorTile")
    p.shell(-12, -1, 12, 9.5, {"front": ([W(2.5), W(7.0), W(15.6), W(19.5)], [11.45]),
                               "left": ([W(0.5, 1.2)], []), "right": ([W(0.8, 1.2)], [])},
            "WallBrick")
    p.wall((-12, 1.5), (12, 1.5), doors=[7.5, 15.4], mat="WallPlaster")
    for x in (-6, 0, 6):
        p.wall((x, 1.5), (x, 9.5))
    p.wall((-12, 7), (-6, 7), mat="WallPlaster")
    p.wall((-6, 7), (0, 7), doors=[0.4], mat="WallPlaster")
    p.wall((0, 7), (6, 7), doors=[4.5], mat="WallPlaster")
    p.wall((6, 7), (12, 7), mat="WallPlaster")
    p.roof(-12, -1, 12, 9.5)
    p.finish()
    # the corridor
    p.prop("props/IceMachine", -11.3, -0.5)
    p.prop("props/VendingMachine", 11.4, -0.45)
    p.prop("props/Plant", -1.6, -0.5)
    p.prop("props/RoomDoor", -9.0, 1.4, 180)
    p.prop("props/RoomDoor", 9.0, 1.4, 180)
    p.poster(5.0, 1.7, 1.38, 180, "PosterB")
    # rooms 2 and 3, one the mirror of the other
    for side in (-1, 1):
        p.prop("props/MotelBed", side * 4.85, 4.4, -90 * side)
        p.prop("props/Nightstand", side * 5.6, 3.1, -90 * side)
        p.prop("props/TvStand", side * 0.35, 4.4, 90 * side)
        # by the door end of the middle wall: by the bathroom wall it closed the way past the
        # body
        p.prop("props/Wardrobe", side * 0.42, 2.3, -90 * side)
        p.prop("props/Bathtub", side * 1.0, 8.95, 90)
        p.prop("props/Toilet", side * 2.6, 9.05, 180)
        p.prop("props/Basin", side * 3.8, 9.15, 180)
    # the mess
    p.stain(-2.0, 3.4, 0.14, 1.6, size=1.2)
    p.stain(-3.4, 8.0, 0.2, 1.2, "BloodSpatter", size=0.9)
    p.stain(-1.5, 0.3, 0.3, 0.6, "BloodSteps", yaw=90)
    p.stain(2.0, 0.5, 0.26, 0.8, "BloodDrops")
    p.stain(2.0, 3.0, 0.15, 1.5, size=1.0)
    p.stain(2.4, 8.0, 0.2, 1.2, "BloodSpatter", size=0.9)
    p.wall_stain(-5.88, 1.75, 4.4, -90, 0.2, 1.1)
    p.wall_stain(2.5, 1.4, 6.88, 0, 0.22, 1.0, "BloodSpatter")
    p.wall_stain(2.6, 1.5, 9.38, 0, 0.2, 1.2, size=0.8)
    p.wall_stain(-1.0, 1.3, 1.38, 0, 0.24, 0.9, size=0.9)
    p.body(-2.5, 5.6, 0, pack=(-3.2, 6.55))
    p.body(2.4, 5.6, 0, pack=(3.2, 6.55))
    p.body(6.5, 0.3, 0, pack=(9.0, 0.3))
    p.litter("TrashBottle", -3.0, 2.5)
    p.litter("TrashPaper", -1.0, 2.2)
    p.litter("TrashCan", -2.0, 7.6)
    p.litter("TrashBag", -8.0, 0.3)
    p.litter("TrashBox", 4.5, -0.3, 25)
    p.litter("TrashBottle", 1.0, 2.5)
    p.litter("TrashPaper", 5.2, 2.2)
    p.litter("TrashCan", 3.2, 7.7)
    # outside: the parking lot along the road
    street(p, -9, 40, lamps=(-14, 14), cars=((-8, 90), (10, 90)))
    trees(p, [(-16, 4), (16, 6), (-15, 12), (15, 13)])
    spec.player_pos = p.spot("PlayerStart", 0.0, -3.0, 0)
    spec.vehicle_pos = p.spot("TruckStart", 4.5, -7.0, 90)
    return p


# --- House 5 -----------------------------------------------------------------------------------------

def berm(p, x0, z0, x1, z1, door):
    """Earth banked against the outer walls up to 1.6 m, in two steps, open in front of the
    door (door = (x from, x to) on the front wall), so that the building reads as a basement
    sunk into the ground."""
    skin = 0.14
    for k, (height, out) in enumerate(((1.6, 1.2), (0.8, 2.4))):
        inner = skin + out - 1.2
        a, b = x0 - skin - out, x1 + skin + out
        fz0, fz1 = z0 - skin - out, z0 - inner
        pieces = [(a, fz0, door[0], fz1), (door[1], fz0, b, fz1),        # front, both sides
                  (a, z1 + inner, b, z1 + skin + out),                  # back
                  (a, fz1, x0 - inner, z1 + inner),                     # left
                  (x1 + inner, fz1, b, z1 + inner)]                     # right
        for i, (px0, pz0, px1, pz1) in enumerate(pieces):
            p.root.add(block("Berm%d_%d" % (k + 1, i + 1), ((px0 + px1) / 2, height / 2,
                                                             (pz0 + pz1) / 2),
                             (px1 - px0, height, pz1 - pz0), "Grass"))


def grandmas_basement(spec):
    p = Place("GrandmasBasement", (1800, 0), (34, 34), "Grass", "FloorConcrete")
    p.floor(-7, -1, 2, 9, "FloorConcrete")
    p.floor(2, -1, 7, 9, "FloorConcrete")
    p.shell(-7, -1, 7, 9, {"front": ([slit(1.0), slit(5.5), slit(10.0)], [2.5]),
                           "back": ([slit(3.0), slit(10.5)], []),
                           "left": ([slit(1.5), slit(5.0)], []),
                           "right": ([slit(4.0)], [])}, "WallBrick")
    p.wall((2, -1), (2, 9), doors=[1.0, 6.0])
    p.roof(-7, -1, 7, 9)
    p.finish()
    berm(p, -7, -1, 7, 9, (-5.0, -2.9))
    # the boiler room and laundry
    p.prop("props/Boiler", -5.8, 7.8)
    p.prop("props/PipeRun", -2.5, 8.75)
    p.prop("props/PipeRun", -6.75, 3.5, 90)
    p.prop("props/WashingMachine", -3.5, 8.55, 180)
    p.prop("props/WashingMachine", -2.85, 8.55, 180)
    p.prop("props/Workbench", -6.55, 3.5, 90)
    p.prop("props/SteelShelf", -1.0, -0.65)
    p.prop("props/Armchair", 1.2, 8.2, 200)
    p.prop("props/BareBulb", -3.0, 1.5)
    p.prop("props/BareBulb", -3.0, 6.0)
    # the store room: grandma's preserves, and the freezer nobody opens
    for i, z in enumerate((1.0, 2.4, 5.0, 6.4)):
        p.prop("props/JarShelf", 6.72, z, -90, name="JarShelf%d" % (i + 1))
    p.prop("props/JarShelf", 3.5, 8.72, 180, name="JarShelf5")
    p.prop("props/JarShelf", 4.9, 8.72, 180, name="JarShelf6")
    p.prop("props/JarShelf", 4.5, -0.72, 0, name="JarShelf7")
    p.prop("props/ChestFreezer", 3.0, 7.2)
    p.prop("props/Crate", 6.4, -0.4)
    p.prop("props/Crate", 6.4, -0.4, 30, y=0.6)
    p.prop("props/BareBulb", 4.5, 4.0)
    # the mess
    p.stain(-3.0, 2.0, 0.12, 1.8, size=1.2)
    p.stain(-4.2, 7.0, 0.13, 1.6, size=1.0)
    p.stain(1.0, 2.2, 0.25, 0.8, "BloodSteps", yaw=60)
    p.stain(-5.0, 5.0, 0.22, 1.0, "BloodDrops")
    p.stain(-0.6, 6.4, 0.18, 1.3, "BloodSpatter")
    p.stain(4.6, 3.6, 0.12, 1.7, size=1.1)
    p.stain(4.0, 0.9, 0.2, 1.2, "BloodSpatter")
    p.wall_stain(-1.2, 1.5, 8.88, 0, 0.2, 1.2)
    p.wall_stain(-6.88, 1.4, 6.0, -90, 0.18, 1.3, "BloodSpatter")
    p.wall_stain(-5.8, 1.4, -0.88, 180, 0.2, 1.1)
    p.wall_stain(2.12, 1.4, 3.5, -90, 0.18, 1.2, "BloodSpatter")
    p.wall_stain(6.2, 1.5, 8.88, 0, 0.2, 1.0, size=0.8)
    p.body(-3.2, 3.6, 0, pack=(-3.2, 5.4))
    p.body(-2.4, 7.55, 0, pack=(-1.0, 5.0))
    p.body(4.6, 5.6, 90, pack=(5.8, 3.0))
    p.body(-0.8, 2.8, 0, pack=(-0.8, 0.8))
    p.litter("TrashBottle", -5.5, 1.0)
    p.litter("TrashCan", -1.8, 1.4)
    p.litter("TrashPaper", -6.2, 5.8)
    p.litter("TrashBox", 0.9, 4.5, 25)
    p.litter("TrashBag", -0.4, 8.4)
    p.litter("TrashBottle", 3.0, 2.0)
    p.litter("TrashPaper", 5.6, 7.9)
    p.litter("TrashCan", 2.6, 8.2)
    p.litter("TrashBox", 3.3, -0.35, 10)
    street(p, -10, 34, lamps=(-12, 12), cars=((-8, 90), (9, 90)))
    trees(p, [(-12, 4), (12, 10), (-11, 12), (13, -2)])
    spec.player_pos = p.spot("PlayerStart", -3.95, -4.2, 0)
    spec.vehicle_pos = p.spot("TruckStart", -1.0, -7.6, 90)
    cutscene(spec, p, (-4.3, 2.3, -0.4), (-3.0, 0.4, 3.2),
             "Grandma always said the basement was off limits.\n"
             "Four guests, one boiler, and a lot of jars. No questions.")
    return p
