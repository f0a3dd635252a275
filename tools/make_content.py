#!/usr/bin/env python3
"""Writes the game's content files: content/build.json (scenes, layers, tags, assets), the
templates under content/templates/, and the scenes "Consent", "SplashScreen",
"Gameplay_CrimeScene" and "EvidenceHunt".

Run tools/make_textures.py, tools/make_sounds.py and tools/make_hunt_art.py first when their
output changed: build.json reads the pictures' sizes and the clips' lengths from the files, and
the evidence hunt's levels come from tools/contentgen/hunt_levels.json.

    python3 tools/make_content.py [--content content] [--src src]

A field that the scene needs but whose class does not describe it yet is written as a comment key
("//Field") and listed at the end; run the script again once the class describes it.
"""

import argparse
import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from contentgen import assets, gameplay, hunt, startup  # noqa: E402
from contentgen.described import Registry  # noqa: E402
from contentgen.node import scene_file, template_file, write_json  # noqa: E402
from contentgen.templates import TEMPLATES  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--content", default=os.path.join(HERE, "..", "content"))
    ap.add_argument("--src", default=os.path.join(HERE, "..", "src"))
    args = ap.parse_args()
    content = os.path.abspath(args.content)
    registry = Registry(os.path.abspath(args.src))
    with open(os.path.join(content, "settings.json"), encoding="utf-8") as f:
        links = json.load(f)["links"]

    write_json(os.path.join(content, "build.json"), assets.build_file(content))

    tdir = os.path.join(content, "templates")
    if os.path.isdir(tdir):
        shutil.rmtree(tdir)  # a template dropped from the list leaves no stale file behind
    templates = {**TEMPLATES, **hunt.TEMPLATES}
    for name, make in sorted(templates.items()):
        root = make()
        doc = registry.filter_tree(template_file(root), "templates/" + name)
        path = os.path.join(tdir, name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_json(path, doc)

    scenes = {
        "Consent": startup.consent(),
        "SplashScreen": startup.splash(),
        "Gameplay_CrimeScene": (gameplay.build(links),
                                "The safe house, the four safe-house missions, the jobs (each "
                                "far from the safe house), the player, the trucks, the gameplay "
                                "canvas and its controllers. Written by tools/make_content.py."),
        "EvidenceHunt": hunt.build(),
    }
    for name, (objects, note) in scenes.items():
        doc = scene_file(objects, note)
        for o in doc["objects"]:
            registry.filter_tree(o, "scenes/" + name)
        write_json(os.path.join(content, "scenes", name + ".json"), doc)
    print("wrote build.json, %d templates and %d scenes" % (len(templates), len(scenes)))
    registry.report()


if __name__ == "__main__":
    main()
