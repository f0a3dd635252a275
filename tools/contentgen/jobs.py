"""The jobs of the job board: six houses and four offices, each its own place far from the safe
house, with its building, props, stains of both kinds, trash, bodies and mission. The first
three houses and two offices are built here, the later ones in jobs_house.py and
jobs_office.py."""

from . import jobs_house, jobs_office
from .job_kit import cutscene, street, trees
from .node import Node
from .places import Place
from .world import group, r3, window_opening

W = window_opening


class JobSpec:
    """What the board shows and what the mission pays; the place fills in the rest."""

    def __init__(self, mode, index, name, desc, reward, stars, distance, time_limit, icon):
        self.mode = mode
        self.index = index
        self.name = name
        self.desc = desc
        self.reward = reward
        self.stars = stars
        self.distance = distance
        self.time_limit = time_limit
        self.icon = icon
        self.place = None
        self.mission = None
        self.player_pos = None
        self.vehicle_pos = None
        self.cutscene = None
        self.cutscene_duration = 0.0
        self.tutorial = False


# --- House 0: the first job, with the tool lessons and a short cutscene ----------------------------

def quiet_suburb(spec):
    p = Place("QuietSuburb", (300, 0), (32, 32), "Grass", "WallPaper")
    p.floor(-6, -2, 1, 7, "FloorWood")
    p.floor(1, -2, 6, 7, "FloorTile")
    p.shell(-6, -2, 6, 7, {"front": ([W(7.0), W(9.5)], [3.0]), "back": ([W(2.0), W(8.0)], []),
                           "left": ([W(4.0)], []), "right": ([W(3.5)], [])}, "WallBlue")
    # Open plan: the kitchen is seen through a wide arch, so a new player sees the whole job
    # from just inside the front door.
    p.wall((1, -2), (1, 7), [(0.5, 6.0, 0.0, 2.4)], mat="WallGreen")
    p.roof(-6, -2, 6, 7)
    p.finish()
    p.prop("props/Sofa", -5.3, 3.0, 90)
    p.prop("props/Rug", -3.6, 3.0, 90)
    p.prop("props/CoffeeTable", -3.6, 3.0, 90)
    p.prop("props/TvStand", 0.55, 5.75, -90)
    p.prop("props/Bookshelf", -3.5, 6.75, 180)
    p.prop("props/Armchair", -1.8, 5.9, 200)
    p.prop("props/Plant", -5.5, 6.4)
    p.prop("props/FloorLamp", -5.5, -1.4)
    p.prop("props/Counter", 3.8, 6.65, 180)
    p.prop("props/Fridge", 5.5, 6.55, 180)
    p.prop("props/Stove", 1.9, 6.65, 180)
    p.prop("props/Table", 3.6, 2.6)
    p.prop("props/Chair", 3.2, 1.9)
    p.prop("props/Chair", 4.0, 3.3, 180)
    p.poster(-6 + 0.12, 1.6, 1.5, -90, "PosterA")
    # the mess; the two pools hold more than a starter mop takes, so the mop fills on the
    # second one and the lesson moves on to washing it in the bucket
    p.stain(-2.2, 1.2, 0.6, 3.0, size=1.2)
    p.stain(3.8, 0.6, 1.2, 2.8, "BloodSpatter")
    p.wall_stain(-2.0, 1.4, 6.88, 0, 0.25, 0.8)
    p.body(-3.0, 0.0, 20, pack=(-4.2, 1.3))
    p.litter("TrashCan", -1.2, 4.6)
    p.litter("TrashPaper", 2.4, 4.3)
    p.litter("TrashBox", 4.7, 0.2, 30)
    # outside
    street(p, -9, cars=((-8, 90), (9, 90)))
    trees(p, [(-11, 3), (10, 9), (-10, 11), (12, -3)])
    # The truck waits right outside the front door.
    spec.player_pos = p.spot("PlayerStart", -2.45, -3.4, 0)
    spec.vehicle_pos = p.spot("TruckStart", -2.45, -6.8, 90)
    # the cutscene: a still shot of the living room with a caption
    cutscene(spec, p, (-5.4, 2.5, -1.4), (-2.4, 0.3, 1.0),
             "2:14 AM. The neighbours heard shouting, then nothing.\n"
             "Your first job: make this house look like nothing happened.")
    spec.tutorial = True
    return p


