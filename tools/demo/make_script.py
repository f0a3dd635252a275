#!/usr/bin/env python3
"""Writes the runner script that plays the whole game from a fresh data folder, as a player does:
the consent and first-run notices and the four safe-house missions (the steps of the early-game
playthrough), the hero skill, one evidence-hunt level, every House job in board order and every
Office job once the second job has unlocked them, each cleaned whole with the right tool, one job
left to run out of time and revived, and one product of each store kind bought as soon as the
money allows.

    python3 tools/demo/make_script.py [--short] [--out FILE] [--stages FILE] [--check FILE]

The jobs and their stains, bodies and trash are read from the shipped gameplay scene
(game_content.py), so new jobs are played with no change here. Each stage ends with a state
dump "@OUT@/NN_name.json" and a screenshot "@SHOTS@/NN_name.png". The step "@FIND_EVERY_ITEM@"
stands for the taps that find the hunt's items: where they are on the screen is known only once
the level is open, so whoever plays the script fills it in (tools/demo/play_demo.py, and the
full-game test) by playing up to it and reading the dump's screen_objects.

--short plays what the full-game test needs: every safe-house mission, the first three House
jobs, the first Office job, and more jobs only while a store kind is still unbought, with
shorter waits where the game lets the player go on sooner. --check compares the output with a
committed file and fails when it is out of date.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from game_content import ROOT, STORE_KINDS, Content  # noqa: E402

FIND_MARKER = "@FIND_EVERY_ITEM@"
EARLY_GAME = os.path.join(ROOT, "tests", "content", "playthrough_first_run.json")

# UI paths of the gameplay scene.
TOOLS = "Canvas/ControlsPanel/ToolsButton"
ACTIONS = "Canvas/ActionLayer/"
OFF_BUTTON = "Canvas/ControlsPanel/TopBar/StarButton"  # where a held button is let go
SCREEN = "Canvas/Panels/Computer/ComputerPanel/Screen/"
STORE = SCREEN + "Pages/StorePage/"
BOARD = "Canvas/Panels/JobBoard/"
COMPLETE_OK = "Canvas/Panels/CompletePanel/Card/BottomButtons/OkButton"
TRUCK = "Vehicles/Truck/Body"
# The walk goes to the desk and the sink as wholes: their small parts (the monitor, the top)
# give the walk no spot with a clear view of them.
COMPUTER = "SafeHouse/Props/Furniture/Computer"
SINK = "SafeHouse/Props/Furniture/Sink"
BUCKET = "WaterBucket"  # the bucket once it is put down
PACKED = "PackedBody"

# How far the plan's idea of a tool's or the water's dirt may be from the game's: a stain's last
# frame takes a little more than it needed.
DIRT_MARGIN = 0.05
# A stain is cleaned from up to 4 m away (the look reaches 10 m): a stain under a table or by
# a wall may have no clear view from nearer.
STAIN_REACH = 3.0
STAINS_PER_OFFER = 3  # the clean-stains video is offered after every third stain of a job
REVIVE_PRICE = 100  # the fail panel's "+3 MIN FOR 100 $"

# The early game's own dumps that end the safe-house stages (its other dumps are left out).
EARLY_STAGES = {
    "04_move_around": ("notices", "Accepted the privacy notice, closed the bank page, read "
                       "the welcome, picked a green blood colour and learnt to look around"),
    "06_tools_collected": ("collect_tools", "Safe-house mission 1: picked up the sponge, the "
                           "mop, the trash bin and the bucket"),
    "17_job_done": ("first_job", "Safe-house mission 2, the first job (Quiet Suburb): mopped "
                    "the pools, washed the mop in the bucket, sponged the smear, packed the "
                    "body into the truck, binned the trash"),
    "21_check_computer": ("wash_tools", "Safe-house mission 3: washed every tool at the sink"),
    "22_next_mission": ("check_computer", "Safe-house mission 4: checked the computer"),
}


class Plan:
    """The script being written, with what the player holds and owns as the game will have it."""

    def __init__(self, content, short):
        self.content, self.short = content, short
        self.show_cleaning = False
        self.steps, self.stages = [], []
        self.tool = "Hand"
        caps = content.tool_capacities()
        self.capacity = {"Mop": caps["mop"], "Sponge": caps["sponge"]}
        self.bucket_capacity = caps["bucket"]
        self.trash_capacity = caps["trash bin"]  # the sink empties it after every job
        self.dirt = {"Mop": 0.0, "Sponge": 0.0}
        self.bucket_dirt = 0.0
        self.money = 0  # the least the record holds: rewards without their bonuses
        self.stars = 0
        self.unbought = [k[0] for k in STORE_KINDS]
        self.completed = {"House": 0, "Office": 0}

    # --- steps ------------------------------------------------------------------------------

    def add(self, *steps):
        self.steps.extend(steps)

    def wait(self, seconds):
        self.add({"wait": round(seconds, 2)})

    def tap(self, path, then=0.4):
        self.add({"tap": path})
        if then:
            self.wait(then)

    def stage(self, name, caption, dump=True):
        """Ends a stage: its screenshot, and its state dump unless the stage dumps later (see
        dump_stage)."""
        number = "%02d_%s" % (len(self.stages) + 1, name)
        self.stages.append({"name": number, "caption": caption})
        self.add({"screenshot": "@SHOTS@/%s.png" % number})
        if dump:
            self.dump_stage()

    def dump_stage(self):
        self.add({"dump": "@OUT@/%s.json" % self.stages[-1]["name"]})

    def go_to(self, path, within=None):
        step = {"walk_to": path}
        if within:
            step["within"] = within
        self.add(step)

    def select(self, tool):
        if self.tool == tool:
            return
        self.tap(TOOLS)
        self.tap(TOOLS + "/ToolPanel/%sButton" % tool)
        self.tool = tool

    # --- the early game ----------------------------------------------------------------------

    def early_game(self):
        """The consent, the notices and the four safe-house missions, as the early-game
        playthrough plays them; its stage dumps are renamed, its screenshots left out."""
        with open(EARLY_GAME, encoding="utf-8") as f:
            early = json.load(f)
        for step in early:
            if "screenshot" in step:
                continue
            if "dump" in step:
                name = os.path.splitext(os.path.basename(step["dump"]))[0]
                if name in EARLY_STAGES:
                    self.stage(*EARLY_STAGES[name])
                continue
            self.add(step)
        jobs = self.content.jobs()
        first = jobs[0]
        self.money = 50 + first.money  # the tools mission pays 50, the first job its reward
        self.stars = 2 + first.stars
        self.completed["House"] = 1
        self.tool = "Hand"  # the sink mission ends with the hands free

    # --- the computer ----------------------------------------------------------------------

    def open_computer(self):
        self.go_to(COMPUTER)
        self.tap(ACTIONS + "ComputerButton", 0.8)

    def close_computer(self):
        self.tap(SCREEN + "Header/CloseButton", 1.0)

    def hero_skill(self):
        card, price = self.content.hero_skill()
        self.open_computer()
        self.tap(SCREEN + "Header/HeroTab")
        self.tap(card + "/Locked/Buy", 0.6)
        self.stars -= price
        self.stage("hero_skill", "Bought the first mop skill on the hero page for %d stars"
                   % price)
        self.close_computer()

    def shopping(self, reserve):
        """Buys the cheapest product of each kind not bought yet that the money allows, keeping
        reserve for what is still to pay (the revive)."""
        buys = []
        for kind, tab, card, _, _ in STORE_KINDS:
            if kind not in self.unbought:
                continue
            index, price = self._cheapest(kind)
            if self.money - price < reserve:
                continue
            buys.append((kind, tab, card, index, price))
            self.money -= price
            self.unbought.remove(kind)
        if not buys:
            return
        self.open_computer()
        self.tap(SCREEN + "Header/StoreTab")
        for kind, tab, card, index, price in buys:
            panel = {"ToolsTab": "ToolsPanel", "SafeHouseTab": "SafeHousePanel",
                     "TrucksTab": "TrucksPanel"}[tab]
            self.tap(STORE + tab)
            self.tap(STORE + "%s/%s%d/BuyButton" % (panel, card, index), 0.6)
            # The first of a kind none of which is in use (the washers) is in use once bought.
            if any(e.get("inUse") for e in self.content.catalogue(kind)):
                self.tap(STORE + "%s/%s%d/SelectButton" % (panel, card, index), 0.6)
            if kind in ("mop", "sponge", "bucket"):
                power = self.content.catalogue(kind)[index]["Power"]
                if kind == "bucket":
                    self.bucket_capacity = power
                else:
                    self.capacity[kind.capitalize()] += power - self._starting_power(kind)
        names = ", ".join("%s ($%d)" % (b[0], b[4]) for b in buys)
        self.stage("store", "Bought and chose in the store: " + names)
        self.close_computer()

    def _cheapest(self, kind):
        entries = self.content.catalogue(kind)
        best = None
        for i, e in enumerate(entries):
            if e.get("isUnlocked"):
                continue
            # Trucks: only the box-truck models (even entries) keep the truck the script walks to.
            if kind == "truck" and i % 2 == 1:
                continue
            if best is None or e["price"] < entries[best]["price"]:
                best = i
        return best, entries[best]["price"]

    def _starting_power(self, kind):
        return self.content.catalogue(kind)[0]["Power"]

    # --- the evidence hunt -----------------------------------------------------------------

    def evidence_hunt(self):
        self.tap("Canvas/ControlsPanel/TopBar/EvidenceHuntButton", 0.8)
        self.tap("Canvas/Panels/EvidenceHuntOffer/PlayButton", 3.0)
        self.add(FIND_MARKER)
        self.wait(5.0)
        # The picture shows the hunt's result; the record is read back in the safe house.
        self.stage("evidence_hunt", "Played the evidence hunt's first level: found every "
                   "listed item in the picture", dump=False)
        self.tap("Canvas/CompletePanel/Card/BottomButtons/OkButton", 6.0)
        self.dump_stage()
        self.money += 150
        self.stars += 3
        self.tool = "Hand"

    # --- jobs --------------------------------------------------------------------------------

    def start_job(self, job):
        """From the safe house: the truck, the job's list and its card, the drive there."""
        self.go_to(TRUCK)
        self.tap(ACTIONS + "StartJobButton", 0.8)
        self.tap(BOARD + "ModeSelection/%sButton" % job.mode, 1.0)
        # The board lists the jobs of the list not done yet, in their order.
        self.tap(BOARD + "JobList/Inner/Job%d" % (job.index - self.completed[job.mode]), 0.6)
        self.tap(BOARD + "StartJobPanel/StartButton", 5.1 + job.cutscene)
        self.tool = "Hand"
        self.job = job
        self.show_cleaning = not self.short and any(st.tool == "Mop" for st in job.stains)
        self.stains_cleaned = 0
        self.stain_task = sum(t.get("totalValue", 0) for t in job.tasks
                              if t.get("Type") == "RemoveStain")

    def wash(self, tool):
        """Washes the tool in hand in the bucket. Water that is not full takes what it can and
        the tool comes out clean; full water takes nothing, and is changed first (the game
        offers the change only then)."""
        # The bucket comes out of the truck only for the wash, and goes back in the hands
        # after it: a bucket left on the floor stands in the walk's way.
        # Outside on the path the job started on there is room in front to put it down; by a
        # wall just scrubbed the game refuses the drop (the bucket would stand in the wall).
        if getattr(self, "job", None) is not None:
            self.go_to(self.job.root + "/PlayerStart", 1.5)
        self.select("Bucket")
        self.tap(ACTIONS + "DropButton", 0.6)
        self.select(tool)
        self.go_to(BUCKET)
        full = self.bucket_capacity
        if abs(self.bucket_dirt - full) < DIRT_MARGIN or \
                abs(self.bucket_dirt + self.dirt[tool] - full) < DIRT_MARGIN:
            raise SystemExit("make_script: the bucket's water would be about full after a wash "
                             "(%.2f of %d); the plan cannot tell whether the game offers to "
                             "change it" % (self.bucket_dirt + self.dirt[tool], full))
        if self.bucket_dirt >= full:
            self.tap(ACTIONS + "ChangeWaterButton", 7.0)
            self.bucket_dirt = 0.0
            self.go_to(BUCKET)
        self.tap(ACTIONS + "%sWashButton" % tool, 2.0)
        self.bucket_dirt = min(full, self.bucket_dirt + self.dirt[tool])
        self.dirt[tool] = 0.0
        self.select("Bucket")

    def clean_stain(self, stain):
        """Holds the clean button as long as the stain needs (with a margin), in passes when
        the tool fills up before the stain is clean."""
        tool = stain.tool
        self.select(tool)
        left = stain.dirt()  # the dirt still on the floor or wall, as the tool takes it up
        while left > 1e-6:
            room = self.capacity[tool] - self.dirt[tool]
            if room < min(left, self.capacity[tool]) + DIRT_MARGIN:
                self.wash(tool)
                self.select(tool)  # the wash ends with the bucket in hand
                continue
            take = min(left, room - DIRT_MARGIN)
            self.go_to(stain.path, STAIN_REACH)
            self.add({"press": ACTIONS + "%sCleanButton" % tool})
            # Dirt comes up at the stain's cleaning rate a second; a quarter more and half a
            # second to be safe (holding on a clean stain does nothing).
            hold = take / stain.rate * 1.25 + 0.5
            if self.show_cleaning:
                # The demo shows each job's first stain half cleaned.
                self.show_cleaning = False
                self.wait(hold / 2)
                self.stage("cleaning_" + _slug(self.job.name), "%s: mopping the first pool, "
                           "the tasks on the left, the clock above" % self.job.name)
                hold -= hold / 2
            self.wait(hold)
            self.add({"release": OFF_BUTTON})
            self.dirt[tool] += take
            left -= take
        self.stains_cleaned += 1
        # Every third stain of a job, the last one aside, the game offers a video that takes
        # off some of the rest; the player says no thanks.
        if self.stains_cleaned % STAINS_PER_OFFER == 0 and self.stains_cleaned < self.stain_task:
            self.tap("Canvas/Panels/CleanStainsOffer/SkipButton", 0.6)

    def load_body(self, body):
        self.select("Hand")
        self.go_to(body)
        self.tap(ACTIONS + "PackBodyButton", 6.0)
        self.go_to(PACKED)
        self.tap(ACTIONS + "PickBodyButton", 0.8)
        self.go_to(TRUCK)
        self.tap(ACTIONS + "ThrowBodyButton", 2.5)

    def collect_trash(self, item):
        self.select("TrashBin")
        self.go_to(item)
        self.tap(ACTIONS + "CollectTrashButton", 1.0)

    def clean_job(self, job, trash=True):
        """Cleans the job: the floor stains with the mop, the wall stains with the sponge, the
        bodies into the truck, and (unless trash is False) the trash into the bin."""
        if len(job.trash) > self.trash_capacity:
            raise SystemExit("make_script: %s has more trash than the bin holds" % job.name)
        for stain in [s for s in job.stains if s.tool == "Mop"]:
            self.clean_stain(stain)
        for stain in [s for s in job.stains if s.tool == "Sponge"]:
            self.clean_stain(stain)
        for body in job.bodies:
            self.load_body(body)
        if trash:
            self.clean_trash(job)

    def clean_trash(self, job):
        # The last task done ends the job: its result panel counts up the pay.
        for item in job.trash:
            self.collect_trash(item)

    def finish_job(self, job, caption):
        self.wait(8.0)
        self.stage("job_" + _slug(job.name), caption)
        self.tap(COMPLETE_OK, 0.6)
        self.tap("Canvas/Panels/EvidenceHuntOffer/SkipButton", 7.0)
        self.money += job.money
        self.stars += job.stars
        self.completed[job.mode] += 1
        self.tool = "Hand"
        self.wash_at_sink()

    def wash_at_sink(self):
        self.go_to(SINK)
        self.tap(ACTIONS + "SinkButton", 7.0)
        self.dirt = {"Mop": 0.0, "Sponge": 0.0}
        self.bucket_dirt = 0.0

    def play_job(self, job):
        self.start_job(job)
        self.clean_job(job)
        self.finish_job(job, "%s job %s: cleaned %d stains, loaded %d bodies, binned %d trash "
                        "items; paid $%d and %d stars" % (job.mode, job.name, len(job.stains),
                                                           len(job.bodies), len(job.trash),
                                                           job.money, job.stars))

    def fail_and_revive(self, job):
        """Cleans all of the job but its trash, lets the timer run out (waiting the job's whole
        time is sure to), revives with cash and bins the trash."""
        if not job.trash:
            raise SystemExit("make_script: %s has no trash to leave for after the revive"
                             % job.name)
        self.start_job(job)
        self.clean_job(job, trash=False)
        self.wait(job.level_time + 3.0)
        self.stage("failed_" + _slug(job.name), "%s: cleaned all but the trash and let the "
                   "timer run out; the fail panel offers more time" % job.name)
        self.tap("Canvas/Panels/FailPanel/Card/ReviveCoinsButton", 1.5)
        self.money -= REVIVE_PRICE
        self.stage("revived_" + _slug(job.name),
                   "Took three more minutes for $%d" % REVIVE_PRICE)
        self.clean_trash(job)
        self.finish_job(job, "%s finished after the revive: paid $%d and %d stars"
                        % (job.name, job.money, job.stars))


