"""Level 3: the kitchen is shut by a grate; the button that opens it lies at
the far end of the house. Then the food, and out of the front door.

The house is a grid of four by four rooms of 12 m. The kitten starts in
the south room second from the east; straight north of it, three rooms up,
the kitchen's only door is shut by a grate. Walking up to the grate
("reshetka", a volume in front of it: the grate itself is solid) tells the
kitten the kitchen is shut; the button ("Button") lies in the north-west
room, reached round the middle rooms and up the west side. Stepping on it
lifts the grate (the closed grate and its volume go, the grate shows
rolled up over the door) and presses the button down. In the kitchen a
robot vacuum circles the table; the sausage ("Eat") lies in the pantry
beyond it, the north-east room, out of sight of the kitchen door. The front door is in
the east wall of the south-east room.
"""

from .common import *  # noqa: F401,F403

# The label under the level's button in the menu (a translation key).
CAPTION = "kitchen_close"

DOOR_X, DOOR_Z, DOOR_WIDTH = 4, 24, 2.0
BUTTON = (-15.5, 0, 31)
XS = [-24, -12, 0, 12, 24]
ZS = [-12, 0, 12, 24, 36]


def grate_bars(prefix, width=DOOR_WIDTH, height=1.6, count=9):
    bars = [shape(f"{prefix}Bar{i}", "Cylinder", "home_grate",
                  (-width / 2 + 0.1 + i * (width - 0.2) / (count - 1), height / 2, 0), (0.05, height / 2, 0.05))
            for i in range(count)]
    rails = [shape(f"{prefix}Rail{i}", "Box", "home_grate", (0, y, 0), (width, 0.06, 0.06))
             for i, y in enumerate((0.1, height / 2, height - 0.05))]
    return bars + rails


def grate():
    """The closed grate (solid, in the door gap), the volume in front of it
    that the kitten touches, and the rolled-up grate shown once it opens."""
    closed = group("Grate", (DOOR_X, 0, DOOR_Z), (DOOR_WIDTH, 0.2), grate_bars("Closed"), height=1.6, id="grate")
    front = volume("GrateFront", (DOOR_X, 0, DOOR_Z - 0.65), (DOOR_WIDTH, 1.5, 0.8), tag="reshetka",
                   ident="grate_front")
    rolled = obj("GrateOpen", (DOOR_X, 1.75, DOOR_Z - 0.1), id="grate_open", active=False, children=[
        shape("Roll", "Cylinder", "home_grate", (0, 0, 0), (0.22, DOOR_WIDTH / 2, 0.22), (0, 0, 90)),
        shape("Box", "Box", "home_metal", (0, 0.12, 0.05), (DOOR_WIDTH + 0.1, 0.08, 0.3))])
    return [closed, front, rolled]


def floor_button():
    """A red button on a steel plate; stepping on it switches the grate."""
    look = obj("FloorButton", BUTTON, children=[
        shape("Plate", "Cylinder", "home_metal", (0, 0.02, 0), (0.9, 0.02, 0.9)),
        shape("Up", "Cylinder", "home_button", (0, 0.09, 0), (0.55, 0.07, 0.55), id="button_up"),
        shape("Down", "Cylinder", "home_button", (0, 0.045, 0), (0.55, 0.02, 0.55), id="button_down",
              active=False)])
    pad = volume("ButtonPad", BUTTON, (0.8, 0.6, 0.8), tag="Button", comps=[
        comp("Trigger", on=[ref("grate_open"), ref("button_down")],
             off=[ref("grate"), ref("grate_front"), ref("button_up")])])
    return [look, pad]


def food(pos):
    """The sausage, tagged "Eat" so the kitten's script hears it is taken."""
    s = sausage(pos)
    s["tag"] = "Eat"
    return s


def build():
    walls = {
        ("V", 4, 0): [(-4, 1.8)],                         # the front door
        ("V", 1, 0): [(-8, 2.0)], ("V", 2, 0): [(-4, 2.0)], ("V", 3, 0): [(-8, 2.0)],
        ("V", 1, 1): [(8, 2.0)], ("V", 2, 1): [(8, 2.0)], ("V", 3, 1): [(4, 2.0)],
        ("V", 2, 2): [(20, 2.0)], ("V", 3, 2): [(20, 2.0)],
        ("V", 1, 3): [(32, 2.0)], ("V", 3, 3): [(33, 2.0)],
        ("H", 0, 1): [(-20, 2.0)], ("H", 1, 1): [(-4, 2.0)], ("H", 2, 1): [(4, 2.0)], ("H", 3, 1): [(16, 2.0)],
        ("H", 0, 2): [(-16, 2.0)], ("H", 1, 2): [(-8, 2.0)], ("H", 2, 2): [(4, 2.0)], ("H", 3, 2): [(20, 2.0)],
        ("H", 0, 3): [(-16, 2.0)], ("H", 1, 3): [(-8, 2.0)], ("H", 2, 3): [(DOOR_X, DOOR_WIDTH)],
    }
    floors = {(2, 3): "home_floor_tiles", (3, 3): "home_floor_tiles", (0, 3): "home_floor_carpet",
              (1, 1): "home_floor_carpet", (3, 2): "home_floor_child"}
    rooms = house(XS, ZS, walls, floors, wall_material="home_wall_living")
    kinds = {(0, 0): "study", (1, 0): "living", (2, 0): "hall", (3, 0): "hall",
             (0, 1): "dining", (1, 1): "living", (2, 1): "study", (3, 1): "bedroom",
             (0, 2): "laundry", (1, 2): "dining", (2, 2): "hall", (3, 2): "child",
             (0, 3): "empty", (1, 3): "bedroom", (2, 3): "kitchen", (3, 3): "laundry"}
    furniture = [rug("ButtonRug", (BUTTON[0], 0, BUTTON[2] + 1.4), (2.2, 1.4), "home_fabric_yellow"),
                 bookshelf("ButtonShelf", (-23.7, 0, 30), 90), plant("ButtonPlant", (-13, 0, 35), 1.2)]
    hazards = [robot("r1_", [(3.5, 0, 27.5), (8.5, 0, 27.5), (8.5, 0, 32.5), (3.5, 0, 32.5)], 2.2)]
    pickups = [food((21.5, 0, 33)),
               *coins("Coin", [(3.5, 0, 3.5), (-8.5, 0, 14), (-15.5, 0, 20), (-8.5, 0, 26), (10, 0, 25.5),
                               (18, 0, 8)])]
    return level_scene(3, [rooms, *furnish_all(XS, ZS, kinds), *furniture, *grate(), *floor_button(), *hazards,
                           *pickups, front_door((23.4, 0, -4), 90)], kitten_at=(3.5, 0, -10),
                       kitten_add=[comp("Level3")])
