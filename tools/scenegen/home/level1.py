"""Level 1: fetch the sausage from the kitchen past the robot vacuum and run
out of the front door.

The house is a grid of three by three rooms of 10 m. The kitten starts in
the living room (south middle); the kitchen with the sausage, in front of
its stove, is the north middle room, out of sight behind two walls. The
straight way runs north through the lounge, where the robot vacuum cleans
a loop round the room's middle in front of both of its doors; the warning
volume lies across the lounge just inside its south door, so whoever walks
in meets it before the robot. The ways round lead through the rooms of the
east side (study, nursery, bedroom) or the west side (hall, dining room,
laundry). The front door, with its lit sign, is in the hall's west wall.
"""

from .common import *  # noqa: F401,F403

# The label under the level's button in the menu (a translation key).
CAPTION = "robot_vacum"

XS = [-15, -5, 5, 15]
ZS = [-10, 0, 10, 20]


def build():
    walls = {
        ("V", 0, 0): [(-5, 1.8)],                         # the front door
        ("V", 1, 0): [(-5, 2.0)], ("V", 2, 0): [(-3, 2.0)],
        ("V", 1, 1): [(5, 2.0)], ("V", 2, 1): [(5, 2.0)],
        ("V", 1, 2): [(13, 2.0)], ("V", 2, 2): [(17, 2.0)],
        ("H", 0, 1): [(-12, 2.0)], ("H", 1, 1): [(0, 2.0)], ("H", 2, 1): [(12, 2.0)],
        ("H", 0, 2): [(-8, 2.0)], ("H", 1, 2): [(-2, 2.0)], ("H", 2, 2): [(8, 2.0)],
    }
    floors = {(1, 0): "home_floor_wood", (1, 1): "home_floor_carpet", (1, 2): "home_floor_tiles",
              (0, 2): "home_floor_tiles", (2, 1): "home_floor_child", (2, 2): "home_floor_carpet"}
    rooms = house(XS, ZS, walls, floors, wall_material="home_wall_living")
    kinds = {(0, 0): "hall", (1, 0): "living", (2, 0): "study", (0, 1): "dining", (1, 1): "hall",
             (2, 1): "child", (0, 2): "laundry", (1, 2): "kitchen", (2, 2): "bedroom"}
    circuit = robot("r1_", [(-2.5, 0, 2.5), (2.5, 0, 2.5), (2.5, 0, 7.5), (-2.5, 0, 7.5)], 2.4)
    warning = volume("RobotWarning", (0, 0, 1.0), (9.4, 2, 0.6), comps=[comp("Level1")])
    pickups = [sausage((2.5, 0, 17)),
               *coins("Coin", [(2.5, 0, -3), (12, 0, 2.5), (8, 0, 13), (-2.5, 0, 13), (-8, 0, 5), (0, 0, 4)])]
    return level_scene(1, [rooms, *furnish_all(XS, ZS, kinds), circuit, warning, *pickups,
                           front_door((-14.4, 0, -5), -90)], kitten_at=(0, 0, -8.5))
