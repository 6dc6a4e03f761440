"""The boot and menu scenes, the loading overlay and ads manager templates,
the menu atlas, and the small scene of the in-level settings panel.

Layout units are canvas units of a 1280 x 720 reference screen.
"""

import math

from . import builder, consent, home, shops
from .builder import call, comp, ref
from .controls import controls_button, controls_section
from .layout import face, scroll_list, upright

# ---- colours -----------------------------------------------------------------

CREAM = "#fff6e8"
INK = "#4a3b35"
ORANGE = "#ff9f43"
ORANGE_DARK = "#e67e22"
TEAL = "#26a69a"
BLUE = "#4d96ff"
PURPLE = "#8e6cef"
PINK = "#ff6b9d"
GREEN = "#2ecc71"
WHITE = "#ffffff"
TITLE = "#a84300"  # titles on the cream panels: 5.1 : 1
SHADOW = [0, 0, 0, 0.25]
PANEL = [1, 0.97, 0.91, 0.94]
DIM = [0.12, 0.09, 0.08, 0.62]

# ---- scene building ------------------------------------------------------------

_ids = set()


def oid(name):
    base = name.lower().replace(" ", "_")
    i, out = 1, base
    while out in _ids:
        i += 1
        out = f"{base}{i}"
    _ids.add(out)
    return out


def obj(name, components=(), children=(), active=True, ident=None, transform=None):
    """A menu object: every one has an id, its name's own unless given."""
    t = transform or {}
    return {"id": ident or oid(name), **builder.obj(name, t.get("position"), t.get("rotation"), t.get("scale"),
                                                     components, children, active=None if active else False)}


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=list(pivot),
                anchoredPosition=list(pos), sizeDelta=list(size))


def image(color=WHITE, radius=0, shadow=False, sprite=None, raycast=True, outline=None, aspect=False):
    f = {"color": color, "raycastTarget": raycast}
    if radius:
        f["cornerRadius"] = radius
    if shadow:
        f["shadowColor"] = SHADOW
        f["shadowOffset"] = [0, -5]
        f["shadowBlur"] = 12
    if sprite:
        f["sprite"] = {"asset": "menu_atlas", "sprite": sprite}
    if outline:
        f["outlineWidth"] = 3
        f["outlineColor"] = outline
    if aspect:
        f["preserveAspect"] = True
    return comp("Image", **f)


def text(value="", size=26, color=INK, align="MiddleCenter", bold=False, shadow=False, wrap=True):
    f = {"text": value, "fontSize": size, "color": color, "alignment": align, "wrap": wrap, "raycastTarget": False}
    if bold:
        f["fontStyle"] = "Bold"
    if shadow:
        f["shadowColor"] = [0, 0, 0, 0.35]
    return comp("Text", **f)


def label(name, key=None, pos=(0, 0), size=(200, 40), anchor=(0.5, 0.5), font=26, color=INK, bold=False,
          placeholder="", align="MiddleCenter", shadow=False, ident=None):
    """A text label; with key, filled by translate with that txxt member."""
    comps = [rect(pos, size, anchor), text(placeholder, font, color, align, bold, shadow)]
    if key:
        comps.append(comp("translate", Value=key))
    return obj(name, comps, ident=ident)


buttons = []  # every button the press animation plays on


def button(name, pos, size, color, on_click=(), caption=None, key=None, font=28, anchor=(0.5, 0.5),
           children=(), ident=None, radius=22, caption_ident=None, animate=True):
    ident = ident or oid(name)
    kids = list(children)
    if caption is not None or key:
        kids.append(label("Label", key, size=(size[0] - 16, size[1] - 8), font=font, color=WHITE, bold=True,
                          placeholder=caption or "", shadow=True, ident=caption_ident))
    o = obj(name, [rect(pos, size, anchor), image(face(color), radius, shadow=True),
                   comp("Button", pressScale=0.95, onClick=list(on_click))], kids, ident=ident)
    if animate:
        buttons.append(ident)
    return o


def panel(name, pos, size, children=(), active=True, ident=None, anchor=(0.5, 0.5), color=PANEL, scale=None):
    t = {"scale": scale} if scale else None
    return obj(name, [rect(pos, size, anchor), image(color, 28, shadow=True)], children, active, ident, t)


# ---- the menu atlas ------------------------------------------------------------

ATLAS_SIZE = (256, 64)
SPRITES = {"blank": [0, 0, 64, 64], "accept": [64, 0, 64, 64], "lock": [128, 0, 64, 64], "coin": [192, 0, 64, 64]}


def _seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def _cover(d):
    """Coverage of a pixel whose centre lies d pixels inside an edge."""
    return max(0.0, min(1.0, d + 0.5))


def _over(dst, src):
    a = src[3] + dst[3] * (1 - src[3])
    if a <= 0:
        return (0, 0, 0, 0)
    return tuple((src[i] * src[3] + dst[i] * dst[3] * (1 - src[3])) / a for i in range(3)) + (a,)