# --- House 1 -----------------------------------------------------------------------------------------

def lakeside_cabin(spec):
    p = Place("LakesideCabin", (600, 0), (34, 34), "Grass", "WallWood")
    p.floor(-5, -1, 2, 7, "FloorWood")
    p.floor(2, 2.5, 5, 7, "FloorCarpetRed")
    p.floor(2, -1, 5, 2.5, "FloorChecker")
    p.shell(-5, -1, 5, 7, {"front": ([W(5.0), W(7.8, 1.0)], [2.0]),
                           "back": ([W(1.5), W(7.5)], []), "left": ([W(3.0)], []),
                           "right": ([W(5.0)], [])}, "WallWood")
    p.wall((2, -1), (2, 7), doors=[0.7, 5.2], mat="WallPlaster")
    p.wall((2, 2.5), (5, 2.5), mat="WallPlaster")
    p.roof(-5, -1, 5, 7)
    p.finish()
    p.prop("props/Sofa", -4.25, 1.6, 90)
    p.prop("props/Table", -2.0, 4.8)
    p.prop("props/Chair", -2.4, 4.1)
    p.prop("props/Chair", -1.6, 5.5, 180)
    p.prop("props/Bookshelf", -0.4, 6.75, 180)
    p.prop("props/Crate", -4.5, 6.4)
    p.prop("props/Crate", -4.5, 6.4, 25, y=0.6)
    p.prop("props/FloorLamp", 1.5, -0.5)
    p.prop("props/Bed", 4.1, 5.6)
    p.prop("props/Wardrobe", 2.75, 6.65, 180)
    p.prop("props/Bathtub", 4.55, 0.75)
    p.prop("props/Toilet", 2.5, 2.1, 180)
    p.poster(-2.0, 1.7, 6.88, 0, "PosterB")
    p.stain(-1.5, 2.0, 0.18, 1.2, size=1.2)
    p.stain(-0.5, 0.3, 0.3, 0.6, "BloodSteps")
    p.stain(2.7, 4.6, 0.22, 1.0, "BloodSpatter")
    p.wall_stain(-1.55, 1.5, 6.88, 0, 0.25, 0.9, size=0.8)
    p.wall_stain(2.12, 1.3, 1.5, -90, 0.2, 1.1, "BloodSpatter")
    p.body(-2.2, 1.0, 70, pack=(-1.5, 0.1))
    p.body(3.5, 3.4, 0, pack=(0.5, 4.8))
    p.litter("TrashBottle", -3.8, 4.0)
    p.litter("TrashPaper", 0.9, 6.0)
    p.litter("TrashBag", -4.3, 5.2)
    p.litter("TrashCan", 3.3, 0.2)
    lake = group("Lake", (0, 0, 14))
    lake.add(Node("Water", template="world/Block", pos=[0, 0.01, 0], scale=[30, 0.02, 6],
                  comps=[{"type": "MeshRenderer", "sharedMaterials": ["Water"]}]))
    lake.add(Node("Dock", template="world/Block", pos=[-4, 0.15, -1.5], scale=[2, 0.1, 4],
                  comps=[{"type": "MeshRenderer", "sharedMaterials": ["WoodDark"]}]))
    p.root.add(lake)
    trees(p, [(-12, 0), (-9, 8), (11, 3), (12, -8), (-13, -10), (9, 9)])
    p.root.add(Node("Track", template="world/Block", pos=r3((0, 0.0, -7)),
                    scale=[30, 0.04, 4.5],
                    comps=[{"type": "MeshRenderer", "sharedMaterials": ["FloorConcrete"]}]))
    spec.player_pos = p.spot("PlayerStart", -2.45, -3.0, 0)
    spec.vehicle_pos = p.spot("TruckStart", 4.0, -7.0, 90)
    return p


