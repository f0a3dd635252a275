"""The gameplay scene "Gameplay_CrimeScene": the safe house with its tools, sink, computer and
truck; the player; the four safe-house missions; the jobs; the gameplay canvas; and the
controllers that tie them together."""

from . import catalogue as C
from . import jobs as J
from . import ui as U
from .canvas import GameplayCanvas
from .node import Call, Node
from .places import Place
from .world import box, collider, cyl, group, marker, r3, sphere, window_opening as W


def bind(node, **events):
    """Sets click / down / up bindings on the Button of node (or of a template instance)."""
    names = {"click": "onClick", "down": "onPointerDown", "up": "onPointerUp"}
    for comp in node.comps:
        if comp.get("type") == "Button":
            for k, v in events.items():
                comp[names[k]] = v if isinstance(v, list) else [v]
            return node
    node.comps.append({"type": "Button", **{names[k]: (v if isinstance(v, list) else [v])
                                            for k, v in events.items()}})
    return node


def comp(node, type_name):
    return next(c for c in node.comps if c["type"] == type_name)


# --- the safe house --------------------------------------------------------------------------------

class SafeHouse:
    def __init__(self):
        # The inside walls and the floor have materials of their own, whose texture the finish
        # chosen in the store replaces; the brick cladding outside stays.
        p = Place("SafeHouse", (0, 0), (24, 34), "Asphalt", "SafeHouseWall")
        self.place = p
        p.props_root.active = None  # the safe house's furniture is there from the start
        # the building: x -7..7, z -5..6, a wide opening to the yard in the south wall
        p.floor(-7, -5, 7, 6, "SafeHouseFloor")
        self.floors = list(p.building.children)
        p.shell(-7, -5, 7, 6, {"front": ([(5.5, 3.0, 0.0, 2.6), W(1.5), W(11.0)], []),
                               "back": ([W(2.0), W(10.5)], []), "left": ([W(7.0)], []),
                               "right": ([W(4.0)], [])}, "WallBrick")
        self.walls = [n for n in p.walls.nodes
                      if {"type": "MeshRenderer", "sharedMaterials": ["SafeHouseWall"]} in n.comps]
        p.roof(-7, -5, 7, 6)
        p.finish()
        fur = p.furniture
        self.computer = fur.add(self._computer())
        self.sink = fur.add(self._sink())
        p.prop("props/OfficeChair", 4.2, 4.3, 160)
        p.prop("props/Workbench", -5.9, -2.2, 90)
        p.prop("props/Sofa", 5.9, 0.2, -90)
        p.prop("props/TvStand", 3.0, 0.2, 90)
        p.prop("props/Rug", 4.5, 0.2, 90)
        p.prop("props/Bookshelf", 0.5, 5.75, 180)
        p.prop("props/Crate", 6.2, -4.2)
        p.prop("props/Crate", 5.5, -4.3, 20)
        p.prop("props/Crate", 6.0, -4.2, 10, y=0.6)
        p.prop("props/Fridge", -1.5, 5.6, 180)
        p.prop("props/Plant", 6.4, 5.4)
        p.prop("props/FloorLamp", 6.4, 2.0)
        p.poster(-2.0, 1.7, 5.88, 0, "PosterB")
        p.poster(6.88, 1.7, -2.5, -90, "PosterC")
        # the starter tools, lying round the workbench
        tools = p.root.add(group("StarterTools"))
        self.starters = []
        for name, template, pos, yaw in (
                ("Sponge", "tools/StarterSponge", (-5.9, 0.92, -1.6), 20),
                ("Mop", "tools/StarterMop", (-6.55, 0.0, -0.2), 0),
                ("TrashBin", "tools/StarterTrashBin", (-5.0, 0.0, -3.9), 0),
                ("Bucket", "tools/StarterBucket", (-6.2, 0.0, -4.1), 0)):
            self.starters.append(tools.add(Node(name, template=template, pos=r3(pos),
                                                rot=[0, yaw, 0] if yaw else None)))
        self.bucket = p.root.add(Node("WaterBucket", template="tools/WaterBucket",
                                      pos=[-5.6, 0.02, 2.4]))
        self.washer = p.root.add(Node("Washer", template="tools/Washer", pos=[5.8, 0.02, -2.4],
                                      rot=[0, -90, 0]))
        self.washer.override("Model", comps=[{"type": "Animator", "controller": "Washer",
                                                   "poses": WASHER_POSES}])
        # the yard
        p.root.add(Node("Driveway", template="world/Block", pos=[0, 0.0, -11], scale=[10, 0.04, 10],
                        comps=[{"type": "MeshRenderer", "sharedMaterials": ["FloorConcrete"]}]))
        J.trees(p, [(-9, -14), (9, -14), (-9, -6), (9, 10), (-9, 10)])
        p.prop("world/StreetLamp", -4.5, -9.0, name="YardLamp", parent=p.root)
        self.player_start = p.spot("PlayerStart", 0.0, -1.0, 0)
        self.truck_start = p.spot("TruckStart", 0.5, -11.5, 90)
        self.spots = {
            "collect": p.spot("CollectToolsStart", -1.5, -0.5, -90),
            "truck": p.spot("TruckMissionStart", 0.0, -6.0, 180),
            "sink": p.spot("SinkMissionStart", -3.5, 2.5, -70),
            "computer": p.spot("ComputerMissionStart", 2.5, 2.0, 40),
        }

    def _computer(self):
        desk = group("Computer", (4.2, 0.02, 5.3), tag="Computer", comps=[
            collider((0, 0.7, 0), (1.9, 1.4, 0.9)), U.outline((0.4, 0.8, 1, 1), 5)],
            children=[
                box("Top", (0, 0.75, 0), (1.9, 0.06, 0.85), "WoodDark", collider=False),
                box("Legs", (0, 0.36, 0.1), (1.8, 0.72, 0.6), "WoodDark", collider=False),
                box("Monitor", (0, 1.2, 0.15), (0.95, 0.58, 0.05), "Screen", collider=False),
                box("Stand", (0, 0.9, 0.2), (0.14, 0.28, 0.1), "Ink", collider=False),
                box("Keyboard", (0, 0.79, -0.15), (0.55, 0.02, 0.18), "Ink", collider=False),
                box("Tower", (0.75, 1.0, 0.15), (0.22, 0.45, 0.45), "Ink", collider=False)])
        return desk

    def _sink(self):
        return group("Sink", (-6.35, 0.02, 3.8), rot=(0, 90, 0), tag="Sink", comps=[
            collider((0, 0.6, 0), (1.4, 1.2, 0.7)), U.outline((0.4, 0.8, 1, 1), 5)],
            children=[
                box("Cabinet", (0, 0.42, 0), (1.4, 0.84, 0.66), "White", collider=False),
                box("Top", (0, 0.87, 0), (1.44, 0.06, 0.7), "Metal", collider=False),
                box("Basin", (0, 0.88, 0.02), (0.9, 0.04, 0.45), "Ink", collider=False),
                cyl("Tap", (0, 1.05, -0.25), 0.05, 0.35, "Chrome"),
                box("Spout", (0, 1.2, -0.15), (0.05, 0.05, 0.22), "Chrome", collider=False),
                box("Splash", (0, 1.3, -0.34), (1.44, 0.8, 0.02), "Tile", collider=False)])


