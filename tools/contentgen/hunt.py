"""The evidence hunt's scene "EvidenceHunt": the orthographic camera that pans and zooms, the
five levels (each a picture with its hidden items, their outlines and the furniture drawn over
the partly hidden ones) as tools/make_hunt_art.py placed them, the hunt's controller and its
canvas: the strip of items to find, the countdown, the hint button, and the result, time-up and
loading panels."""

import json
import os

from . import ui as U
from .node import Call, Node, ident

LEVELS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "hunt_levels.json")
PPU = 100  # picture pixels per world unit, as every hunt sprite is declared
ENTRY = "minigame/ListEntry"
STRIP = [0.06, 0.07, 0.1, 0.82]
ENTRY_CARD = [0.93, 0.91, 0.86, 1]

# sorting orders: the picture, then the outlines under their items, the furniture over the
# items it hides, and the fan over everything in the room
ROOM, OUTLINE, ITEM, COVER, FAN = 0, 1, 2, 3, 4


def levels():
    with open(LEVELS_FILE, encoding="utf-8") as f:
        return json.load(f)["levels"]


def hunt_textures():
    """Every texture the hunt's levels use: name -> file under content/."""
    out = {}
    for lv in levels():
        names = [lv["picture"]] + ([lv["fan"]["texture"]] if lv["fan"] else [])
        for it in lv["items"]:
            names += [it["texture"], it["outline"]] + ([it["cover"]] if it["cover"] else [])
        for n in names:
            out[n] = "textures/hunt/%s.png" % n[len("hunt_"):]
    return out


def _at(lv, x, y, z):
    """A picture pixel as a position on the level's picture (its centre is the origin)."""
    return [round((x - lv["width"] / 2) / PPU, 4), round((lv["height"] / 2 - y) / PPU, 4), z]


def sprite_name(texture):
    """hunt_1_knife -> Hunt1Knife (as assets.sprite_name names every sprite)."""
    return "".join(p[:1].upper() + p[1:] for p in texture.split("_"))


def _sprite(texture, order):
    return {"type": "SpriteRenderer", "sprite": sprite_name(texture), "sortingOrder": order}


def _item(lv, it):
    name = ident(it["name"].title())
    x0, y0, x1, y1 = it["shape"]
    outline = Node("Outline", active=False, comps=[_sprite(it["outline"], OUTLINE)])
    size = [round((x1 - x0) / PPU, 4), round((y1 - y0) / PPU, 4), 0.1]
    centre = [round((x0 + x1) / 2 / PPU, 4), round(-(y0 + y1) / 2 / PPU, 4), 0]
    node = Node(name, pos=_at(lv, it["x"], it["y"], -0.1), children=[outline], comps=[
        _sprite(it["texture"], ITEM),
        {"type": "BoxCollider", "center": centre, "size": size},
        {"type": "HiddenObject", "m_ObjectName": it["name"], "outline": outline}])
    cover = None
    if it["cover"]:
        cover = Node(name + "Cover", pos=_at(lv, it["x"], it["y"], -0.15),
                     comps=[_sprite(it["cover"], COVER)])
    return node, cover


def level_node(index, lv):
    room = Node("Level%d" % index, active=index == 1, comps=[
        _sprite(lv["picture"], ROOM), {"type": "BackgroundScaler"}])
    room.comment = "%s: %d items" % (lv["room"].replace("_", " "), len(lv["items"]))
    covers = []
    for it in lv["items"]:
        node, cover = _item(lv, it)
        room.add(node)
        if cover:
            covers.append(cover)
    room.add(*covers)
    if lv["fan"]:
        room.add(Node("CeilingFan", pos=_at(lv, lv["fan"]["x"], lv["fan"]["y"], -0.2), comps=[
            _sprite(lv["fan"]["texture"], FAN), {"type": "FanRotation", "rotationSpeed": 100}]))
    return room


# --- the list entry ------------------------------------------------------------------------------

