"""The store's catalogues: for each kind, its products in catalogue order with name, price,
power, picture and the look that selecting it gives (a tool finish, a truck paint, a wall or
floor texture).

Prices follow the jobs' pay (150 to 900 for the first five jobs, up to 1700 for the last): the first upgrade of each tool costs about one
early job, the second two or three, the best one five or six; the first washer comes after two
jobs. Entry 0 of each kind starts owned and in use, except the washers, which must be bought.
"""

# kind: (StoreProducts name, row title, power label, [(name, price, power, picture, look)])
TOOLS = [
    ("Sponge", "SPONGES", "Holds %d", [
        ("Kitchen", 0, 3, "ProductSponge0", "sponge_0"),
        ("Soft", 150, 5, "ProductSponge1", "sponge_1"),
        ("Scrubber", 450, 8, "ProductSponge2", "sponge_2"),
        ("Pro", 1000, 12, "ProductSponge3", "sponge_3")]),
    ("Mop", "MOPS", "Holds %d", [
        ("String", 0, 5, "ProductMop0", "mop_0"),
        ("Flat", 200, 8, "ProductMop1", "mop_1"),
        ("Heavy", 550, 12, "ProductMop2", "mop_2"),
        ("Industrial", 1200, 18, "ProductMop3", "mop_3")]),
    ("TrashBin", "TRASH BINS", "Holds %d", [
        ("Basic", 0, 25, "ProductTrashbin0", "trashbin_0"),
        ("Wheeled", 150, 35, "ProductTrashbin1", "trashbin_1"),
        ("Large", 400, 50, "ProductTrashbin2", "trashbin_2"),
        ("Skip", 900, 70, "ProductTrashbin3", "trashbin_3")]),
    ("Bucket", "BUCKETS", "Water %d", [
        ("Pail", 0, 10, "ProductBucket0", "bucket_0"),
        ("Big", 200, 15, "ProductBucket1", "bucket_1"),
        ("Wringer", 500, 22, "ProductBucket2", "bucket_2"),
        ("Tank", 1100, 30, "ProductBucket3", "bucket_3")]),
    ("Washer", "WASHERS", "Power %d", [
        ("Handy", 450, 10, "ProductWasher0", "washer_0"),
        ("Turbo", 800, 15, "ProductWasher1", "washer_1"),
        ("Blaster", 1300, 22, "ProductWasher2", "washer_2"),
        ("Jet", 2000, 30, "ProductWasher3", "washer_3")]),
]

SAFE_HOUSE = [
    ("Wall", "WALLS", None, [
        ("Brick", 0, 0, "ProductWallBrick", "wall_brick"),
        ("Plaster", 300, 0, "ProductWallPlaster", "wall_plaster"),
        ("Wood", 600, 0, "ProductWallWood", "wall_wood"),
        ("Wallpaper", 900, 0, "ProductWallPaper", "wall_paper")]),
    ("Floor", "FLOORS", None, [
        ("Concrete", 0, 0, "ProductFloorConcrete", "floor_concrete"),
        ("Tiles", 300, 0, "ProductFloorTile", "floor_tile"),
        ("Parquet", 600, 0, "ProductFloorWood", "floor_wood"),
        ("Checker", 900, 0, "ProductFloorChecker", "floor_checker")]),
]

# Truck i is model i % 2 (box truck, van) in paint i // 2 (white, red, blue).
TRUCK_PAINTS = ["truck_white", "truck_red", "truck_blue"]
TRUCKS = ("Car", "TRUCKS", None, [
    ("White Truck", 0, 0, "ProductTruck0", None),
    ("White Van", 600, 0, "ProductTruck1", None),
    ("Red Truck", 400, 0, "ProductTruck2", None),
    ("Red Van", 900, 0, "ProductTruck3", None),
    ("Blue Truck", 700, 0, "ProductTruck4", None),
    ("Blue Van", 1500, 0, "ProductTruck5", None),
])

# The texture files of the pictures (their UI sprites are these names in CamelCase).
PICTURES = ["product_%s_%d" % (k, i) for k in ("sponge", "mop", "trashbin", "bucket", "washer")
            for i in range(4)] + ["product_truck_%d" % i for i in range(6)] + [
    "product_" + look for _, _, _, products in SAFE_HOUSE for *_, look in products]


def entries(products, owned_first=True):
    """The catalogue array of a kind: price and power, entry 0 owned and in use."""
    out = []
    for i, (_, price, power, _, _) in enumerate(products):
        first = owned_first and i == 0
        out.append({"inUse": first, "isUnlocked": first, "price": price, "Power": power})
    return out


def looks(products):
    return [look for *_, look in products]
