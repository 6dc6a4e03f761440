"""Level 8: the house is full of rats; catch them all, take the sausage and
run out of the front door, which opens once the last rat is caught.

The house is four rooms wide, with two narrow hallways running its whole
width (48 m) between its three rows of 12 m rooms; each hallway has a dead
end at either side. The kitten starts in the hall in the south-east
corner, beside the living room, where a robot vacuum cleans a loop round
the television, and comes into the first hallway at its east end; two rats scurry up and down each half of each
hallway, so a kitten walking to the far end and back catches all four. From the first hallway's east end the way leads north through the
dining room and west through the laundry, where a second robot cleans,
into the second hallway; from its east end into the kitchen, where the
last rat runs to and fro along the kitchen's back, and the sausage lies by
the kitchen's south-west worktop. The rats are the children of one object
whose Level8 counts them; the counter pops in after 10 s, and the front
door in the kitchen's east wall appears when none is left.
"""

from .common import *  # noqa: F401,F403

# The label under the level's button in the menu (a translation key).
CAPTION = "more_mouse"

XS = [-24, -12, 0, 12, 24]
ZS = [-12, 0, 1.8, 13.8, 15.6, 27.6]
HALL_A_Z = 0.9    # the first hallway's middle line, where its rats run
HALL_B_Z = 14.7   # the second hallway's
KITCHEN_Z = 26.0  # the line along the kitchen's back where its rat runs


def hallway_rats(z):
    """Two rats in each half of a hallway: (start, [place, place, never-chosen place])."""
    return [((-18, z), [(-23, z), (-13, z), (-18, z)]),
            ((-6, z), [(-11, z), (-1.5, z), (-6, z)]),
            ((9, z), [(4.5, z), (13, z), (9, z)]),
            ((18, z), [(14, z), (23, z), (18, z)])]


# A rat only ever runs between the first two of its places.
RATS = [*hallway_rats(HALL_A_Z), *hallway_rats(HALL_B_Z),
        ((17, KITCHEN_Z), [(22, KITCHEN_Z), (13.5, KITCHEN_Z), (18, 22)])]


def rats():
    places, children = [], []
    for i, ((sx, sz), spots) in enumerate(RATS, 1):
        ids = [f"rat{i}_place{j}" for j in range(len(spots))]
        places += [waypoint(f"Rat{i}Place{j}", (x, 0, z), ident) for j, ((x, z), ident) in enumerate(zip(spots, ids))]
        children.append(rat(f"rat{i}_", (sx, 0, sz), ids))
    # The places stay outside the rats' parent: its child count is the rats still free.
    parent = obj("Rats", id="rats", comps=[comp("Level8", finish=ref(EXIT), text=ref("rat_count_text", "Text"),
                                                 message=ref("rat_count", "RectTransform"))], children=children)
    return [parent, obj("RatPlaces", children=places), counter_panel("RatCounter", "rat_count", "rat_count_text")]


def build():
    hallways = {(("V", i, r)): "open" for i in (1, 2, 3) for r in (1, 3)}
    walls = {
        **hallways,
        ("V", 4, 4): [(18.6, 1.8)],                       # the front door
        ("V", 1, 0): [(-9, 2.0)], ("V", 2, 0): [(-3, 2.0)], ("V", 3, 0): [(-9, 2.0)],
        ("V", 1, 2): [(4.8, 2.0)], ("V", 2, 2): [(4.8, 2.0)], ("V", 3, 2): [(10.8, 2.0)],
        ("V", 1, 4): [(24.6, 2.0)], ("V", 2, 4): [(18.6, 2.0)],
        ("H", 1, 1): [(-9, 2.0)], ("H", 2, 1): [(3, 2.0)], ("H", 3, 1): [(21, 2.0)],
        ("H", 0, 2): [(-15, 2.0)], ("H", 1, 2): [(-9, 2.0)], ("H", 3, 2): [(21, 2.0)],
        ("H", 0, 3): [(-21, 2.0)], ("H", 2, 3): [(3, 2.0)],
        ("H", 0, 4): [(-15, 2.0)], ("H", 1, 4): [(-3, 2.0)], ("H", 3, 4): [(21, 2.0)],
    }
    floors = {**{(c, r): "home_floor_carpet" for c in range(4) for r in (1, 3)},
              (3, 4): "home_floor_tiles", (2, 2): "home_floor_tiles", (0, 2): "home_floor_child"}
    rooms = house(XS, ZS, walls, floors)
    kinds = {(0, 0): "study", (1, 0): "dining", (2, 0): "living", (3, 0): "hall",
             (0, 2): "child", (1, 2): "bedroom", (2, 2): "laundry", (3, 2): "dining",
             (0, 4): "bedroom", (1, 4): "living", (2, 4): "study", (3, 4): "kitchen"}
    furniture = [rug("HallRugA", (0, 0, HALL_A_Z), (40, 0.9), "home_fabric_red"),
                 rug("HallRugB", (0, 0, HALL_B_Z), (40, 0.9), "home_fabric_blue")]
    robots = [robot("r1_", [(4, 0, -8), (8, 0, -8), (8, 0, -4), (4, 0, -4)], 2.0),
              robot("r2_", [(4, 0, 5.8), (8, 0, 5.8), (8, 0, 9.8), (4, 0, 9.8)], 2.2)]
    pickups = [sausage((13.5, 0, 19.5)),
               *coins("Coin", [(21.5, 0, -5), (-15, 0, HALL_A_Z), (21.5, 0, 7), (-10, 0, HALL_B_Z), (17, 0, 25.8),
                               (-6, 0, -6)])]
    return level_scene(8, [rooms, *furnish_all(XS, ZS, kinds), *furniture, *rats(), *robots, *pickups,
                           front_door_frame((23.4, 0, 18.6), 90), front_door((23.4, 0, 18.6), 90, active=False)], kitten_at=(21.5, 0, -10))
