"""Level 2: find the sausage, hidden in the far corner of the bedroom, and
run out of the front door.

The kitten starts in the hall (south), whose east wall holds the front
door; the living room lies north of the hall and the bedroom west of the
living room, reached only through a door at the living room's far (north)
end. The sausage lies in the bedroom's south-west corner, beside the
wardrobe: the farthest spot from the front door. Two robot vacuums clean,
one a loop in the middle of the living room, one the hall's west side; the
way along the walls passes both.
"""

from .common import *  # noqa: F401,F403

# The label under the level's button in the menu (a translation key).
CAPTION = "kitchen"


def build():
    hall = room("Hall", -4, -6, 4, 2, "home_floor_wood", "home_wall",
                doors={"N": [(0, 2.0)], "E": [(-4, 1.8)]}, low=("S", "N"))
    living = room("LivingRoom", -4, 2, 4, 12, "home_floor_carpet", "home_wall_living",
                  doors={"W": [(10.5, 1.8)]}, skip=("S",))
    bedroom = room("Bedroom", -12, 2, -4, 12, "home_floor_child", "home_wall_child", skip=("E",))
    furniture = [
        # hall
        rug("HallRug", (0, 0, -3), (1.6, 3.5), "home_rug"), plant("HallPlant", (3.4, 0, -5.4)),
        lamp("HallLamp", (3.4, 0, 1.4)), bookshelf("HallShelf", (-3.7, 0, 1.3), 90, 1.0),
        # living room
        sofa("Sofa", (1, 0, 11.3), 180), tv("Tv", (3.55, 0, 6.5), -90), rug("LivingRug", (0.5, 0, 6.2), (4.5, 4.5)),
        bookshelf("Bookshelf", (-2, 0, 11.7), 0, 1.4), plant("LivingPlant", (3.4, 0, 2.6)),
        lamp("LivingLamp", (3.4, 0, 11.4)),
        # bedroom
        bed("Bed", (-10, 0, 10.9), 0), rug("BedRug", (-10, 0, 8.4), (2.6, 1.6), "home_fabric_blue"),
        wardrobe("Wardrobe", (-11.6, 0, 5), 90), toy_box("ToyBox", (-6.5, 0, 6)),
        plant("BedroomPlant", (-4.6, 0, 2.6)), lamp("BedLamp", (-8.9, 0, 11.5)),
    ]
    hazards = [
        robot("r1_", [(-1.5, 0, 8), (2.5, 0, 8), (2.5, 0, 4.5), (-1.5, 0, 4.5)], 2.2),
        robot("r2_", [(-3.2, 0, 0.5), (-1.5, 0, 0.5), (-1.5, 0, -5), (-3.2, 0, -5)], 1.6),
    ]
    pickups = [sausage((-11, 0, 3)),
               *coins("Coin", [(0, 0, -2), (-3, 0, 6), (-6, 0, 10.5), (-8, 0, 6), (-9.5, 0, 3.2), (2, 0, -4)])]
    script = obj("LevelScript", comps=[comp("Level2")])
    return level_scene(2, [hall, living, bedroom, *furniture, *hazards, *pickups, script,
                           front_door((3.4, 0, -4), 90)], kitten_at=(0, 0, -4.5))
