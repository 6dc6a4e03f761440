"""Level 10, the bonus level: one minute to collect as many coins as
possible. No sausage and no street cars; the bus and the roundabout's taxi
still drive. The clock pops in after 10 s and counts down from 59; at 0
the level is won with the coins collected (three times over).

The kitten starts on the south pavement. Coins lie in rows along the south
pavement, up the middle street and along the north pavement.
"""

from .common import *  # noqa: F401,F403

# Its place in the chapter: scene city1, story level 10 with nine home levels.
K = 1

COINS = ([(x, 0, -6) for x in range(-16, 17, 4)] + [(x, 0, 2.5) for x in (-6, -2, 2, 6)] +
         [(-LANE, 0, z) for z in range(8, 29, 5)] + [(x, 0, 37) for x in range(-16, 17, 4)])


def clock_panel():
    return counter_panel("Clock", "clock", "clock_text")


def build():
    script = obj("LevelScript", comps=[comp("Out1", message=ref("clock", "RectTransform"),
                                            messageText=ref("clock_text", "Text"))])
    objects = [ground(), scenery(), *block_houses("W"), *block_houses("E"), *bus(), *roundabout_car(),
               *coins("Coin", COINS), clock_panel(), script]
    return city_scene(K, objects, kitten((0, 0, -8)))
