"""Level 14: the rat yard. The east block's fenced yard teems with 68
rats, each running between places of its own along the yard; catch ten and
the exit (a green mat at the yard's south gate) appears half a second
later. The counter pops in after 10 s and shows the rats caught. The
street cars drive fixed loops (set off 1 s in), with the bus and the
roundabout's taxi.
"""

from .common import *  # noqa: F401,F403

# Its place in the chapter: scene city5, story level 14 with nine home levels.
K = 5

YARD = (5, 6, 11, 26)
RATS = 68


def fence(yard, gate):
    """A low fence round the yard with a gap at gate = (x0, x1) on its south side."""
    x0, z0, x1, z1 = yard
    parts = [solid("FenceN", [(x0 + x1) / 2, 0.3, z1], [x1 - x0, 0.6, 0.1], "home_wood"),
             solid("FenceW", [x0, 0.3, (z0 + z1) / 2], [0.1, 0.6, z1 - z0], "home_wood"),
             solid("FenceE", [x1, 0.3, (z0 + z1) / 2], [0.1, 0.6, z1 - z0], "home_wood"),
             solid("FenceSW", [(x0 + gate[0]) / 2, 0.3, z0], [gate[0] - x0, 0.6, 0.1], "home_wood"),
             solid("FenceSE", [(gate[1] + x1) / 2, 0.3, z0], [x1 - gate[1], 0.6, 0.1], "home_wood")]
    return obj("Fence", children=parts)


def rat_lines(count, yard, prefix="rat"):
    """count rats, each running to and fro across the yard on a line of its own."""
    x0, z0, x1, z1 = yard
    places, rats = [], []
    for i in range(count):
        z = z0 + 0.8 + (z1 - z0 - 1.6) * (i + 0.5) / count
        a, b = (x0 + 0.6, z), (x1 - 0.6, z)
        ids = [f"{prefix}{i}_a", f"{prefix}{i}_b", f"{prefix}{i}_c"]
        places += [waypoint(f"{prefix}{i}A", (a[0], 0, a[1]), ids[0]), waypoint(f"{prefix}{i}B", (b[0], 0, b[1]), ids[1]),
                   waypoint(f"{prefix}{i}C", ((a[0] + b[0]) / 2, 0, z), ids[2])]
        start = x0 + 0.8 + (x1 - x0 - 1.6) * ((i * 7) % count) / count
        rats.append(enemies.rat(f"{prefix}{i}_", (start, 0, z), ids))
    return rats, places


def build():
    rats, places = rat_lines(RATS, YARD)
    hunt = obj("Rats", id="rats", comps=[comp("Out5", finish=ref(EXIT), text=ref("rat_count_text", "Text"),
                                                message=ref("rat_count", "RectTransform"))], children=rats)
    objects = [ground([YARD]), scenery(), *block_houses("W"), fence(YARD, (7, 9)), *bus(), *roundabout_car(), *looping_traffic(),
               hunt, obj("RatPlaces", children=places), counter_panel("RatCounter", "rat_count", "rat_count_text"),
               exit_gate((8, 0, 5), 180), *coins("Coin", [(8, 0, -5.5), (2.5, 0, 8)])]
    return city_scene(K, objects, kitten((8, 0, -7)))