# --- House 2 -----------------------------------------------------------------------------------------

def downtown_apartment(spec):
    p = Place("DowntownApartment", (900, 0), (34, 34), "Asphalt", "WallPaper")
    p.floor(-7, -1, 1, 5, "FloorCarpetBlue")
    p.floor(1, -1, 7, 5, "FloorTile")
    p.floor(-7, 5, 0, 9, "FloorWood")
    p.floor(0, 5, 7, 9, "FloorChecker")
    p.shell(-7, -1, 7, 9, {"front": ([W(6.0), W(9.0), W(11.5)], [2.0]),
                           "back": ([W(2.0), W(10.0)], []), "left": ([W(2.0), W(7.0)], []),
                           "right": ([W(2.0)], [])}, "WallBrick")
    p.wall((1, -1), (1, 5), [(2.0, 1.3, 0.0, 2.2)], mat="WallBlue")
    p.wall((-7, 5), (7, 5), doors=[3.0, 9.0], mat="WallPlaster")
    p.wall((0, 5), (0, 9), mat="WallPlaster")
    p.roof(-7, -1, 7, 9)
    p.finish()
    p.prop("props/Sofa", -6.25, 2.0, 90)
    p.prop("props/Rug", -4.5, 2.0, 90)
    p.prop("props/CoffeeTable", -4.5, 2.0, 90)
    p.prop("props/TvStand", 0.55, 3.8, -90)
    p.prop("props/Armchair", -4.8, 4.2, 180)
    p.prop("props/Plant", -6.5, 4.5)
    p.prop("props/FloorLamp", -6.5, -0.5)
    p.prop("props/Bookshelf", -1.6, 4.75, 180)
    p.prop("props/Counter", 4.6, 4.65, 180)
    p.prop("props/Fridge", 6.45, 4.6, 180)
    p.prop("props/Stove", 3.3, 4.65, 180)
    p.prop("props/Table", 4.0, 1.5)
    p.prop("props/Chair", 3.6, 0.8)
    p.prop("props/Chair", 4.4, 2.2, 180)
    p.prop("props/Bed", -5.5, 7.9, 180)
    p.prop("props/Wardrobe", -1.0, 8.65, 180)
    p.prop("props/Bathtub", 6.5, 7.0)
    p.prop("props/Toilet", 1.0, 8.6, 180)
    p.poster(-3.0, 1.7, -0.88, 180, "PosterC")
    p.stain(-3.0, 0.5, 0.15, 1.5, size=1.3)
    p.stain(-1.0, 1.4, 0.3, 0.6, "BloodSteps", yaw=30)
    p.stain(3.0, 0.2, 0.28, 0.7, "BloodDrops")
    p.stain(-3.4, 6.5, 0.2, 1.1, "BloodSpatter")
    p.wall_stain(-1.5, 1.4, -0.88, 180, 0.22, 1.0)
    p.wall_stain(5.5, 1.6, 4.88, 0, 0.25, 0.8, "BloodSpatter")
    p.wall_stain(0.12, 1.3, 6.5, -90, 0.2, 1.2, "BloodSpatter")
    p.body(-2.3, 3.2, 30, pack=(-2.0, -0.2))
    p.body(4.0, 6.9, 0, pack=(5.8, 3.0))
    p.litter("TrashBox", -3.4, 3.4, 15)
    p.litter("TrashCan", 2.0, 3.0)
    p.litter("TrashBottle", 6.0, 0.0)
    p.litter("TrashPaper", -3.0, 6.2)
    p.litter("TrashBag", 2.5, 8.3)
    p.litter("TrashPaper", -2.6, 8.4)
    street(p, -7, 34, lamps=(-12, 0, 12), cars=((-9, 90), (-2, 90), (10, 90)))
    spec.player_pos = p.spot("PlayerStart", -4.45, -3.0, 0)
    spec.vehicle_pos = p.spot("TruckStart", 4.0, -7.0, 90)
    return p