# --- the player --------------------------------------------------------------------------------------

def pose(when, target, offset=(0, 0, 0), swing=(0, 0, 0), rate=0):
    return {"when": when, "target": target, "offset": list(offset), "swing": list(swing),
            "rate": rate}


# The held tools wait below the view and come up when picked; the sponge and the mop swing while
# scrubbing, and dip for a wash or an emptied bag.
HANDS_POSES = [
    pose("", "Sponge", (0, -0.9, 0)),
    pose("PickSponge", "Sponge", (0.3, 0.04, 0)),
    pose("Sponge", "Sponge", swing=(0.07, 0.05, 0), rate=2.5),
    pose("WashSponge", "Sponge", (0, -0.3, 0)),
    pose("", "TrashBin", (0, -1.3, 0)),
    pose("PickTrash", "TrashBin", (0.15, 0.1, 0)),
    pose("Trash", "TrashBin", (0, -0.25, 0.1)),
]
MOP_POSES = [
    pose("", "", (0, -1.8, 0)),
    pose("PickMop", "", (-0.12, 0.28, 0)),
    pose("Mop", "", swing=(0.14, 0, 0.08), rate=1.4),
    pose("WashMop", "", (0, -0.35, 0)),
]
WASHER_POSES = [pose("Wash", "Motor", swing=(0.006, 0.006, 0), rate=14)]


