"""What the demo's script needs to know about the shipped content, read from the gameplay scene
and its templates: the jobs of the House and Office lists in board order with what each holds
(floor and wall stains with their cleaning figures, bodies, trash), the store's catalogues and
the tools' starting capacities. Nothing here is typed by hand: a job added by the content
generator is picked up as it is."""

import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Store kinds in buying order: (kind, store tab, card prefix, catalogue component, field).
STORE_KINDS = [
    ("mop", "ToolsTab", "Mop", "StoreToolsScript", "Mops_Data"),
    ("sponge", "ToolsTab", "Sponge", "StoreToolsScript", "Sponge_Data"),
    ("bucket", "ToolsTab", "Bucket", "StoreToolsScript", "Bucket_Data"),
    ("trash bin", "ToolsTab", "TrashBin", "StoreToolsScript", "TrashBin_Data"),
    ("washer", "ToolsTab", "Washer", "StoreToolsScript", "Washer_Data"),
    ("wall", "SafeHouseTab", "Wall", "SafeHousePanelScript", "Walls_Data"),
    ("floor", "SafeHouseTab", "Floor", "SafeHousePanelScript", "Floors_Data"),
    ("truck", "TrucksTab", "Car", "CarsPanelScript", "Cars_Data"),
]


class Stain:
    """A stain of a job: the tool it needs and how fast it comes off."""

    def __init__(self, path, tool, rate, modifier):
        self.path, self.tool, self.rate, self.modifier = path, tool, rate, modifier

    def seconds(self, power=1.0):
        """Seconds of holding the clean button from full to clean (the game stops at 5%)."""
        return 0.95 * self.modifier / (self.rate * power)

    def dirt(self):
        """What the tool takes up while cleaning it whole (dirt per second is the rate)."""
        return 0.95 * self.modifier


class Job:
    """A job of the board: its list, name, pay, timer and what it holds."""

    def __init__(self, mode, index, root, mission, stains, bodies, trash):
        self.mode, self.index, self.root = mode, index, root
        self.name = mission["MissionName"]
        self.money = mission.get("MoneyReward", 0)
        self.stars = mission.get("StarsReward", 0)
        self.timed = bool(mission.get("isTimerEnabled", False))
        self.level_time = float(mission.get("LevelTime", 0.0))
        self.cutscene = float(mission.get("CutsceneDuration", 0.0) or 0.0)
        self.tasks = mission.get("Tasks", [])
        self.stains, self.bodies, self.trash = stains, bodies, trash


class Content:
    """The shipped gameplay scene, indexed by object path."""

    def __init__(self, root=ROOT):
        self.root = root
        path = os.path.join(root, "content", "scenes", "Gameplay_CrimeScene.json")
        with open(path, encoding="utf-8") as f:
            self.scene = json.load(f)
        self.objects = {}
        self._templates = {}
        for o in self.scene["objects"]:
            self._index(o, "")

    def _index(self, o, parent):
        path = parent + "/" + o["name"] if parent else o["name"]
        self.objects[path] = o
        for child in o.get("children", []):
            self._index(child, path)

    def template(self, name):
        if name not in self._templates:
            file = os.path.join(self.root, "content", "templates", name + ".json")
            with open(file, encoding="utf-8") as f:
                self._templates[name] = json.load(f)
        return self._templates[name]

    def component(self, obj, kind):
        """The object's component of a type with its template's fields under its own."""
        fields = {}
        if obj.get("template"):
            for c in self.template(obj["template"]).get("components", []):
                if c.get("type") == kind:
                    fields.update(c)
        found = bool(fields)
        for c in obj.get("components", []):
            if c.get("type") == kind:
                fields.update(c)
                found = True
        return fields if found else None

    def tag(self, obj):
        if obj.get("tag"):
            return obj["tag"]
        return self.template(obj["template"]).get("tag", "") if obj.get("template") else ""

    def find_component(self, kind):
        for o in self.objects.values():
            c = self.component(o, kind) if "components" in o or "template" in o else None
            if c:
                return c
        raise SystemExit("the gameplay scene has no %s" % kind)

    def manager(self):
        return self.component(self.objects["Managers/GameManager"], "GameManager")

    def jobs(self):
        """The House jobs in board order, then the Office jobs."""
        gm = self.manager()
        out = []
        for mode, field in (("House", "HouseMissions"), ("Office", "OfcMissions")):
            for index, ref in enumerate(gm.get(field, [])):
                out.append(self._job(mode, index, ref))
        return out

    def _job(self, mode, index, ref):
        path = ref[1:].split(":")[0]
        mission = self.component(self.objects[path], "MissionScript")
        if mission is None:
            raise SystemExit("%s holds no MissionScript" % path)
        stains, bodies, trash = [], [], []
        for item in mission.get("ObjectToClean", []):
            target = item[1:].split(":")[0]
            obj = self.objects.get(target)
            if obj is None:
                raise SystemExit("%s lists %s, which is not in the scene" % (path, target))
            tag = self.tag(obj)
            if tag in ("GroundStain", "SpongeStain"):
                blood = self.component(obj, "BloodStainScript") or {}
                tool = "Mop" if tag == "GroundStain" else "Sponge"
                stains.append(Stain(target, tool, float(blood.get("cleaningRate", 0.1)),
                                    float(blood.get("dirtinessModifier", 1.0))))
            elif tag == "DeadBody":
                bodies.append(target)
            elif tag == "Trash":
                trash.append(target)
            else:
                raise SystemExit("%s: %s has the tag %r, which no tool cleans"
                                 % (path, target, tag))
        return Job(mode, index, path.rsplit("/", 1)[0], mission, stains, bodies, trash)

    def catalogue(self, kind):
        """The catalogue entries of a store kind, in card order."""
        for name, _, _, component, field in STORE_KINDS:
            if name != kind:
                continue
            for o in self.objects.values():
                for c in o.get("components", []):
                    if field in c and (component is None or c.get("type") == component):
                        return c[field]
        raise SystemExit("the scene has no catalogue for %s" % kind)

    def hero_skill(self):
        """The first mop skill card of the hero page and the stars it costs (catalogue entry 0
        of the page's skills)."""
        panel = "Canvas/Panels/Computer/ComputerPanel/Screen/Pages/HeroPage/SkillsPanel"
        skills = self.component(self.objects[panel], "HeroSkillsScript")
        return panel + "/MopPower1", int(skills["Skills_Data"][0]["price"])

    def tool_capacities(self):
        """What the record starts with: mop, sponge, bucket and trash bin capacity."""
        return {kind: self.catalogue(kind)[0]["Power"] for kind in ("mop", "sponge", "bucket",
                                                                   "trash bin")}