# --- Office 0 -----------------------------------------------------------------------------------------

def law_firm(spec):
    p = Place("LawFirm", (300, 600), (36, 34), "Asphalt", "WallOffice")
    p.floor(-8, -1, 8, 4, "FloorTile")
    p.floor(-8, 4, 0, 11, "FloorCarpetGrey")
    p.floor(0, 4, 8, 11, "FloorCarpetBlue")
    p.shell(-8, -1, 8, 11, {"front": ([W(2.0), W(4.0), W(10.6), W(12.6)], [7.45]),
                            "back": ([W(3.0), W(11.0)], []), "left": ([W(6.0)], []),
                            "right": ([W(6.0)], [])}, "WallPlaster")
    p.wall((-8, 4), (8, 4), doors=[5.0, 11.0])
    p.wall((0, 4), (0, 11))
    p.roof(-8, -1, 8, 11)
    p.finish()
    p.prop("props/OfficeDesk", 0.0, 2.6, 180)
    p.prop("props/OfficeChair", 0.0, 3.3, 180)
    p.prop("props/Chair", -6.5, 0.8, 90)
    p.prop("props/Chair", -6.5, 1.6, 90)
    p.prop("props/Chair", -6.5, 2.4, 90)
    p.prop("props/Plant", -7.4, 3.4)
    p.prop("props/Plant", 7.4, -0.4)
    p.prop("props/WaterCooler", 7.4, 3.4)
    p.prop("props/OfficeDesk", -4.0, 9.0, 180)
    p.prop("props/OfficeChair", -4.0, 9.7, 180)
    p.prop("props/FilingCabinet", -7.4, 10.4, 90)
    p.prop("props/Bookshelf", -1.0, 10.75, 180)
    p.prop("props/Whiteboard", -7.88, 7.0, 90)
    p.prop("props/OfficeDesk", 4.0, 9.3, 180)
    p.prop("props/OfficeChair", 4.0, 10.0, 180)
    p.prop("props/FilingCabinet", 7.4, 10.4, -90)
    p.prop("props/Table", 4.5, 6.6)
    p.prop("props/Chair", 3.8, 6.0)
    p.prop("props/Chair", 5.2, 7.2, 180)
    p.prop("props/Plant", 7.4, 4.6)
    p.poster(3.0, 1.7, 3.88, 0, "PosterA")
    p.stain(-3.5, 1.8, 0.17, 1.4, size=1.2)
    p.stain(1.6, 0.4, 0.3, 0.6, "BloodSteps", yaw=-20)
    p.stain(-5.6, 6.3, 0.2, 1.0, "BloodSpatter")
    p.stain(6.2, 8.0, 0.26, 0.8, "BloodDrops")
    p.wall_stain(-5.0, 1.4, 3.88, 0, 0.22, 1.0)
    p.wall_stain(6.6, 1.5, 10.88, 0, 0.2, 1.2, "BloodSpatter")
    p.body(3.6, 1.4, 90, pack=(5.6, 0.4))
    p.body(-2.4, 6.2, 10, pack=(-1.4, 5.0))
    p.litter("TrashPaper", -6.5, -0.2)
    p.litter("TrashBox", 6.0, 2.6)
    p.litter("TrashPaper", -6.0, 8.0)
    p.litter("TrashCan", 2.0, 10.2)
    p.litter("TrashBottle", 5.6, 5.0)
    street(p, -8, 36, lamps=(-14, 0, 14), cars=((-10, 90), (12, 90)))
    spec.player_pos = p.spot("PlayerStart", 0.0, -3.0, 0)
    spec.vehicle_pos = p.spot("TruckStart", 6.0, -6.5, 90)
    return p


# --- Office 1 -----------------------------------------------------------------------------------------

