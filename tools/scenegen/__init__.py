"""The scene tool: writes every generated scene, template, material, picture
and sound under assets/, and the catalogue, from the Python descriptions in
this package. Run it as tools/make-scenes (tools/make-scenes --check only
compares). The modules:

    builder.py     object entries, components, references (every family uses these)
    materials.py   the one table of materials
    output.py      the writers of JSON, PNG and WAV files, and the comparison with assets/
    kitten.py      the kitten's template, the result panel and its faces, the test room
    menu.py        the boot and menu scenes, loading overlay, ads manager, menu atlas, pause check
    enemies.py     the enemies' templates, the enemy test room, the robot's hum and the alarm
    home/          the home levels: common.py (their pieces), level1.py ... (one per level)
    escape.py      the escape run: its scene and the street's templates (road, houses, obstacles, cars, coin)
    city/          the city levels and the free mode: common.py (the town), level10.py ... freemode.py
    adverts.py     the house adverts' creatives and the stages their pictures are drawn from
    catalogue.py   assets/catalogue.json and assets/build.json, last, from the list of entries
"""

from . import adverts, catalogue, city, enemies, escape, home, kitten, materials, menu
from .output import Output

# Catalogue last: it checks that everything made before it has an entry.
FAMILIES = [materials, kitten, menu, enemies, home, city, escape, adverts, catalogue]


def make():
    """Every file the tool makes, in memory."""
    out = Output()
    for family in FAMILIES:
        family.build(out)
    return out
