#!/usr/bin/env python3
"""Writes the nine home levels (assets/scenes/home1.json ... home9.json), the
hint panel template and the levels' materials from tools/home/levelN.py.

    tools/make_home_levels.py          # every level
    tools/make_home_levels.py 3 4      # only these levels

The generated JSON is committed; run this again after changing a level.
Run tools/make_kitten_scenes.py first when the kitten's template changes:
the levels copy it.
"""

import importlib
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from home import common  # noqa: E402


def main(argv):
    numbers = [int(a) for a in argv] or list(range(1, 10))
    common.write_materials()
    common.write_json(common.ASSETS / "templates" / "hint_panel.json", common.hint_panel_template())
    for n in numbers:
        try:
            level = importlib.import_module(f"home.level{n}")
        except ModuleNotFoundError as e:
            if e.name != f"home.level{n}": raise
            print(f"home{n}: no tools/home/level{n}.py yet, skipped")
            continue
        common.write_json(common.ASSETS / "scenes" / f"home{n}.json", level.build())
        print(f"home{n}: written")
    add_catalogue_entries()


def add_catalogue_entries():
    path = common.ASSETS / "catalogue.json"
    import json
    cat = json.loads(path.read_text())
    entries = {k: {"type": "material", "path": f"materials/{k}.json"} for k in common.MATERIALS}
    entries["hint_panel"] = {"type": "template", "path": "templates/hint_panel.json"}
    if all(cat["assets"].get(k) == v for k, v in entries.items()):
        return
    cat["assets"].update(entries)
    path.write_text(json.dumps(cat, indent=2, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