def data_center(spec):
    p = Place("DataCenter", (600, 600), (38, 36), "Asphalt", "WallOffice")
    p.floor(-9, -1, 9, 3, "FloorTile")
    p.floor(-9, 3, 3, 13, "FloorConcrete")
    p.floor(3, 3, 9, 13, "FloorCarpetGrey")
    p.shell(-9, -1, 9, 13, {"front": ([W(2.0), W(4.5), W(12.0), W(14.5)], [8.45]),
                            "right": ([W(8.0)], [])}, "WallBrick")
    p.wall((-9, 3), (9, 3), doors=[4.0])
    p.wall((3, 3), (3, 13), doors=[2.0])
    p.roof(-9, -1, 9, 13)
    p.finish()
    p.prop("props/OfficeDesk", -5.0, 1.5, 180)
    p.prop("props/OfficeChair", -5.0, 2.2, 180)
    p.prop("props/WaterCooler", 8.4, 2.4)
    p.prop("props/Plant", -8.4, -0.4)
    p.prop("props/Plant", 8.4, -0.4)
    p.prop("props/Chair", 4.0, 2.3, 180)
    p.prop("props/Chair", 4.8, 2.3, 180)
    for row, z in enumerate((5.5, 9.0, 12.3)):
        for k, x in enumerate((-8.0, -7.3, -6.6, -5.9, -3.0, -2.3, -1.6, -0.9)):
            p.prop("props/ServerRack", x, z, 0 if row == 1 else 180,
                   name="Rack%d_%d" % (row + 1, k + 1))
    p.prop("props/OfficeDesk", 6.0, 11.2, 180)
    p.prop("props/OfficeChair", 6.0, 11.9, 180)
    p.prop("props/FilingCabinet", 8.4, 12.4, -90)
    p.prop("props/Whiteboard", 8.88, 6.0, -90)
    p.prop("props/Crate", 3.7, 12.3)
    p.prop("props/Crate", 3.7, 12.3, 40, y=0.6)
    p.stain(2.0, 1.0, 0.16, 1.5, size=1.3)
    p.stain(-4.3, 7.2, 0.3, 0.6, "BloodSteps", yaw=90)
    p.stain(-4.3, 10.6, 0.2, 1.1, "BloodSpatter")
    p.stain(5.5, 7.5, 0.26, 0.8, "BloodDrops")
    p.stain(7.6, 5.0, 0.18, 1.2)
    p.wall_stain(5.5, 1.4, 2.88, 0, 0.22, 1.0)
    p.wall_stain(-2.3, 1.2, 8.53, 0, 0.2, 1.2, "BloodSpatter")  # on the back of a rack
    p.wall_stain(3.12, 1.5, 9.5, -90, 0.24, 0.9)
    p.body(-2.5, 1.6, 0, pack=(-7.5, 0.2))
    p.body(-1.0, 7.3, 0, pack=(1.4, 4.3))
    p.body(6.0, 8.8, 0, pack=(5.0, 4.3))
    p.litter("TrashBag", 8.3, 0.0)
    p.litter("TrashBag", -8.4, 3.8)
    p.litter("TrashCan", 2.0, 10.5)
    p.litter("TrashBox", 7.5, 9.8, 40)
    p.litter("TrashPaper", -6.0, 0.6)
    p.litter("TrashBottle", 4.5, 10.4)
    street(p, -8, 38, lamps=(-15, -5, 5, 15), cars=((-11, 90),))
    spec.player_pos = p.spot("PlayerStart", 0.0, -3.0, 0)
    spec.vehicle_pos = p.spot("TruckStart", 6.0, -6.8, 90)
    return p


