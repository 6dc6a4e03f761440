"""Building blocks of the home levels: rooms, furniture, the kitten and its
screens, pick-ups, the front door, breakable props and the enemies.

Every level module (levelN.py beside this file) has a function build() that
returns the scene document from these pieces. Positions are in metres: x to
the east, z to the north, y up. The kitten walks at 5 m/s along the world
axes (W north, D east).
"""

import json

from .. import enemies  # noqa: F401  (the enemies' object descriptions, also for the levels)
from .. import kitten as kitten_scenes
from ..builder import asset, call, comp, mesh, obj, ref  # noqa: F401  (object entries, also for the levels)
from ..layout import LEVEL_PORTRAIT
from ..materials import FURS

WALL_HEIGHT = 2.4
WALL_THICKNESS = 0.3
# The camera looks north from behind the kitten, so a wall with the kitten
# north of it would hide the kitten: such walls (along x) are built low, like
# a doll's house cut open on its south side.
LOW_WALL_HEIGHT = 0.8


# ---- objects ----------------------------------------------------------------------

def shape(name, kind, material, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, children=(), **extra):
    """A visible primitive with no collider."""
    return obj(name, pos, rot, scale, comps=[mesh(kind, material)], children=children, **extra)


def solid(name, pos, size, material, kind="Box", rot=None, **extra):
    """A box you cannot walk through: drawn and colliding with its own size."""
    return obj(name, pos, rot, size, comps=[mesh(kind, material), comp("BoxCollider")], **extra)


def group(name, pos, footprint, parts, rot=None, height=None, **extra):
    """Furniture: shapes under one object whose box collider covers the footprint
    (width x depth, centred on pos) up to height (the tallest part's top by default)."""
    top = height if height is not None else max(
        p["transform"]["position"][1] + p["transform"]["scale"][1] / 2 for p in parts)
    collider = comp("BoxCollider", size=[footprint[0], top, footprint[1]], center=[0, top / 2, 0])
    return obj(name, pos, rot, comps=[collider], children=parts, **extra)


# ---- rooms ------------------------------------------------------------------------

def floor(name, x0, z0, x1, z1, material="home_floor_wood"):
    """A floor slab whose top is at y = 0."""
    return solid(name, [(x0 + x1) / 2, -0.1, (z0 + z1) / 2], [x1 - x0, 0.2, z1 - z0], material)


def wall(name, a, b, material="home_wall", height=WALL_HEIGHT, doors=()):
    """A straight wall from a = (x, z) to b along x or z, with door gaps given
    as (centre along the wall, width)."""
    (ax, az), (bx, bz) = a, b
    along_x = az == bz
    lo, hi = (min(ax, bx), max(ax, bx)) if along_x else (min(az, bz), max(az, bz))
    cuts, start = [], lo
    for centre, width in sorted(doors):
        cuts.append((start, centre - width / 2))
        start = centre + width / 2
    cuts.append((start, hi))
    parts = []
    for i, (s, e) in enumerate(cuts):
        if e - s < 0.05: continue
        mid = (s + e) / 2
        if along_x:
            pos, size = [mid, height / 2, az], [e - s, height, WALL_THICKNESS]
        else:
            pos, size = [ax, height / 2, mid], [WALL_THICKNESS, height, e - s]
        parts.append(solid(f"{name}{i}" if len(cuts) > 1 else name, pos, size, material))
    return parts


def room(name, x0, z0, x1, z1, floor_material="home_floor_wood", wall_material="home_wall", doors=None,
         low=("S",), skip=()):
    """A rectangular room: its floor and four walls. doors maps "N", "S", "E" and
    "W" to lists of (centre, width) along that wall (x for N/S, z for E/W).
    Sides in low are built LOW_WALL_HEIGHT high (the south side by default;
    also "N" when another room lies north, since the kitten walks there);
    sides in skip are left out (a wall the neighbouring room already has)."""
    doors = doors or {}
    ends = {"S": ((x0, z0), (x1, z0)), "N": ((x0, z1), (x1, z1)), "W": ((x0, z0), (x0, z1)), "E": ((x1, z0), (x1, z1))}
    walls = []
    for side, (a, b) in ends.items():
        if side in skip: continue
        height = LOW_WALL_HEIGHT if side in low else WALL_HEIGHT
        walls += wall(f"Wall{side}", a, b, wall_material, height, doors.get(side, ()))
    return obj(name, children=[floor("Floor", x0, z0, x1, z1, floor_material), *walls])


