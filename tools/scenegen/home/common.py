"""Building blocks of the home levels: rooms, furniture, the kitten and its
screens, pick-ups, the front door, breakable props and the enemies.

Every level module (levelN.py beside this file) has a function build() that
returns the scene document from these pieces. Positions are in metres: x to
the east, z to the north, y up. The kitten runs at 8 m/s along the world
axes (W north, D east), so a room it should spend a while in is ten metres
or more across, with furniture to walk round.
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


def house(xs, zs, walls=None, floors=None, missing=(), wall_material="home_wall",
          floor_material="home_floor_wood", name="House"):
    """A house on a grid of rooms: column c spans xs[c]..xs[c + 1], row r spans
    zs[r]..zs[r + 1]; room (c, r) is one cell. Every cell has its floor
    (floors maps (c, r) to a material) unless it is in missing.

    Wall segments are keyed ("H", c, j) for the wall along x at zs[j] under
    column c (j = 0 is the south side, len(zs) - 1 the north side) and
    ("V", i, r) for the wall along z at xs[i] beside row r. walls maps a key
    to a list of door gaps (centre in world x or z, width), or to "open" for
    no wall at all. A segment stands wherever a room lies on at least one
    side. Walls along x that have a room north of them are built
    LOW_WALL_HEIGHT high (the camera looks north over them); the others are
    full height."""
    walls, floors = walls or {}, floors or {}
    cols, rows = len(xs) - 1, len(zs) - 1

    def present(c, r):
        return 0 <= c < cols and 0 <= r < rows and (c, r) not in missing

    parts = [floor(f"Floor{c}{r}", xs[c], zs[r], xs[c + 1], zs[r + 1], floors.get((c, r), floor_material))
             for r in range(rows) for c in range(cols) if present(c, r)]
    for j in range(rows + 1):
        for c in range(cols):
            south, north = present(c, j - 1), present(c, j)
            doors = walls.get(("H", c, j), ())
            if not (south or north) or doors == "open": continue
            height = LOW_WALL_HEIGHT if north else WALL_HEIGHT
            parts += wall(f"WallH{c}{j}_", (xs[c], zs[j]), (xs[c + 1], zs[j]), wall_material, height, doors)
    for i in range(cols + 1):
        for r in range(rows):
            doors = walls.get(("V", i, r), ())
            if not (present(i - 1, r) or present(i, r)) or doors == "open": continue
            parts += wall(f"WallV{i}{r}_", (xs[i], zs[r]), (xs[i], zs[r + 1]), wall_material, WALL_HEIGHT, doors)
    return obj(name, children=parts)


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


def bed(name, pos, rot=0, material="home_wood_light", blanket="home_fabric_red"):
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


# ---- furnished rooms ---------------------------------------------------------------
#
# The big houses are grids of rooms 10 to 12 m across. A room's furniture keeps to its
# corners (within 2 m of them) and a piece in the middle (within 1.5 m of
# its centre), so that doors at the middle of a wall or 2 m off it always
# stay clear, and a kitten going from door to door walks round the middle
# piece along the lanes 2.5 m off the room's centre lines.


def furnish(kind, prefix, bounds, rug_material="home_rug"):
    """The furniture of a room of this kind that spans bounds (x0, z0, x1, z1)."""
    w, s, e, n = bounds
    x, z = (w + e) / 2, (s + n) / 2
    sets = {
        "living": [sofa("Sofa", (e - 1.1, 0, n - 0.6), 180, 1.8), tv("Tv", (x, 0, z - 1.0), 0),
                   rug("Rug", (x, 0, z + 0.2), (2.6, 1.6), rug_material), table("CoffeeTable", (x, 0, z + 0.4), 0, (1.0, 0.6)),
                   bookshelf("Shelf", (w + 1.0, 0, n - 0.3), 0), plant("Plant", (w + 0.6, 0, s + 0.6)),
                   lamp("Lamp", (e - 0.6, 0, s + 0.6))],
        "kitchen": [counter("Counter", (w + 1.1, 0, n - 0.4), 0, 1.8), fridge("Fridge", (e - 0.6, 0, n - 0.5)),
                    stove("Stove", (e - 1.6, 0, n - 0.4)), table("Table", (x, 0, z), 0),
                    chair("ChairA", (x - 1.0, 0, z), 90), chair("ChairB", (x + 1.0, 0, z), -90),
                    counter("SideCounter", (w + 0.4, 0, s + 1.1), 90, 1.8), plant("Plant", (e - 0.6, 0, s + 0.6))],
        "bedroom": [bed("Bed", (e - 1.0, 0, n - 1.1), 0), wardrobe("Wardrobe", (w + 0.9, 0, n - 0.4), 180),
                    rug("Rug", (x, 0, z), (2.4, 1.6), "home_fabric_blue"), toy_box("Toys", (x, 0, z)),
                    lamp("Lamp", (w + 0.6, 0, s + 0.6)), plant("Plant", (e - 0.6, 0, s + 0.6))],
        "child": [bed("Bed", (w + 1.0, 0, n - 1.1), 0, blanket="home_fabric_yellow"),
                  toy_box("Toys", (e - 0.9, 0, n - 0.5), 180), rug("Rug", (x, 0, z), (2.4, 2.4), "home_flower"),
                  table("Desk", (x, 0, z), 0, (1.2, 0.8)), chair("Chair", (x, 0, z - 0.8), 0),
                  plant("Plant", (e - 0.6, 0, s + 0.6)), lamp("Lamp", (w + 0.6, 0, s + 0.6))],
        "hall": [bookshelf("Shelf", (w + 0.3, 0, n - 1.2), 90, 1.2), plant("Plant", (e - 0.6, 0, n - 0.6)),
                 rug("Rug", (x, 0, z), (1.6, 3.0), rug_material), plant("BigPlant", (x, 0, z), 1.6),
                 lamp("Lamp", (w + 0.6, 0, s + 0.6)), wardrobe("Coats", (e - 0.4, 0, s + 1.2), -90, 1.2)],
        "dining": [table("Table", (x, 0, z), 90, (2.0, 1.0)), *[chair(f"Chair{i}", (x + dx, 0, z + dz), r)
                   for i, (dx, dz, r) in enumerate([(-0.8, -0.5, 90), (-0.8, 0.5, 90), (0.8, -0.5, -90), (0.8, 0.5, -90)])],
                   bookshelf("Dresser", (w + 1.0, 0, n - 0.3), 0, 1.4, "home_white"), plant("Plant", (e - 0.6, 0, n - 0.6)),
                   plant("PlantB", (w + 0.6, 0, s + 0.6)), lamp("Lamp", (e - 0.6, 0, s + 0.6))],
        "study": [table("Desk", (w + 1.2, 0, n - 0.6), 0, (1.8, 0.8)), chair("Chair", (w + 1.2, 0, n - 1.3), 0),
                  bookshelf("Shelf", (e - 1.0, 0, n - 0.3), 0), bookshelf("ShelfB", (e - 0.3, 0, s + 1.0), -90),
                  sofa("Sofa", (x, 0, z), 0, 1.8, "home_fabric_red"), plant("Plant", (w + 0.6, 0, s + 0.6))],
        "laundry": [solid("Washers", (e - 0.85, 0.42, n - 0.45), (1.3, 0.85, 0.6), "home_white"),
                    solid("Basket", (x, 0.3, z), (1.2, 0.6, 0.9), "home_wood_light"),
                    bookshelf("Shelf", (w + 1.0, 0, n - 0.3), 0, 1.2, "home_white"), plant("Plant", (w + 0.6, 0, s + 0.6))],
        "empty": [],
    }
    return obj(f"{prefix}Furniture", children=sets[kind])


def furnish_all(xs, zs, kinds):
    """furnish() for every room of the grid in kinds, which maps (c, r) to a kind."""
    return [furnish(kind, f"Room{c}{r}", (xs[c], zs[r], xs[c + 1], zs[r + 1])) for (c, r), kind in kinds.items()]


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


# What the camera sees beyond the house's walls: the garden's lawn, not the
# sky (the camera looks down from above, so the sky itself is never in view).
GARDEN = [0.47, 0.62, 0.36, 1.0]


def kitten(pos, rot=0, add=()):
    """The kitten; add puts level components on its root (trigger contacts of
    the kitten reach them)."""
    root = inline_template(kitten_scenes.kitten_template(), KITTEN, pos, [0, rot, 0], add)
    for child in root.get("children", []):
        for c in child.get("components", []):
            if c["type"] == "Camera":
                c.setdefault("fields", {})["clearColor"] = GARDEN
    return root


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




# Strokes of the sign's letters on a 3 x 5 grid (x, y of the lower left cell,
# width, height in cells).
_EXIT_LETTERS = {
    "E": [(0, 0, 1, 5), (1, 0, 2, 1), (1, 2, 1.5, 1), (1, 4, 2, 1)],
    "X": [(0, 0, 1, 2), (2, 0, 1, 2), (1, 2, 1, 1), (0, 3, 1, 2), (2, 3, 1, 2)],
    "I": [(0, 0, 3, 1), (1, 1, 1, 3), (0, 4, 3, 1)],
    "T": [(1, 0, 1, 4), (0, 4, 3, 1)],
}


def exit_sign(name="ExitSign", pos=(0, 0, 0), rot=None):
    """A lit green EXIT board facing south (towards the camera), hung from
    two rods, with a glow round it."""
    cell, gap = 0.07, 0.07
    strokes, x = [], -(4 * 3 * cell + 3 * gap) / 2
    for letter in "EXIT":
        for i, (cx, cy, w, h) in enumerate(_EXIT_LETTERS[letter]):
            strokes.append(shape(f"{letter}{i}", "Box", "exit_letters",
                                 (x + (cx + w / 2) * cell, (cy + h / 2) * cell - 2.5 * cell, -0.045),
                                 (w * cell, h * cell, 0.02)))
        x += 3 * cell + gap
    return obj(name, pos, rot, children=[
        shape("Board", "Box", "exit_sign", (0, 0, 0), (1.25, 0.55, 0.08)),
        shape("Glow", "Box", "exit_glow", (0, 0, 0), (1.55, 0.8, 0.2)),
        shape("RodL", "Cylinder", "home_metal", (-0.5, 0.55, 0), (0.03, 0.28, 0.03)),
        shape("RodR", "Cylinder", "home_metal", (0.5, 0.55, 0), (0.03, 0.28, 0.03)),
        *strokes])


def _door_frame_parts(rot):
    return [shape("PostL", "Box", "home_wood_dark", (-0.98, 1.15, 0.6), (0.14, 2.3, 0.36)),
            shape("PostR", "Box", "home_wood_dark", (0.98, 1.15, 0.6), (0.14, 2.3, 0.36)),
            shape("Lintel", "Box", "exit_sign", (0, 2.3, 0.6), (2.1, 0.18, 0.4)),
            exit_sign(pos=(0, 2.75, 0.1), rot=[0, -rot, 0])]


def front_door_frame(pos, rot=0):
    """The front door's frame and lit EXIT sign on their own, for a door that
    opens later (front_door with active False): the way out is marked from
    the start, and the door itself appears in it when it opens."""
    return obj("FrontDoorFrame", pos, [0, rot, 0], children=_door_frame_parts(rot))


def front_door(pos, rot=0, coin_bonus=0, active=True):
    """The way out: a striped doormat in an open front door in a wall whose
    gap (1.8 m) lies 0.6 m beyond the mat (local +z points out of the house),
    a door frame, daylight spilling in and a lit EXIT sign above, facing the
    camera whichever wall the door is in. The finish zone lets the kitten
    out once it carries the sausage. No rug in a level is green, so nothing
    else looks like this mat. A door that opens later (active False) comes
    without its frame and sign: put front_door_frame at the same place."""
    chevrons = [shape(f"Chevron{i}{side}", "Box", "exit_letters", (0.22 * sx, 0.045, -0.25 + 0.4 * i), (0.6, 0.01, 0.12),
                      (0, 45 * sx, 0)) for i in range(2) for side, sx in (("L", -1), ("R", 1))]
    return obj("FrontDoor", pos, [0, rot, 0], id=EXIT, layer=8, active=None if active else False, comps=[
        comp("BoxCollider", isTrigger=True, size=[1.8, 2, 1.4], center=[0, 1, 0]),
        comp("level_finish", particl=ref("confetti"), coin=coin_bonus)], children=[
        shape("Mat", "Box", "exit_green", (0, 0.02, 0), (1.6, 0.04, 1.1)),
        *chevrons,
        shape("Daylight", "Box", "exit_glow", (0, 0.012, -1.0), (1.8, 0.01, 1.2)),
        shape("Door", "Box", "home_door", (-0.95, 1.05, 1.05), (0.08, 2.1, 0.9), (0, 35, 0)),
        *(_door_frame_parts(rot) if active else []),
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


def snake_walls():
    """The doors of the 4 x 4 house of rooms 12 m wide (XS -24..24, ZS -12..36)
    that levels 6 and 9 walk as a snake, the front door in the last row's
    west wall: a new dict each call, as house() may change it."""
    return {
        ("V", 0, 3): [(27, 1.8)],                         # the front door
        ("V", 1, 0): [(-9, 2.0)], ("V", 2, 0): [(-3, 2.0)], ("V", 3, 0): [(-9, 2.0)],
        ("V", 1, 1): [(9, 2.0)], ("V", 2, 1): [(3, 2.0)], ("V", 3, 1): [(9, 2.0)],
        ("V", 1, 2): [(21, 2.0)], ("V", 2, 2): [(15, 2.0)], ("V", 3, 2): [(15, 2.0)],
        ("V", 1, 3): [(27, 2.0)], ("V", 2, 3): [(33, 2.0)], ("V", 3, 3): [(27, 2.0)],
        ("H", 1, 1): [(-3, 2.0)], ("H", 3, 1): [(21, 2.0)],
        ("H", 0, 2): [(-21, 2.0)], ("H", 1, 2): [(-9, 2.0)],
        ("H", 0, 3): [(-15, 2.0)], ("H", 3, 3): [(21, 2.0)],
    }
