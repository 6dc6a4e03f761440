"""The catalogue (assets/catalogue.json: every asset the game loads by key,
with its type and file) and the build list (assets/build.json: the scenes a
player build starts with), written whole from the list below.

The list also names the files made by hand or by tools/make-audio, and the
scenes the menu's router names: loading the menu checks that every scene
its router names has an entry. Entries keep the order below; a new asset goes into the
section of its family. tools/make-scenes stops with an error when it makes
a scene, template, atlas, material or sound that has no entry here."""

from . import adverts, city, escape, home
from .materials import GROUPS

BUILD_SCENES = ["boot", "menu"]

# The scenes the menu's router names besides the home and city levels.
OTHER_ROUTED_SCENES = ["escape", "freemode"]

def entries():
    """(key, type, path under assets/) for every catalogue entry, in order."""
    def materials(group):
        return [(k, "material", f"materials/{k}.json") for k in GROUPS[group]]

    def scenes(*keys):
        return [(k, "scene", f"scenes/{k}.json") for k in keys]

    def templates(*keys):
        return [(k, "template", f"templates/{k}.json") for k in keys]

    return [
        # The kitten, the result panel and the test room (kitten.py).
        *materials("kitten"), ("result_faces", "atlas", "atlases/result_faces.json"),
        *templates("kitten", "result_panel"), *scenes("test_room"),
        # Boot and menu (menu.py), and every scene the menu's router opens.
        *scenes("boot", "menu", "pause_check"), *templates("loading_overlay", "ads_manager"),
        ("menu_atlas", "atlas", "atlases/menu.json"),
        *scenes(*home.scene_keys(), *city.scene_keys(), *OTHER_ROUTED_SCENES),
        *materials("menu"),
        # The enemies (enemies.py).
        *materials("enemies"),
        *templates("robot_vacuum", "boy", "rat", "watcher_girl", "watcher_dog", "vision_cone"),
        *scenes("enemy_room"),
        ("robot_hum", "audio", "audio/robot_hum.wav"), ("enemy_alert", "audio", "audio/enemy_alert.wav"),
        # Made by hand: the adverts' check scene and the sound players; the sounds come from tools/make-audio.
        *scenes("ads_check"),
        ("sound_hit", "audio", "audio/hit.wav"), ("sound_mur", "audio", "audio/mur.wav"),
        ("sound_coin", "audio", "audio/coin.wav"), ("sound_click", "audio", "audio/click.wav"),
        ("music_home", "audio", "audio/music_home.ogg"), ("music_city", "audio", "audio/music_city.ogg"),
        ("music_menu", "audio", "audio/music_menu.ogg"),
        *templates("music_player", "sound_player"),
        # The escape run's street (escape.py); its scene is listed with the router's.
        *materials("escape"), *templates(*escape.TEMPLATES),
        # The home levels (home/).
        *materials("home"), *templates("hint_panel"), *materials("home_traps"),
        # The city levels (city/): their materials and the street cars.
        *materials("city"), *templates(*city.common.STREET_CARS),
        # The house adverts (adverts.py); their pictures come from tools/make-atlas.
        *templates("ad_creatives", *adverts.STAGES), ("ad_pictures", "atlas", "atlases/ad_pictures.json"),
    ]


def build(out):
    assets = {}
    for key, kind, path in entries():
        if key in assets:
            raise ValueError(f"catalogue.py: the key {key!r} is listed twice")
        assets[key] = {"type": kind, "path": path}
    listed = {e["path"] for e in assets.values()}
    unlisted = [p for p in out.files if not p.endswith(".png") and p not in listed]
    if unlisted:
        raise ValueError("catalogue.py has no entry for " + ", ".join(f"assets/{p}" for p in unlisted) +
                         ": add one to its section of entries()")
    out.json("catalogue.json", {"format": 1, "assets": assets}, indent=2)
    out.json("build.json", {"format": 1, "scenes": BUILD_SCENES}, indent=2)