# ---- furniture (each blocks the kitten; rot is about y, in degrees) -----------------

def table(name, pos, rot=0, size=(1.6, 0.9), material="home_wood"):
    w, d = size
    legs = [shape(f"Leg{i}", "Box", material, (sx * (w / 2 - 0.08), 0.37, sz * (d / 2 - 0.08)), (0.08, 0.74, 0.08))
            for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    return group(name, pos, size, [shape("Top", "Box", material, (0, 0.76, 0), (w, 0.06, d)), *legs], [0, rot, 0])


def chair(name, pos, rot=0, material="home_wood", cushion="home_fabric_red"):
    parts = [shape("Seat", "Box", material, (0, 0.45, 0), (0.5, 0.06, 0.5)),
             shape("Cushion", "Box", cushion, (0, 0.5, 0), (0.44, 0.05, 0.44)),
             shape("Back", "Box", material, (0, 0.8, -0.22), (0.5, 0.6, 0.06))]
    parts += [shape(f"Leg{i}", "Box", material, (sx * 0.21, 0.22, sz * 0.21), (0.05, 0.45, 0.05))
              for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    return group(name, pos, (0.5, 0.5), parts, [0, rot, 0])


def sofa(name, pos, rot=0, width=2.2, material="home_fabric_blue"):
    parts = [shape("Base", "Box", material, (0, 0.25, 0), (width, 0.5, 0.9)),
             shape("Back", "Box", material, (0, 0.7, -0.35), (width, 0.5, 0.2)),
             shape("ArmL", "Box", material, (-width / 2 + 0.1, 0.45, 0), (0.2, 0.4, 0.9)),
             shape("ArmR", "Box", material, (width / 2 - 0.1, 0.45, 0), (0.2, 0.4, 0.9)),
             shape("Pillow", "Box", "home_fabric_yellow", (width / 4, 0.62, -0.18), (0.4, 0.3, 0.12), (10, 0, 5))]
    return group(name, pos, (width, 0.9), parts, [0, rot, 0])


def bed(name, pos, rot=0, material="home_wood_light", blanket="home_fabric_green"):
    parts = [shape("Frame", "Box", material, (0, 0.2, 0), (1.2, 0.4, 2.0)),
             shape("Mattress", "Box", "home_white", (0, 0.45, 0.05), (1.1, 0.15, 1.9)),
             shape("Blanket", "Box", blanket, (0, 0.53, -0.25), (1.14, 0.06, 1.3)),
             shape("Pillow", "Box", "home_white", (0, 0.58, 0.72), (0.7, 0.12, 0.35)),
             shape("Head", "Box", material, (0, 0.55, 0.98), (1.2, 1.1, 0.08))]
    return group(name, pos, (1.2, 2.0), parts, [0, rot, 0])


def wardrobe(name, pos, rot=0, width=1.4, material="home_wood_dark"):
    parts = [shape("Body", "Box", material, (0, 1.0, 0), (width, 2.0, 0.6)),
             shape("DoorLine", "Box", "home_black", (0, 1.0, 0.305), (0.02, 1.8, 0.01)),
             shape("KnobL", "Sphere", "home_metal", (-0.08, 1.0, 0.32), (0.05, 0.05, 0.05)),
             shape("KnobR", "Sphere", "home_metal", (0.08, 1.0, 0.32), (0.05, 0.05, 0.05))]
    return group(name, pos, (width, 0.6), parts, [0, rot, 0])


def bookshelf(name, pos, rot=0, width=1.2, material="home_wood"):
    parts = [shape("Frame", "Box", material, (0, 0.9, 0), (width, 1.8, 0.35))]
    colours = ["home_book", "home_fabric_red", "home_fabric_green", "home_fabric_yellow"]
    for row in range(3):
        for i in range(4):
            parts.append(shape(f"Book{row}{i}", "Box", colours[(row + i) % 4],
                               (-width / 2 + 0.2 + i * (width - 0.3) / 4, 0.45 + row * 0.55, 0.1),
                               (0.12, 0.36, 0.22)))
    return group(name, pos, (width, 0.35), parts, [0, rot, 0])


def counter(name, pos, rot=0, length=3.0, material="home_white"):
    """A kitchen worktop with cupboards, length along its local x."""
    parts = [shape("Cupboards", "Box", material, (0, 0.42, 0), (length, 0.84, 0.6)),
             shape("Top", "Box", "home_wood_light", (0, 0.88, 0), (length + 0.04, 0.06, 0.64))]
    parts += [shape(f"Handle{i}", "Box", "home_metal", (-length / 2 + 0.3 + i * 0.6, 0.7, 0.31), (0.2, 0.03, 0.02))
              for i in range(int(length / 0.6))]
    return group(name, pos, (length, 0.6), parts, [0, rot, 0])


def fridge(name, pos, rot=0):
    parts = [shape("Body", "Box", "home_white", (0, 0.95, 0), (0.8, 1.9, 0.7)),
             shape("Split", "Box", "home_metal", (0, 1.25, 0.352), (0.78, 0.02, 0.01)),
             shape("Handle", "Box", "home_metal", (0.32, 1.45, 0.37), (0.04, 0.4, 0.04))]
    return group(name, pos, (0.8, 0.7), parts, [0, rot, 0])


def stove(name, pos, rot=0):
    parts = [shape("Body", "Box", "home_metal", (0, 0.45, 0), (0.7, 0.9, 0.6)),
             *[shape(f"Ring{i}", "Cylinder", "home_black", (sx * 0.17, 0.91, sz * 0.14), (0.22, 0.01, 0.22))
               for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])],
             shape("Oven", "Box", "home_black", (0, 0.4, 0.301), (0.55, 0.4, 0.01))]
    return group(name, pos, (0.7, 0.6), parts, [0, rot, 0])


