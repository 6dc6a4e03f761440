"""Level 15: catch every rat. Eight rats run to and fro in the east block's
fenced yard; the counter (after 10 s) shows the rats left, and the exit at
the yard's south gate appears half a second after the last catch. The bus
and the roundabout's taxi drive.
"""

from .common import *  # noqa: F401,F403
from .level14 import fence, rat_lines

NUMBER = 15

YARD = (5, 6, 11, 14)
RATS = 8


def build():
    rats, places = rat_lines(RATS, YARD)
    hunt = obj("Rats", id="rats", comps=[comp("Out6", finish=ref(EXIT), text=ref("rat_count_text", "Text"),
                                                message=ref("rat_count", "RectTransform"))], children=rats)
    objects = [ground([YARD]), scenery(), *block_houses("W"), fence(YARD, (7, 9)), *bus(), *roundabout_car(),
               hunt, obj("RatPlaces", children=places), counter_panel("RatCounter", "rat_count", "rat_count_text"),
               exit_gate((8, 0, 5), 180), *coins("Coin", [(8, 0, -5.5), (8, 0, 20)]),
               tree("YardTree", (13, 0, 20))]
    return city_scene("city6", NUMBER, objects, kitten((8, 0, -7)))