def atlas_pixels():
    w, h = ATLAS_SIZE
    px = [[(0, 0, 0, 0)] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            cx, cy = x + 0.5, y + 0.5
            c = (0, 0, 0, 0)
            if 64 <= x < 128:  # accept: a green disc with a white tick
                lx, ly = cx - 96, cy - 32
                c = _over(c, (0.18, 0.8, 0.44, _cover(29 - math.hypot(lx, ly))))
                tick = min(_seg_dist(lx, ly, -14, 1, -4, 12), _seg_dist(lx, ly, -4, 12, 15, -11))
                c = _over(c, (1, 1, 1, _cover(5 - tick)))
            elif 128 <= x < 192:  # lock: a grey shackle over a golden body
                lx, ly = cx - 160, cy - 32
                ring = abs(math.hypot(lx, ly + 6) - 13)
                if ly < -4:
                    c = _over(c, (0.55, 0.55, 0.6, _cover(4.5 - ring)))
                body = max(abs(lx) - 20, abs(ly - 12) - 15)
                c = _over(c, (0.98, 0.76, 0.2, _cover(-body)))
                hole = math.hypot(lx, ly - 9)
                c = _over(c, (0.35, 0.25, 0.1, _cover(4 - hole)))
            elif x >= 192:  # coin: a gold disc with a lighter rim and star
                lx, ly = cx - 224, cy - 32
                r = math.hypot(lx, ly)
                c = _over(c, (0.95, 0.65, 0.1, _cover(29 - r)))
                c = _over(c, (1, 0.84, 0.3, _cover(23 - r)))
                ang = math.atan2(ly, lx)
                star = 7 + 6 * (0.5 + 0.5 * math.cos(5 * ang))
                c = _over(c, (0.95, 0.62, 0.08, _cover(star - r)))
            px[y][x] = c
    return px


# ---- 3D: the kitten's room ---------------------------------------

def shape(name, mesh, material, pos, scale, rot=(0, 0, 0), children=()):
    return obj(name, [comp("MeshRenderer", mesh=mesh, materials=[{"asset": material}])], children,
               transform={"position": list(pos), "rotation": list(rot), "scale": list(scale)})


def kitten():
    """The kitten sitting on its carpet, facing the camera."""
    parts = [
        obj("Body", [comp("SkinnedMeshRenderer", mesh="Sphere", materials=[{"asset": "kitten_fur"}])], ident="menucat",
            transform={"position": [0, 0.42, 0], "rotation": [0, 0, 0], "scale": [0.62, 0.56, 0.72]}),
        shape("Belly", "Sphere", "kitten_belly", [0, 0.40, -0.20], [0.40, 0.42, 0.36]),
        shape("Head", "Sphere", "kitten_fur", [0, 0.92, -0.12], [0.52, 0.46, 0.46]),
        shape("Muzzle", "Sphere", "kitten_belly", [0, 0.86, -0.32], [0.24, 0.16, 0.14]),
        shape("Nose", "Sphere", "kitten_nose", [0, 0.91, -0.39], [0.07, 0.05, 0.05]),
        shape("EyeL", "Sphere", "kitten_eye", [-0.11, 0.99, -0.33], [0.07, 0.09, 0.05]),
        shape("EyeR", "Sphere", "kitten_eye", [0.11, 0.99, -0.33], [0.07, 0.09, 0.05]),
        shape("EarL", "Cone", "kitten_fur", [-0.15, 1.17, -0.10], [0.16, 0.2, 0.12], [0, 0, 14]),
        shape("EarR", "Cone", "kitten_fur", [0.15, 1.17, -0.10], [0.16, 0.2, 0.12], [0, 0, -14]),
        shape("PawL", "Sphere", "kitten_belly", [-0.14, 0.07, -0.30], [0.14, 0.1, 0.18]),
        shape("PawR", "Sphere", "kitten_belly", [0.14, 0.07, -0.30], [0.14, 0.1, 0.18]),
        shape("Tail", "Capsule", "kitten_fur", [0.34, 0.24, 0.26], [0.1, 0.34, 0.1], [60, 0, -50]),
        # The menu kitten's head is a little bigger than the one in the levels.
        obj("HatPoint", [], ident=shops.HAT_POINT_ID,
            transform={"position": [0, 1.12, -0.12], "rotation": [0, 0, 0], "scale": [1.18, 1.18, 1.18]}),
    ]
    return obj("Kitten", [shops.hat_switcher(ref(shops.HAT_POINT_ID))], parts, transform={"position": [0.2, 0.02, 0.4], "rotation": [0, -18, 0], "scale": [1, 1, 1]})


def room():
    """The kitten's room, which the furnishing shop furnishes."""
    return obj("Room", [], [
        shape("Floor", "Box", "room_floor", [0, -0.05, 1.5], [9, 0.1, 7]),
        shape("BackWall", "Box", "room_wall", [0, 2.2, 4.5], [9, 4.5, 0.1]),
        shape("SideWall", "Box", "room_wall_side", [-4.2, 2.2, 1.5], [0.1, 4.5, 7]),
        shape("Skirting", "Box", "room_skirting", [0, 0.08, 4.42], [9, 0.16, 0.06]),
        shape("WindowFrame", "Box", "room_frame", [1.8, 2.4, 4.44], [2.1, 1.7, 0.05]),
        shape("Window", "Box", "room_window", [1.8, 2.4, 4.41], [1.9, 1.5, 0.05]),
        shape("WindowBar", "Box", "room_frame", [1.8, 2.4, 4.39], [0.07, 1.5, 0.03]),
        *shops.room_points(),
        shops.gift_box(),
        kitten(),
    ])


def camera_and_sun(clear=(0.98, 0.9, 0.8, 1)):
    return [
        obj("Main Camera", [comp("Camera", fieldOfView=50, clearColor=list(clear))],
            transform={"position": [0, 2.3, -4.6], "rotation": [14, 0, 0], "scale": [1, 1, 1]}),
        obj("Sun", [comp("Light", intensity=1.0)],
            transform={"position": [0, 5, 0], "rotation": [50, 30, 0], "scale": [1, 1, 1]}),
    ]


def copy(template, name, ident=None):
    """A copy of an object template."""
    return {"id": ident or oid(name), "template": template, "name": name}


def canvas(name, children, order=0, portrait=None):
    fields = dict(referenceResolution=[1280, 720], matchWidthOrHeight=0.5, sortOrder=order)
    if portrait:
        fields["portraitResolution"] = list(portrait)
    return obj(name, [comp("Canvas", **fields)], children)


# The menu held upright is laid out 900 units wide (and at least 1280 high),
# so its texts are larger than the landscape layout shrunk to the width;
# upright() gives a rectangle its place there.
PORTRAIT = (900, 1280)


# ---- the loading overlay and the ads manager -------------------------------------

def spinner(name, pos, radius, dot, color, count=8):
    dots = []
    for i in range(count):
        a = math.pi / 2 - 2 * math.pi * i / count
        ident = oid(f"{name}_dot{i}")
        dots.append(obj(f"Dot{i}", [rect((radius * math.cos(a), radius * math.sin(a)), (dot, dot)),
                                    image(color, dot / 2, raycast=False)], ident=ident))
    return obj(name, [rect(pos, (2 * radius + dot, 2 * radius + dot)),
                      comp("LoadingSpinner", dots=[ref(d["id"], "Image") for d in dots])], dots)


def loading_overlay():
    _ids.clear()
    root = canvas("LoadingOverlay", [
        obj("Shade", [rect(stretch=True), image([0.16, 0.11, 0.1, 0.86])]),
        obj("Card", [rect((0, 0), (420, 220)), image(CREAM, 32, shadow=True)], [
            spinner("Spinner", (0, 30), 34, 16, ORANGE),
            label("Loading", "loading", (0, -62), (380, 50), font=32, bold=True, placeholder="Загрузка..."),
        ]),
    ], order=100)
    return {"format": 1, "root": root}


def ads_manager():
    _ids.clear()
    return {"format": 1, "root": obj("MySDK", [comp("MySDK")], ident="mysdk")}


# ---- the boot scene ------------------------------------------------------------

def kitten_face(pos, size):
    s = size / 200
    def part(name, x, y, w, h, color, radius=None):
        return obj(name, [rect((x * s, y * s), (w * s, h * s)), image(color, (radius if radius is not None else min(w, h) / 2) * s, raycast=False)])
    return obj("KittenFace", [rect(pos, (size, size))], [
        part("EarL", -62, 66, 56, 70, ORANGE_DARK, 18),
        part("EarR", 62, 66, 56, 70, ORANGE_DARK, 18),
        part("Head", 0, 0, 200, 176, ORANGE),
        part("Muzzle", 0, -38, 96, 60, CREAM),
        part("EyeL", -44, 14, 30, 38, INK),
        part("EyeR", 44, 14, 30, 38, INK),
        part("ShineL", -38, 22, 10, 10, WHITE),
        part("ShineR", 50, 22, 10, 10, WHITE),
        part("Nose", 0, -22, 26, 16, PINK),
    ])


def boot_scene():
    _ids.clear()
    return {"format": 1, "name": "boot", "objects": [
        obj("Main Camera", [comp("Camera", clearColor=[1.0, 0.84, 0.6, 1])],
            transform={"position": [0, 1, -10], "rotation": [0, 0, 0], "scale": [1, 1, 1]}),
        obj("Loader", [comp("sdk_loader", sdk={"template": "ads_manager"})]),
        # The players keep themselves across scene loads, so they come once, from here.
        copy("music_player", "MusicController", ident="music"),
        copy("sound_player", "SoundController", ident="sounds"),
        consent.analytics_object(),
        canvas("Canvas", [
            obj("Background", [rect(stretch=True), image([1.0, 0.84, 0.6, 1], raycast=False)]),
            obj("Glow", [rect((0, 40), (560, 560)), image([1, 0.93, 0.78, 1], 280, raycast=False)]),
            kitten_face((0, 70), 250),
            obj("Title", [rect((0, -120), (900, 110)), text("Kitten", 96, WHITE, bold=True, shadow=True)]),
            spinner("Spinner", (0, -230), 26, 12, WHITE),
        ]),
    ]}


# ---- the menu scene --------------------------------------------------------------

# The city levels (chapter 2) continue the home levels' numbers and progress.
CITY_LEVELS = ["bonus", "sausage", "more_food", "dogs", "rats", "rats"]
LEVEL_COLOURS = [ORANGE, TEAL, BLUE, PURPLE, PINK]
LOCKED = "#54463f"       # the cover of a locked card
LOCKED_TEXT = "#f3e9df"  # its name: 8.4 : 1


def level_button(kind, level, key, caption, pos, colour, showad=True):
    ident = oid(f"level{level}")
    lock, status = oid(f"lock{level}"), oid(f"status{level}")
    fields = dict(level=level, key=key, locked=ref(lock), status=ref(status, "Image"),
                  accept={"asset": "menu_atlas", "sprite": "accept"}, play_btn=ref(ident, "Button"))
    if kind == "Chapter2Loader":
        fields["showad"] = showad
    buttons.append(ident)
    # A locked card is covered whole (its number would show round the
    # padlock), and says its name again on the cover, white on dark brown.
    return obj(f"Level{level}", [
        rect(pos, (150, 130)), image(face(colour), 24, shadow=True),
        comp("Button", pressScale=0.95), comp(kind, **fields)], [
        obj("Number", [rect((0, 16), (140, 70)), text(str(level), 52, WHITE, bold=True, shadow=True)]),
        label("Name", caption, (0, -38), (144, 44), font=18, color=WHITE, bold=True),
        obj("Status", [rect((55, 45), (44, 44)), image(WHITE, sprite="blank", raycast=False)], ident=status),
        obj("Lock", [rect(stretch=True), image(LOCKED, 24)], [
            obj("Padlock", [rect((0, 18), (56, 56)), image(WHITE, sprite="lock", raycast=False)]),
            label("Name", caption, (0, -38), (144, 44), font=18, color=LOCKED_TEXT, bold=True)], ident=lock),
    ], ident=ident)


def grid(count, per_row, size, gap, top):
    rows = (count + per_row - 1) // per_row
    out = []
    for i in range(count):
        r, c = divmod(i, per_row)
        n = min(per_row, count - r * per_row)
        x = (c - (n - 1) / 2) * (size[0] + gap[0])
        y = top - r * (size[1] + gap[1])
        out.append((x, y))
    return out


def notice(name, key, placeholder, size=(760, 280)):
    return obj(name, [rect((0, 0), size), image([0, 0, 0, 0], raycast=False)], [
        obj("Card", [rect((0, 0), (size[0] - 60, size[1] - 60)), image([1, 1, 1, 0.7], 24, raycast=False)], [
            obj("Padlock", [rect((0, 60), (64, 64)), image(WHITE, sprite="lock", raycast=False)]),
            label("Text", key, (0, -30), (size[0] - 120, 120), font=24, placeholder=placeholder),
        ])])


PANEL_SIZE = (1120, 320)


def level_panels():
    homes = [level_button("chapter1Loader", i + 1, i, caption, p, LEVEL_COLOURS[i % 5])
             for i, (caption, p) in enumerate(zip(home.captions(), grid(home.COUNT, 5, (150, 130), (20, 16), 70)))]
    cities = [level_button("Chapter2Loader", home.COUNT + 1 + i, i, CITY_LEVELS[i], p, LEVEL_COLOURS[(i + 2) % 5], showad=i != 0)
              for i, p in enumerate(grid(6, 3, (150, 130), (20, 16), 70))]
    escape_play = button("EscapePlay", (-170, -105), (280, 76), GREEN, key="play", font=32)
    escape_play["components"].append(comp("EscapeLoader"))
    daily_best = oid("dailybest")
    escape_daily = button("EscapeDaily", (170, -105), (300, 76), BLUE, children=[
        label("Label", "daily_run", (0, 12), (284, 40), font=26, color=WHITE, bold=True, shadow=True),
        label("Best", None, (0, -20), (284, 28), font=18, color=WHITE, ident=daily_best)])
    escape_daily["components"].append(comp("EscapeLoader", daily=True, best=ref(daily_best, "Text")))
    free_play = button("FreePlay", (0, -105), (280, 76), GREEN,
                       on_click=[call("playui", "level_ui", "load_inf")], key="play", font=32)
    board = oid("boardlist")
    best_mark, daily_mark = oid("boardbestmark"), oid("boarddailymark")
    content = oid("boardcontent")
    # The row template of the leaderboard: the view copies it once per entry.
    row_rank, row_name, row_score = oid("rowrank"), oid("rowname"), oid("rowscore")
    row = obj("Row", [rect((0, -30), (760, 50), anchor=(0.5, 1)), image([1, 1, 1, 0.8], 14, raycast=False),
                      comp("DataBoard", nick=ref(row_name, "Text"), rank=ref(row_rank, "Text"),
                           score=ref(row_score, "Text"))], [
        obj("Rank", [rect((-290, 0), (160, 40)), text("", 22, TITLE, "MiddleLeft", bold=True)], ident=row_rank),
        obj("Name", [rect((-40, 0), (300, 40)), text("", 22, INK, "MiddleLeft")], ident=row_name),
        obj("Score", [rect((250, 0), (240, 40)), text("", 22, INK, "MiddleRight", bold=True)], ident=row_score),
    ], active=False)

    def tab_panel(name, children):
        # Folded flat (no width), as LevelHeader leaves a closed panel; the
        # story's panel, which it opens first, stands open from the start.
        folded = None if name == "Levels" else {"scale": [0, 1, 1]}
        return upright(obj(name, [rect((0, -35), PANEL_SIZE), image([0, 0, 0, 0], raycast=False)], children,
                           ident=oid(name), transform=folded), pos=(0, -40), size=(860, 540))

    def mode_page(key, description, play, second=None):
        # Upright, the title, the description and Play spread over the taller panel.
        page = [upright(label("Title", key, (0, 115), (700, 60), font=40, bold=True, color=TITLE), pos=(0, 200)),
                upright(label("Description", description, (0, 15), (880, 130), font=22), pos=(0, 20), size=(800, 260))]
        if second is None:
            return page + [upright(play, pos=(0, -190))]
        return page + [upright(play, pos=(-170, -190)), upright(second, pos=(170, -190))]

    panels = [
        tab_panel("Levels", homes),
        tab_panel("Chapter2", cities),
        tab_panel("Chapter2locked", [notice("Notice", "chapter2_locked", "")]),
        tab_panel("Escape", mode_page("run_mode", "escape_description", escape_play, escape_daily)),
        tab_panel("Escape2locked", [notice("Notice", "escapemode_locked", "")]),
        tab_panel("Free", mode_page("freemode", "freemode_description", free_play)),
        tab_panel("Freelocked", [notice("Notice", "freemode_locked", "")]),
        tab_panel("LeaderBoard", [
            label("Title", "leaderboard", (-190, 125), (420, 50), font=36, bold=True, color=TITLE),
            # The switch between the best runs and the daily run's days; a dark bar marks the list shown.
            *[button(name, (x, 125), (180, 48), PINK, [call(board, "Leaderboard", method)], key=key, font=20,
                     radius=16, children=[obj("Open", [rect((0, -31), (130, 8)), image(INK, 4, raycast=False)],
                                              active=name == "Best", ident=mark)])
              for name, x, key, method, mark in (("Best", 120, "best_runs", "showBest", best_mark),
                                                 ("Daily", 316, "daily_run", "showDaily", daily_mark))],
            obj("List", [rect((0, -30), (800, 230)), image([1, 1, 1, 0.35], 20),
                         comp("ScrollRect", content=ref(content, "RectTransform")), comp("AutoScrollToTop"),
                         comp("Leaderboard", board=ref(row["id"], "DataBoard"), content=ref(content, "RectTransform"),
                              bestMark=ref(best_mark), dailyMark=ref(daily_mark))], [
                obj("Content", [comp("RectTransform", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                                     anchoredPosition=[0, 0], sizeDelta=[0, 30 + 58 * 10])], [row], ident=content)],
                ident=board)]),
    ]
    return panels


def menu_scene():
    _ids.clear()
    buttons.clear()
    panels = level_panels()
    header = oid("header")
    tabs_spec = [("TabStory", "chapter1", "open1", ORANGE), ("TabCity", "chapter2", "open2", TEAL),
                 ("TabEscape", "run_mode", "openescape", BLUE), ("TabFree", "freemode", "openfreemode", PURPLE),
                 ("TabLeaders", "leaderboard", "openleaderboard", PINK)]
    # The open tab is underlined by a dark bar (on the cream panel: 10 : 1).
    marks = [oid(f"{n}mark") for n, *_ in tabs_spec]
    tabs = [upright(button(n, ((i - 2) * 212, 0), (200, 58), c, [call(header, "LevelHeader", m)], key=k, font=22,
                           radius=18,
                           children=[upright(obj("Open", [rect((0, -41), (150, 10)), image(INK, 5, raycast=False)],
                                                 active=i == 0, ident=marks[i]), size=(126, 10))]),
                    pos=((i - 2) * 174, 0), size=(166, 58))
            for i, (n, k, m, c) in enumerate(tabs_spec)]
    for t in tabs:  # the caption follows its button's width
        upright(t["children"][-1], size=(150, 50))
    level_select = obj("LevelSelect", [rect((0, 75), (1180, 400)), image(PANEL, 30, shadow=True),
                                       comp("LevelHeader", panels=[ref(p["id"], "RectTransform") for p in panels],
                                            marks=[ref(m) for m in marks])],
                       [upright(obj("Tabs", [rect((0, 165), (1100, 60))], tabs), pos=(0, 280), size=(880, 60)),
                        *panels], ident=header)
    upright(level_select, pos=(0, 60), size=(880, 640))

    def slide(name, title_children, extra=(), size=(900, 400), on_close=(), x=0, right=False):
        ident = oid(name)
        close = button("Close", (size[0] / 2 - 50, size[1] / 2 - 40), (64, 64), PINK,
                       [call("animmenu", "AnimMenu", {"Skin": "CloseSkin", "Up": "CloseUpgrade", "Hat": "Closehat"}.get(name, "closeAll"),
                             None if name in ("Skin", "Up", "Hat") else [""]), *on_close], caption="✕", font=30, radius=32)
        return obj(name, [rect((x, -450), size, anchor=(1 if right else 0.5, 0)), image(PANEL, 30, shadow=True)],
                   [*title_children, *extra, close], active=False, ident=ident)

    health_label, speed_label, buy_label = oid("healthlabel"), oid("speedlabel"), oid("buylabel")
    skin, skin_shop = shops.skin_panel(slide, buy_label)
    upgrade, upgrade_shops = shops.upgrade_panel(slide, health_label, speed_label)
    hat, hat_shop = shops.hat_panel(slide)
    interior, interior_shops = shops.interior_panel(slide)
    offer, offer_order = shops.offer_window()

    coins = oid("coins")
    level_caption, free_caption, lock_window = oid("playcaption"), oid("freecaption"), oid("freelock")
    # level_ui sits on the panel's last child: components start in scene
    # order, and its "Start Over" must come after the Play label's translate
    # has written "Play".
    progress = obj("Progress", [rect((0, 0), (0, 0)),
                                comp("level_ui", max_lvl=home.COUNT + len(CITY_LEVELS), level_text=ref(level_caption, "Text"),
                                     freemode_text=ref(free_caption, "Text"), coins=ref(coins, "Text"),
                                     window_lock=ref(lock_window))], ident="playui")
    # Upright, the panel takes two rows: Free mode and Play above, the five shop buttons below.
    play_panel = obj("PlayPanel", [rect((0, 60), (1280, 110), anchor=(0.5, 0), pivot=(0.5, 0))], [
        button("Play", (505, 58), (240, 84), GREEN, [call("playui", "level_ui", "load")], key="play", font=36,
               caption_ident=level_caption),
        button("FreeMode", (255, 58), (230, 84), PURPLE, [call("playui", "level_ui", "load_inf")], caption="",
               font=24, caption_ident=free_caption),
        *[button(n, (-560 + i * 150, 58), (140, 76), c, [call("animmenu", "AnimMenu", m)], key=k, caption=cap, font=20)
          for i, (n, m, k, cap, c) in enumerate([
              ("SkinButton", "ShowSkin", None, "", ORANGE), ("UpgradeButton", "ShowUpgrade", None, "", TEAL),
              ("HatButton", "Showhat", "hat", None, BLUE), ("InteriorButton", "ShowInterior", "interior", None, PURPLE),
              ("LevelsButton", "ShowLevels", "chapter1", None, PINK)])],
        progress,
    ], ident="playpanel")
    upright(play_panel, pos=(0, 40), size=(900, 230))
    upright(play_panel["children"][0], pos=(185, 55), size=(300, 84))
    upright(play_panel["children"][1], pos=(-135, 55), size=(300, 84))
    for i, shop in enumerate(play_panel["children"][2:7]):
        upright(shop, pos=((i - 2) * 172, -55), size=(160, 76))
        upright(shop["children"][-1], size=(144, 68))
    upright(play_panel["children"][0]["children"][-1], size=(284, 76))
    upright(play_panel["children"][1]["children"][-1], size=(284, 76))
    # The skin and upgrade buttons carry menu_lang's labels.
    skin_btn_label = play_panel["children"][2]["children"][0]["id"]
    up_btn_label = play_panel["children"][3]["children"][0]["id"]

    top_bar = upright(obj("TopBar", [rect((0, -8), (1280, 80), anchor=(0.5, 1), pivot=(0.5, 1))], [
        upright(obj("Title", [rect((-470, -4), (320, 70)), text("Kitten", 48, TITLE, "MiddleLeft", bold=True)]),
                pos=(-270, -4)),
        upright(obj("CoinCounter", [rect((410, 0), (220, 64)), image([1, 1, 1, 0.9], 32, shadow=True)], [
            obj("Coin", [rect((-78, 0), (52, 52)), image(WHITE, sprite="coin", raycast=False)]),
            obj("Amount", [rect((22, 0), (140, 50)), text("0", 32, INK, "MiddleLeft", bold=True)], ident=coins)]),
                pos=(200, 0)),
        upright(button("SettingsButton", (580, 0), (64, 64), TEAL, [call("menusettings", "PlaySettings", "show")],
                       caption="⚙", font=36, radius=32), pos=(398, 0)),
    ]), size=(900, 80))

    from .assist import assist_settings  # it builds with this module's pieces
    assist_button, assist_panel = assist_settings((-60, 0), (380, 60))
    settings_panel = oid("settingspanel")
    music_slider, sound_slider = oid("musicslider"), oid("soundslider")
    quality_text, quality_left, quality_right = oid("qualitytext"), oid("qualityleft"), oid("qualityright")
    settings = obj("Settings", [rect(stretch=True), comp("PlaySettings", settings=ref(settings_panel)),
                                # Here rather than on the panel, so the saved volumes and quality apply
                                # when the menu opens, not when the panel first shows.
                                comp("MenuSound", music=ref(music_slider, "Slider"), sound=ref(sound_slider, "Slider")),
                                comp("graphic", qualityLevelText=ref(quality_text, "Text"),
                                     leftButton=ref(quality_left, "Button"), rightButton=ref(quality_right, "Button"))], [
        obj("SettingsPanel", [rect(stretch=True), image(DIM)], [
            obj("Card", [rect((0, 0), (720, 600)), image(CREAM, 30, shadow=True)], [
                scroll_list("List", oid("settingslist"), oid("settingsrows"), (0, 48), (680, 490),
                            settings_rows(music_slider, sound_slider, quality_text, quality_left, quality_right,
                                          assist_button),
                            make=lambda n, c, k, i: obj(n, c, k, ident=i)),
                button("Done", (0, -245), (240, 70), GREEN, [call("menusettings", "PlaySettings", "close")], key="menu",
                       font=24),
            ])], active=False, ident=settings_panel), controls_section("menu_"), assist_panel], ident="menusettings")

    lock_notice = obj("FreeModeLock", [rect(stretch=True), image(DIM),
                                        comp("Button", pressScale=1, onClick=[call(lock_window, "NoticeWindow", "close")]),
                                        comp("NoticeWindow")], [
        obj("Card", [rect((0, 0), (620, 280)), image(CREAM, 30, shadow=True)], [
            obj("Padlock", [rect((0, 70), (64, 64)), image(WHITE, sprite="lock", raycast=False)]),
            label("Text", "freemode_locked", (0, -40), (560, 130), font=24),
        ])], active=False, ident=lock_window)

    ui = canvas("Canvas", portrait=PORTRAIT, children=[
        top_bar, level_select, play_panel, skin, upgrade, hat, interior, offer, shops.gift_prize_window(), lock_notice,
        settings, privacy_notice(),
    ])
    anim = obj("AnimMenu", [comp("AnimMenu", skin=ref(skin["id"], "RectTransform"),
                                 upgrade=ref(upgrade["id"], "RectTransform"), hat=ref(hat["id"], "RectTransform"),
                                 interior=ref(interior["id"], "RectTransform"),
                                 levels=ref(header, "RectTransform"), offer=ref("offer", "RectTransform"), speed=0.35),
                            comp("MenuAnim", buttons=[ref(b, "Button") for b in buttons]),
                            comp("menu_lang", speed=ref(speed_label, "Text"), upgrade=ref(up_btn_label, "Text"),
                                 skin=ref(skin_btn_label, "Text"), buy=ref(buy_label, "Text"),
                                 health=ref(health_label, "Text"))], ident="animmenu")
    return {"format": 1, "name": "menu", "objects": [
        *camera_and_sun(),
        room(),
        router(),
        anim,
        skin_shop, *upgrade_shops, hat_shop, *interior_shops, offer_order,
        ui,
    ]}


def settings_rows(music_slider, sound_slider, quality_text, quality_left, quality_right, assist_button):
    """The rows of the menu's settings panel, top to bottom, each with its
    height: the panel's list scrolls once they outgrow it, so a row added
    here fits every window."""
    return [
        (volume_row("Music", (0, 0), music_note((-270, 0)), music_slider), 64),
        (volume_row("Sound", (0, 0), speaker((-270, 0)), sound_slider), 64),
        (label("Title", "graphic", (0, 0), (560, 50), font=30, bold=True, color=TITLE), 44),
        (obj("Quality", [rect((0, 0), (460, 76)), image([1, 1, 1, 0.9], 20, raycast=False)], [
            button("Left", (-190, 0), (64, 60), ORANGE, caption="◀", font=26, radius=18, ident=quality_left),
            obj("Level", [rect((0, 0), (300, 60)), text("", 28, INK, bold=True)], ident=quality_text),
            button("Right", (190, 0), (64, 60), ORANGE, caption="▶", font=26, radius=18, ident=quality_right),
        ]), 76),
        (frame_rate_row((0, 0)), 48),
        (consent.share_location_row("menu", (0, 0)), 48),
        (obj("More", [rect((0, 0), (600, 60))], [assist_button, controls_button("menu_", (200, 0), (64, 60))]), 60),
    ]


def volume_row(name, pos, icon, slider_ident):
    """An icon and a 0-to-1 volume slider whose handle slides along the whole track."""
    fill, handle = oid(f"{name}fill"), oid(f"{name}handle")
    return obj(name, [rect(pos, (600, 60))], [
        icon,
        obj("Slider", [rect((40, 0), (440, 36)), image([0.86, 0.8, 0.74, 1], 18),
                       comp("Slider", minValue=0, maxValue=1, value=0.5,
                            fillRect=ref(fill, "RectTransform"), handleRect=ref(handle, "RectTransform"))], [
            obj("Fill", [comp("RectTransform", anchorMin=[0, 0], anchorMax=[0.5, 1], sizeDelta=[0, 0]),
                         image(ORANGE, 18, raycast=False)], ident=fill),
            obj("Handle", [comp("RectTransform", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 0.5],
                                sizeDelta=[48, 48]), image(WHITE, 24, shadow=True, outline=ORANGE_DARK)], ident=handle),
        ], ident=slider_ident),
    ])


