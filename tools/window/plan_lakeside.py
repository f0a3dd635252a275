#!/usr/bin/env python3
"""Writes lakeside_cabin.json: the window steps that play the Lakeside Cabin job.

    python3 tools/window/plan_lakeside.py DATA_DIR [GAME]

DATA_DIR is a folder made by prepare_lakeside.sh. Each move is rehearsed headless (plan.py), so
the walks and turns land where the job's objects are; the file holds only keys, clicks and drags.
"""

import os
import sys

from plan import Plan

HERE = os.path.dirname(os.path.abspath(__file__))
SCENE = "Jobs/LakesideCabin/Props/CrimeScene/"
TOOLS_Y = 644
TOOL_X = {"hand": 330, "sponge": 414, "mop": 490, "bin": 576, "bucket": 656, "washer": 736}


def tool(p, name):
    p.add({"key": "t"}, {"wait": 0.4}, {"click": [TOOL_X[name], TOOLS_Y]}, {"wait": 0.5})


def report(p, what):
    x, z, yaw, pitch = p.where()
    print("%-22s at (%.2f, %.2f) yaw %.1f pitch %.1f tasks %s actions %s"
          % (what, x, z, yaw, pitch, p.tasks(), p.actions()))


def main():
    data = sys.argv[1]
    game = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "../../build/cleanup-crew")
    p = Plan(game, data, os.path.join(HERE, "restart.json"), (600.0, 0.0))
    stage = int(os.environ.get("STAGE", "99"))
    # The bank page the restart shows, then the job resuming.
    p.add({"wait": 2.6}, {"key": "Escape"}, {"wait": 14.0}, {"shot": "01_arrival.png"})
    report(p, "arrival")
    # In through the front door, the mop out.
    p.walk_to(-2.6, 0.0)
    p.add({"key": "t"}, {"wait": 0.5}, {"shot": "02_tool_panel.png"},
          {"click": [TOOL_X["mop"], TOOLS_Y]}, {"wait": 0.5})
    report(p, "in with the mop")
    if stage < 2:
        return p.save(os.path.join(HERE, "lakeside_cabin.json"))
    p.aim(SCENE + "Blood2")
    p.add({"hold_key": "e", "seconds": 3.0}, {"wait": 0.3})
    report(p, "Blood2 mopped")
    p.aim(SCENE + "Blood1")
    p.add({"hold_key": "e", "seconds": 1.2}, {"shot": "03_mopping.png"},
          {"hold_key": "e", "seconds": 8.0}, {"wait": 0.3})
    report(p, "Blood1 mopped")
    if p.tasks()[0] == "20%":
        # The mop is full: the bucket down, the mop washed in it, then the rest of the pool.
        tool(p, "bucket")
        p.add({"key": "e"}, {"wait": 1.0})
        report(p, "bucket dropped")
        tool(p, "mop")
        p.aim("WaterBucket")
        p.add({"key": "q"}, {"wait": 2.0})
        report(p, "mop washed")
        p.aim(SCENE + "Blood1")
        p.add({"hold_key": "e", "seconds": 6.0}, {"wait": 0.3})
        report(p, "Blood1 mopped")
    # The smear on the back wall, with the sponge.
    tool(p, "sponge")
    p.aim(SCENE + "Smear1")
    p.add({"hold_key": "e", "seconds": 5.0}, {"wait": 0.3})
    report(p, "Smear1 sponged")
    # Three stains clean: the game offers a video that takes off the rest ("In a hurry?").
    for _ in range(10):
        if p.shows("NO THANKS"):
            p.add({"shot": "04_in_a_hurry_offer.png"}, {"click": [766, 480]}, {"wait": 0.5})
            break
        p.add({"wait": 0.5})
    report(p, "offer closed")
    # The trash in the living room, with the bin.
    tool(p, "bin")
    for name in ("TrashBottle1", "TrashBag1", "TrashPaper1"):
        p.aim(SCENE + name)
        p.add({"key": "e"}, {"wait": 0.6})
        report(p, name)
    # The first body: packed with the hand, carried out of the front door, into the truck.
    tool(p, "hand")
    p.aim(SCENE + "Victim1")
    p.add({"key": "e"}, {"wait": 2.5}, {"shot": "05_packing_the_body.png"}, {"wait": 3.5})
    report(p, "Victim1 packed")
    carry_out(p, "06_body_carried.png", "07_body_in_the_truck.png")
    if stage < 3:
        return p.save(os.path.join(HERE, "lakeside_cabin.json"))
    # Back in: the bathroom behind the right-hand door (the can, the smear by the toilet).
    # The can is taken from the doorway: close to it, the aim points steeply down and a few
    # centimetres of walk decide whether it is hit.
    p.walk_path([(-2.45, -2.4), (-2.45, -0.3), (0.8, 0.25), (1.6, 0.25)])
    tool(p, "bin")
    p.aim(SCENE + "TrashCan1")
    p.add({"key": "e"}, {"wait": 0.6})
    report(p, "TrashCan1")
    p.walk_path([(2.6, 0.25), (3.4, 1.1)])
    tool(p, "sponge")
    p.aim(SCENE + "Smear2")
    p.add({"hold_key": "e", "seconds": 6.0}, {"wait": 0.3})
    report(p, "Smear2 sponged")
    # The bedroom: the pool in its doorway with the mop, then the second body.
    p.walk_path([(2.6, 0.25), (0.8, 0.25), (0.8, 4.75)])
    tool(p, "mop")
    p.aim(SCENE + "Blood3")
    p.add({"hold_key": "e", "seconds": 6.0}, {"wait": 0.3})
    report(p, "Blood3 mopped")
    # A done task leaves the list; a percentage left (the trash is done) is the blood's.
    if any(t.endswith("%") for t in p.tasks()):
        wash_and_finish(p, SCENE + "Blood3")
    p.add({"shot": "08_task_list_near_done.png"})
    p.walk_path([(3.0, 4.6)])
    tool(p, "hand")
    p.aim(SCENE + "Victim2")
    p.add({"key": "e"}, {"wait": 6.0})
    report(p, "Victim2 packed")
    p.walk_path([(1.3, 4.6)])
    carry_out(p, None, None, via=[(0.8, 3.0), (-2.45, -0.2)])
    for _ in range(20):
        if p.shows("JOB DONE!"):
            break
        p.add({"wait": 0.5})
    p.add({"wait": 0.5}, {"shot": "09_job_done.png"})
    report(p, "the end")
    p.save(os.path.join(HERE, "lakeside_cabin.json"))


