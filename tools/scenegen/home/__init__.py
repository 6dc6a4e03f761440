"""The home levels, chapter 1 of the story: levelN.py builds
assets/scenes/homeN.json from the pieces in common.py.

COUNT is the number of home levels, written only here: the menu's level
buttons, the router's list of home scenes and the catalogue follow it."""

import importlib

from . import common

COUNT = 9


def level(number):
    """The module of home level number (1 ... COUNT)."""
    return importlib.import_module(f"{__name__}.level{number}")


def numbers():
    return range(1, COUNT + 1)


def scene_keys():
    return [f"home{n}" for n in numbers()]


def captions():
    return [level(n).CAPTION for n in numbers()]


def build(out):
    out.json("templates/hint_panel.json", common.hint_panel_template())
    for n in numbers():
        out.json(f"scenes/home{n}.json", level(n).build())