def frame_rate_row(pos):
    """The "show frame rate" label and its switch: a track with a knob that slides right while on."""
    track, knob = oid("frameratetrack"), oid("framerateknob")
    return obj("FrameRate", [rect(pos, (600, 44))], [
        label("Label", "frame_rate", (-60, 0), (440, 40), font=22, align="MiddleLeft"),
        obj("Switch", [rect((230, 0), (80, 40)), image([0.75, 0.72, 0.68, 1], 20),
                       comp("Button", pressScale=0.95),
                       comp("FrameRateSwitch", button=ref(track, "Button"), track=ref(track, "Image"),
                            knob=ref(knob, "RectTransform"), travel=20)], [
            obj("Knob", [rect((-20, 0), (32, 32)), image(WHITE, 16, shadow=True, raycast=False)], ident=knob),
        ], ident=track),
    ])


def music_note(pos):
    return obj("Icon", [rect(pos, (60, 60)), text("♫", 44, TITLE, bold=True)])


def speaker(pos):
    """A loudspeaker drawn from two boxes and its sound waves."""
    return obj("Icon", [rect(pos, (60, 60))], [
        obj("Magnet", [rect((-16, 0), (12, 18)), image(TITLE, 3, raycast=False)]),
        obj("Cone", [rect((-4, 0), (14, 34)), image(TITLE, 5, raycast=False)]),
        obj("Waves", [rect((16, 2), (30, 50)), text(")))", 26, TITLE, bold=True)]),
    ])


