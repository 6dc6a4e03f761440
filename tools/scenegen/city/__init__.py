"""The city levels, chapter 2 of the story (levels 10 to 15, after the home
levels), and the free mode: levelN.py builds assets/scenes/cityK.json (K = 1
for level 10 ... 6 for level 15), freemode.py assets/scenes/freemode.json,
all on the one town of common.py. The street cars are object templates."""

import importlib

from . import common

COUNT = 6


def level(k):
    """The module of city level k (1 ... COUNT), story level 9 + k."""
    return importlib.import_module(f"{__name__}.level{9 + k}")


def scene_keys():
    return [f"city{k}" for k in range(1, COUNT + 1)]


def build(out):
    for key, colour in common.STREET_CARS.items():
        out.json(f"templates/{key}.json", common.street_car_template(colour))
    for k in range(1, COUNT + 1):
        out.json(f"scenes/city{k}.json", level(k).build())
    out.json("scenes/freemode.json", importlib.import_module(f"{__name__}.freemode").build())
