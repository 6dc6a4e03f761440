"""Level 8: the house is full of rats; catch them all, take the sausage and
run out of the front door, which opens once the last rat is caught.

The kitten starts in the living room (south), where a robot vacuum cleans
a loop on the rug in the west half. North of it runs a narrow hallway with
a dead end at either side: two rats scurry up and down each half, so a
kitten walking to the end of a half catches both. The bedroom and the
kitchen open off the hallway's north side; a fifth rat runs to and fro
along the kitchen's back, and the sausage lies in its south-east corner.
The rats are the children of one object whose Level8 counts them; the
counter pops in after 10 s, and the front door in the living room's east
wall appears when none is left.
"""

from .common import *  # noqa: F401,F403

# The label under the level's button in the menu (a translation key).
CAPTION = "more_mouse"

HALL_Z = 2.9      # the hallway's middle line, where its rats run
KITCHEN_Z = 8.7   # the line along the kitchen's back where its rat runs

# (start, [place, place, never-chosen place]) of every rat: a rat only ever
# runs between the first two of its places.
RATS = [
    ((-5.5, HALL_Z), [(-6.2, HALL_Z), (-1.2, HALL_Z), (-4.0, HALL_Z)]),
    ((-2.0, HALL_Z), [(-1.5, HALL_Z), (-6.0, HALL_Z), (-3.5, HALL_Z)]),
    ((3.0, HALL_Z), [(6.2, HALL_Z), (1.2, HALL_Z), (4.0, HALL_Z)]),
    ((5.5, HALL_Z), [(1.5, HALL_Z), (6.0, HALL_Z), (3.0, HALL_Z)]),
    ((3.0, KITCHEN_Z), [(6.2, KITCHEN_Z), (2.5, KITCHEN_Z), (4.5, 6.0)]),
]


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
    living = room("LivingRoom", -7, -6, 7, 2, "home_floor_wood", "home_wall_living",
                  doors={"N": [(0, 1.6)], "E": [(-3, 1.8)]}, low=("S", "N"))
    hallway = room("Hallway", -7, 2, 7, 3.8, "home_floor_carpet", "home_wall",
                   doors={"N": [(-3, 1.4), (4.5, 1.4)]}, low=("N",), skip=("S",))
    bedroom = room("Bedroom", -7, 3.8, 1, 10, "home_floor_child", "home_wall_child", skip=("S",))
    kitchen = room("Kitchen", 1, 3.8, 7, 10, "home_floor_tiles", "home_wall_kitchen", skip=("S", "W"))
    furniture = [
        # living room
        rug("Rug", (-4, 0, -2.1), (3.6, 5.4), "home_rug"), sofa("Sofa", (3.5, 0, -5.1), 0),
        tv("Tv", (3.5, 0, 1.4), 180), rug("SofaRug", (3.5, 0, -1.8), (2.6, 1.8), "home_fabric_yellow"),
        plant("Plant", (6.3, 0, -5.3)), lamp("Lamp", (-6.3, 0, -5.3)), plant("CornerPlant", (-6.3, 0, 1.3)),
        lamp("TvLamp", (6.3, 0, 1.3)),
        # hallway
        rug("HallRug", (0, 0, HALL_Z), (9, 0.9), "home_fabric_red"),
        # bedroom
        bed("Bed", (-5.5, 0, 8.6), 180), wardrobe("Wardrobe", (-1.5, 0, 9.55), 180),
        toy_box("ToyBox", (-6.4, 0, 5), 90), rug("BedRug", (-4, 0, 6.8), (2.6, 2.0), "home_fabric_blue"),
        lamp("BedLamp", (0.4, 0, 4.4)),
        # kitchen
        counter("Counter", (1.45, 0, 6.2), 90, 3.6), fridge("Fridge", (1.55, 0, 9.3), 90),
        stove("Stove", (5.0, 0, 9.55), 180), table("Table", (3, 0, 6), 0, (1.2, 0.8)),
        chair("Chair", (3, 0, 5.3), 0), rug("KitchenRug", (4.5, 0, 6.5), (1.4, 3.0), "home_fabric_green"),
    ]
    circuit = robot("r1_", [(-6, 0, -5), (-2, 0, -5), (-2, 0, 0.8), (-6, 0, 0.8)], 2.0)
    pickups = [sausage((6.2, 0, 6)),
               *coins("Coin", [(0, 0, -1.5), (-3.5, 0, HALL_Z), (3, 0, HALL_Z), (4.5, 0, 7.5), (2, 0, -3)])]
    return level_scene(8, [living, hallway, bedroom, kitchen, *furniture, *rats(), circuit, *pickups,
                           front_door((6.4, 0, -3), 90, active=False)], kitten_at=(0, 0, -4.5))
