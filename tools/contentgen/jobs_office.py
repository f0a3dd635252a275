"""The later Office jobs: an open-plan office floor and a city archive. Each builder takes its
JobSpec, fills in the player and truck starts, and returns its Place."""

from .job_kit import street, trees
from .places import Place
from .world import window_opening as W


def cluster(p, x, z, name):
    """A desk cluster with a chair at each of its four desks."""
    p.prop("props/DeskCluster", x, z, name=name)
    for k, (dx, dz, yaw) in enumerate([(-0.8, 1.05, 180), (0.8, 1.05, 180), (-0.8, -1.05, 0),
                                       (0.8, -1.05, 0)]):
        p.prop("props/OfficeChair", x + dx, z + dz, yaw, name="%sChair%d" % (name, k + 1))


# --- Office 2 ----------------------------------------------------------------------------------------

def open_plan_office(spec):
    p = Place("OpenPlanOffice", (900, 600), (40, 36), "Asphalt", "WallOffice")
    p.floor(-10, -1, 4, 13, "FloorCarpetGrey")
    p.floor(4, -1, 10, 5, "FloorTile")
    p.floor(4, 5, 10, 13, "FloorCarpetBlue")
    p.shell(-10, -1, 10, 13, {"front": ([W(1.0), W(8.0), W(10.5), W(15.5), W(17.5)], [4.45]),
                              "back": ([W(3.0), W(11.0), W(16.0)], []),
                              "left": ([W(5.0)], []), "right": ([W(3.0), W(9.0)], [])},
            "WallBrick")
    p.wall((4, -1), (4, 5), doors=[2.5])
    # the meeting room is walled in glass on the open-plan side
    p.wall((4, 5), (4, 13), doors=[2.0], mat="Glass")
    p.wall((4, 5), (10, 5), mat="WallPlaster")
    p.roof(-10, -1, 10, 13)
    p.finish()
    # reception and the open plan
    p.prop("props/OfficeDesk", -1.5, 1.5, 180)
    p.prop("props/OfficeChair", -1.5, 2.2, 180)
    p.prop("props/Plant", -9.4, -0.4)
    p.prop("props/Plant", 3.4, -0.4)
    for i, (x, z) in enumerate([(-7.0, 5.0), (-2.0, 5.0), (-7.0, 9.2), (-2.0, 9.2)]):
        cluster(p, x, z, "Desks%d" % (i + 1))
    p.prop("props/Photocopier", 2.5, 12.5, 180)
    p.prop("props/Photocopier", -9.45, 7.0, 90)
    p.prop("props/Whiteboard", -9.88, 11.0, 90)
    p.prop("props/WaterCooler", 3.5, 4.0)
    for i, x in enumerate((-8.5, -7.9, -7.3)):
        p.prop("props/FilingCabinet", x, 12.6, 180)
    p.prop("props/Plant", 3.5, 11.5)
    # the kitchenette
    p.prop("props/Counter", 7.5, 4.6, 180)
    p.prop("props/Microwave", 8.0, 4.6, 180, y=0.91)
    p.prop("props/CoffeeMachine", 6.8, 4.65, 180, y=0.91)
    p.prop("props/Fridge", 9.45, 4.55, 180)
    p.prop("props/Table", 7.0, 1.8)
    p.prop("props/Chair", 6.4, 1.2)
    p.prop("props/Chair", 7.6, 2.4, 180)
    p.prop("props/VendingMachine", 9.45, 0.9, -90)
    p.prop("props/WaterCooler", 9.5, -0.4)
    # the meeting room
    p.prop("props/Table", 7.0, 8.2, 90)
    p.prop("props/Table", 7.0, 9.8, 90)
    for i, z in enumerate((7.9, 9.1, 10.3)):
        p.prop("props/OfficeChair", 6.0, z, 90, name="MeetingChairL%d" % (i + 1))
        p.prop("props/OfficeChair", 8.0, z, -90, name="MeetingChairR%d" % (i + 1))
    p.prop("props/Whiteboard", 7.0, 12.88, 180)
    p.prop("props/Plant", 9.4, 12.4)
    p.poster(-4.0, 1.7, 12.88, 0, "PosterA")
    # the mess
    p.stain(-4.5, 7.0, 0.13, 1.6, size=1.2)
    p.stain(0.5, 4.0, 0.28, 0.7, "BloodSteps")
    p.stain(-4.5, 11.5, 0.24, 0.9, "BloodDrops")
    p.stain(6.0, 3.6, 0.18, 1.2, "BloodSpatter")
    p.stain(5.3, 11.5, 0.14, 1.5, size=1.0)
    p.stain(-3.0, 1.0, 0.2, 1.1, "BloodSpatter")
    p.wall_stain(3.88, 1.4, 10.5, 90, 0.2, 1.2, "BloodSpatter")
    p.wall_stain(4.12, 1.5, 0.5, -90, 0.22, 1.0)
    p.wall_stain(-1.0, 1.5, 12.88, 0, 0.2, 1.1)
    p.wall_stain(-9.88, 1.4, 3.0, -90, 0.22, 0.9, size=0.9)
    p.body(-6.0, 7.0, 0, pack=(-8.8, 3.0))
    p.body(8.0, 3.3, 0, pack=(6.5, 0.2))
    p.body(5.2, 9.0, 90, pack=(8.8, 6.2))
    p.litter("TrashPaper", -1.0, 7.0)
    p.litter("TrashCan", 1.5, 8.0)
    p.litter("TrashBox", -8.5, 1.0, 20)
    p.litter("TrashBottle", 2.5, 1.5)
    p.litter("TrashPaper", -6.5, 11.5)
    p.litter("TrashBag", 3.3, 6.0)
    p.litter("TrashCan", 5.0, 0.3)
    p.litter("TrashBottle", 5.2, 4.5)
    p.litter("TrashPaper", 8.9, 11.8)
    street(p, -8, 40, lamps=(-16, -9, 9, 16), cars=((-12, 90), (13, 90)))
    spec.player_pos = p.spot("PlayerStart", -5.0, -3.0, 0)
    spec.vehicle_pos = p.spot("TruckStart", 3.0, -7.0, 90)
    return p


