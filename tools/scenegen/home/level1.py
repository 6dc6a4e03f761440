"""Level 1: fetch the sausage from the kitchen past the robot vacuum and run
out of the front door.

The kitten starts in the living room (south); the kitchen is north of it
through a door in the middle; the robot vacuum cleans a loop in front of
that door, so the way round it runs along the east side of the room; the
front door is in the living room's west wall. The warning volume lies
across the room just south of the robot's loop: whoever walks north meets
it before the robot.
"""

from .common import *  # noqa: F401,F403

# The label under the level's button in the menu (a translation key).
CAPTION = "robot_vacum"


def build():
    living = room("LivingRoom", -8, -6, 8, 4, "home_floor_wood", "home_wall_living",
                  doors={"N": [(0, 2.0)], "W": [(-3, 1.8)]}, low=("S", "N"))
    kitchen = room("Kitchen", -8, 4, 8, 14, "home_floor_tiles", "home_wall_kitchen", skip=("S",))
    furniture = [
        sofa("Sofa", (4.5, 0, -4.9), 0), tv("Tv", (4.5, 0, 3.5), 180), rug("Rug", (4.5, 0, -1.5), (3, 2.2)),
        rug("DoorRug", (0, 0, -4.6), (2.2, 1.2), "home_fabric_yellow"),
        bookshelf("Bookshelf", (-7.6, 0, 1.5), 90), plant("Plant", (7.3, 0, -5.3)), lamp("Lamp", (-7.3, 0, -5.3)),
        plant("CornerPlant", (-7.3, 0, 3.3)),
        counter("Counter", (-4, 0, 13.4), 0, 6), stove("Stove", (0.5, 0, 13.4)), fridge("Fridge", (6.8, 0, 13.3)),
        rug("KitchenRug", (-3, 0, 9), (3.2, 2.4), "home_fabric_green"),
        table("Table", (-3, 0, 9), 0), chair("ChairA", (-3.9, 0, 9), 90), chair("ChairB", (-2.1, 0, 9), -90),
        plant("KitchenPlant", (7.3, 0, 4.7)),
    ]
    circuit = robot("r1_", [(-3, 0, 1.5), (3, 0, 1.5), (3, 0, -1.0), (-3, 0, -1.0)], 2.0)
    warning = volume("RobotWarning", (0, 0, -1.8), (15.5, 2, 0.6), comps=[comp("Level1")])
    pickups = [sausage((3, 0, 11)),
               *coins("Coin", [(0, 0, -2.5), (5, 0, 0.5), (0, 0, 6), (2, 0, 8), (-6, 0, -3)])]
    return level_scene(1, [living, kitchen, *furniture, circuit, warning, *pickups,
                           front_door((-7.4, 0, -3), -90)], kitten_at=(0, 0, -4.5))
