"""content/build.json: the build's scenes, layers and tags, and every asset the scenes name
(textures with their pixel sizes read from the PNG files, sprites, materials, sound clips with
their lengths read from the WAV files)."""

import os
import sys
import wave

from .catalogue import PICTURES
from .hunt import hunt_textures

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from paint import png_size  # noqa: E402

SCENES = ["Consent", "SplashScreen", "Gameplay_CrimeScene", "EvidenceHunt"]
LAYERS = {"6": "Moveable", "7": "Cleanable", "8": "Player"}
TAGS = ["MainCamera", "Computer", "Sink", "ToolToPick", "WaterBucket", "Washer", "GroundStain",
        "SpongeStain", "Trash", "DeadBody", "PackedDeadBody", "Vehicle"]

# name: (colour, texture or None)
MATERIALS = {
    # kept from the first safe house
    "Floor": ([0.42, 0.4, 0.38, 1], None),
    "Wall": ([0.8, 0.77, 0.7, 1], None),
    "Ceiling": ([0.9, 0.9, 0.9, 1], None),
    "Wood": ([0.45, 0.3, 0.18, 1], None),
    "Metal": ([0.62, 0.65, 0.7, 1], "metal"),
    "Screen": ([1, 1, 1, 1], "screen_desktop"),
    "Crate": ([0.6, 0.48, 0.3, 1], None),
    "Tile": ([0.85, 0.88, 0.9, 1], None),
    # floors and walls
    "FloorWood": ([1, 1, 1, 1], "floor_wood"),
    "FloorTile": ([1, 1, 1, 1], "floor_tile"),
    "FloorChecker": ([1, 1, 1, 1], "floor_checker"),
    "FloorConcrete": ([1, 1, 1, 1], "floor_concrete"),
    "FloorCarpetBlue": ([0.45, 0.55, 0.8, 1], "floor_carpet"),
    "FloorCarpetGrey": ([0.6, 0.6, 0.62, 1], "floor_carpet"),
    "FloorCarpetRed": ([0.75, 0.35, 0.3, 1], "floor_carpet"),
    "Grass": ([1, 1, 1, 1], "grass"),
    "Asphalt": ([0.45, 0.45, 0.47, 1], "floor_concrete"),
    "WallPlaster": ([1, 1, 1, 1], "wall_plaster"),
    "WallGreen": ([0.75, 0.88, 0.75, 1], "wall_plaster"),
    "WallBlue": ([0.75, 0.82, 0.95, 1], "wall_plaster"),
    "WallPaper": ([1, 1, 1, 1], "wall_paper"),
    "WallBrick": ([1, 1, 1, 1], "wall_brick"),
    "WallWood": ([1, 1, 1, 1], "wall_wood"),
    "WallOffice": ([1, 1, 1, 1], "wall_office"),
    # the safe house's own, whose texture the chosen finish replaces
    "SafeHouseWall": ([1, 1, 1, 1], "wall_brick"),
    "SafeHouseFloor": ([1, 1, 1, 1], "floor_concrete"),
    "Roof": ([0.35, 0.3, 0.3, 1], None),
    # furniture and fittings
    "WoodLight": ([0.8, 0.62, 0.42, 1], "wall_wood"),
    "WoodDark": ([0.5, 0.36, 0.25, 1], "wall_wood"),
    "Door": ([0.72, 0.52, 0.34, 1], "wall_wood"),
    "Bark": ([0.4, 0.28, 0.18, 1], None),
    "Leaf": ([0.28, 0.55, 0.25, 1], "grass"),
    "Chrome": ([0.8, 0.82, 0.86, 1], None),
    "Ink": ([0.1, 0.1, 0.12, 1], None),
    "White": ([0.93, 0.93, 0.91, 1], None),
    "Marble": ([0.88, 0.87, 0.84, 1], "wall_plaster"),
    "Terracotta": ([0.72, 0.4, 0.26, 1], None),
    "Lamp": ([1, 0.95, 0.7, 1], None),
    "Glass": ([0.6, 0.8, 0.9, 0.35], None),
    "Water": ([0.3, 0.55, 1, 0.6], None),
    "Rubber": ([0.12, 0.12, 0.13, 1], None),
    "CarPaint": ([0.3, 0.45, 0.6, 1], None),
    "FabricBlue": ([0.3, 0.4, 0.62, 1], "floor_carpet"),
    "FabricRed": ([0.62, 0.25, 0.22, 1], "floor_carpet"),
    "FabricGrey": ([0.4, 0.42, 0.45, 1], "floor_carpet"),
    "FabricLight": ([0.85, 0.82, 0.75, 1], "floor_carpet"),
    "BookRed": ([0.65, 0.2, 0.2, 1], None),
    "BookBlue": ([0.2, 0.3, 0.6, 1], None),
    "BookGreen": ([0.2, 0.5, 0.3, 1], None),
    "BookYellow": ([0.85, 0.7, 0.3, 1], None),
    "LedGreen": ([0.3, 1, 0.4, 1], None),
    "PlasticRed": ([0.8, 0.2, 0.15, 1], None),
    "PosterA": ([1, 1, 1, 1], "poster_a"),
    "PosterB": ([1, 1, 1, 1], "poster_b"),
    "PosterC": ([1, 1, 1, 1], "poster_c"),
    "Skin": ([0.85, 0.68, 0.55, 1], None),
    "Tape": ([0.95, 0.8, 0.1, 1], None),
    # the later jobs' props
    "PlasticBlue": ([0.2, 0.4, 0.8, 1], None),
    "DrumRed": ([0.7, 0.18, 0.12, 1], "metal"),
    "DrumBlue": ([0.18, 0.32, 0.62, 1], "metal"),
    "Copper": ([0.78, 0.48, 0.3, 1], "metal"),
    "Cardboard": ([0.74, 0.58, 0.38, 1], None),
    "FabricMotel": ([0.85, 0.5, 0.75, 1], "wall_paper"),
    "JarAmber": ([0.85, 0.55, 0.15, 0.85], None),
    "JarRed": ([0.6, 0.1, 0.12, 0.85], None),
    "JarGreen": ([0.45, 0.6, 0.2, 0.85], None),
    # cleaning objects and tools
    "Sheet": ([1, 1, 1, 1], "body_sheet"),
    "BodyBag": ([1, 1, 1, 1], "body_bag"),
    "TrashPaper": ([1, 1, 1, 1], "trash_paper"),
    "TrashCan": ([1, 1, 1, 1], "trash_can"),
    "TrashBox": ([1, 1, 1, 1], "trash_box"),
    "TrashBag": ([1, 1, 1, 1], "trash_bag"),
    "BottleGlass": ([0.35, 0.6, 0.35, 0.85], None),
    "SpongeFoam": ([1, 1, 1, 1], "sponge_0"),
    "SpongeScrub": ([0.25, 0.6, 0.3, 1], None),
    "MopHead": ([1, 1, 1, 1], "mop_0"),
    "TrashBinPlastic": ([1, 1, 1, 1], "trashbin_0"),
    "BucketPlastic": ([1, 1, 1, 1], "bucket_0"),
    "WasherBody": ([1, 1, 1, 1], "washer_0"),
    "TruckPaint": ([1, 1, 1, 1], "truck_white"),
    "TruckCab": ([0.92, 0.92, 0.9, 1], None),
}