# Shown on a Russian device; Privacy writes the English texts everywhere else.
PRIVACY_TEXT = ("Мы используем идентификаторы устройства и сведения о том, как вы пользуетесь этим цифровым "
                "продуктом, чтобы подбирать содержимое и рекламу, давать функции социальных сетей и изучать "
                "использование наших продуктов. Подробнее — в нашей Политике конфиденциальности")


def privacy_notice():
    """The privacy notice over the whole menu, until it is accepted or closed."""
    window, notice_text = oid("privacywindow"), oid("privacytext")
    accept_label, policy_label = oid("privacyacceptlabel"), oid("privacypolicylabel")
    return obj("Privacy", [rect(stretch=True),
                           comp("Privacy", window=ref(window), text=ref(notice_text, "Text"),
                                cancel=ref(policy_label, "Text"), accept_t=ref(accept_label, "Text"))], [
        obj("Window", [rect(stretch=True), image(DIM)], [
            obj("Card", [rect((0, 0), (820, 440)), image(CREAM, 30, shadow=True)], [
                label("Text", None, (0, 45), (720, 240), font=24, placeholder=PRIVACY_TEXT, ident=notice_text),
                button("Policy", (-170, -150), (320, 76), BLUE, [call("privacy", "Privacy", "privacy")],
                       caption="Политика конфиденциальности", font=20, caption_ident=policy_label, animate=False),
                button("Accept", (170, -150), (280, 76), GREEN, [call("privacy", "Privacy", "accept")],
                       caption="Принять", font=28, caption_ident=accept_label, animate=False),
                button("Close", (370, 180), (60, 60), PINK, [call("privacy", "Privacy", "close")], caption="✕",
                       font=28, radius=30, animate=False),
            ])], active=False, ident=window)], ident="privacy")


