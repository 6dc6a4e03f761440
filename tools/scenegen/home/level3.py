"""Level 3: the kitchen is shut by a grate; the button that opens it lies on
the living room floor by the west wall. Then the food, and out of the front
door.

The kitten starts in the living room (south) facing the kitchen door in its
north wall, which a grate closes. Walking up to the grate ("reshetka", a
volume in front of it: the grate itself is solid) tells the kitten the
kitchen is shut; stepping on the button ("Button") lifts the grate (the
closed grate and its volume go, the grate shows rolled up over the door)
and presses the button down. In the kitchen a robot vacuum circles the
table; the sausage ("Eat") lies by the fridge in the north-east corner. The
front door is in the living room's east wall.
"""

from .common import *  # noqa: F401,F403

# The label under the level's button in the menu (a translation key).
CAPTION = "kitchen_close"

DOOR_X, DOOR_Z, DOOR_WIDTH = 0, 4, 2.0
BUTTON = (-6, 0, -4)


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
    living = room("LivingRoom", -8, -6, 8, 4, "home_floor_wood", "home_wall_living",
                  doors={"N": [(DOOR_X, DOOR_WIDTH)], "E": [(-3, 1.8)]}, low=("S", "N"))
    kitchen = room("Kitchen", -8, 4, 8, 13, "home_floor_tiles", "home_wall_kitchen", skip=("S",))
    furniture = [
        # living room
        sofa("Sofa", (4.5, 0, -4.9), 0), tv("Tv", (4.5, 0, 3.5), 180), rug("Rug", (4.5, 0, -1.5), (3, 2.2)),
        rug("ButtonRug", (-6, 0, -2.6), (2.2, 1.4), "home_fabric_yellow"),
        bookshelf("Bookshelf", (-7.6, 0, 1.2), 90), lamp("Lamp", (-7.3, 0, -5.3)), plant("Plant", (7.3, 0, -5.3)),
        chair("Armchair", (-4.5, 0, 2.8), 180, "home_wood_dark", "home_fabric_green"),
        plant("DoorPlant", (1.8, 0, 3.4), 0.8),
        # kitchen
        counter("Counter", (-4, 0, 12.4), 0, 6), stove("Stove", (0.5, 0, 12.4)), fridge("Fridge", (6.8, 0, 12.3)),
        rug("KitchenRug", (0, 0, 8.5), (3.2, 2.4), "home_fabric_red"),
        table("Table", (0, 0, 8.5), 0), chair("ChairA", (-0.9, 0, 8.5), 90), chair("ChairB", (0.9, 0, 8.5), -90),
        plant("KitchenPlant", (-7.3, 0, 4.7)), bookshelf("Cupboard", (-7.6, 0, 8.5), 90, 1.4, "home_white"),
    ]
    hazards = [robot("r1_", [(-2.3, 0, 10.3), (2.3, 0, 10.3), (2.3, 0, 6.6), (-2.3, 0, 6.6)], 2.0)]
    pickups = [food((5.5, 0, 11.2)),
               *coins("Coin", [(0, 0, -0.5), (-3, 0, -4), (3.5, 0, 5), (5.5, 0, 8), (4.5, 0, -3)])]
    return level_scene(3, [living, kitchen, *furniture, *grate(), *floor_button(), *hazards, *pickups,
                           front_door((7.4, 0, -3), 90)], kitten_at=(0, 0, -4.5), kitten_add=[comp("Level3")])
