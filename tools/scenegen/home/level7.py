"""Level 7: a mouse is in the house; catch it, and it gives back the
sausage it stole.

The kitten starts in the living room (south); the kitchen lies north of it
through a door near the east end. Along the kitchen's east wall a narrow
pantry runs north to a dead end with the mouse's hole; the mouse scurries
up and down the pantry, so a kitten walking in meets it head on or corners
it at the hole. Three seconds after the catch the stolen sausage lies at
the hole. A robot vacuum cleans a loop round the kitchen table, west of
the way to the pantry; the front door is in the living room's west wall.
"""

from .common import *  # noqa: F401,F403

# The label under the level's button in the menu (a translation key).
CAPTION = "mouse"

PANTRY_X = 5.15  # the pantry's middle line, where the mouse runs


def mouse():
    places = [waypoint("MouseHole", (PANTRY_X, 0, 12.2), "m_place_hole"),
              waypoint("PantryMouth", (PANTRY_X, 0, 6.8), "m_place_mouth"),
              # Never chosen (a rat never runs to its last place): the pantry's middle.
              waypoint("PantryMiddle", (PANTRY_X, 0, 9.5), "m_place_middle")]
    m = rat("m_", (PANTRY_X, 0, 10), [p["id"] for p in places])
    for c in m["components"]:
        if c["type"] == "Rat":
            c["fields"]["on"] = ref("sausage")
    return obj("Mouse", children=[m]), places


def build():
    living = room("LivingRoom", -6, -6, 6, 4, "home_floor_wood", "home_wall_living",
                  doors={"N": [(3, 1.8)], "W": [(-3, 1.8)]}, low=("S", "N"))
    kitchen = room("Kitchen", -6, 4, 6, 13, "home_floor_tiles", "home_wall_kitchen", skip=("S",))
    pantry = wall("PantryWall", (4.3, 5.6), (4.3, 13), "home_wall_kitchen", height=1.2)
    hole = shape("MouseHoleLook", "Box", "home_black", (PANTRY_X, 0.14, 12.84), (0.34, 0.28, 0.03))
    furniture = [
        # living room
        sofa("Sofa", (-2.5, 0, -5.1), 0), tv("Tv", (-2.5, 0, 3.5), 180),
        rug("Rug", (-2.5, 0, -0.8), (3.4, 2.6)), rug("DoorRug", (3, 0, 2.8), (1.6, 1.0), "home_fabric_yellow"),
        bookshelf("Bookshelf", (5.6, 0, -1.5), -90), plant("Plant", (5.3, 0, -5.3)), lamp("Lamp", (-5.3, 0, -5.3)),
        plant("CornerPlant", (-5.3, 0, 3.3)), lamp("TvLamp", (0.2, 0, 3.5)),
        # kitchen
        counter("Counter", (-3, 0, 12.4), 0, 5), stove("Stove", (0.9, 0, 12.4)), fridge("Fridge", (3.7, 0, 12.5)),
        rug("KitchenRug", (-2, 0, 8.5), (3.2, 2.4), "home_fabric_green"),
        table("Table", (-2, 0, 8.5), 0), chair("ChairA", (-2.9, 0, 8.5), 90), chair("ChairB", (-1.1, 0, 8.5), -90),
        plant("KitchenPlant", (-5.3, 0, 4.8)),
        # the pantry: shelves along its wall
        *[shape(f"PantryShelf{i}", "Box", "home_wood_light", (4.15, 0.4 + 0.35 * i, 9.3), (0.05, 0.04, 6.8))
          for i in range(2)],
        hole,
    ]
    mouse_root, places = mouse()
    circuit = robot("r1_", [(-4.8, 0, 5.8), (1.0, 0, 5.8), (1.0, 0, 11.2), (-4.8, 0, 11.2)], 2.5)
    stolen = sausage((PANTRY_X, 0, 12.3))
    stolen["active"] = False
    pickups = [stolen, *coins("Coin", [(3, 0, -2), (3, 0, 2), (PANTRY_X, 0, 8.3), (PANTRY_X, 0, 10.6), (0, 0, -3)])]
    script = obj("LevelScript", comps=[comp("Level7")])
    return level_scene(7, [living, kitchen, *pantry, *furniture, mouse_root, *places, circuit, *pickups, script,
                           front_door((-5.4, 0, -3), -90)], kitten_at=(0, 0, -4.5))
