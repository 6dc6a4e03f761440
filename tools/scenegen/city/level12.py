"""Level 12: three sausages in turn. The first lies in the west block's
square, the second (shown once the first is eaten) on the north pavement,
the third in the east block's park; the arrow turns to each in turn. The
street cars set off a second in; the arrow shows after 10 s.
"""

from .common import *  # noqa: F401,F403

# Its place in the chapter: scene city3, story level 12 with nine home levels.
K = 3

SQUARE = (-11, 12, -5, 20)  # the west block's square
PARK = (5, 12, 11, 20)      # the east block's park


def build():
    objects = [ground([SQUARE, PARK]), scenery(), *block_houses("W"), *block_houses("E"), *bus(),
               *roundabout_car(), *traffic(6),
               sausage((-8, 0, 16), "sausage1"), sausage((4, 0, 37), "sausage2", active=False),
               sausage((8, 0, 16), "sausage3", active=False),
               *coins("Coin", [(-8, 0, 13), (-2.5, 0, 24), (0, 0, 37), (8, 0, 37)]),
               tree("SquareTree", (-6, 0, 19)), bench("SquareBench", (-10, 0, 19.3))]
    hunter = kitten((-8, 0, -7), add=[comp("Out3", strelka=ref(ARROW), two=ref("sausage2"), three=ref("sausage3"))],
                    arrow_target="sausage1")
    return city_scene(K, objects, hunter)