HOUSE = [
    (JobSpec("House", 0, "Quiet Suburb", "A quiet street, a loud night. One body, some blood, "
             "some trash. Take your time and learn the ropes.", 150, 3, 120, 0, "IconHouse"),
     quiet_suburb),
    (JobSpec("House", 1, "Lakeside Cabin", "A weekend by the lake went wrong. Two bodies and a "
             "lot of mess in the cabin.", 300, 5, 450, 300, "IconHouse"), lakeside_cabin),
    (JobSpec("House", 2, "Downtown Apartment", "The landlord wants the flat spotless by noon. "
             "Two bodies, blood on the walls.", 500, 8, 900, 420, "IconHouse"),
     downtown_apartment),
    (JobSpec("House", 3, "Backstreet Garage", "Somebody's service was overdue. Oil on the floor, "
             "blood on the tools: only the oil may stay.", 650, 10, 1400, 480, "IconHouse"),
     jobs_house.backstreet_garage),
    (JobSpec("House", 4, "Roadside Motel", "Rooms 2 and 3 checked out early, for good. Three "
             "bodies, two bathrooms, and housekeeping knocks at ten.", 800, 12, 2000, 540,
             "IconHouse"), jobs_house.roadside_motel),
    (JobSpec("House", 5, "Grandma's Basement", "Grandma kept jars of everything. Four of her "
             "guests never left. Nobody goes down there; make it quick.", 1000, 15, 2700, 600,
             "IconHouse"), jobs_house.grandmas_basement),
]
OFFICE = [
    (JobSpec("Office", 0, "Law Firm", "A partners' meeting turned nasty. Clean the reception "
             "and both offices before the staff arrive.", 650, 10, 1300, 360, "IconOffice"),
     law_firm),
    (JobSpec("Office", 1, "Data Center", "Three bodies among the servers. Security wants no "
             "trace by the morning shift.", 900, 14, 2100, 480, "IconOffice"), data_center),
    (JobSpec("Office", 2, "Open Plan Office", "Team building got out of hand. Three bodies "
             "between the desks, and the printer jammed again.", 1300, 18, 3000, 600,
             "IconOffice"), jobs_office.open_plan_office),
    (JobSpec("Office", 3, "City Archive", "Some files were meant to stay closed. Four bodies "
             "in the stacks; the night guard does his round at six.", 1700, 22, 3900, 720,
             "IconOffice"), jobs_office.city_archive),
]


def task(kind, name, total):
    return {"Type": kind, "Name": name, "totalValue": total, "Value": 0}


def build(spec, builder):
    """The job's place and its mission (a child of the place, inactive until it starts)."""
    p = builder(spec)
    spec.place = p
    tasks = [task("RemoveStain", "Clean Up The Blood", len(p.stains)),
             task("CollectBody", "Load The Bodies Into The Truck", len(p.bodies)),
             task("CollectTrash", "Collect The Trash", p.amount_of_trash())]
    mission = Node("Mission", active=False, comps=[{
        "type": "MissionScript",
        "MissionName": spec.name,
        "MoneyReward": spec.reward,
        "StarsReward": spec.stars,
        "isTimerEnabled": spec.time_limit > 0,
        "LevelTime": float(spec.time_limit),
        "PlayerPos": spec.player_pos,
        "VehiclePos": spec.vehicle_pos,
        "Cutscene": spec.cutscene,
        "CutsceneDuration": spec.cutscene_duration,
        "DisableExtra": False,
        "Props": [p.props_root],
        "Doors": p.doors,
        "ObjectToClean": p.stains + p.bodies + p.trash,
        "PackedDeadBody": "cleaning/PackedBody",
        "Tasks": tasks,
    }])
    if spec.tutorial:
        mission.comps.append({"type": "UseToolsTutorialScript", "BloodStains": p.stains,
                              "DeadBodies": p.bodies, "Trash": p.trash})
    p.root.add(mission)
    spec.mission = mission
    return spec


def board_entry(spec):
    return {"Index": spec.index, "name": spec.name, "Desc": spec.desc, "icon": spec.icon,
            "reward": spec.reward, "distance": spec.distance,
            "timeLimit": float(spec.time_limit), "bodiesCount": len(spec.place.bodies)}


def all_jobs():
    house = [build(s, b) for s, b in HOUSE]
    office = [build(s, b) for s, b in OFFICE]
    return house, office