def tv(name, pos, rot=0):
    parts = [shape("Stand", "Box", "home_wood_dark", (0, 0.25, 0), (1.6, 0.5, 0.45)),
             shape("Screen", "Box", "home_black", (0, 0.95, 0), (1.3, 0.75, 0.06)),
             shape("Picture", "Box", "home_screen", (0, 0.95, 0.035), (1.2, 0.65, 0.01))]
    return group(name, pos, (1.6, 0.45), parts, [0, rot, 0])


def toy_box(name, pos, rot=0):
    parts = [shape("Box", "Box", "home_toy", (0, 0.25, 0), (0.8, 0.5, 0.5)),
             shape("Ball", "Sphere", "home_fabric_blue", (0.15, 0.62, 0), (0.25, 0.25, 0.25)),
             shape("Bear", "Sphere", "home_wood_light", (-0.18, 0.6, 0.02), (0.22, 0.26, 0.2))]
    return group(name, pos, (0.8, 0.5), parts, [0, rot, 0])




def plant(name, pos, size=1.0):
    """A potted plant to walk round (not breakable: see breakable)."""
    s = size
    parts = [shape("Pot", "Cylinder", "home_pot", (0, 0.25 * s, 0), (0.5 * s, 0.25 * s, 0.5 * s)),
             shape("Leaves", "Sphere", "home_leaf", (0, 0.85 * s, 0), (0.8 * s, 0.9 * s, 0.8 * s))]
    return group(name, pos, (0.5 * s, 0.5 * s), parts)


def rug(name, pos, size=(2.5, 1.6), material="home_rug", rot=0):
    """Flat, no collider."""
    return shape(name, "Box", material, (pos[0], 0.005, pos[2]), (size[0], 0.01, size[1]), (0, rot, 0))