# World sprites: name: (texture, pixels per unit). UI sprites use the texture name in CamelCase.
WORLD_SPRITES = {
    "BloodPool": ("blood_pool", 100),
    "BloodSpatter": ("blood_spatter", 100),
    "BloodDrops": ("blood_drops", 100),
    "BloodSmear": ("blood_smear", 100),
    "BloodSteps": ("blood_steps", 100),
    "HighlightRing": ("highlight_ring", 100),
    "ArrowDown": ("arrow_down", 100),
    "SenseGlow": ("sense_glow", 100),
}
UI_SPRITES = ["icon_hand", "icon_sponge", "icon_mop", "icon_trash_bin", "icon_bucket",
              "icon_washer", "icon_money", "icon_star", "icon_lock", "icon_pointer", "icon_gear",
              "icon_cart", "icon_eye", "icon_play", "icon_clock", "icon_house", "icon_office",
              "icon_tick", "icon_close", "icon_computer", "icon_truck", "icon_body", "icon_speed",
              "icon_bulb",
              "joystick_ring", "joystick_knob", "crosshair"] + PICTURES

# Textures used directly by components (truck paints, tool finishes).
LOOSE_TEXTURES = ["truck_white", "truck_red", "truck_blue"] + [
    "%s_%d" % (kind, i) for kind in ("sponge", "mop", "trashbin", "bucket", "washer")
    for i in range(4)]


def camel(name):
    return "".join(p[:1].upper() + p[1:] for p in name.split("_"))


def sprite_name(texture):
    return camel(texture)


def clip_names(sounds_dir):
    return sorted(os.path.splitext(f)[0] for f in os.listdir(sounds_dir) if f.endswith(".wav"))


def build_file(content_dir):
    tex_dir = os.path.join(content_dir, "textures")
    snd_dir = os.path.join(content_dir, "sounds")
    used = {t for _, t in MATERIALS.values() if t}
    used |= {t for t, _ in WORLD_SPRITES.values()}
    used |= set(UI_SPRITES) | set(LOOSE_TEXTURES)
    textures = {}
    for name in sorted(used):
        path = "textures/%s.png" % name
        w, h = png_size(os.path.join(content_dir, path))
        textures[name] = {"path": path, "width": w, "height": h}
    # the evidence hunt's pictures and items, in a folder of their own, all at 100 px a unit
    for name, path in sorted(hunt_textures().items()):
        w, h = png_size(os.path.join(content_dir, path))
        textures[name] = {"path": path, "width": w, "height": h}
    sprites = {}
    for name in sorted(hunt_textures()):
        sprites[sprite_name(name)] = {"texture": name, "pixelsPerUnit": 100}
    for name, (tex, ppu) in WORLD_SPRITES.items():
        sprites[name] = {"texture": tex, "pixelsPerUnit": ppu}
    for tex in UI_SPRITES:
        sprites[sprite_name(tex)] = {"texture": tex}
    materials = {}
    for name, (color, tex) in MATERIALS.items():
        m = {"color": color}
        if tex:
            m["texture"] = tex
        materials[name] = m
    clips = {}
    for name in clip_names(snd_dir):
        path = "sounds/%s.wav" % name
        with wave.open(os.path.join(content_dir, path)) as w:
            length = round(w.getnframes() / w.getframerate(), 3)
        clips[name] = {"path": path, "length": length}
    return {
        "// scenes": "Build order: 0 consent, 1 splash (a restart loads index 1, which leads to the "
                     "gameplay scene). Written by tools/make_content.py.",
        "scenes": SCENES,
        "layers": LAYERS,
        "tags": TAGS,
        "assets": {"textures": textures, "sprites": sprites, "materials": materials,
                   "clips": clips},
    }
