"""Level 6: break all eleven flower pots while Dana patrols her bedroom,
then run out of the front door, which opens once no pot is left.

The house is a grid of four by four rooms of 12 m, walked as a snake from
the living room in the south-west corner: east along the south rooms,
west along the second row, east along the third and west along the north
rooms to the front door in the north-west room's west wall, where the
sausage waits. Doors 3 m off the middle of the walls keep the way to the
lanes 3.5 m off the rooms' centre lines, and the pots stand 2 m off those
lanes, by the walls, in eight rooms. Dana's bedroom is the third room of
the third row; she walks to and fro along its north wall, and its three
pots stand by the south wall, out of her sight while she walks, but at
the east end of her walk she turns to the room and looks down at them.
"""

from .common import *  # noqa: F401,F403

# The label under the level's button in the menu (a translation key).
CAPTION = "crush_flower"

POTS = [
    # the south rooms
    (-15, -11.5), (-6, -0.5), (0.5, -6), (18, -11.5),
    # the second row
    (15, 11.5), (-6, 0.5), (-18, 11.5),
    # Dana's bedroom
    (2.5, 13), (6, 13), (9.5, 13),
    # the north rooms
    (-6, 24.5),
]
XS = [-24, -12, 0, 12, 24]
ZS = [-12, 0, 12, 24, 36]


def build():
    walls = snake_walls()
    floors = {(2, 2): "home_floor_child", (0, 2): "home_floor_tiles", (0, 3): "home_floor_wood",
              (1, 1): "home_floor_carpet", (3, 1): "home_floor_tiles"}
    rooms = house(XS, ZS, walls, floors, wall_material="home_wall_living")
    kinds = {(0, 0): "living", (1, 0): "hall", (2, 0): "dining", (3, 0): "study",
             (0, 1): "bedroom", (1, 1): "living", (2, 1): "hall", (3, 1): "kitchen",
             (0, 2): "kitchen", (1, 2): "dining", (3, 2): "laundry",
             (0, 3): "hall", (1, 3): "study", (2, 3): "living", (3, 3): "bedroom"}
    furniture = [  # Dana's bedroom keeps its middle free for her walk
        bed("DanaBed", (11, 0, 22.9), 0, blanket="home_fabric_yellow"), wardrobe("Wardrobe", (0.6, 0, 18), 90),
        toy_box("Toys", (11.4, 0, 17), -90), rug("DanaRug", (6, 0, 19.5), (5, 2), "home_flower"),
    ]
    pots = obj("Plants", id="plants", comps=[comp("Des_count", active=[ref(EXIT)])],
               children=[breakable(f"Pot{i + 1}", (x, 0, z), f"pot{i + 1}", kind="pot")
                         for i, (x, z) in enumerate(POTS)])
    # Dana walks her north wall to and fro, and at its east end steps
    # towards the room and stops facing south, where the pots by the south
    # wall stand in her cone.
    dana = [girl("dana_", (2.5, 0, 19.5), ["dana_wp1", "dana_wp2", "dana_wp3"], rot=[0, 180, 0]),
            waypoint("DanaPatrol", (2.5, 0, 22), "dana_wp1"),
            waypoint("DanaPatrol2", (9.5, 0, 22), "dana_wp2"),
            waypoint("DanaPatrol3", (9.5, 0, 19.5), "dana_wp3")]
    script = obj("LevelScript", comps=[comp("Level6", plants=ref("plants"), text=ref("pots_left", "Text"),
                                            obj=ref("pots_panel", "RectTransform"))])
    pickups = coins("Coin", [(-9.5, 0, -6), (7, 0, -9.5), (6, 0, 9.5), (-15, 0, 21.5), (12, 0, 26.5)])
    # The sausage waits by the front door, which stays shut while a pot stands.
    pickups.append(sausage((-19, 0, 26.5)))
    exit_door = front_door((-23.4, 0, 27), -90, active=False)
    exit_frame = front_door_frame((-23.4, 0, 27), -90)
    return level_scene(6, [rooms, *furnish_all(XS, ZS, kinds), *furniture, pots, *dana, script,
                           counter_panel("PotCounter", "pots_panel", "pots_left"), *pickups, exit_frame, exit_door],
                       kitten_at=(-21.5, 0, -9.5))