def t_list_entry():
    """One entry of the strip: the picture of an item to find, its name (shown when the hunt
    lists names), the tick and a burst of stars once it is found."""
    root = Node("ListEntry", comps=[U.rect("center", (190, 136)), U.image(ENTRY_CARD,
                                                                        raycast=False)])
    image = root.add(U.ui("Image", "center", (160, 110), (0, 0), [
        U.image(U.WHITE, raycast=False, preserve=True)]))
    text = root.add(U.ui("Text", "stretch", (-12, -12), (0, 0), [
        U.text("", 30, U.INK, bold=True)]))
    tick = root.add(U.ui("Tick", "center", (110, 110), (0, 0), [
        U.image(U.GREEN, "IconTick", raycast=False, preserve=True)], active=False))
    burst = root.add(U.ui("Particle", "center", (190, 136), (0, 0), active=False, children=[
        U.pic("Star%d" % k, "IconStar", (44, 44), pos, color=U.YELLOW)
        for k, pos in enumerate(((-72, 46), (76, 42), (-64, -44), (70, -50)))]))
    root.comps.append({"type": "UiObject", "Icon": image, "Name": text, "Tick": tick,
                       "Particle": burst, "AnimationDelay": 0.5})
    return root


TEMPLATES = {ENTRY: t_list_entry}


# --- the canvas ------------------------------------------------------------------------------------

def _counter(name, pos, value, color, delay):
    return U.ui(name, "center", (400, 110), pos, [
        U.text(value, 72, color, "MiddleLeft", True),
        {"type": "AudioSource", "clip": "click", "volume": 0.5},
        {"type": "DelayedCounter", "countingDelay": delay}])


class HuntCanvas:
    def __init__(self):
        root = Node("Canvas", comps=[{"type": "RectTransform"}, {"type": "Canvas"}])
        self.root = root
        self._hud(root)
        self._results(root)
        self._time_up(root)
        self._loading(root)

    def _hud(self, root):
        timer = root.add(U.ui("TimerPanel", "topleft", (300, 96), (180, -62), [
            U.image(STRIP, raycast=False)]))
        timer.add(U.pic("Clock", "IconClock", (64, 64), (-92, 0)))
        self.timerText = timer.add(U.ui("TimerText", "center", (200, 90), (40, 0), [
            U.text("2:30", 56, U.WHITE, "MiddleLeft", True)]))
        self.timerText.comps.append({"type": "Timer", "m_TimerText": self.timerText.ref("Text"),
                                     "m_ReverceTimeInSeconds": 150})
        hint = U.icon_button_inst("HintButton", "HINT", "IconBulb", "topright", (-110, -110),
                                  (170, 170), STRIP, shortcut="h", font=30)
        self.hint = root.add(hint)
        # The video mark belongs to its button, so it goes when the button does.
        hint.add(U.pic("VideoMark", "IconPlay", (58, 58), (56, 56)))
        strip = root.add(U.ui("ItemStrip", "bottomstretch", (0, 156), (0, 78), [
            U.image(STRIP, raycast=False)]))
        self.entries = strip.add(U.ui("Entries", "stretch", (0, 0), (0, 0), [{
            "type": "GridLayoutGroup", "cellSize": [190, 136], "spacing": [36, 0],
            "childAlignment": "MiddleCenter", "constraint": "FixedRowCount",
            "constraintCount": 1}]))

    def _results(self, root):
        done = root.add(U.fill_all("CompletePanel", [U.image([0, 0, 0, 0.7])], active=False))
        self.complete = done
        card = done.add(U.ui("Card", "center", (1000, 720), (0, 0), [U.image(U.PANEL)]))
        card.add(U.label("Title", "EVIDENCE FOUND", "top", (900, 110), (0, -80), 72, U.GREEN,
                         bold=True))
        card.add(U.label("Subtitle", "Every item bagged before the clock ran out.", "top",
                         (900, 60), (0, -165), 36, U.DIM))
        money = card.add(U.ui("MoneyRow", "center", (700, 120), (0, 50)))
        money.add(U.pic("Icon", "IconMoney", (120, 92), (-230, 0)))
        self.money = money.add(_counter("Amount", (60, 0), "+$0", U.GREEN, 0.01))
        stars = card.add(U.ui("StarsRow", "center", (700, 120), (0, -80)))
        stars.add(U.pic("Icon", "IconStar", (100, 100), (-230, 0)))
        self.stars = stars.add(_counter("Amount", (60, 0), "+0", U.YELLOW, 0.2))
        bottom = card.add(U.ui("BottomButtons", "bottom", (900, 140), (0, 90), active=False))
        self.bottom = bottom
        self.double = bottom.add(U.button_inst("DoubleButton", "x2 REWARD", None, "center",
                                               (380, 120), (-210, 0), U.ORANGE))
        self.double.add(U.pic("VideoMark", "IconPlay", (56, 56), (170, 52)))
        self.ok = bottom.add(U.button_inst("OkButton", "OK", None, "center", (380, 120),
                                           (210, 0), U.GREEN, shortcut="return"))

    def _time_up(self, root):
        panel = root.add(U.fill_all("TimeUpPanel", [U.image([0, 0, 0, 0.7])], active=False))
        self.time_up = panel
        card = panel.add(U.ui("Card", "center", (1000, 640), (0, 0), [U.image(U.PANEL)]))
        card.add(U.label("Title", "TIME'S UP!", "top", (900, 110), (0, -80), 72, U.RED,
                         bold=True))
        card.add(U.label("Text", "The evidence stays where it lies. Search this room again, or "
                         "head back to work.", "center", (860, 140), (0, 60), 38, U.DIM))
        self.retry = card.add(U.button_inst("RetryButton", "TRY AGAIN", None, "bottom",
                                            (380, 120), (-210, 90), U.GREEN, shortcut="return"))
        self.back = card.add(U.button_inst("BackButton", "BACK", None, "bottom", (380, 120),
                                           (210, 90), U.GREY, shortcut="escape"))

    def _loading(self, root):
        lp = root.add(U.fill_all("LoadingPanel", [U.image([0.05, 0.05, 0.06, 1])],
                                 active=False))
        self.loading = lp
        lp.add(U.label("Title", "CLEANUP CREW", "center", (1400, 160), (0, 120), 100,
                       [0.85, 0.15, 0.12, 1], bold=True))
        lp.add(U.pic("Eye", "IconEye", (200, 200), (0, -80)))
        track = lp.add(U.ui("Bar", "center", (900, 40), (0, -260), [
            U.image([0.2, 0.2, 0.22, 1], raycast=False)]))
        self.fill = track.add(U.fill_all("Fill", [
            U.image([0.85, 0.15, 0.12, 1], raycast=False, fill=("Horizontal", 0, 0))], inset=4))
        lp.add(U.label("Text", "Loading...", "center", (800, 60), (0, -330), 34, U.DIM))


