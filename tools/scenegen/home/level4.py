"""Level 4: Timur guards the kitchen. Break his laptop to make him leave the
door, take the sausage and run out through the kitchen's front door with
the angry boy after you.

The house is a grid of four by four rooms of 12 m. The kitten starts in the
south-east room. Timur stands in the kitchen's only door (the north-east
room's south wall) and blocks it; the strip in front of him ("reshetka")
tells the kitten what to do. His laptop lies on a cushion in the
south-west living room, at the door of his bedroom north of it, at the far
end of the house. When it breaks the calm Timur leaves the door and an
angry one runs out of the bedroom, so a kitten that dawdles by the laptop
meets him. The sausage lies in the pantry west of the kitchen, and the
front door is in the kitchen's east wall. The east side has no door
between its second and third rooms, so the way up leads through the
middle of the house.
"""

import copy

from .common import *  # noqa: F401,F403
from .common import enemies

# The label under the level's button in the menu (a translation key).
CAPTION = "timur"

DOOR_X, DOOR_Z = 16, 24   # the kitchen door
LAPTOP = (-19.5, 0.4, -8.5)
XS = [-24, -12, 0, 12, 24]
ZS = [-12, 0, 12, 24, 36]


def calm_boy(pos):
    """Timur at play: the boy's model without the chase, standing in the
    kitchen door with a body that fills it."""
    o = copy.deepcopy(enemies.boy("calm_", pos))
    o["id"], o["name"] = "calm_boy", "CalmBoy"
    o["transform"]["rotation"] = [0, 180, 0]
    o["components"] = [comp("BoxCollider", size=[2.2, 2, 0.5], center=[0, 1, 0])]
    return o


def build():
    walls = {
        ("V", 4, 3): [(28, 1.8)],                         # the front door
        ("V", 1, 0): [(-8, 2.0)], ("V", 2, 0): [(-8, 2.0)], ("V", 3, 0): [(-4, 2.0)],
        ("V", 2, 1): [(8, 2.0)], ("V", 3, 1): [(4, 2.0)],
        ("V", 1, 2): [(20, 2.0)], ("V", 2, 2): [(16, 2.0)], ("V", 3, 2): [(16, 2.0)],
        ("V", 1, 3): [(32, 2.0)], ("V", 2, 3): [(28, 2.0)], ("V", 3, 3): [(33, 2.0)],
        ("H", 0, 1): [(-16, 2.0)], ("H", 1, 1): [(-8, 2.0)], ("H", 2, 1): [(4, 2.0)], ("H", 3, 1): [(20, 2.0)],
        ("H", 1, 2): [(-8, 2.0)], ("H", 2, 2): [(4, 2.0)],
        ("H", 0, 3): [(-20, 2.0)], ("H", 2, 3): [(8, 2.0)], ("H", 3, 3): [(DOOR_X, 2.0)],
    }
    floors = {(3, 3): "home_floor_tiles", (0, 1): "home_floor_child", (2, 1): "home_floor_carpet",
              (0, 2): "home_floor_tiles", (1, 1): "home_floor_carpet"}
    rooms = house(XS, ZS, walls, floors, wall_material="home_wall_living")
    kinds = {(0, 0): "living", (1, 0): "hall", (2, 0): "study", (3, 0): "hall",
             (0, 1): "child", (1, 1): "dining", (2, 1): "living", (3, 1): "bedroom",
             (0, 2): "laundry", (1, 2): "study", (2, 2): "hall", (3, 2): "dining",
             (0, 3): "bedroom", (1, 3): "empty", (2, 3): "study", (3, 3): "kitchen"}
    furniture = [rug("GamingRug", (LAPTOP[0], 0, LAPTOP[2]), (1.6, 1.6), "home_fabric_blue")]
    guard = [
        calm_boy((DOOR_X, 0, DOOR_Z + 0.1)),
        volume("Reshetka", (DOOR_X, 0, DOOR_Z - 1.1), (2.2, 2, 1.2), tag="reshetka", ident="reshetka"),
    ]
    angry = boy("angry_", (-20.5, 0, 3.5), active=False)
    angry["name"] = "AngryBoy"
    laptop = obj("LaptopCorner", comps=[comp("Des_count", count_angry=0,
                                             active=[ref("angry_boy"), ref("phase2")],
                                             deactive=[ref("calm_boy"), ref("reshetka")])],
                 children=[breakable("Laptop", LAPTOP, "laptop", kind="laptop")])
    phase2 = obj("AngryPhase", id="phase2", active=False, comps=[comp("Level4_dop")])
    food = sausage((3.5, 0, 33.5))
    food["tag"] = "Eat"
    pickups = [food, *coins("Coin", [(12, 0, 3.5), (-2, 0, 15.5), (-8.5, 0, 2), (-4, 0, -8.5), (3.5, 0, 6),
                                     (6, 0, 30)])]
    return level_scene(4, [rooms, *furnish_all(XS, ZS, kinds), *furniture, *guard, angry, laptop, phase2, *pickups,
                           front_door((23.4, 0, 28), 90)],
                       kitten_at=(20.5, 0, -10), kitten_add=[comp("Level4")])