def lamp(name, pos):
    parts = [shape("Foot", "Cylinder", "home_black", (0, 0.02, 0), (0.35, 0.02, 0.35)),
             shape("Pole", "Cylinder", "home_metal", (0, 0.75, 0), (0.04, 0.75, 0.04)),
             shape("Shade", "Cone", "home_fabric_yellow", (0, 1.55, 0), (0.5, 0.35, 0.5))]
    return group(name, pos, (0.35, 0.35), parts)


# ---- the kitten, its screens and the level's frame --------------------------------

KITTEN = "kitten"      # the kitten's root object id in every level
RESULT = "result"      # the result screen's root id
EXIT = "exit"          # the finish zone's id
FINISH_CAPTION = "finishcaption"  # the caption of the banner shown on arriving at the door


def inline_template(template, ident, pos=None, rot=None, add=(), fields=None):
    """A copy of an object template written out in the scene, so that the
    scene can add components to its root and set fields on them (a template
    copy can do neither). The root gets ident, every other object
    "<ident>_<its id>"; fields maps a component type to field values to set."""
    root = json.loads(json.dumps(template))["root"]  # a fresh copy, as the template's file reads
    own = root.get("id")

    def rename(i):
        return ident if i == own else f"{ident}_{i}"

    def fix(value):
        if isinstance(value, dict):
            if "ref" in value and isinstance(value["ref"], str):
                value["ref"] = rename(value["ref"])
            for v in value.values(): fix(v)
        elif isinstance(value, list):
            for v in value: fix(v)

    def walk(o):
        if "id" in o: o["id"] = rename(o["id"])
        for c in o.get("components", []): fix(c.get("fields", {}))
        for ch in o.get("children", []): walk(ch)

    walk(root)
    root["id"] = ident
    for c in root.get("components", []):
        if fields and c["type"] in fields:
            c.setdefault("fields", {}).update(fields[c["type"]])
    root.setdefault("components", []).extend(add)
    t = root.setdefault("transform", {})
    if pos is not None: t["position"] = list(pos)
    if rot is not None: t["rotation"] = list(rot)
    return root


def kitten(pos, rot=0, add=()):
    """The kitten; add puts level components on its root (trigger contacts of
    the kitten reach them)."""
    return inline_template(kitten_scenes.kitten_template(), KITTEN, pos, [0, rot, 0], add)


def kitten_ref(part, component=None):
    """An object inside the kitten: "carried" (the sausage it carries),
    "health" (the health bar), "skin" (the fur)."""
    return ref(f"{KITTEN}_{part}", component)


def result_screen(level):
    return inline_template(kitten_scenes.result_template(), RESULT, fields={"GameController": {"currentlevel": level}})


def hint_panel_template():
    """The hint panel every level shows its story in (PopUp); the level
    screens' layout owns its look."""
    return kitten_scenes.hint_panel_template()


def counter_panel(name, ident, text_ident):
    """A small counter at the top centre, between the health bar and the coins
    and above the hints, hidden until its level script pops it in; on a
    screen held upright, under them."""
    return obj(name, comps=[comp("Canvas", sortOrder=2, portraitResolution=list(LEVEL_PORTRAIT))], children=[
        obj("Panel", id=ident, active=False, scale=[0, 0, 0], comps=[
            comp("RectTransform", anchorMin=[0.5, 1], anchorMax=[0.5, 1], anchoredPosition=[0, -50],
                 sizeDelta=[380, 64], pivot=[0.5, 0.5]),
            comp("PortraitRect", anchorMin=[0.5, 1], anchorMax=[0.5, 1], anchoredPosition=[0, -125],
                 sizeDelta=[380, 64], pivot=[0.5, 0.5]),
            comp("Image", color="#00000080", cornerRadius=22, raycastTarget=False)], children=[
            obj("Text", id=text_ident, comps=[
                comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-16, 0], pivot=[0.5, 0.5]),
                comp("Text", text="", fontSize=30, color="#ffffff", alignment="MiddleCenter", wrap=False,
                     shadowColor="#00000066", raycastTarget=False)])])])


