"""Level 5: the owners have set traps. Get from the living room through the
laundry hall to the kitchen, take the sausage and leave by the kitchen's
front door.

Rooms from south to north: the living room, where a robot vacuum cleans a
loop round the rug (walk up the east side); the laundry hall, where a puddle
of glue spreads from a knocked-over tin (keep to the east wall, then the
north wall) and a squeaky mat lies by the door of Dana's bedroom (west):
stepping on it calls Dana, who patrols her room, out to chase the kitten;
the kitchen, where the iron left on the worktop heats a growing patch of
floor. Every trap hurts once per step into it.
"""

from .common import *  # noqa: F401,F403

# The label under the level's button in the menu (a translation key).
CAPTION = "obstacle"


def spreading(name, pos, material, max_size, start=0.4, growth=0.05, step=0.1, extra=()):
    """A flat hazard that grows from start to max_size (local scale, all axes)
    and hurts the kitten once per step into it."""
    patch = shape("Patch", "Cylinder", material, (0, 0.01, 0), (1, 0.005, 1))
    return obj(name, pos, scale=[start] * 3, layer=8, comps=[
        comp("BoxCollider", isTrigger=True, size=[0.85, 0.6, 0.85], center=[0, 0.3, 0]),
        comp("ObjectGrower", maxSize=[max_size] * 3, growthSpeed=growth, timespeed=step)],
        children=[patch, *extra])


def washing_machine(name, pos, rot=0):
    parts = [shape("Body", "Box", "home_white", (0, 0.42, 0), (0.6, 0.85, 0.6)),
             shape("Door", "Cylinder", "home_glass", (0, 0.45, 0.3), (0.4, 0.01, 0.4), (90, 0, 0)),
             shape("Panel", "Box", "home_metal", (0, 0.8, 0.29), (0.55, 0.08, 0.02))]
    return group(name, pos, (0.6, 0.6), parts, [0, rot, 0])


def ironing_board(name, pos, rot=0):
    parts = [shape("Board", "Box", "home_fabric_blue", (0, 0.85, 0), (1.3, 0.04, 0.4)),
             shape("LegA", "Box", "home_metal", (-0.3, 0.42, 0), (0.04, 0.85, 0.04), (0, 0, 25)),
             shape("LegB", "Box", "home_metal", (0.3, 0.42, 0), (0.04, 0.85, 0.04), (0, 0, -25))]
    return group(name, pos, (1.3, 0.4), parts, [0, rot, 0])


def build():
    living = room("LivingRoom", -7, -6, 7, 4, "home_floor_wood", "home_wall_living",
                  doors={"N": [(5, 2.0)]}, low=("S", "N"))
    hall = room("LaundryHall", -7, 4, 7, 12, "home_floor_tiles", "home_wall",
                doors={"N": [(-3, 2.0)], "W": [(8, 1.8)]}, low=("N",), skip=("S",))
    kitchen = room("Kitchen", -7, 12, 7, 20, "home_floor_tiles", "home_wall_kitchen",
                   doors={"E": [(17, 1.8)]}, skip=("S",))
    bedroom = room("DanaRoom", -14, 4, -7, 12, "home_floor_child", "home_wall_child", skip=("E",))
    furniture = [
        sofa("Sofa", (-2, 0, -5.1), 0), tv("Tv", (-2, 0, 3.5), 180), rug("Rug", (0, 0, -0.5), (5, 2.4)),
        plant("Plant", (-6.3, 0, -5.3)), lamp("Lamp", (6.3, 0, -5.3)), bookshelf("Bookshelf", (-6.6, 0, 0), 90),
        washing_machine("Washer", (6.4, 0, 11.4)), washing_machine("Dryer", (5.6, 0, 11.4)),
        ironing_board("IroningBoard", (-1, 0, 5), 0),
        shape("GlueTin", "Cylinder", "home_metal", (1.5, 0.12, 7.5), (0.3, 0.12, 0.3), (90, 30, 0)),
        counter("Counter", (2.5, 0, 12.6), 0, 4), stove("Stove", (-5.5, 0, 19.4)), fridge("Fridge", (6.3, 0, 19.3)),
        counter("BackCounter", (0, 0, 19.4), 0, 5),
        shape("Iron", "Box", "home_metal", (3, 1.0, 12.6), (0.3, 0.18, 0.18)),
        table("Table", (-5, 0, 16.5), 90), chair("ChairA", (-5, 0, 15.6), 180), chair("ChairB", (-5, 0, 17.4), 0),
        rug("KitchenMat", (3, 0, 17), (2.4, 1.2), "home_fabric_yellow"),
        bed("Bed", (-12.9, 0, 10.5), 180), wardrobe("Wardrobe", (-13.6, 0, 6), 90),
        toy_box("Toys", (-8, 0, 11.4)), rug("DanaRug", (-10.5, 0, 7.5), (2.4, 2), "home_flower"),
    ]
    traps = [
        robot("r1_", [(-3.5, 0, -2.5), (3.5, 0, -2.5), (3.5, 0, 1.5), (-3.5, 0, 1.5)], 2.2),
        spreading("GluePuddle", (1.5, 0, 7.5), "home_glue", 3.6),
        spreading("IronHeat", (3, 0, 14), "home_heat", 2.6, step=0.15),
        noise_mat("SqueakyMat", (-5.5, 0, 8), (1.8, 0.2, 2.2)),
        girl("dana_", (-11, 0, 5.5), ["dana_wp1"], rot=[0, 0, 0]),
        waypoint("DanaPatrol", (-11, 0, 10), "dana_wp1"),
    ]
    script = obj("LevelScript", comps=[comp("Level5")])
    pickups = [sausage((0.5, 0, 17)),
               *coins("Coin", [(5.5, 0, -2), (5.5, 0, 2), (5.5, 0, 7), (1, 0, 10.5), (-3, 0, 14.2), (4, 0, 17)])]
    return level_scene(5, [living, hall, kitchen, bedroom, *furniture, *traps, script, *pickups,
                           front_door((6.4, 0, 17), 90)], kitten_at=(5.5, 0, -4.5))
