"""Level 11: one sausage across busy streets. The kitten starts on the
south pavement by the middle street; the sausage lies in the east block's
little park. The street cars set off a second in; after 10 s the arrow over
the kitten shows the way. Touching the sausage wins.
"""

from .common import *  # noqa: F401,F403

# Its place in the chapter: scene city2, story level 11 with nine home levels.
K = 2

PARK = (5, 12, 11, 20)  # x0, z0, x1, z1 of the park's lawn


def build():
    objects = [ground([PARK]), scenery(), *block_houses("W"), *block_houses("E"), *bus(), *roundabout_car(),
               *traffic(6), sausage((8, 0, 16), "sausage"),
               *coins("Coin", [(-5, 0, 8), (-5, 0, 14), (6, 0, 13)]),
               tree("ParkTree", (10, 0, 19)), bench("ParkBench", (6, 0, 19.3), 0)]
    hunter = kitten((-6, 0, -7), add=[comp("Out2", strelka=ref(ARROW))], arrow_target="sausage")
    return city_scene(K, objects, hunter)