def level_scene(number, objects, kitten_at, kitten_rot=0, kitten_add=(), sun=(50, -30, 0)):
    """A home level: light, navigation, the kitten, the result and hint screens,
    the fur colour, and the level's own objects."""
    frame = [
        obj("Sun", [0, 10, 0], list(sun), comps=[comp("Light", intensity=1.0)]),
        obj("Navigation", comps=[comp("NavMeshSettings", cellSize=0.25, agentRadius=0.35, agentHeight=1.0)]),
        kitten(kitten_at, kitten_rot, kitten_add),
        result_screen(number),
        {"id": "hints", "template": "hint_panel"},
        obj("LevelStart", comps=[comp("level_start", cat_skin=kitten_ref("skin"),
                                      color=[asset(k) for k in FURS])]),
        # The older table of texts: set_lang fills it from the device
        # language, elemets writes the pause panel's exit button and the
        # finish banner's caption.
        obj("OlderTexts", comps=[comp("set_lang"), comp("elemets", exit=kitten_ref("exitlabel", "Text"),
                                                          finish=ref(FINISH_CAPTION, "Text"))]),
    ]
    return {"format": 1, "name": f"home{number}", "objects": frame + list(objects)}


# ---- pick-ups, the exit and props -------------------------------------------------

def _pickup_fields():
    return dict(cat_sausage=kitten_ref("carried"), finish=ref(EXIT, "level_finish"),
                health=kitten_ref("health", "Image"), player=ref(KITTEN, "HP"))


def _pickup(name, pos, zn, kind, scale, material, rot=None, ident=None):
    return obj(name, pos, layer=8, id=ident, comps=[comp("SphereCollider", isTrigger=True, radius=0.6),
                                                     comp("power_up", zn=zn, **_pickup_fields())],
               children=[obj("Look", scale=scale, rot=rot, comps=[mesh(kind, material)])])


def coin(name, pos, ident=None):
    return _pickup(name, [pos[0], 0.6, pos[2]], "COIN", "Cylinder", [0.5, 0.05, 0.5], "coin_gold", [90, 0, 0], ident)


def coins(prefix, points):
    return [coin(f"{prefix}{i + 1}", p) for i, p in enumerate(points)]


def sausage(pos, ident="sausage"):
    return _pickup("Sausage", [pos[0], 0.6, pos[2]], "sausage", "Capsule", [0.25, 0.4, 0.25], "sausage_red",
                   [0, 0, 90], ident)




def front_door(pos, rot=0, coin_bonus=0, active=True):
    """The way out: a doormat in an open front door. The finish zone lets the
    kitten out once it carries the sausage."""
    return obj("FrontDoor", pos, [0, rot, 0], id=EXIT, layer=8, active=None if active else False, comps=[
        comp("BoxCollider", isTrigger=True, size=[1.8, 2, 1.4], center=[0, 1, 0]),
        comp("level_finish", particl=ref("confetti"), coin=coin_bonus)], children=[
        shape("Mat", "Box", "exit_green", (0, 0.02, 0), (1.6, 0.04, 1.1)),
        shape("Door", "Box", "home_door", (-0.95, 1.05, 0.45), (0.08, 2.1, 0.9), (0, 35, 0)),
        shape("Arrow", "Cone", "exit_green", (0, 0.6, 0.2), (0.35, 0.3, 0.35), (90, 0, 0)),
        obj("Confetti", [0, 0.2, 0], active=False, id="confetti", comps=[
            comp("ParticleSystem", burst=60, rate=30, duration=1.5, lifetime=1.5, speed=5, spread=40, gravity=6,
                 color="#ffe066", size=0.18)], children=[finish_banner()])])