def _bind(node, call):
    for comp in node.comps:
        if comp.get("type") == "Button":
            comp["onClick"] = [call]
            return


def build():
    cam = Node("Main Camera", tag="MainCamera", pos=[0, 0, -10], comps=[
        {"type": "Camera", "orthographic": True, "orthographicSize": 5,
         "backgroundColor": [0.05, 0.05, 0.06, 1]},
        {"type": "PanZoom", "zoomOutMin": 1}])
    rooms = Node("Levels", children=[level_node(i, lv) for i, lv in enumerate(levels(), 1)])
    ui = HuntCanvas()
    hunt = Node("GameManagerFH", comps=[{"type": "AudioSource", "volume": 0.9}])
    hunt.comps.append({
        "type": "GameManagerFH",
        "levels": list(rooms.children),
        "Cam_PanZoom": cam.ref("PanZoom"),
        "objectFound": "pick_tool", "objectCollect": "hidden_collect",
        "m_AnimationDelay": 0.5, "isUsingName": False, "m_AmountOfHiddenList": 5,
        "m_ListEntryTemplate": ENTRY, "m_UIParent": ui.entries,
        "LoadingPanel": ui.loading, "FillImg": ui.fill.ref("Image"), "TimeToLoad": 1.5,
        "CompletePanel": ui.complete, "BottomButtons": ui.bottom, "DoubleRewardBtn": ui.double,
        "LvlMoneyTxt": ui.money.ref("Text"), "LvlStarsTxt": ui.stars.ref("Text"),
        "TimeUpPanel": ui.time_up, "HintBtn": ui.hint,
        "CashReward": 150, "StarReward": 3})
    _bind(ui.hint, Call(hunt, "GameManagerFH", "WatchVideo_To_Hint"))
    _bind(ui.double, Call(hunt, "GameManagerFH", "WatchVideo_DoubleReward"))
    _bind(ui.ok, Call(hunt, "GameManagerFH", "CompleteOk"))
    _bind(ui.retry, Call(hunt, "GameManagerFH", "RetryLevel"))
    _bind(ui.back, Call(hunt, "GameManagerFH", "CompleteOk"))
    note = ("The evidence hunt: five rooms with their hidden items (placed by "
            "tools/make_hunt_art.py), the pan-zoom camera, the hunt's controller and its canvas. "
            "Written by tools/make_content.py.")
    return [cam, hunt, rooms, ui.root], note