# --- Office 3 ----------------------------------------------------------------------------------------

def city_archive(spec):
    p = Place("CityArchive", (1200, 600), (40, 38), "Asphalt", "WallOffice")
    p.floor(-11, -1, 11, 4, "FloorTile")
    p.floor(-11, 4, 11, 15, "FloorConcrete")
    p.shell(-11, -1, 11, 15, {"front": ([W(2.0), W(13.5), W(17.5)], [10.45]),
                              "back": ([W(6.0), W(15.0)], []),
                              "left": ([W(1.5)], []), "right": ([W(1.5)], [])}, "WallBrick")
    # the reading room opens on the stacks through a wide arch
    p.wall((-11, 4), (11, 4), [(8.0, 6.0, 0.0, 2.5)], mat="WallPlaster")
    p.roof(-11, -1, 11, 15)
    p.finish()
    # the reading room
    for i, x in enumerate((-8.5, -6.5)):
        p.prop("props/MicroficheDesk", x, 3.5, 180, name="MicroficheDesk%d" % (i + 1))
        p.prop("props/OfficeChair", x, 2.8, 0, name="ReaderChair%d" % (i + 1))
    p.prop("props/OfficeDesk", 5.0, 1.5, 180)
    p.prop("props/OfficeChair", 5.0, 2.2, 180)
    for i, z in enumerate((0.8, 1.4, 2.0)):
        p.prop("props/FilingCabinet", 10.55, z, -90)
    p.prop("props/BoxStack", 7.5, 3.5)
    p.prop("props/BoxStack", 8.1, 3.55, 15)
    p.prop("props/Plant", -10.4, -0.4)
    p.prop("props/Plant", 10.4, -0.4)
    p.poster(-2.0, 1.7, -0.88, 180, "PosterB")
    # the stacks: rows of tall shelving either side of a wide centre aisle
    for r, x in enumerate((-8.4, -5.4, -2.4, 2.4, 5.4, 8.4)):
        for k, z in enumerate((6.2, 9.2)):
            p.prop("props/ArchiveShelf", x, z, 90, name="Shelf%d_%d" % (r + 1, k + 1))
    for i, (x, z, yaw) in enumerate([(-9.5, 14.4, 0), (-8.9, 14.45, 20), (10.3, 14.4, 0),
                                     (9.7, 14.45, -10), (10.35, 13.8, 5)]):
        p.prop("props/BoxStack", x, z, yaw, name="Boxes%d" % (i + 1))
    p.prop("props/FilingCabinet", -4.0, 14.6, 180)
    p.prop("props/FilingCabinet", -3.4, 14.6, 180)
    p.prop("props/MicroficheDesk", 1.5, 14.5, 180, name="MicroficheDesk3")
    # the mess
    p.stain(-1.5, 2.0, 0.12, 1.7, size=1.2)
    p.stain(0.0, 7.8, 0.11, 1.9, size=1.3)
    p.stain(-0.8, 11.8, 0.24, 0.9, "BloodSteps", yaw=70)
    p.stain(-6.9, 7.5, 0.2, 1.1, "BloodDrops")
    p.stain(6.9, 9.0, 0.16, 1.4, "BloodSpatter")
    p.stain(5.0, 13.2, 0.16, 1.3, "BloodSpatter")
    p.stain(-7.5, 1.8, 0.22, 1.0, "BloodDrops")
    p.wall_stain(-1.92, 1.3, 6.2, -90, 0.18, 1.3, "BloodSpatter")  # on the boxes of a shelf
    p.wall_stain(-4.5, 1.4, -0.88, 180, 0.2, 1.1)
    p.wall_stain(10.88, 1.5, 12.5, 90, 0.18, 1.2)
    p.wall_stain(-10.88, 1.4, 8.0, -90, 0.2, 1.0, "BloodSpatter")
    p.wall_stain(-1.0, 1.6, 14.88, 0, 0.18, 1.3, size=0.9)
    p.body(2.0, 2.6, 0, pack=(1.8, 0.4))
    p.body(0.0, 10.0, 90, pack=(1.2, 6.0))
    p.body(-6.9, 10.0, 90, pack=(-6.9, 12.6))
    p.body(3.0, 12.8, 0, pack=(3.0, 11.4))
    p.litter("TrashPaper", -4.0, 1.0)
    p.litter("TrashCan", 7.0, 0.5)
    p.litter("TrashBox", -9.5, 0.5, 15)
    p.litter("TrashPaper", 0.8, 5.0)
    p.litter("TrashBag", -9.9, 6.0)
    p.litter("TrashBottle", 6.9, 5.5)
    p.litter("TrashBox", 3.9, 7.5, 30)
    p.litter("TrashBag", 8.0, 13.5)
    p.litter("TrashCan", -5.0, 12.5)
    p.litter("TrashPaper", -2.0, 13.6)
    street(p, -8, 40, lamps=(-17, -9, 11, 17), cars=((-12, 90), (14, 90)))
    trees(p, [(-16, 4), (16, 6), (-15, 14), (16, 15)])
    spec.player_pos = p.spot("PlayerStart", 0.0, -3.0, 0)
    spec.vehicle_pos = p.spot("TruckStart", 5.0, -7.0, 90)
    return p