def router():
    return obj("Router", [comp("InitMenu",
                               _infScene={"asset": "freemode"},
                               _homeScenes=[builder.asset(key) for key in home.scene_keys()],
                               _outScene=[{"asset": f"city{i}"} for i in range(1, 7)],
                               _escapeScene={"asset": "escape"},
                               loaderTemplate={"template": "loading_overlay"})], ident="router")


# ---- a small level scene for the in-level settings panel --------------------------

def pause_check_scene():
    _ids.clear()
    buttons.clear()
    panel_id = oid("settingspanel")
    return {"format": 1, "name": "pause_check", "objects": [
        *camera_and_sun((0.7, 0.85, 0.95, 1)),
        obj("Ground", [comp("BoxCollider", size=[20, 1, 20]),
                       comp("MeshRenderer", mesh="Box", materials=[{"asset": "test_floor"}])],
            transform={"position": [0, -0.5, 4], "rotation": [0, 0, 0], "scale": [1, 1, 1]}),
        obj("Ball", [comp("Rigidbody", mass=1), comp("SphereCollider", radius=0.5),
                     comp("MeshRenderer", mesh="Sphere", materials=[{"asset": "test_ball"}])],
            transform={"position": [0, 30, 4], "rotation": [0, 0, 0], "scale": [1, 1, 1]}),
        canvas("Canvas", [
            button("SettingsButton", (-60, -60), (80, 80), TEAL, [call("levelsettings", "PlaySettings", "show")],
                   caption="⚙", font=40, anchor=(1, 1), radius=40, animate=False),
            obj("Settings", [rect(stretch=True), comp("PlaySettings", settings=ref(panel_id))], [
                obj("SettingsPanel", [rect(stretch=True), image(DIM)], [
                    obj("Card", [rect((0, 0), (560, 360)), image(CREAM, 30, shadow=True)], [
                        button("Resume", (0, 60), (300, 80), GREEN, [call("levelsettings", "PlaySettings", "close")],
                               key="play", font=30, animate=False),
                        button("ToMenu", (0, -70), (300, 80), ORANGE, [call("levelsettings", "PlaySettings", "menu")],
                               key="menu", font=30, animate=False),
                    ])], active=False, ident=panel_id)], ident="levelsettings"),
        ]),
    ]}


def build(out):
    menu = menu_scene()
    out.json("scenes/boot.json", boot_scene())
    out.json("scenes/menu.json", menu)
    out.json("scenes/pause_check.json", pause_check_scene())
    out.json("templates/loading_overlay.json", loading_overlay())
    out.json("templates/ads_manager.json", ads_manager())
    out.json("atlases/menu.json", {"image": "menu.png", "sprites": SPRITES})
    pixels = atlas_pixels()
    out.png("atlases/menu.png", ATLAS_SIZE[0], ATLAS_SIZE[1],
            lambda x, y: tuple(int(round(v * 255)) for v in pixels[y][x]))
