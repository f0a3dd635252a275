"""The gameplay canvas (1920x1080 reference): the controls layer, the dark background, the action
buttons above it, and every panel. The objects that controllers point at are kept as attributes
of GameplayCanvas; the bindings to controllers are made once those exist (see `wire`)."""

from . import catalogue as C
from . import hero
from . import ui as U
from .node import Call, Node
from .ui import (BLUE, CARD, CLEAR, DIM, GREEN, GREY, INK, ORANGE, PANEL, RED, TEAL, WHITE,
                 YELLOW, button_inst, fill_all, icon_button_inst, image, label, pic, rect, text, ui)

TOOL_ICONS = ["IconHand", "IconSponge", "IconMop", "IconTrashBin", "IconBucket", "IconWasher"]
TOOL_NAMES = ["Hand", "Sponge", "Mop", "TrashBin", "Bucket", "Washer"]


def dim(name, children=(), alpha=0.75, active=False):
    """A full-screen dimmed backdrop that also catches stray clicks."""
    return fill_all(name, [image([0.02, 0.03, 0.05, alpha])], children, active)


class GameplayCanvas:
    def __init__(self, links):
        self.links = links
        self.root = Node("Canvas", comps=[rect("center", (0, 0)), {
            "type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}])
        self.controls = self.root.add(fill_all("ControlsPanel"))
        self._top_bar()
        self._hud()
        self._tools()
        self.blackBg = self.root.add(fill_all("DarkBackground", [image([0, 0, 0, 0])],
                                              active=False))
        self.actions = self.root.add(fill_all("ActionLayer"))
        self._action_buttons()
        self._prompts()
        self.panels = self.root.add(fill_all("Panels"))
        self._first_run_panels()
        self._instruction_panels()
        self._work_panels()
        self._job_board()
        self._computer()
        self._results()
        self._settings()
        self._mission_and_loading()
        self._notice()
        self._safe_area_roots()

    def _safe_area_roots(self):
        """The HUD, the action buttons and the notice stay clear of notches and rounded corners;
        the panels (dimmed backdrops with a card in the middle) cover the whole screen."""
        for layer in (self.controls, self.actions, self.notices):
            layer.comps.append({"type": "SafeAreaHandler"})

    # --- controls layer ------------------------------------------------------------------------
    def _top_bar(self):
        bar = self.controls.add(ui("TopBar", "topstretch", (0, 130), (0, -65)))
        self.moneyBtn = bar.add(ui("MoneyButton", "topleft", (320, 96), (190, -62),
                                   [image(PANEL), U.button()], children=[
                                       pic("Icon", "IconMoney", (86, 66), (-105, 0))]))
        self.moneyTxt = self.moneyBtn.add(label("Amount", "0", "center", (200, 80), (45, 0), 46,
                                                WHITE, "MiddleLeft", True))
        self.starBtn = bar.add(ui("StarButton", "topleft", (260, 96), (500, -62),
                                  [image(PANEL), U.button()], children=[
                                      pic("Icon", "IconStar", (70, 70), (-80, 0))]))
        self.starTxt = self.starBtn.add(label("Amount", "0", "center", (150, 80), (35, 0), 46,
                                              WHITE, "MiddleLeft", True))
        level = bar.add(ui("Level", "topleft", (330, 96), (820, -62), [image(PANEL, raycast=False)]))
        self.levelTxt = level.add(label("Text", "LEVEL 1", "top", (300, 44), (0, -28), 32, YELLOW,
                                        bold=True))
        track = level.add(ui("Bar", "bottom", (290, 20), (0, 22), [image([0, 0, 0, 0.6],
                                                                          raycast=False)]))
        self.levelFill = track.add(fill_all("Fill", [image(GREEN, raycast=False,
                                                           fill=("Horizontal", 0, 0))], inset=3))
        # Esc opens the settings when no panel covers the bar (each panel's own Esc button is on
        # top then, and closes it). The buttons on the right sit below the top-right banner slot.
        self.settingsBtn = bar.add(icon_button_inst("SettingsButton", "", "IconGear", "topright",
                                                    (-70, -140), (100, 100), shortcut="escape"))
        self.storeShortcut = bar.add(icon_button_inst("StoreButton", "", "IconCart", "topright",
                                                      (-185, -140), (100, 100), active=False))
        self.evidenceBtn = bar.add(icon_button_inst("EvidenceHuntButton", "HUNT", "IconEye",
                                                    "topright", (-310, -140), (120, 100),
                                                    color=TEAL, active=False, font=24))
        self.skipAdsBtn = bar.add(icon_button_inst("NoAdsButton", "NO ADS", "IconPlay",
                                                   "topright", (-460, -140), (140, 100),
                                                   color=GREY, font=24))

    def _hud(self):
        c = self.controls
        self.crosshair = c.add(pic("Crosshair", "Crosshair", (40, 40)))
        timer = c.add(ui("MissionTimer", "top", (440, 110), (0, -195),
                         [image(PANEL, raycast=False)], active=False))
        self.missionTimeObj = timer
        self.timeLeftTxt = timer.add(label("Label", "TIME LEFT", "top", (400, 36), (0, -24), 26,
                                           DIM, bold=True))
        track = timer.add(ui("Bar", "bottom", (400, 16), (0, 18), [image([0, 0, 0, 0.6],
                                                                         raycast=False)]))
        self.timeFill = track.add(fill_all("Fill", [image(GREEN, raycast=False,
                                                          fill=("Horizontal", 0, 1))], inset=2))
        self.timeTxt = timer.add(label("Time", "00:00", "center", (400, 50), (0, 0), 44, WHITE,
                                       bold=True))
        self.moreTimeBtn = c.add(icon_button_inst("MoreTimeButton", "+3 MIN", "IconPlay", "top",
                                                  (320, -195), (150, 110), color=ORANGE,
                                                  active=False, font=24))
        self.countDown = c.add(ui("CountDown", "center", (400, 260), (0, 90), active=False))
        self.countDownTxt = self.countDown.add(label("Number", "10", "stretch", (0, 0), (0, 0),
                                                     200, RED, bold=True))
        tasks = c.add(ui("TasksPanel", "topleft", (600, 470), (320, -400), active=False))
        self.tasksPanel = tasks
        self.missionNameTxt = tasks.add(label("MissionName", "", "top", (580, 60), (0, -30), 36,
                                              YELLOW, "MiddleLeft", True))
        self.tasksGrid = tasks.add(ui("Grid", "top", (580, 400), (0, -270), [{
            "type": "VerticalLayoutGroup", "spacing": 10, "childControlWidth": False,
            "childControlHeight": False, "childAlignment": "UpperLeft"}]))
        sense = c.add(ui("CleanerSense", "right", (170, 190), (-105, 150), [image(TEAL),
                                                                             U.button()],
                         active=False))
        self.senseBtn = sense
        sense.add(pic("Icon", "IconEye", (100, 100), (0, 30)))
        self.senseValObj = sense.add(ui("Price", "bottom", (160, 56), (0, 34)))
        self.senseValObj.add(pic("Star", "IconStar", (44, 44), (-30, 0)))
        self.senseValTxt = self.senseValObj.add(label("Value", "2", "center", (80, 50), (25, 0),
                                                      36, WHITE, "MiddleLeft", True))
        self.senseTimeObj = sense.add(ui("Countdown", "bottom", (160, 56), (0, 34), active=False))
        self.senseTimeTxt = self.senseTimeObj.add(label("Seconds", "30", "stretch", (0, 0),
                                                        (0, 0), 38, WHITE, bold=True))
        self.joystick = c.add(ui("Joystick", "bottomleft", (340, 340), (250, 250),
                                 [image(WHITE, "JoystickRing")]))
        self.joyHandle = self.joystick.add(ui("Handle", "center", (150, 150), (0, 0),
                                              [image(WHITE, "JoystickKnob", raycast=False)]))
        self.joystick.comps.append({"type": "VirtualJoystick", "range": 0.8,
                                    "handle": self.joyHandle.ref("RectTransform")})

    def _tools(self):
        c = self.controls
        self.toolsButton = c.add(ui("ToolsButton", "bottom", (170, 170), (330, 120),
                                    [image(WHITE, "IconHand", preserve=True), U.button(),
                                     U.key("t")]))
        self.toolsBtnHand = self.toolsButton.add(
            ui("Pointer", "top", (100, 100), (0, 60),
               [image(WHITE, "IconPointer", raycast=False, preserve=True)], active=False))
        self.toolsBtnHand.rot = [0, 0, 180]
        panel = self.toolsButton.add(ui("ToolPanel", "left", (770, 140), (-15, 0),
                                        [image(PANEL, raycast=False), {
                                            "type": "HorizontalLayoutGroup", "spacing": 10,
                                            "childControlWidth": False,
                                            "childControlHeight": False,
                                            "childAlignment": "MiddleCenter"}],
                                        active=False, pivot=(1, 0.5)))
        panel.scale = [0, 1, 1]
        self.toolsPanel = panel
        self.toolButtons = []
        for i, (name, icon) in enumerate(zip(TOOL_NAMES, TOOL_ICONS)):
            b = panel.add(Node(name + "Button", template="ui/ToolButton", comps=[
                {"type": "Image", "sprite": icon}]))
            self.toolButtons.append(b)
        self.toolBarFrame = c.add(ui("DirtBar", "bottom", (240, 34), (330, 236),
                                     [image([0, 0, 0, 0.6], raycast=False)], active=False))
        self.toolBarImg = self.toolBarFrame.add(fill_all("Fill", [
            image(ORANGE, raycast=False, fill=("Horizontal", 0, 0))], inset=4))
        self.toolInfoTxt = c.add(label("ToolLockedText", "Pick Tool To Unlock It!!!", "bottom",
                                       (900, 60), (-100, 240), 38, YELLOW, bold=True,
                                       active=False))

    # --- above the dark background ---------------------------------------------------------
    def _action_buttons(self):
        a = self.actions
        main, second, third = (-150, 150), (-370, 150), (-150, 370)

        def act(name, caption, icon, pos, color, shortcut, **bind):
            return a.add(U.action_inst(name, caption, icon, pos, color, shortcut=shortcut, **bind))

        self.mopClean = act("MopCleanButton", "CLEAN", "IconMop", main, GREEN, "e")
        self.spongeClean = act("SpongeCleanButton", "SCRUB", "IconSponge", main, GREEN, "e")
        self.washerClean = act("WasherCleanButton", "SPRAY", "IconWasher", main, GREEN, "e")
        self.mopWash = act("MopWashButton", "WASH", "IconBucket", second, BLUE, "q")
        self.spongeWash = act("SpongeWashButton", "WASH", "IconBucket", second, BLUE, "q")
        self.changeWater = act("ChangeWaterButton", "WATER", "IconBucket", third, TEAL, "r")
        self.collectTrash = act("CollectTrashButton", "COLLECT", "IconTrashBin", main, GREEN, "e")
        # How full the bag is, over the button that fills it (the dirt bar shows whichever tool
        # is in hand).
        self.trashPercent = self.collectTrash.add(label("Collection", "", "top", (420, 40),
                                                        (-115, 34), 28, WHITE, "MiddleRight",
                                                        True))
        self.pickTool = act("PickToolButton", "PICK UP", "IconHand", main, ORANGE, "e")
        self.pickUp = act("PickUpButton", "PICK UP", "IconHand", main, ORANGE, "e")
        self.drop = act("DropButton", "PUT DOWN", "IconHand", main, ORANGE, "e")
        self.packBody = act("PackBodyButton", "PACK", "IconBody", main, RED, "e")
        self.pickBody = act("PickBodyButton", "CARRY", "IconBody", main, RED, "e")
        self.throwBody = act("ThrowBodyButton", "LOAD", "IconTruck", main, RED, "e")
        self.startJob = act("StartJobButton", "JOBS", "IconTruck", main, BLUE, "e")
        self.sinkClean = act("SinkButton", "WASH ALL", "IconBucket", main, BLUE, "e")
        self.computerBtn = act("ComputerButton", "COMPUTER", "IconComputer", main, BLUE, "e")
        self.skipCutscene = a.add(button_inst("SkipCutsceneButton", "SKIP", None, "bottomright",
                                              (300, 100), (-200, 90), ORANGE, 40, "space",
                                              active=False))

    def _prompts(self):
        a = self.actions
        self.infoTxt = a.add(label("Hint", "", "right", (620, 260), (-440, 40), 42, YELLOW,
                                   bold=True, active=False))
        self.dirtyTxt = a.add(label("ToolDirty", "TOOL IS FULL OF DIRT!", "center", (1000, 70),
                                    (0, -100), 50, RED, bold=True, active=False))
        self.cleanTxt = a.add(label("ToolDirtyHelp", "Wash it in the water bucket", "center",
                                    (1000, 56), (0, -155), 36, WHITE, active=False))
        self.bodyTutorial = a.add(label("BodyHint", "Carry the body to the truck and load it",
                                        "top", (1100, 60), (0, -290), 40, YELLOW, bold=True,
                                        active=False))
        self.noStars = a.add(ui("NoStars", "center", (620, 120), (0, 120), [image(RED)],
                                active=False, children=[
                                    fill_all("Text", [text("Not Enough Stars!", 44, bold=True)])]))

    def _notice(self):
        """The notice pop-up, on its own layer above the panels: some notices answer a press on
        a panel (a video offer whose video is not ready)."""
        self.notices = self.root.add(fill_all("NoticeLayer"))
        # Under the top bar, between the task list and the top-right buttons.
        notice = self.notices.add(ui("Notice", "top", (760, 190), (0, -250), [image(PANEL)],
                              active=False))
        self.notice = notice
        self.noticeTitle = notice.add(label("Title", "", "top", (640, 70), (0, -45), 46, RED,
                                            bold=True))
        self.noticeDesc = notice.add(label("Text", "", "bottom", (700, 60), (0, 50), 34, RED))
        self.noticeClose = notice.add(icon_button_inst("Close", "", "IconClose", "topright",
                                                       (-10, -10), (70, 70), color=CLEAR))

    # --- panels ---------------------------------------------------------------------------------
    def card(self, parent, name, title, body, size=(1100, 620), pos=(0, 0), active=False):
        """A modal card. The panels put a panel back at anchored (0, 0) when they open it, so a
        card that sits off centre is held by a full-screen holder (no graphic: it takes no
        clicks), which is then the panel."""
        if tuple(pos) != (0, 0):
            holder = parent.add(fill_all(name, active=active))
            card = self.card(holder, "Card", title, body, size, (0, 0), None)
            card.comps[0] = rect("center", size, pos)
            holder.card = card
            return holder
        n = parent.add(Node(name, template="ui/Card", active=active, comps=[
            rect("center", size, pos)]))
        n.override("Title", comps=[{"type": "Text", "text": title}])
        n.override("Body", comps=[{"type": "Text", "text": body}])
        n.card = n
        return n

    def _first_run_panels(self):
        p = self.panels
        self.welcome = self.card(p, "WelcomePanel", "WELCOME TO THE CREW",
                                 "Somebody made a mess. You make it disappear.\nBlood, trash, "
                                 "bodies: clean every job before the clock runs out, get paid, "
                                 "and buy better gear.")
        self.welcomeOk = self.welcome.add(button_inst("OkButton", "LET'S GO", None, "bottom",
                                                      (380, 110), (0, 90), GREEN, shortcut="return"))
        self.bloodPanel = self.card(p, "BloodColorPanel", "PICK YOUR BLOOD COLOUR",
                                    "", (1200, 640))
        self.bloodButtons = []
        for i, (name, color) in enumerate([("Red", [1, 0, 0, 1]), ("Blue", [0, 0, 1, 1]),
                                           ("Yellow", [1, 0.92, 0.016, 1]),
                                           ("Green", [0, 1, 0, 1])]):
            b = self.bloodPanel.add(ui(name + "Button", "center", (200, 200),
                                       (-375 + i * 250, 20), [image(color), U.button(),
                                                              U.outline((1, 1, 1, 1), 8)]))
            self.bloodButtons.append(b)
        self.bloodOk = self.bloodPanel.add(button_inst("OkButton", "DONE", None, "bottom",
                                                       (380, 110), (0, 90), GREEN,
                                                       shortcut="return"))
        self.lookAround = p.add(ui("LookAroundPanel", "top", (1100, 170), (0, -260),
                                   [image(PANEL, raycast=False)], active=False, children=[
                                       fill_all("Text", [text(
                                           "SWIPE ACROSS THE SCREEN\nTO LOOK AROUND", 44,
                                           YELLOW, bold=True)], inset=20)]))
        self.moveAround = p.add(ui("MoveAroundPanel", "top", (1100, 280), (0, -300),
                                   [image(PANEL)], active=False, children=[
                                       ui("Text", "top", (1000, 120), (0, -80), [text(
                                           "USE THE STICK (OR W A S D) TO WALK", 44, YELLOW,
                                           bold=True)])]))
        self.moveOk = self.moveAround.add(button_inst("OkButton", "GOT IT", None, "bottom",
                                                      (340, 100), (0, 70), GREEN,
                                                      shortcut="return"))

    def _instruction_panels(self):
        p = self.panels
        self.instructions = self.card(p, "InstructionsPanel", "YOUR FIRST TOOLS",
                                      "Your tools are lying around the safe house. Look at each "
                                      "one and pick it up: the sponge, the mop, the trash bin "
                                      "and the bucket.", (1000, 620), (300, 0))
        self.instructionsOk = self.instructions.card.add(button_inst(
            "OkButton", "OK", None, "bottom", (300, 110), (0, 90), GREEN, shortcut="return"))
        self.toolIns = self.card(p, "ToolInstructionPanel", "", "", (1000, 520), (300, 0))
        self.toolInsOk = self.toolIns.card.add(button_inst("OkButton", "OK", None, "bottom",
                                                      (300, 110), (0, 80), GREEN,
                                                      shortcut="return"))

    def _work_panels(self):
        p = self.panels
        # Just below the middle, clear of the notices above it. The holder is what opens, and it
        # comes to rest 150 units up.
        holder = p.add(fill_all("WorkingPanel", active=False))
        w = holder.add(ui("Card", "center", (900, 330), (0, -210), [image(PANEL)]))
        self.working = holder
        self.workingTitle = w.add(label("Title", "", "top", (840, 70), (0, -50), 46, YELLOW,
                                        bold=True))
        track = w.add(ui("Bar", "center", (800, 40), (0, 10), [image([0, 0, 0, 0.6],
                                                                     raycast=False)]))
        self.workingFill = track.add(fill_all("Fill", [image(GREEN, raycast=False,
                                                             fill=("Horizontal", 0, 0))],
                                              inset=5))
        self.speedUp = w.add(ui("SpeedUpButton", "bottom", (420, 100), (0, 70),
                                [image(ORANGE), U.button(), U.key("f")]))
        self.speedUp.add(label("Label", "FINISH NOW", "left", (250, 80), (140, 0), 34, WHITE,
                               bold=True))
        self.speedUp.add(pic("Star", "IconStar", (60, 60), (100, 0)))
        self.speedUpPrice = self.speedUp.add(label("Price", "0", "center", (80, 70), (170, 0), 40,
                                                   WHITE, "MiddleLeft", True))
        cs = self.card(p, "CleanStainsOffer", "IN A HURRY?",
                       "Watch a video and 30% of the stains are gone.", (1000, 520))
        self.cleanStains = cs
        self.cleanStainsVideo = cs.add(button_inst("WatchButton", "WATCH", None, "bottom",
                                                   (340, 110), (-190, 80), GREEN))
        self.cleanStainsSkip = cs.add(button_inst("SkipButton", "NO THANKS", None, "bottom",
                                                  (340, 110), (190, 80), GREY))
        eh = self.card(p, "EvidenceHuntOffer", "EVIDENCE HUNT",
                       "Find the hidden evidence in the picture before time runs out, and earn "
                       "extra cash.", (1000, 560))
        self.evidencePanel = eh
        self.evidenceStart = eh.add(button_inst("PlayButton", "PLAY", None, "bottom", (340, 110),
                                                (-190, 80), GREEN, shortcut="return"))
        self.evidenceSkip = eh.add(button_inst("SkipButton", "LATER", None, "bottom", (340, 110),
                                               (190, 80), GREY, shortcut="escape"))

    def _job_board(self):
        board = self.panels.add(fill_all("JobBoard"))
        self.board = board
        modes = board.add(dim("ModeSelection"))
        self.modePanel = modes
        modes.add(label("Title", "CHOOSE YOUR CLIENTS", "top", (1200, 100), (0, -150), 64,
                        YELLOW, bold=True))
        self.homeModeBtn = modes.add(ui("HouseButton", "center", (460, 460), (-280, -20),
                                        [image(CARD), U.button()], children=[
                                            pic("Icon", "IconHouse", (240, 240), (0, 50)),
                                            label("Label", "HOUSES", "bottom", (420, 80), (0, 70),
                                                  52, WHITE, bold=True)]))
        self.homeArrow = self.homeModeBtn.add(pic("Arrow", "IconPointer", (130, 130), (0, -260),
                                                  active=False))
        self.ofcModeBtn = modes.add(ui("OfficeButton", "center", (460, 460), (280, -20),
                                       [image(CARD), U.button()], children=[
                                           pic("Icon", "IconOffice", (240, 240), (0, 50))]))
        self.ofcSelect = self.ofcModeBtn.add(label("Label", "OFFICES", "bottom", (420, 80),
                                                   (0, 70), 52, WHITE, bold=True, active=False))
        self.ofcLocked = self.ofcModeBtn.add(ui("Locked", "stretch", (0, 0), (0, 0),
                                                [image([0, 0, 0, 0.65], raycast=False)],
                                                children=[
                                                    pic("Lock", "IconLock", (120, 120), (0, 60)),
                                                    label("Label", "WATCH VIDEOS TO UNLOCK",
                                                          "bottom", (420, 60), (0, 100), 30,
                                                          WHITE, bold=True)]))
        self.adValueTxt = self.ofcLocked.add(label("Count", "0/2", "bottom", (420, 60), (0, 40),
                                                   40, YELLOW, bold=True))
        self.backToSafeHouse = modes.add(button_inst("BackButton", "BACK", None, "bottom",
                                                     (300, 100), (0, 90), GREY,
                                                     shortcut="escape"))
        jobs = board.add(dim("JobList", alpha=0.88))
        self.missionsSelection = jobs
        inner = jobs.add(fill_all("Inner"))
        self.missionsPanel = inner
        inner.add(label("Title", "JOBS", "top", (1200, 100), (0, -170), 64, YELLOW, bold=True))
        self.slots = []
        self.jobButtons = []
        for i in range(4):
            y = 215 - i * 175
            self.slots.append(inner.add(ui("Slot%d" % i, "center", (10, 10), (0, y))))
            self.jobButtons.append(inner.add(Node("Job%d" % i, template="missions/JobButton",
                                                  comps=[rect("center", (1400, 150), (0, y))])))
        self.backToModes = jobs.add(button_inst("BackButton", "BACK", None, "bottom", (300, 100),
                                                (0, 80), GREY, shortcut="escape"))
        start = board.add(ui("StartJobPanel", "center", (1200, 760), (0, 0), [image(PANEL)],
                             active=False))
        self.startPanel = start
        self.jobTitle = start.add(label("Title", "", "top", (1100, 100), (0, -70), 60, YELLOW,
                                        bold=True))
        self.jobDesc = start.add(label("Description", "", "top", (1050, 200), (0, -230), 36, WHITE))
        row = start.add(ui("Facts", "center", (1100, 120), (0, -30)))
        row.add(pic("BodyIcon", "IconBody", (90, 90), (-440, 0)))
        self.jobBodies = row.add(label("Bodies", "", "center", (170, 80), (-320, 0), 44, WHITE,
                                       "MiddleLeft", True))
        row.add(pic("ClockIcon", "IconClock", (80, 80), (-150, 0)))
        self.jobTime = row.add(label("Time", "", "center", (300, 80), (40, 0), 40, WHITE,
                                     "MiddleLeft", True))
        row.add(pic("MoneyIcon", "IconMoney", (100, 76), (260, 0)))
        self.jobReward = row.add(label("Reward", "", "center", (200, 80), (410, 0), 44, GREEN,
                                       "MiddleLeft", True))
        self.startJobBtn = start.add(button_inst("StartButton", "START", None, "bottom",
                                                 (380, 120), (-220, 100), GREEN,
                                                 shortcut="return"))
        self.closeJobBtn = start.add(button_inst("CloseButton", "BACK", None, "bottom",
                                                 (380, 120), (220, 100), GREY, shortcut="escape"))

    # --- the computer's store page -------------------------------------------------------------
    def _store_page(self, pages):
        """Three tabs (tools, safe house, trucks) over their panels; each panel has a row of
        product cards per kind. The cards are kept by kind for the wiring."""
        page = pages.add(fill_all("StorePage", [image(CARD, raycast=False)], active=False))
        self.storePage = page
        self.storeTabs = [page.add(button_inst(name, caption, None, "top", (320, 76), (x, -50),
                                               TEAL, 34))
                          for name, caption, x in (("ToolsTab", "TOOLS", -360),
                                                   ("SafeHouseTab", "SAFE HOUSE", 0),
                                                   ("TrucksTab", "TRUCKS", 360))]
        self.storeCards = {}

        def panel(name, active):
            return page.add(ui(name, "stretch", (-40, -120), (0, -50), active=active))

        def row(parent, title, y, products, kind, power_label, indexes=None):
            # narrow enough that a two-word title wraps clear of the first card
            parent.add(label(title.title().replace(" ", "") + "Title", title, "left", (210, 60),
                             (125, y), 34, YELLOW, "MiddleLeft", True))
            cards = self.storeCards.setdefault(kind, {})
            for slot, i in enumerate(indexes or range(len(products))):
                name, price, power, picture, _ = products[i]
                card = Node("%s%d" % (kind, i), template="ui/ProductCard",
                            comps=[rect("left", (352, 118), (430 + 362 * slot, y))])
                card.override("Picture", comps=[{"type": "Image", "sprite": picture}])
                card.override("Name", comps=[{"type": "Text", "text": name}])
                card.override("Power", comps=[{"type": "Text",
                                               "text": power_label % power if power_label
                                               else ""}])
                card.override("Price", comps=[{"type": "Text", "text": "$%d" % price}])
                cards[i] = parent.add(card)

        tools = panel("ToolsPanel", None)
        for k, (kind, title, power_label, products) in enumerate(C.TOOLS):
            row(tools, title, 256 - 128 * k, products, kind, power_label)
        house = panel("SafeHousePanel", False)
        for k, (kind, title, _, products) in enumerate(C.SAFE_HOUSE):
            row(house, title, 200 - 150 * k, products, kind, None)
        house.add(label("Hint", "Your pick shows on the safe house's walls and floor.",
                        "center", (1400, 60), (0, -160), 34, DIM))
        trucks = panel("TrucksPanel", False)
        kind, _, _, products = C.TRUCKS
        row(trucks, "BOX TRUCK", 200, products, kind, None, [0, 2, 4])
        row(trucks, "VAN", 50, products, kind, None, [1, 3, 5])
        trucks.add(label("Hint", "A truck bought during a job waits for you at the safe house.",
                         "center", (1400, 60), (0, -160), 34, DIM))
        self.storePanels = [tools, house, trucks]

    def _computer(self):
        holder = self.panels.add(fill_all("Computer"))
        self.computer = holder
        panel = holder.add(fill_all("ComputerPanel", [image([0.05, 0.06, 0.08, 0.98])],
                                    active=False))
        self.computerPanel = panel
        screen = panel.add(ui("Screen", "stretch", (-120, -120), (0, 0), [image([0.08, 0.2, 0.3,
                                                                                  1])]))
        head = screen.add(ui("Header", "topstretch", (0, 130), (0, -65),
                             [image([0.05, 0.12, 0.2, 1], raycast=False)]))
        self.pcStoreTab = head.add(button_inst("StoreTab", "STORE", None, "left", (260, 96),
                                               (170, 0), BLUE, 38))
        self.pcHeroTab = head.add(button_inst("HeroTab", "HERO", None, "left", (260, 96),
                                              (450, 0), BLUE, 38))
        self.pcBankTab = head.add(button_inst("BankTab", "BANK", None, "left", (260, 96),
                                              (730, 0), BLUE, 38))
        head.add(pic("MoneyIcon", "IconMoney", (80, 62), (960, 0), anchor="left"))
        self.pcMoney = head.add(label("Money", "0", "left", (200, 70), (1110, 0), 42, WHITE,
                                      "MiddleLeft", True))
        head.add(pic("StarIcon", "IconStar", (64, 64), (1250, 0), anchor="left"))
        self.pcStars = head.add(label("Stars", "0", "left", (140, 70), (1360, 0), 42, WHITE,
                                      "MiddleLeft", True))
        self.pcLevel = head.add(label("Level", "LEVEL 1", "left", (220, 50), (1540, 18), 30,
                                      YELLOW, bold=True))
        lvbar = head.add(ui("LevelBar", "left", (200, 16), (1540, -24),
                            [image([0, 0, 0, 0.6], raycast=False)]))
        self.pcLevelFill = lvbar.add(fill_all("Fill", [image(GREEN, raycast=False,
                                                             fill=("Horizontal", 0, 0))],
                                              inset=2))
        self.pcClose = head.add(icon_button_inst("CloseButton", "", "IconClose", "right",
                                                 (-70, 0), (96, 96), color=CLEAR,
                                                 shortcut="escape"))
        pages = screen.add(ui("Pages", "stretch", (-60, -200), (0, -70)))
        self._store_page(pages)
        self.heroPage = pages.add(fill_all("HeroPage", [image(CARD, raycast=False)], active=False))
        hero.build_page(self.heroPage)
        bank = pages.add(fill_all("BankPage", [image(CARD, raycast=False)], active=False))
        self.bankPage = bank
        bank.add(label("Title", "BANK", "top", (800, 100), (0, -80), 60, YELLOW, bold=True))
        self.cashVideo = bank.add(ui("CashOffer", "center", (520, 420), (-320, -40),
                                     [image(PANEL), U.button()], children=[
                                         pic("Icon", "IconMoney", (220, 170), (0, 80)),
                                         label("Amount", "+100", "center", (400, 80), (0, -40),
                                               60, GREEN, bold=True),
                                         label("Label", "WATCH A VIDEO", "bottom", (460, 60),
                                               (0, 50), 34, WHITE, bold=True)]))
        self.starVideo = bank.add(ui("StarOffer", "center", (520, 420), (320, -40),
                                     [image(PANEL), U.button()], children=[
                                         pic("Icon", "IconStar", (180, 180), (0, 80)),
                                         label("Amount", "+10", "center", (400, 80), (0, -40), 60,
                                               YELLOW, bold=True),
                                         label("Label", "WATCH A VIDEO", "bottom", (460, 60),
                                               (0, 50), 34, WHITE, bold=True)]))
        self.noCash = screen.add(ui("NoCash", "center", (700, 120), (0, 0), [image(RED)],
                                    active=False, children=[
                                        fill_all("Text", [text("Not Enough Money!", 46,
                                                               bold=True)])]))
        self.noStarHero = screen.add(ui("NoStars", "center", (700, 120), (0, 0), [image(RED)],
                                        active=False, children=[
                                            fill_all("Text", [text("Not Enough Stars!", 46,
                                                                   bold=True)])]))

    def _results(self):
        p = self.panels
        done = p.add(dim("CompletePanel", alpha=0.8))
        self.complete = done
        card = done.add(ui("Card", "center", (1000, 760), (0, 0), [image(PANEL)]))
        card.add(label("Title", "JOB DONE!", "top", (900, 110), (0, -80), 72, GREEN, bold=True))
        self.lvlName = card.add(label("MissionName", "", "top", (900, 70), (0, -170), 40, WHITE))
        money = card.add(ui("MoneyRow", "center", (700, 120), (0, 60)))
        money.add(pic("Icon", "IconMoney", (120, 92), (-230, 0)))
        self.lvlMoney = money.add(ui("Amount", "center", (400, 110), (60, 0), [
            text("+$0", 72, GREEN, "MiddleLeft", True),
            {"type": "AudioSource", "clip": "click", "volume": 0.5},
            {"type": "DelayedCounter", "countingDelay": 0.03}]))
        stars = card.add(ui("StarsRow", "center", (700, 120), (0, -70), active=False))
        self.starsRow = stars
        stars.add(pic("Icon", "IconStar", (100, 100), (-230, 0)))
        self.lvlStars = stars.add(ui("Amount", "center", (400, 110), (60, 0), [
            text("+0", 72, YELLOW, "MiddleLeft", True),
            {"type": "AudioSource", "clip": "click", "volume": 0.5},
            {"type": "DelayedCounter", "countingDelay": 0.05}]))
        bottom = card.add(ui("BottomButtons", "bottom", (900, 140), (0, 90), active=False))
        self.bottomButtons = bottom
        self.doubleBtn = bottom.add(button_inst("DoubleButton", "x2 VIDEO", None, "center",
                                                (380, 120), (-210, 0), ORANGE))
        self.okBtn = bottom.add(button_inst("OkButton", "OK", None, "center", (380, 120),
                                            (210, 0), GREEN, shortcut="return"))
        fail = p.add(dim("FailPanel", alpha=0.8))
        self.fail = fail
        card = fail.add(ui("Card", "center", (1000, 800), (0, 0), [image(PANEL)]))
        card.add(label("Title", "TIME'S UP!", "top", (900, 110), (0, -80), 72, RED, bold=True))
        self.failName = card.add(label("MissionName", "", "top", (900, 70), (0, -170), 40, WHITE))
        card.add(label("Text", "Keep going with three more minutes, or start the job over.",
                       "center", (860, 120), (0, 90), 36, DIM))
        self.reviveVideo = card.add(button_inst("ReviveVideoButton", "+3 MIN (VIDEO)", None,
                                                "center", (640, 110), (0, -50), ORANGE, 38))
        self.reviveCoins = card.add(button_inst("ReviveCoinsButton", "+3 MIN FOR 100 $", None,
                                                "center", (640, 110), (0, -180), GREEN, 38))
        self.restart = card.add(button_inst("RestartButton", "START OVER", None, "bottom",
                                            (640, 110), (0, 90), GREY, 38, shortcut="return"))

    def _settings(self):
        bg = self.panels.add(fill_all("SettingsBackground", [image([0.04, 0.05, 0.08, 0.0])],
                                      active=False))
        self.settingsBg = bg
        panel = bg.add(ui("SettingsPanel", "center", (1000, 820), (0, 0), [image(PANEL)],
                          active=False))
        self.settingsPanel = panel
        panel.add(label("Title", "SETTINGS", "top", (900, 110), (0, -75), 64, YELLOW, bold=True))
        self.musicToggle = self._toggle(panel, "MusicToggle", "MUSIC", 190)
        self.sfxToggle = self._toggle(panel, "SoundToggle", "SOUND EFFECTS", 70)
        panel.add(label("SensitivityLabel", "LOOK SPEED", "center", (700, 60), (0, -40), 40,
                        WHITE, "MiddleLeft", True))
        slider = panel.add(ui("Sensitivity", "center", (700, 50), (0, -110),
                              [image([0, 0, 0, 0.6])]))
        area = slider.add(fill_all("FillArea", inset=6))
        fill = area.add(ui("Fill", "stretch", (0, 0), (0, 0), [image(GREEN, raycast=False)]))
        handle = slider.add(ui("Handle", "center", (56, 76), (0, 0), [image(WHITE,
                                                                            "JoystickKnob",
                                                                            raycast=False)]))
        slider.comps.append({"type": "Slider", "minValue": 5, "maxValue": 40, "value": 17,
                             "fillRect": fill.ref("RectTransform"),
                             "handleRect": handle.ref("RectTransform")})
        self.slider = slider
        self.privacyBtn = panel.add(button_inst("PrivacyButton", "PRIVACY", None, "bottom",
                                                (280, 90), (-300, 190), GREY, 32))
        self.moreGamesBtn = panel.add(button_inst("MoreGamesButton", "MORE GAMES", None,
                                                  "bottom", (280, 90), (0, 190), GREY, 32))
        self.settingsClose = panel.add(button_inst("CloseButton", "CLOSE", None, "bottom",
                                                   (280, 90), (300, 190), GREEN, 32,
                                                   shortcut="escape"))
        panel.add(label("Version", "Cleanup Crew", "bottom", (600, 40), (0, 50), 26, DIM))

    def _toggle(self, panel, name, caption, y):
        row = panel.add(ui(name, "center", (700, 90), (0, y), [image([0, 0, 0, 0.35])]))
        row.add(label("Label", caption, "left", (450, 80), (250, 0), 40, WHITE, "MiddleLeft",
                      True))
        box = row.add(ui("Box", "right", (76, 76), (-50, 0), [image(WHITE)]))
        check = box.add(ui("Check", "center", (64, 64), (0, 0), [image(WHITE, "IconTick",
                                                                       raycast=False)]))
        row.comps.append({"type": "Toggle", "targetGraphic": box.ref("Image"),
                          "graphic": check.ref("Image"), "isOn": True})
        return row

    def _mission_and_loading(self):
        p = self.panels
        mp = p.add(fill_all("MissionNamePanel", [image([0.05, 0.06, 0.09, 0])], active=False))
        self.missionPanel = mp
        card = mp.add(ui("Card", "center", (1200, 300), (0, 0), [image(PANEL)], active=False))
        self.missionImg = card
        card.add(label("Label", "NEW JOB", "top", (1100, 60), (0, -50), 36, DIM, bold=True))
        self.missionText = card.add(label("Name", "", "center", (1100, 120), (0, -20), 72, YELLOW,
                                          bold=True))
        lp = p.add(fill_all("LoadingPanel", [image([0.05, 0.05, 0.06, 1])], active=False))
        self.loading = lp
        lp.add(label("Title", "CLEANUP CREW", "center", (1400, 160), (0, 120), 100,
                     [0.85, 0.15, 0.12, 1], bold=True))
        lp.add(pic("Truck", "IconTruck", (200, 200), (0, -80)))
        track = lp.add(ui("Bar", "center", (900, 40), (0, -260), [image([0.2, 0.2, 0.22, 1],
                                                                        raycast=False)]))
        self.loadingFill = track.add(fill_all("Fill", [
            image([0.85, 0.15, 0.12, 1], raycast=False, fill=("Horizontal", 0, 0))], inset=4))
        lp.add(label("Text", "Driving to the job...", "center", (800, 60), (0, -330), 34, DIM))
