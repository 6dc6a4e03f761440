"""Level 4: Timur guards the kitchen. Break his laptop to make him leave the
door, take the sausage and run out through the kitchen's front door with
the angry boy after you.

The kitten starts in the living room (south-east). Timur stands in the
kitchen door (north wall, x = 5) and blocks it; the grate-like strip in
front of him ("reshetka") tells the kitten what to do. His laptop lies on a
floor cushion in the west of the living room, by the door of his bedroom.
When it breaks the calm Timur leaves the door and an angry one runs out of
the bedroom (further west), so a kitten running east and north keeps ahead
of him. The sausage is on the kitchen floor by the front door in the
kitchen's east wall.
"""

import copy

from .common import *  # noqa: F401,F403
from .common import enemies

# The label under the level's button in the menu (a translation key).
CAPTION = "timur"

DOOR_X = 5          # the kitchen door in the living room's north wall
LAPTOP = (-6, 0.4, -2)


def calm_boy(pos):
    """Timur at play: the boy's model without the chase, standing in the
    kitchen door with a body that fills it."""
    o = copy.deepcopy(enemies.boy("calm_", pos))
    o["id"], o["name"] = "calm_boy", "CalmBoy"
    o["transform"]["rotation"] = [0, 180, 0]
    o["components"] = [comp("BoxCollider", size=[2.2, 2, 0.5], center=[0, 1, 0])]
    return o


def build():
    living = room("LivingRoom", -8, -6, 8, 4, "home_floor_wood", "home_wall_living",
                  doors={"N": [(DOOR_X, 2.0)], "W": [(-2, 1.8)]}, low=("S", "N"))
    kitchen = room("Kitchen", -8, 4, 8, 13, "home_floor_tiles", "home_wall_kitchen",
                   doors={"E": [(8.5, 1.8)]}, skip=("S",))
    bedroom = room("Bedroom", -15, -6, -8, 4, "home_floor_child", "home_wall_child", skip=("E",))
    furniture = [
        # The living room's north half stays open so the paw reaches the laptop.
        sofa("Sofa", (1, 0, -5.1), 0), rug("Rug", (1, 0, -3.6), (3.2, 1.4)), lamp("Lamp", (7.3, 0, -5.3)),
        plant("Plant", (-7.3, 0, -5.3)), bookshelf("Bookshelf", (7.6, 0, 0), -90),
        tv("Tv", (-1, 0, 3.5), 180),
        rug("GamingRug", (-6, 0, -2), (1.6, 1.6), "home_fabric_blue"),
        # The kitchen.
        counter("Counter", (-3.5, 0, 12.4), 0, 6), stove("Stove", (1, 0, 12.4)), fridge("Fridge", (7.3, 0, 12.3)),
        table("Table", (-3, 0, 8), 0), chair("ChairA", (-3.9, 0, 8), 90), chair("ChairB", (-2.1, 0, 8), -90),
        rug("KitchenMat", (5, 0, 8.5), (1.6, 2.4), "home_fabric_yellow"),
        # Timur's bedroom.
        bed("Bed", (-13.9, 0, 2.5), 180), wardrobe("Wardrobe", (-11, 0, 3.5), 180), toy_box("Toys", (-14.2, 0, -4.8)),
        rug("BedroomRug", (-11.5, 0, -1), (2.6, 2), "home_fabric_green"),
    ]
    guard = [
        calm_boy((DOOR_X, 0, 4.1)),
        volume("Reshetka", (DOOR_X, 0, 2.9), (2.2, 2, 1.2), tag="reshetka", ident="reshetka"),
    ]
    angry = boy("angry_", (-12, 0, -2), active=False)
    angry["name"] = "AngryBoy"
    laptop = obj("LaptopCorner", comps=[comp("Des_count", count_angry=0,
                                             active=[ref("angry_boy"), ref("phase2")],
                                             deactive=[ref("calm_boy"), ref("reshetka")])],
                 children=[breakable("Laptop", LAPTOP, "laptop", kind="laptop")])
    phase2 = obj("AngryPhase", id="phase2", active=False, comps=[comp("Level4_dop")])
    food = sausage((DOOR_X, 0, 8.5))
    food["tag"] = "Eat"
    pickups = [food, *coins("Coin", [(DOOR_X, 0, -2), (DOOR_X, 0, 0.6), (2, 0, -2), (-1, 0, -2), (DOOR_X, 0, 6)])]
    return level_scene(4, [living, kitchen, bedroom, *furniture, *guard, angry, laptop, phase2, *pickups,
                           front_door((7.4, 0, 8.5), 90)],
                       kitten_at=(DOOR_X, 0, -4.2), kitten_add=[comp("Level4")])