def carry_out(p, carried_shot, thrown_shot, via=()):
    """Picks up the packed body in view, walks it out of the front door and throws it in."""
    p.aim("PackedBody")
    p.add({"wait": 0.3}, {"key": "e"}, {"wait": 0.8})
    report(p, "carrying")
    p.walk_path(list(via) + [(-2.45, -0.3), (-2.45, -2.4)])
    if carried_shot:
        p.add({"shot": carried_shot})
    p.walk_path([(2.0, -4.6)])
    p.aim("Vehicles/Truck/Body")
    for _ in range(6):
        if "ThrowBodyButton" in p.actions():
            break
        p.add({"hold_key": "w", "seconds": 0.3}, {"wait": 0.2})
    report(p, "at the truck")
    p.add({"key": "e"}, {"wait": 1.2})
    if thrown_shot:
        p.add({"shot": thrown_shot})
    p.add({"wait": 1.3})
    report(p, "thrown")


def wash_and_finish(p, stain):
    """The mop is full: the bucket down, the mop washed in it, then the rest of the pool."""
    tool(p, "bucket")
    report(p, "bucket out")
    p.add({"key": "e"}, {"wait": 1.0})
    tool(p, "mop")
    p.aim("WaterBucket")
    p.add({"key": "q"}, {"wait": 2.0})
    report(p, "mop washed")
    p.aim(stain)
    p.add({"hold_key": "e", "seconds": 4.0}, {"wait": 0.3})
    report(p, "pool mopped")


if __name__ == "__main__":
    main()