def player(start):
    cam = Node("Main Camera", tag="MainCamera", pos=[0, 0.62, 0], comps=[
        {"type": "Camera", "fieldOfView": 65, "nearClipPlane": 0.05, "farClipPlane": 150,
         "backgroundColor": [0.55, 0.7, 0.85, 1]}])
    held = cam.add(Node("HeldTools", template="tools/HeldTools", comps=[
        {"type": "Animator", "controller": "Hands", "poses": HANDS_POSES}]))
    held.override("Mop", comps=[{"type": "Animator", "controller": "Mop", "poses": MOP_POSES}])
    carry = cam.add(Node("BodyCarry", pos=[0.4, -0.62, 1.3], rot=[0, 80, 0]))
    p = Node("Player", layer="Player", pos=r3(start), comps=[
        # 1.8 m tall, feet 1 m below the object: a step up still clears a 2.35 m doorway.
        {"type": "CharacterController", "radius": 0.35, "height": 1.8, "center": [0, -0.1, 0]},
        {"type": "FirstPersonController", "walkingSpeed": 4.0, "lookSensitivity": 17},
    ], children=[cam])
    p.add(Node("BucketHeight", pos=[0, -0.3, 0]))
    p.add(Node("BucketChangeSpot", pos=[0, -0.35, 1.0]))
    p.add(Node("BodyPackSpot", pos=[0, -0.75, 1.6]))
    p.add(Node("BodyDropSpot", pos=[0, -0.8, 1.9]))
    comp(p, "FirstPersonController")["cameraObject"] = cam
    return p, cam, held, carry


# --- the scene ----------------------------------------------------------------------------------------

def safe_house_missions(sh):
    """Missions 0 to 3 of the safe house; only the first pays."""
    specs = [
        ("CollectTools", "Collect Your Tools", sh.spots["collect"], 50, 2, [
            J.task("CollectSponge", "Pick Up The Sponge", 1),
            J.task("CollectMop", "Pick Up The Mop", 1),
            J.task("CollectTrashBin", "Pick Up The Trash Bin", 1),
            J.task("CollectBucket", "Pick Up The Bucket", 1)]),
        ("FirstJob", "Your First Job", sh.spots["truck"], 0, 0, [
            J.task("Other", "Take A Job At The Truck", 1)]),
        ("WashTools", "Wash Your Tools", sh.spots["sink"], 0, 0, [
            J.task("Other", "Clean All Tools In The Sink", 1)]),
        ("CheckComputer", "Check The Computer", sh.spots["computer"], 0, 0, [
            J.task("Other", "Open The Computer And Close It", 1)]),
    ]
    holder = group("SafeHouseMissions")
    out = []
    for name, title, start, money, stars, tasks in specs:
        m = holder.add(Node(name, active=False, comps=[{
            "type": "MissionScript", "MissionName": title, "MoneyReward": money,
            "StarsReward": stars, "isTimerEnabled": False, "LevelTime": 0.0,
            "PlayerPos": start, "VehiclePos": sh.truck_start, "Props": [], "Doors": [],
            "ObjectToClean": [], "PackedDeadBody": "cleaning/PackedBody", "Tasks": tasks}]))
        out.append(m)
    # The task list asks the current mission for its tool lessons once the rows are shown; the
    # truck mission runs then, before the first job, so it carries an empty lesson list.
    out[1].comps.append({"type": "UseToolsTutorialScript", "BloodStains": [], "DeadBodies": [],
                         "Trash": []})
    return holder, out