def finish_banner():
    """The caption the kitten's arrival at the door shows with the confetti
    (УРОВЕНЬ ПРОЙДЕН, Level Finish), above the hints."""
    return obj("FinishBanner", comps=[comp("Canvas", sortOrder=3)], children=[
        obj("Caption", id=FINISH_CAPTION, comps=[
            comp("RectTransform", anchorMin=[0.5, 1], anchorMax=[0.5, 1], anchoredPosition=[0, -290],
                 sizeDelta=[640, 110], pivot=[0.5, 0.5]),
            comp("Text", text="", fontSize=44, color="#ffe066", alignment="MiddleCenter", wrap=True,
                 shadowColor="#000000aa", raycastTarget=False)])])




def breakable(name, pos, ident, kind="vase"):
    """A prop the paw breaks ("hitLvl4"): it catches fire, drops its top and
    leaves its parent (so the parent's counters see one fewer)."""
    looks = {
        "vase": [shape("Shape", "Cylinder", "prop_vase", scale=(0.5, 0.4, 0.5)),
                 shape("Flower", "Sphere", "home_flower", (0, 0.5, 0), (0.25, 0.25, 0.25), id=f"{ident}_top")],
        "pot": [shape("Shape", "Cylinder", "home_pot", scale=(0.45, 0.3, 0.45)),
                shape("Leaves", "Sphere", "home_leaf", (0, 0.45, 0), (0.45, 0.5, 0.45), id=f"{ident}_top",
                      children=[shape("Bloom", "Sphere", "home_flower", (0.25, 0.35, 0.2), (0.35, 0.35, 0.35))])],
        "laptop": [shape("Base", "Box", "home_laptop", (0, -0.3, 0), (0.7, 0.04, 0.5)),
                   shape("Lid", "Box", "home_laptop", (0, -0.08, -0.24), (0.7, 0.45, 0.03), (-10, 0, 0),
                         id=f"{ident}_top", children=[
                             shape("Screen", "Box", "home_screen", (0, 0, 0.6), (0.9, 0.85, 0.2))])],
    }[kind]
    fire = obj("Fire", [0, 0.4, 0], active=False, id=f"{ident}_fire", comps=[
        comp("ParticleSystem", burst=20, rate=25, lifetime=0.8, speed=1.5, spread=30, gravity=-1,
             color="#ff8a2a", size=0.25)])
    collider = (comp("BoxCollider", size=[0.7, 0.5, 0.5], center=[0, -0.15, 0]) if kind == "laptop" else
                comp("CapsuleCollider", radius=0.25, height=0.8))
    return obj(name, [pos[0], pos[1] or 0.4, pos[2]], id=ident, tag="hitLvl4", comps=[
        comp("Rigidbody", mass=0.5), collider,
        comp("Damage", fire=ref(f"{ident}_fire"), off=[ref(f"{ident}_top")])], children=[*looks, fire])


def volume(name, pos, size, tag=None, comps=(), children=(), ident=None, active=None, layer=8):
    """An invisible trigger volume standing on the floor at pos, on the
    kitten's layer, which paw sweeps and watchers' eyes look through (as
    they do through pick-ups and the finish zone)."""
    return obj(name, pos, tag=tag, id=ident, active=active, layer=layer, comps=[
        comp("BoxCollider", isTrigger=True, size=list(size), center=[0, size[1] / 2, 0]), *comps],
        children=children)


# ---- enemies (see tools/enemy_assets.py) --------------------------------------------

def robot(prefix, corners, speed=2.0):
    """A robot vacuum on a closed circuit through corners [(x, 0, z), ...]."""
    return enemies.robot_circuit(prefix, [list(c) for c in corners], speed)


def boy(prefix, pos, target=KITTEN, active=True):
    o = enemies.boy(prefix, pos, target)
    if not active: o["active"] = False
    return o


def rat(prefix, pos, places):
    return enemies.rat(prefix, pos, places)


def girl(prefix, pos, path, patrol="Rewind", rot=None):
    return enemies.watcher(prefix, "girl", pos, rot, path, patrol)


def noise_mat(name, pos, size=(2, 0.2, 2)):
    return enemies.noise_zone(name, pos, size)


def waypoint(name, pos, ident):
    return obj(name, pos, id=ident)
