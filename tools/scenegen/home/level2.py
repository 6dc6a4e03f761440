"""Level 2: find the sausage, hidden in the far corner of the bedroom, and
run out of the front door.

The house is four rooms wide and three deep (10 m rooms). The kitten starts
in the hall (south, second from the west); the front door is in the west
wall of the cloakroom beside it. The bedroom is the north-east room, the
farthest from the front door, and the sausage lies in its south-east
corner behind the plant. Two robot vacuums clean: one the lounge north of
the hall, on the short way up, and one the play room in front of the
bedroom's west door. The long way runs east along the south rooms and up
the east side, clear of both.
"""

from .common import *  # noqa: F401,F403

# The label under the level's button in the menu (a translation key).
CAPTION = "kitchen"

XS = [-20, -10, 0, 10, 20]
ZS = [-10, 0, 10, 20]


def build():
    walls = {
        ("V", 0, 0): [(-5, 1.8)],                         # the front door
        ("V", 1, 0): [(-3, 2.0)], ("V", 2, 0): [(-3, 2.0)], ("V", 3, 0): [(-3, 2.0)],
        ("V", 1, 1): [(3, 2.0)], ("V", 2, 1): [(7, 2.0)], ("V", 3, 1): [(7, 2.0)],
        ("V", 1, 2): [(13, 2.0)], ("V", 2, 2): [(17, 2.0)], ("V", 3, 2): [(13, 2.0)],
        ("H", 0, 1): [(-17, 2.0)], ("H", 1, 1): [(-3, 2.0)], ("H", 3, 1): [(13, 2.0)],
        ("H", 0, 2): [(-13, 2.0)], ("H", 1, 2): [(-7, 2.0)], ("H", 2, 2): [(3, 2.0)], ("H", 3, 2): [(13, 2.0)],
    }
    floors = {(1, 1): "home_floor_carpet", (2, 1): "home_floor_carpet", (3, 2): "home_floor_child",
              (2, 2): "home_floor_child", (0, 2): "home_floor_tiles"}
    rooms = house(XS, ZS, walls, floors)
    kinds = {(0, 0): "hall", (1, 0): "hall", (2, 0): "study", (3, 0): "living",
             (0, 1): "dining", (1, 1): "living", (2, 1): "dining", (3, 1): "study",
             (0, 2): "kitchen", (1, 2): "laundry", (2, 2): "child", (3, 2): "bedroom"}
    hazards = [
        robot("r1_", [(-7.5, 0, 2.5), (-2.5, 0, 2.5), (-2.5, 0, 7.5), (-7.5, 0, 7.5)], 2.4),
        robot("r2_", [(2.5, 0, 17.5), (7.5, 0, 17.5), (7.5, 0, 12.5), (2.5, 0, 12.5)], 2.2),
    ]
    pickups = [sausage((18.5, 0, 11.8)),
               *coins("Coin", [(2.5, 0, -2.5), (13, 0, -2.5), (13, 0, 5), (15.5, 0, 11.8), (-7.5, 0, -2.5),
                               (-15, 0, -2.5), (-2.5, 0, 1.5)])]
    script = obj("LevelScript", comps=[comp("Level2")])
    return level_scene(2, [rooms, *furnish_all(XS, ZS, kinds), *hazards, *pickups, script,
                           front_door((-19.4, 0, -5), -90)], kitten_at=(-2.5, 0, -7.5))