def _slug(name):
    return "".join(c if c.isalnum() else "_" for c in name.lower()).strip("_")


def build(content, short):
    plan = Plan(content, short)
    plan.early_game()
    plan.hero_skill()
    plan.evidence_hunt()
    jobs = content.jobs()
    house = [j for j in jobs if j.mode == "House"][1:]  # the first is the safe-house job
    office = [j for j in jobs if j.mode == "Office"]
    # The short run: the first four House jobs (the safe-house one among them) and the first
    # Office job, whose pay buys one product of every store kind.
    order = house[:3] + office[:1] if short else house + office
    timed = [j for j in order if j.timed]  # the shortest timer is the one left to run out
    failing = min(timed, key=lambda j: j.level_time) if timed else None
    revive_paid = failing is None
    plan.shopping(0 if revive_paid else REVIVE_PRICE)
    for job in order:
        if job is failing:
            plan.fail_and_revive(job)
            revive_paid = True
        else:
            plan.play_job(job)
        plan.shopping(0 if revive_paid else REVIVE_PRICE)
    return plan


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--short", action="store_true", help="the full-game test's script")
    parser.add_argument("--out", help="where to write the script (default: standard output)")
    parser.add_argument("--stages", help="where to write the stage list with captions")
    parser.add_argument("--check", help="fail when this file differs from the output")
    args = parser.parse_args()
    plan = build(Content(), args.short)
    if plan.unbought and not args.short:
        print("make_script: the jobs pay too little to buy a %s" % ", ".join(plan.unbought),
              file=sys.stderr)
        return 1
    text = "[\n" + ",\n".join("  " + json.dumps(s) for s in plan.steps) + "\n]\n"
    if args.check:
        with open(args.check, encoding="utf-8") as f:
            if f.read() != text:
                print("make_script: %s is out of date; run python3 tools/demo/make_script.py "
                      "%s--out %s" % (args.check, "--short " if args.short else "", args.check),
                      file=sys.stderr)
                return 1
        return 0
    if args.out:
        with open(args.out, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        sys.stdout.write(text)
    if args.stages:
        with open(args.stages, "w", encoding="utf-8") as f:
            json.dump(plan.stages, f, indent=1)
            f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
