"""Level 7: a mouse is in the house; catch it, and it gives back the
sausage it stole.

The house is a grid of four by four rooms of 12 m. The kitten starts in
the living room in the south-west corner; the kitchen is the north-east
room, and the way there winds as a snake: east along the south rooms,
west along the second row, east along the third. Along the kitchen's east
wall a narrow pantry runs north to a dead end with the mouse's hole; the
mouse scurries up and down the pantry, so a kitten walking in meets it
head on or corners it at the hole. Three seconds after the catch the
stolen sausage lies at the hole. A robot vacuum cleans a loop round the
kitchen table, right in front of the kitchen door. The short way back
runs straight down the east side to the front door in the south-east
room's east wall.
"""

from .common import *  # noqa: F401,F403

# The label under the level's button in the menu (a translation key).
CAPTION = "mouse"

PANTRY_X = 23.15  # the pantry's middle line, where the mouse runs
PANTRY_WALL_X = 22.3
XS = [-24, -12, 0, 12, 24]
ZS = [-12, 0, 12, 24, 36]


def mouse():
    places = [waypoint("MouseHole", (PANTRY_X, 0, 35.2), "m_place_hole"),
              waypoint("PantryMouth", (PANTRY_X, 0, 27.3), "m_place_mouth"),
              # Never chosen (a rat never runs to its last place): the pantry's middle.
              waypoint("PantryMiddle", (PANTRY_X, 0, 31.5), "m_place_middle")]
    m = rat("m_", (PANTRY_X, 0, 32), [p["id"] for p in places])
    for c in m["components"]:
        if c["type"] == "Rat":
            c["fields"]["on"] = ref("sausage")
    return obj("Mouse", children=[m]), places


def build():
    walls = {
        ("V", 4, 0): [(-3, 1.8)],                         # the front door
        ("V", 1, 0): [(-9, 2.0)], ("V", 2, 0): [(-3, 2.0)], ("V", 3, 0): [(-9, 2.0)],
        ("V", 1, 1): [(9, 2.0)], ("V", 2, 1): [(3, 2.0)], ("V", 3, 1): [(9, 2.0)],
        ("V", 1, 2): [(21, 2.0)], ("V", 2, 2): [(15, 2.0)], ("V", 3, 2): [(21, 2.0)],
        ("V", 1, 3): [(27, 2.0)], ("V", 2, 3): [(33, 2.0)], ("V", 3, 3): [(27, 2.0)],
        ("H", 1, 1): [(-3, 2.0)], ("H", 3, 1): [(21, 2.0)],
        ("H", 0, 2): [(-21, 2.0)], ("H", 1, 2): [(-9, 2.0)], ("H", 3, 2): [(15, 2.0)],
        ("H", 0, 3): [(-15, 2.0)], ("H", 3, 3): [(15, 2.0)],
    }
    floors = {(3, 3): "home_floor_tiles", (0, 0): "home_floor_wood", (1, 1): "home_floor_carpet",
              (2, 2): "home_floor_child", (0, 2): "home_floor_tiles"}
    rooms = house(XS, ZS, walls, floors, wall_material="home_wall_kitchen")
    kinds = {(0, 0): "living", (1, 0): "hall", (2, 0): "dining", (3, 0): "hall",
             (0, 1): "bedroom", (1, 1): "living", (2, 1): "study", (3, 1): "dining",
             (0, 2): "laundry", (1, 2): "study", (2, 2): "child", (3, 2): "hall",
             (0, 3): "bedroom", (1, 3): "dining", (2, 3): "living"}
    pantry = wall("PantryWall", (PANTRY_WALL_X, 26.6), (PANTRY_WALL_X, 36), "home_wall_kitchen", height=1.2)
    hole = shape("MouseHoleLook", "Box", "home_black", (PANTRY_X, 0.14, 35.84), (0.34, 0.28, 0.03))
    kitchen = [
        counter("Counter", (13.1, 0, 35.6), 0, 1.8), stove("Stove", (16, 0, 35.6)),
        fridge("Fridge", (20.2, 0, 35.5)), counter("SideCounter", (12.4, 0, 25.1), 90, 1.8),
        rug("KitchenRug", (16.5, 0, 30), (3.2, 2.4), "home_fabric_yellow"),
        table("Table", (16.5, 0, 30), 0), chair("ChairA", (15.6, 0, 30), 90), chair("ChairB", (17.4, 0, 30), -90),
        plant("KitchenPlant", (21.6, 0, 24.6)),
        # the pantry: shelves along its wall
        *[shape(f"PantryShelf{i}", "Box", "home_wood_light", (PANTRY_WALL_X + 0.15, 0.4 + 0.35 * i, 31.3),
                (0.05, 0.04, 9.2)) for i in range(2)],
        hole,
    ]
    mouse_root, places = mouse()
    circuit = robot("r1_", [(14, 0, 27.5), (19, 0, 27.5), (19, 0, 32.5), (14, 0, 32.5)], 2.5)
    stolen = sausage((PANTRY_X, 0, 35.3))
    stolen["active"] = False
    pickups = [stolen, *coins("Coin", [(-9.5, 0, -6), (7, 0, -9.5), (6, 0, 9.5), (-15, 0, 21.5), (14.5, 0, 6),
                                       (6, 0, 30)])]
    script = obj("LevelScript", comps=[comp("Level7")])
    return level_scene(7, [rooms, *furnish_all(XS, ZS, kinds), *pantry, *kitchen, mouse_root, *places, circuit,
                           *pickups, script, front_door((23.4, 0, -3), 90)], kitten_at=(-21.5, 0, -9.5))
