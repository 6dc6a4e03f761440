"""Level 15: catch every rat. Eight rats run up and down two tracks along
the middle of the east block's fenced yard, where a kitten walking up and
down the yard meets them head on; the counter (after 10 s) shows the rats left, and the exit at
the yard's south gate appears half a second after the last catch. Street cars
on fixed loops, the bus and the roundabout's taxi drive.
"""

from .common import *  # noqa: F401,F403
from .level14 import fence

# Its place in the chapter: scene city6, story level 15 with nine home levels.
K = 6

YARD = (5, 6, 11, 14)
RATS = 8


def rat_tracks(count, yard):
    """count rats on two tracks along the yard, each starting at its own place on its track."""
    x0, z0, x1, z1 = yard
    mid = (x0 + x1) / 2
    places, rats = [], []
    for i in range(count):
        x = mid - 0.4 if i % 2 == 0 else mid + 0.4
        ids = [f"rat{i}_a", f"rat{i}_b", f"rat{i}_c"]
        places += [waypoint(f"Rat{i}A", (x, 0, z0 + 0.8), ids[0]), waypoint(f"Rat{i}B", (x, 0, z1 - 0.8), ids[1]),
                   waypoint(f"Rat{i}C", (x, 0, (z0 + z1) / 2), ids[2])]
        rats.append(enemies.rat(f"rat{i}_", (x, 0, z0 + 1 + (z1 - z0 - 2) * i / count), ids))
    return rats, places


def build():
    rats, places = rat_tracks(RATS, YARD)
    hunt = obj("Rats", id="rats", comps=[comp("Out6", finish=ref(EXIT), text=ref("rat_count_text", "Text"),
                                                message=ref("rat_count", "RectTransform"))], children=rats)
    objects = [ground([YARD]), scenery(), *block_houses("W"), fence(YARD, (7, 9)), *bus(), *roundabout_car(), *looping_traffic(),
               hunt, obj("RatPlaces", children=places), counter_panel("RatCounter", "rat_count", "rat_count_text"),
               exit_gate((8, 0, 5), 180), *coins("Coin", [(8, 0, -5.5), (8, 0, 20)]),
               tree("YardTree", (13, 0, 20))]
    return city_scene(K, objects, kitten((8, 0, -7)))
