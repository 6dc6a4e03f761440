"""The free mode: the whole town with its traffic, coins all over and one
sausage, which lies at one of five places drawn anew each visit; the arrow
points at it from the start. Winning pays the tripled coins and leaves the
story progress alone. Street cars drive fixed loops (the free mode's
script starts no spawner), with the bus and the roundabout's taxi.
"""

from .common import *  # noqa: F401,F403

SQUARE = (-11, 12, -5, 20)
PARK = (5, 12, 11, 20)
PLACES = [(-8, 16), (8, 16), (-30, 37), (30, -6), (0, 37)]


def build():
    places = [waypoint(f"Place{i}", (x, 0.6, z), f"place{i}") for i, (x, z) in enumerate(PLACES)]
    objects = [ground([SQUARE, PARK]), scenery(), *block_houses("W"), *block_houses("E"), *bus(),
               *roundabout_car(), *looping_traffic(), sausage((PLACES[0][0], 0, PLACES[0][1]), "sausage"),
               obj("SausagePlaces", children=places),
               *coins("Coin", [(x, 0, -6) for x in range(-24, 25, 6)] + [(-2.5, 0, z) for z in range(8, 29, 6)])]
    roamer = kitten((0, 0, -8), add=[comp("OutEnd", strelka=ref(ARROW), saus=ref("sausage"),
                                          points=[ref(p["id"]) for p in places])], arrow_target="sausage")
    return city_scene(None, objects, roamer)
