"""Level 6: break all eleven flower pots while Dana patrols her bedroom,
then run out of the front door, which opens once no pot is left.

The kitten starts in the living room (south), which holds four pots; the
kitchen (north-west) holds four more and Dana's bedroom (north-east) three.
Dana walks to and fro along her bedroom's north wall; the bedroom's pots
stand by the south wall, out of her sight while she walks, but at both ends
of her walk she turns to the room and looks down at them. The front door,
in the living room's west wall, is shut until the last pot breaks; the
sausage lies in front of it.
"""

from .common import *  # noqa: F401,F403

# The label under the level's button in the menu (a translation key).
CAPTION = "crush_flower"

POTS = [
    # the living room
    (0, -1), (-6, -1), (-6, 2), (6, -1),
    # Dana's bedroom
    (4.5, 7), (1.5, 5.3), (7.5, 5.3),
    # the kitchen
    (-4.6, 7), (-7.5, 5.4), (-1.5, 5.4), (-4.65, 10),
]


def build():
    living = room("LivingRoom", -9, -6, 9, 4, "home_floor_wood", "home_wall_living",
                  doors={"N": [(-4.5, 2.0), (4.5, 2.0)], "W": [(-3, 1.8)]}, low=("S", "N"))
    kitchen = room("Kitchen", -9, 4, 0, 12, "home_floor_tiles", "home_wall_kitchen", skip=("S",))
    bedroom = room("DanaRoom", 0, 4, 9, 12, "home_floor_child", "home_wall_child", skip=("S", "W"))
    furniture = [
        sofa("Sofa", (7.9, 0, -3.5), -90), tv("Tv", (0, 0, 3.55), 180), rug("Rug", (1.5, 0, -3.5), (3.5, 2.2)),
        lamp("Lamp", (8.3, 0, -5.3)), bookshelf("Bookshelf", (-3, 0, -5.6), 0), plant("Ficus", (-8.3, 0, -5.3)),
        counter("Counter", (-5, 0, 11.4), 0, 5), stove("Stove", (-1.5, 0, 11.4)), fridge("Fridge", (-8.4, 0, 11.3)),
        rug("KitchenMat", (-4.5, 0, 8.5), (1.4, 3), "home_fabric_yellow"),
        bed("Bed", (8.2, 0, 8.5), 0), wardrobe("Wardrobe", (0.5, 0, 8.5), 90),
        rug("DanaRug", (4.5, 0, 8.5), (3, 1.6), "home_flower"),
    ]
    pots = obj("Plants", id="plants", comps=[comp("Des_count", active=[ref(EXIT)])],
               children=[breakable(f"Pot{i + 1}", (x, 0, z), f"pot{i + 1}", kind="pot")
                         for i, (x, z) in enumerate(POTS)])
    # Dana walks her north wall to and fro, and at each end steps towards
    # the room and stops facing south, where the pots by the south wall
    # stand in her cone (4 units off, close enough to see the kitten at once).
    dana = [girl("dana_", (1.5, 0, 9), ["dana_wp1", "dana_wp2", "dana_wp3"], rot=[0, 180, 0]),
            waypoint("DanaPatrol", (1.5, 0, 11), "dana_wp1"),
            waypoint("DanaPatrol2", (7, 0, 11), "dana_wp2"),
            waypoint("DanaPatrol3", (7, 0, 9), "dana_wp3")]
    script = obj("LevelScript", comps=[comp("Level6", plants=ref("plants"), text=ref("pots_left", "Text"),
                                            obj=ref("pots_panel", "RectTransform"))])
    pickups = coins("Coin", [(0, 0, -2), (-3, 0, -1), (-4.6, 0, 0.5), (4.5, 0, 2.5), (-4.5, 0, 3)])
    # The sausage waits by the front door, which stays shut while a pot stands.
    pickups.append(sausage((-6.5, 0, -3)))
    exit_door = front_door((-8.4, 0, -3), -90, active=False)
    return level_scene(6, [living, kitchen, bedroom, *furniture, pots, *dana, script,
                           counter_panel("PotCounter", "pots_panel", "pots_left"), *pickups, exit_door],
                       kitten_at=(0, 0, -4.2))