def wire_store(ui, sh):
    """The store page: its tabs and panels, each product card with its kind and parts, the
    catalogues with their prices and powers, and the safe house's finishes."""
    tools, house, trucks = ui.storePanels
    ui.storePage.comps.append({
        "type": "StoreHandlerScript", "ToolsBtn": ui.storeTabs[0].ref("Button"),
        "SafeHouseBtn": ui.storeTabs[1].ref("Button"), "CarsBtn": ui.storeTabs[2].ref("Button"),
        "ToolsPanel": tools.ref("StoreToolsScript"),
        "SafeHousePanel": house.ref("SafeHousePanelScript"),
        "CarsPanel": trucks.ref("CarsPanelScript")})

    def cards(kind, flag):
        out = []
        by_index = ui.storeCards[kind]
        for i in sorted(by_index):
            card = by_index[i]
            card.comps.append({
                "type": "BuyStoreProduct", flag: True, "Product": kind,
                "priceTxt": card.at("Price").ref("Text"),
                "BuyBtn": card.at("BuyButton").ref("Button"),
                "SelectBtn": card.at("SelectButton").ref("Button"),
                "lockObj": card.at("Picture/Lock"), "InUseObj": card.at("InUse")})
            out.append(card.ref("BuyStoreProduct"))
        return out

    data_fields = {"Sponge": ("Sponge_Data", "Sponges"), "Mop": ("Mops_Data", "Mops"),
                   "TrashBin": ("TrashBin_Data", "TrashBins"),
                   "Bucket": ("Bucket_Data", "Buckets"), "Washer": ("Washer_Data", "Washers")}
    panel = {"type": "StoreToolsScript"}
    for kind, _, _, products in C.TOOLS:
        data, card_field = data_fields[kind]
        panel[data] = C.entries(products, owned_first=kind != "Washer")
        panel[card_field] = cards(kind, "isTools")
    tools.comps.append(panel)
    (_, _, _, walls), (_, _, _, floors) = C.SAFE_HOUSE
    sh.place.root.comps.append({
        "type": "SafeHouseFinish", "Walls": sh.walls, "Floors": sh.floors,
        "WallTextures": C.looks(walls), "FloorTextures": C.looks(floors)})
    house.comps.append({
        "type": "SafeHousePanelScript", "Walls_Data": C.entries(walls),
        "Floors_Data": C.entries(floors), "Walls": cards("Wall", "isSafeHouse"),
        "Floors": cards("Floor", "isSafeHouse"), "Finishes": sh.place.root.ref("SafeHouseFinish")})
    trucks.comps.append({"type": "CarsPanelScript", "Cars_Data": C.entries(C.TRUCKS[3]),
                         "Cars": cards("Car", "isCars")})


