"""Level 5: the owners have set traps. Wind through the house from the
living room to the kitchen, take the sausage and leave by the kitchen's
front door.

The house is a grid of four by four rooms of 12 m, walked as a snake: east
along the south rooms, west along the second row, east along the third
and west along the north rooms to the kitchen in the north-west corner.
Doors 3 m off the middle of the walls keep the way to the lanes 3.5 m off
the rooms' centre lines; the short cuts between the rows pass the traps.
In the hall beside the living room a robot vacuum cleans a loop round the
middle; in the laundry a puddle of glue spreads from a knocked-over tin; a
squeaky mat lies by the door of Dana's bedroom (the west room of the
second row): stepping on it calls Dana, who patrols her room, out to chase
the kitten; in the kitchen the iron left on the worktop heats a growing
patch of floor between the sausage and the front door. Every trap hurts
once per step into it.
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


XS = [-24, -12, 0, 12, 24]
ZS = [-12, 0, 12, 24, 36]


def build():
    walls = {
        ("V", 0, 3): [(31.5, 1.8)],                       # the front door
        ("V", 1, 0): [(-9, 2.0)], ("V", 2, 0): [(-3, 2.0)], ("V", 3, 0): [(-9, 2.0)],
        ("V", 1, 1): [(6, 1.8)], ("V", 2, 1): [(3, 2.0)], ("V", 3, 1): [(9, 2.0)],
        ("V", 1, 2): [(18, 2.0)], ("V", 2, 2): [(15, 2.0)], ("V", 3, 2): [(21, 2.0)],
        ("V", 1, 3): [(27, 2.0)], ("V", 2, 3): [(33, 2.0)], ("V", 3, 3): [(27, 2.0)],
        ("H", 1, 1): [(-3, 2.0)], ("H", 3, 1): [(21, 2.0)],
        ("H", 0, 2): [(-15, 2.0)], ("H", 1, 2): [(-9, 2.0)], ("H", 2, 2): [(3, 2.0)],
        ("H", 2, 3): [(9, 2.0)], ("H", 3, 3): [(21, 2.0)],
    }
    floors = {(0, 3): "home_floor_tiles", (2, 0): "home_floor_tiles", (0, 1): "home_floor_child",
              (1, 1): "home_floor_tiles", (2, 1): "home_floor_carpet", (3, 3): "home_floor_carpet"}
    rooms = house(XS, ZS, walls, floors)
    kinds = {(0, 0): "living", (1, 0): "hall", (2, 0): "laundry", (3, 0): "study",
             (1, 1): "hall", (2, 1): "living", (3, 1): "dining",
             (0, 2): "laundry", (1, 2): "study", (2, 2): "dining", (3, 2): "living",
             (1, 3): "dining", (2, 3): "study", (3, 3): "bedroom", (0, 3): "kitchen"}
    furniture = [
        ironing_board("IroningBoard", (8, 0, -11), 0),
        shape("GlueTin", "Cylinder", "home_metal", (6, 0.12, -6), (0.3, 0.12, 0.3), (90, 30, 0)),
        shape("Iron", "Box", "home_metal", (-22.6, 0.98, 35.6), (0.3, 0.18, 0.18)),
        # Dana's bedroom keeps its middle free for her walk.
        bed("DanaBed", (-23, 0, 10.9), 0), wardrobe("Wardrobe", (-13.1, 0, 11.6), 180),
        toy_box("Toys", (-23, 0, 0.8)), rug("DanaRug", (-18, 0, 6), (2.4, 4), "home_flower"),
    ]
    traps = [
        robot("r1_", [(-8, 0, -8), (-4, 0, -8), (-4, 0, -4), (-8, 0, -4)], 2.4),
        spreading("GluePuddle", (6, 0, -6), "home_glue", 3.6),
        spreading("IronHeat", (-21, 0, 33.5), "home_heat", 2.4, step=0.15),
        noise_mat("SqueakyMat", (-11, 0, 6), (1.6, 0.2, 2.2)),
        girl("dana_", (-18, 0, 2.5), ["dana_wp1"], rot=[0, 0, 0]),
        waypoint("DanaPatrol", (-18, 0, 9.5), "dana_wp1"),
    ]
    script = obj("LevelScript", comps=[comp("Level5")])
    pickups = [sausage((-18.5, 0, 34.8)),
               *coins("Coin", [(-21.5, 0, -4.5), (-15, 0, -9.5), (2.5, 0, -2.5), (21.5, 0, 0), (0, 0, 2.5), (-9.5, 0, 10),
                               (18, 0, 26.5), (-6, 0, 26.5)])]
    return level_scene(5, [rooms, *furnish_all(XS, ZS, kinds), *furniture, *traps, script, *pickups,
                           front_door((-23.4, 0, 31.5), -90)], kitten_at=(-21.5, 0, -9.5))