def build(links):
    sh = SafeHouse()
    house, office = J.all_jobs()
    pl, cam, held, carry = player((0.0, 1.0, -1.0))
    ui = GameplayCanvas(links)
    trucks = group("Vehicles")
    truck_models = [trucks.add(Node("Truck", template="vehicles/Truck", pos=[0.5, 0, -11.5],
                                    rot=[0, 90, 0])),
                    trucks.add(Node("Van", template="vehicles/Van", pos=[0, 0, -11.5],
                                    active=False))]
    sh_holder, sh_missions = safe_house_missions(sh)
    managers = group("Managers")
    gm_obj = managers.add(Node("GameManager"))
    tools = managers.add(group("Tools"))
    mop = tools.add(Node("Mop"))
    sponge = tools.add(Node("Sponge"))
    washer_tool = tools.add(Node("Washer"))
    trash_bin = tools.add(Node("TrashBin"))
    ui_obj = managers.add(Node("UIManager"))
    tutorial = managers.add(Node("Tutorial"))
    swipe = managers.add(Node("SwipeDetector", active=False, comps=[
        {"type": "SwipeDetector", "minimumSwipeDistance": 100}]))
    settings = managers.add(Node("Settings"))

    def particle(name, color):
        return Node(name, active=False, pos=[0, 0.1, 0.4], comps=[{
            "type": "ParticleSystem", "startColor": color, "emissionRate": 40,
            "startLifetime": 0.6, "startSize": 0.04, "startSpeed": 0.8, "coneAngle": 40,
            "maxParticles": 40}])

    fx = cam.add(group("ToolParticles", (0, -0.5, 1.0)))
    mop_clean = fx.add(particle("MopClean", [0.8, 0.9, 1, 0.8]))
    mop_dirty = fx.add(particle("MopDirty", [0.6, 0.05, 0.05, 0.9]))
    sponge_clean = fx.add(particle("SpongeClean", [0.9, 0.95, 1, 0.8]))
    sponge_dirty = fx.add(particle("SpongeDirty", [0.6, 0.05, 0.05, 0.9]))

    # --- the tool controllers -----------------------------------------------------------------
    mop.comps.append({"type": "MopScript", "_CleanParticles": mop_clean,
                      "_DirtyParticles": mop_dirty, "CleanBtn": ui.mopClean.ref("Button"),
                      "CleanBtnArrow": ui.mopClean.at("Arrow"),
                      "WashBtn": ui.mopWash.ref("Button"), "WashBtnArrow": ui.mopWash.at("Arrow"),
                      "toolID": "Mop"})
    sponge.comps.append({"type": "SpongeScript", "_CleanParticles": sponge_clean,
                         "_DirtyParticles": sponge_dirty,
                         "CleanBtn": ui.spongeClean.ref("Button"),
                         "CleanBtnArrow": ui.spongeClean.at("Arrow"),
                         "WashBtn": ui.spongeWash.ref("Button"),
                         "WashBtnArrow": ui.spongeWash.at("Arrow"), "toolID": "Sponge"})
    washer_tool.comps.append({"type": "WashScript", "CleanBtn": ui.washerClean.ref("Button"),
                              "toolID": "Washer"})
    trash_bin.comps.append({"type": "TrashController", "percentageText": ui.trashPercent.ref(
        "Text"), "CollectBtn": ui.collectTrash.ref("Button"),
        "CollectBtn_Arrow": ui.collectTrash.at("Arrow"), "maxDirtiness": 25,
        "toolID": "TrashBin"})
    bind(ui.mopClean, down=Call(mop, "MopScript", "DoMop", True),
         up=Call(mop, "MopScript", "DoMop", False))
    bind(ui.spongeClean, down=Call(sponge, "SpongeScript", "DoSponge", True),
         up=Call(sponge, "SpongeScript", "DoSponge", False))
    bind(ui.washerClean, down=Call(washer_tool, "WashScript", "DoWash", True),
         up=Call(washer_tool, "WashScript", "DoWash", False))

    # --- the player's components ----------------------------------------------------------------
    pl.comps += [
        {"type": "Raycaster", "raycastDistance": 10.0, "hitLayers": ["Default", "Cleanable"]},
        {"type": "ObjectMover", "BucketPos": pl.find("BucketHeight"), "distanceFromCamera": 1.6,
         "pickUpButton": ui.pickUp.ref("Button"), "dropButton": ui.drop.ref("Button"),
         "dropButtonArrow": ui.drop.at("Arrow"), "ChangeWaterButton":
             ui.changeWater.ref("Button"), "colorInsideBounds": [0.5, 1, 0.5, 1],
         "colorOutsideBounds": [1, 0.4, 0.4, 1], "customCam": cam.ref("Camera"),
         "_playerBucketPos": pl.find("BucketChangeSpot"), "SpeedPrice": 2, "ChangeTime": 4.0},
        {"type": "DeadBodyPicker", "CollectDead_Btn": ui.packBody.ref("Button"),
         "CollectDead_Arrow": ui.packBody.at("Arrow"),
         "CollectPackedDead_Btn": ui.pickBody.ref("Button"),
         "CollectPackedDead_Arrow": ui.pickBody.at("Arrow"),
         "ThrowBody_Btn": ui.throwBody.ref("Button"), "ThrowBody_Arrow": ui.throwBody.at("Arrow"),
         "price": 3, "packTime": 4.0, "PackedDeadBody": "cleaning/PackedBody",
         "_playerDeadBodyPos": pl.find("BodyPackSpot"), "_playerPackedDeadBodyPos": carry,
         "_playerPackedDeadThrowPos": pl.find("BodyDropSpot")},
        {"type": "ToolSelector", "_handsAnimator": held.ref("Animator"),
         "_mopAnimator": held.at("Mop").ref("Animator"),
         "_washerAnimator": sh.washer.at("Model").ref("Animator"),
         "WaterBucket": sh.bucket, "Washer": sh.washer,
         "Sponge": held.at("Sponge/Foam"), "Mop": held.at("Mop/Strands"),
         "TrashBin": held.at("TrashBin/Bin"), "WaterBucketObj": sh.bucket.at("Model/Pail"),
         "WasherObj": sh.washer.at("Model/Motor"),
         **{field: C.looks(products) for field, (*_, products) in zip(
             ("SpongeTextures", "MopTextures", "TrashBinTextures", "WaterBucketTextures",
              "WasherTextures"), C.TOOLS)}},
    ]
    bind(ui.packBody, click=Call(pl, "DeadBodyPicker", "CollectDead"))
    bind(ui.pickBody, click=Call(pl, "DeadBodyPicker", "CollectPackedDead"))
    bind(ui.throwBody, click=Call(pl, "DeadBodyPicker", "ThrowDeadBodyInVehicle"))

    # --- the starter tools share one pick-up button; the truck's button opens the board --------
    for s in sh.starters:
        s.comps.append({"type": "PickInitialTools", "_Pick": ui.pickTool.ref("Button")})
    for t in truck_models:
        t.override("Body", comps=[{"type": "VehicleScript",
                                   "startMission_Btn": ui.startJob.ref("Button"),
                                   "HandImg": ui.startJob.at("Arrow")}])

    # --- the game manager -------------------------------------------------------------------------
    house_missions = [j.mission.ref("MissionScript") for j in house]
    office_missions = [j.mission.ref("MissionScript") for j in office]
    gm = {
        "type": "GameManager",
        "_tutorial": tutorial.ref("TutorialManager"),
        "SafeHouseProps": [sh.place.furniture],
        "SafeHouseMissions": [m.ref("MissionScript") for m in sh_missions],
        "HouseMissions": house_missions,
        "OfcMissions": office_missions,
        "Missions": list(house_missions),
        "_Player": pl,
        "PlayerSafeHouse": sh.player_start,
        "VehicleSafeHouse": sh.truck_start,
        "Vehicles": truck_models,
        "VehicleTextures": list(C.TRUCK_PAINTS),
        "SkipCutScene": ui.skipCutscene,
        "_Computer": sh.computer.ref("Outline"),
        "computerBtn": ui.computerBtn.ref("Button"),
        "computerArrow": ui.computerBtn.at("Arrow"),
        "_Store": ui.computer.ref("StoreController"),
        "BodyTutorialObj": ui.bodyTutorial,
        "_bloodColorSelection": ui.bloodPanel.ref("BloodColorSelection"),
        "_waterBucketOutline": sh.bucket.ref("Outline"),
        "_washerOutline": sh.washer.ref("Outline"),
        "SpongController": sponge.ref("SpongeScript"),
        "MopController": mop.ref("MopScript"),
        "WasherController": washer_tool.ref("WashScript"),
        "TrashController_": trash_bin.ref("TrashController"),
        "_waterBucket": sh.bucket.ref("WaterBucketScript"),
        "_playerBodyPicker": pl.ref("DeadBodyPicker"),
        "selectedTool": "Hand",
        "ToolsPanel": ui.toolsPanel,
        "toolsBtn": [b.ref("Button") for b in ui.toolButtons],
        "toolsSprites": ["IconHand", "IconSponge", "IconMop", "IconTrashBin", "IconBucket",
                         "IconWasher"],
        "ToolsBtn": ui.toolsButton,
        "ToolBarImg": ui.toolBarImg.ref("Image"),
        "toolInfoTxt": ui.toolInfoTxt.ref("Text"),
        "DirtyTxt": ui.dirtyTxt,
        "cleanTxt": ui.cleanTxt.ref("Text"),
        "_playerTools": pl.ref("ToolSelector"),
        "SinkCleanPrice": 2,
        "SinkCleanTime": 5.0,
        "SinkCleanBtn": ui.sinkClean.ref("Button"),
        "SinkCleanArrow": ui.sinkClean.at("Arrow"),
        "_cleanerSenseBtn": ui.senseBtn.ref("Button"),
        "CleanerSenseVal": 2,
        "CleanerSenseDuration": 30,
        "CleanerSenseVal_object": ui.senseValObj,
        "CleanerSenseTime_object": ui.senseTimeObj,
        "CleanerSense_valTxt": ui.senseValTxt.ref("Text"),
        "CleanerSense_timeTxt": ui.senseTimeTxt.ref("Text"),
        "NoStarsObject": ui.noStars,
    }
    gm_obj.comps.append(gm)
    for i, b in enumerate(ui.toolButtons):
        bind(b, click=Call(gm_obj, "GameManager", "SelectTool", i))
    bind(ui.toolsButton, click=Call(gm_obj, "GameManager", "ShowHideTools"))
    bind(ui.sinkClean, click=Call(gm_obj, "GameManager", "CleanAllTools"))
    bind(ui.senseBtn, click=Call(gm_obj, "GameManager", "EnableCleanerSense"))
    bind(ui.skipCutscene, click=Call(gm_obj, "GameManager", "WatchVideo_To_SkipCutScene"))
    bind(ui.storeShortcut, click=Call(gm_obj, "GameManager", "OpenStore"))

    # --- the UI manager -----------------------------------------------------------------------------
    um = {
        "type": "UIManager",
        "blackBg": ui.blackBg,
        "MoneyBtn": ui.moneyBtn.ref("Button"), "StarBtn": ui.starBtn.ref("Button"),
        "StarTxt": ui.starTxt.ref("Text"), "MoneyTxt": ui.moneyTxt.ref("Text"),
        "GameLevelTxt": ui.levelTxt.ref("Text"), "GameLevelFiller": ui.levelFill.ref("Image"),
        "StoreBtn": ui.storeShortcut, "EvidenceHuntBtn": ui.evidenceBtn,
        "WelcomePanel": ui.welcome, "BloodSelectionPanel": ui.bloodPanel,
        "LookAroundPanel": ui.lookAround, "MoveAroundPanel": ui.moveAround,
        "JoyStick": ui.joystick, "InstructionsPanel": ui.instructions,
        "ToolInstructionPanel": ui.toolIns,
        "ToolInsTitleTxt": ui.toolIns.card.at("Title").ref("Text"),
        "ToolInsDescTxt": ui.toolIns.card.at("Body").ref("Text"),
        "TasksPanel": ui.tasksPanel, "ControlsPanel": ui.controls,
        "MissionPanel": ui.missionPanel, "MissionImg": ui.missionImg,
        "MissionText": ui.missionText.ref("Text"),
        "MissionModeSelectionPanel": ui.board.ref("JobSelection"),
        "SettingsBg": ui.settingsBg, "SettingsPanel": ui.settingsPanel,
        "LoadingPanel": ui.loading, "FillImg": ui.loadingFill.ref("Image"), "TimeToLoad": 2.0,
        "MissionTimeObj": ui.missionTimeObj, "CountDown": ui.countDown,
        "CountDownTxt": ui.countDownTxt.ref("Text"),
        "TasksGrid": ui.tasksGrid, "MissionNameTxt": ui.missionNameTxt.ref("Text"),
        "TaskRow": "missions/TaskRow",
        "CompletePanel": ui.complete, "LvlNameTxt": ui.lvlName.ref("Text"),
        "LvlMoneyTxt": ui.lvlMoney.ref("Text"), "LvlStarsTxt": ui.lvlStars.ref("Text"),
        "BottomButtons": ui.bottomButtons, "FailPanel": ui.fail,
        "FailLvlNameTxt": ui.failName.ref("Text"), "WatchVideoBtnForTime": ui.moreTimeBtn,
        "timeLeftTxt": ui.timeLeftTxt.ref("Text"), "timeFillImg": ui.timeFill.ref("Image"),
        "timeTxt": ui.timeTxt.ref("Text"),
        "infoTxt": ui.infoTxt.ref("Text"), "ToolsButton": ui.toolsButton,
        "ToolsBtn_Hand": ui.toolsBtnHand,
        "HandsBtn_Hand": ui.toolButtons[0].at("Pointer"),
        "SpongeBtn_Hand": ui.toolButtons[1].at("Pointer"),
        "MopBtn_Hand": ui.toolButtons[2].at("Pointer"),
        "TrashBtn_Hand": ui.toolButtons[3].at("Pointer"),
        "BucketBtn_Hand": ui.toolButtons[4].at("Pointer"),
        "CleanInSinkObject": ui.notice, "DirtyToolTitle": ui.noticeTitle.ref("Text"),
        "DirtyToolDesc": ui.noticeDesc.ref("Text"),
        "CleanBloodStainPanel": ui.cleanStains,
        "VideoBtn_cleanStain": ui.cleanStainsVideo.ref("Button"),
        "skip_cleanStain": ui.cleanStainsSkip.ref("Button"),
        "SkipAdsButton": ui.skipAdsBtn,
        "WorkingTaskPanel": ui.working, "TaskSpeedUpButton": ui.speedUp.ref("Button"),
        "SpeedUpPriceTxt": ui.speedUpPrice.ref("Text"),
        "TaskNameTxt": ui.workingTitle.ref("Text"), "working_fillImg": ui.workingFill.ref("Image"),
        "EvidenceHuntPanel": ui.evidencePanel,
    }
    ui_obj.comps.append(um)

    def to_ui(node, method, *arg):
        bind(node, click=Call(ui_obj, "UIManager", method, *arg))

    to_ui(ui.settingsBtn, "OpenSettings")
    to_ui(ui.settingsClose, "CloseSettings")
    to_ui(ui.evidenceBtn, "EvidenceHunt")
    to_ui(ui.skipAdsBtn, "WatchVideo_SkipAds")
    to_ui(ui.moreTimeBtn, "WatchVideoToRevive")
    to_ui(ui.noticeClose, "CloseCleanInSink")
    to_ui(ui.welcomeOk, "CloseWelcomePanel")
    to_ui(ui.bloodOk, "HideBloodSelectionPanel")
    to_ui(ui.moveOk, "HideMoveAround")
    to_ui(ui.instructionsOk, "CloseInstructionsPanel")
    to_ui(ui.toolInsOk, "CloseToolInstructionsPanel")
    to_ui(ui.cleanStainsVideo, "WatchVideo_CleanStain")
    to_ui(ui.cleanStainsSkip, "Skip_CleanStain")
    to_ui(ui.evidenceStart, "StartEvidenceHunt")
    to_ui(ui.evidenceSkip, "SkipEvidenceHunt")
    to_ui(ui.doubleBtn, "WatchVideo_DoubleReward")
    to_ui(ui.okBtn, "CompleteOk")
    to_ui(ui.reviveVideo, "WatchVideoToRevive")
    to_ui(ui.reviveCoins, "ReviveWithCoins")
    to_ui(ui.restart, "RestartOnFail")
    to_ui(ui.privacyBtn, "OpenPrivacy", links["privacyPolicy"])
    to_ui(ui.moreGamesBtn, "OpenMoreGames", links["moreGames"])

    # --- the rest of the controllers ------------------------------------------------------------
    tutorial.comps.append({"type": "TutorialManager", "_swipe": swipe.ref("SwipeDetector"),
                           "Props": []})
    settings.comps.append({"type": "Settings", "musicToggle": ui.musicToggle.ref("Toggle"),
                           "sfxToggle": ui.sfxToggle.ref("Toggle"),
                           "rotationSlide": ui.slider.ref("Slider")})
    ui.bloodPanel.comps.append({"type": "BloodColorSelection", **{
        k: b.ref("Button") for k, b in zip(("redButton", "BlueButton", "yellowButton",
                                            "greenButton"), ui.bloodButtons)}})
    ui.computer.comps.append({
        "type": "StoreController", "ComputerPanel": ui.computerPanel,
        "MoneyTxt": ui.pcMoney.ref("Text"), "StarTxt": ui.pcStars.ref("Text"),
        "GameLevelTxt": ui.pcLevel.ref("Text"), "GameLevelFiller": ui.pcLevelFill.ref("Image"),
        "StoreBtn": ui.pcStoreTab.ref("Button"), "HeroBtn": ui.pcHeroTab.ref("Button"),
        "BankBtn": ui.pcBankTab.ref("Button"),
        "StorePanel": ui.storePage.ref("StoreHandlerScript"), "NoCashObj_Store": ui.noCash,
        "HeroPanel": ui.heroPage.ref("HeroHandlerScript"), "NoStarObj_Hero": ui.noStarHero,
        "BankPanel": ui.bankPage})
    wire_store(ui, sh)
    bind(ui.pcClose, click=Call(ui.computer, "StoreController", "CloseComputer"))
    bind(ui.cashVideo, click=Call(ui.computer, "StoreController", "WatchVideoForCash"))
    bind(ui.starVideo, click=Call(ui.computer, "StoreController", "WatchVideoForStars"))
    ui.board.comps.append({
        "type": "JobSelection",
        "HouseJobs": [J.board_entry(j) for j in house],
        "OfficeJobs": [J.board_entry(j) for j in office],
        "JobsTransform": ui.slots, "JobsInPanel": ui.jobButtons,
        "ModeSelectionPanel": ui.modePanel, "HomeModeBtn": ui.homeModeBtn.ref("Button"),
        "OfcModeBtn": ui.ofcModeBtn.ref("Button"), "HomeMode_Arrow": ui.homeArrow,
        "SelectOfcModeBtn": ui.ofcSelect, "OfcUnlockBtn": ui.ofcLocked, "Max_OfcAdValue": 2,
        "adValueTxt": ui.adValueTxt.ref("Text"),
        "BackToSafeHouseBtn": ui.backToSafeHouse.ref("Button"),
        "MissionsSelectionPanel": ui.missionsSelection, "MissionsPanel": ui.missionsPanel,
        "BackToModesBtn": ui.backToModes.ref("Button"), "startMissionPanel": ui.startPanel,
        "_title": ui.jobTitle.ref("Text"), "Desc": ui.jobDesc.ref("Text"),
        "bodyCount": ui.jobBodies.ref("Text"), "missionTime": ui.jobTime.ref("Text"),
        "missionReward": ui.jobReward.ref("Text"), "startJobBtn": ui.startJobBtn.ref("Button"),
        "CloseMissionPanelBtn": ui.closeJobBtn.ref("Button")})

    light = Node("Sun", rot=[50, -30, 0], comps=[{"type": "Light", "lightType": "Directional",
                                                  "intensity": 1.0}])
    places = group("Jobs", children=[j.place.root for j in house + office])
    objects = [light, managers, sh.place.root, sh_holder, places, trucks, pl, ui.root]
    return objects
