"""The kitten's template (its body, animator, screen and pause panel), the
result panel's template with its face pictures, and the test room scene."""

import math

from . import consent
from .builder import asset, call, comp, mesh, obj, ref
from . import shops
from .controls import controls_button, controls_section, pause_shortcut
from .layout import LEVEL_PORTRAIT, face, upright
from .materials import FURS


FACE_SIZE = 384  # pixels of each picture: sharp up to twice the panel's size (a 2560 x 1440 screen)


def _cover(d):
    """Coverage of a pixel whose centre lies d pixels inside a shape's edge."""
    return max(0.0, min(1.0, d + 0.5))


def _over(dst, src, a):
    """src (r, g, b) with coverage a over dst (r, g, b, alpha), all 0 to 1."""
    out_a = a + dst[3] * (1 - a)
    if out_a <= 0:
        return (0, 0, 0, 0)
    return tuple((src[i] * a + dst[i] * dst[3] * (1 - a)) / out_a for i in range(3)) + (out_a,)


def _star(px, py, cx, cy, r):
    """Signed distance (pixels, positive inside) to a five-pointed star of outer radius r, point up."""
    x, y = px - cx, cy - py
    ang = (math.atan2(x, y) + math.pi / 5) % (2 * math.pi / 5) - math.pi / 5
    d = math.hypot(x, y)
    x, y = abs(math.sin(ang)) * d, math.cos(ang) * d
    # The edge from the outer point (0, r) to the inner corner at 36 degrees.
    inner = r * 0.46
    ax, ay = 0.0, r
    bx, by = inner * math.sin(math.pi / 5), inner * math.cos(math.pi / 5)
    ex, ey = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
    dist = math.hypot(x - ax - t * ex, y - ay - t * ey)
    inside = (x - ax) * ey - (y - ay) * ex > 0
    return dist if inside else -dist


def faces(out):
    """Two pictures side by side, each FACE_SIZE square, smoothed at their
    edges: a sad face and three stars."""
    n = FACE_SIZE
    k = n / 64  # the drawing is laid out on a 64-unit grid

    def sad(x, y):
        c = (0, 0, 0, 0)
        r = math.hypot(x - 32 * k, y - 32 * k)
        c = _over(c, (0.47, 0.31, 0.08), _cover(30 * k - r))
        c = _over(c, (1, 0.84, 0.35), _cover(27 * k - r))
        eye = min(math.hypot(x - 22 * k, y - 25 * k), math.hypot(x - 42 * k, y - 25 * k))
        c = _over(c, (0.24, 0.16, 0.04), _cover(4 * k - eye))
        arc = abs(math.hypot(x - 32 * k, y - 56 * k) - 14 * k)
        if y < 46 * k:
            c = _over(c, (0.24, 0.16, 0.04), _cover(2 * k - arc))
        tear = math.hypot(x - 44 * k, y - 35 * k)
        c = _over(c, (0.35, 0.67, 1), _cover(3 * k - tear))
        return c

    def stars(x, y):
        c = (0, 0, 0, 0)
        for cx, cy, r in ((32, 28, 22), (12, 47, 12), (52, 47, 12)):
            d = _star(x, y, cx * k, cy * k, r * k)
            c = _over(c, (0.78, 0.5, 0.02), _cover(d))
            c = _over(c, (1, 0.8, 0.16), _cover(d - 1.5 * k))
        return c

    def pixel(x, y):
        c = sad(x + 0.5, y + 0.5) if x < n else stars(x - n + 0.5, y + 0.5)
        return tuple(int(round(v * 255)) for v in c)
    out.png("atlases/result_faces.png", 2 * n, n, pixel)
    out.json("atlases/result_faces.json", {"image": "result_faces.png",
                                        "sprites": {"sad": [0, 0, n, n], "stars": [n, 0, n, n]}})


# ---- screen pieces -----------------------------------------------------------

def rect(amin, amax, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(amin), anchorMax=list(amax), anchoredPosition=list(pos),
                sizeDelta=list(size), pivot=list(pivot))


def panel(color, radius=16):
    return comp("Image", color=color, cornerRadius=radius, shadowColor="#00000055")


def label(text, size, color="#ffffff", align="MiddleCenter"):
    return comp("Text", text=text, fontSize=size, color=color, alignment=align, wrap=False,
                shadowColor="#00000066", raycastTarget=False)


def button(listeners=None, extra=(), shortcut=None):
    b = comp("Button")
    if listeners: b["fields"] = {"onClick": listeners}
    if shortcut: b.setdefault("fields", {})["shortcut"] = shortcut
    return [b, *extra]


# ---- the kitten ------------------------------------------------------------------

def swing(target, amp, freq, phase=0, axis=None):
    m = {"kind": "Swing", "target": target, "amplitude": amp, "frequency": freq, "phase": phase}
    if axis: m["axis"] = axis
    return m


def kitten_animator():
    P = lambda n, t: {"name": n, "type": t}
    params = [P("forward", "Float"), P("right", "Float"), P("Move", "Bool"), P("Run", "Bool"),
              P("PawL", "Trigger"), P("PawR", "Trigger"), P("Damage", "Trigger"), P("car", "Trigger"),
              P("Death", "Trigger")]
    legs = ["Body/PawFL", "Body/PawFR", "Body/PawBL", "Body/PawBR"]
    idle = {"name": "Idle", "motions": [
        {"kind": "Squash", "target": "Body", "amplitude": 0.03, "frequency": 0.6},
        swing("Body/Tail", 18, 0.7, axis=[0, 1, 0])],
        "transitions": [{"to": "Walk", "conditions": [{"parameter": "Move", "mode": "If"}]}]}
    walk = {"name": "Walk", "motions": [
        {"kind": "Bob", "target": "Body", "amplitude": 0.05, "frequency": 4},
        swing(legs[0], 30, 2), swing(legs[1], 30, 2, 0.5), swing(legs[2], 30, 2, 0.5), swing(legs[3], 30, 2),
        swing("Body/Tail", 25, 2, axis=[0, 1, 0])],
        "transitions": [{"to": "Idle", "conditions": [{"parameter": "Move", "mode": "IfNot"}]}]}
    def once(name, motions, duration=0.35):
        return {"name": name, "motions": motions, "transitions": [{"to": "Idle", "exitTime": duration}]}
    states = [idle, walk,
              once("PawL", [swing(legs[0], -80, 2.5)]),
              once("PawR", [swing(legs[1], -80, 2.5)]),
              # A hit squashes the kitten flat and springs it back while it reels.
              once("Hit", [{"kind": "Sway", "target": "Body", "amplitude": 20, "frequency": 6},
                           {"kind": "Squash", "target": "Body", "amplitude": 0.3, "frequency": 2, "phase": 0.5}], 0.5),
              once("CarHit", [{"kind": "Spin", "target": "Body", "frequency": 1.5}], 1.4),
              {"name": "Dead", "motions": [{"kind": "Sway", "target": "Body", "amplitude": 80, "frequency": 0.25}]}]
    anys = [{"to": s, "conditions": [{"parameter": t, "mode": "If"}], "duration": 0.08, "canTransitionToSelf": True}
            for t, s in [("Death", "Dead"), ("car", "CarHit"), ("Damage", "Hit"), ("PawL", "PawL"), ("PawR", "PawR")]]
    return comp("Animator", parameters=params, states=states, anyStateTransitions=anys)


def kitten_model():
    fur = FURS[0]
    paw = lambda n, x, z: obj(n, [x, -0.28, z], scale=[0.16, 0.16, 0.16], comps=[mesh("Sphere", fur)])
    ear = lambda n, x, rz: obj(n, [x, 0.2, 0], [0, 0, rz], [0.14, 0.2, 0.1], comps=[mesh("Cone", fur)],
                               children=[obj("Inner", [0, -0.08, -0.3], scale=[0.6, 0.6, 0.5],
                                             comps=[mesh("Cone", "cat_inner_ear")])])
    eye = lambda n, x: obj(n, [x, 0.05, 0.19], scale=[0.07, 0.09, 0.04], comps=[mesh("Sphere", "cat_eye")])
    head = obj("Head", [0, 0.22, 0.36], scale=[1, 1, 1], children=[
        obj("Skull", scale=[0.44, 0.38, 0.4], comps=[mesh("Sphere", fur)]),
        obj("Muzzle", [0, -0.06, 0.16], scale=[0.2, 0.13, 0.12], comps=[mesh("Sphere", "cat_white")]),
        obj("Nose", [0, -0.01, 0.22], scale=[0.06, 0.04, 0.04], comps=[mesh("Sphere", "cat_pink")]),
        eye("EyeL", -0.1), eye("EyeR", 0.1), ear("EarL", -0.12, 18), ear("EarR", 0.12, -18),
        # Where the worn hat sits; the kitten's TemplateSwitcher puts it there.
        obj("HatPoint", [0, 0.16, -0.02], id="hatpoint")])
    body = obj("Body", [0, 0.42, 0], children=[
        obj("Torso", [0, 0, 0], [90, 0, 0], [0.42, 0.36, 0.36], comps=[mesh("Capsule", fur, "SkinnedMeshRenderer")],
            id="skin"),
        obj("Belly", [0, -0.1, 0.02], scale=[0.3, 0.2, 0.5], comps=[mesh("Sphere", "cat_white")]),
        head,
        obj("Tail", [0, 0.08, -0.36], [-40, 0, 0], children=[
            obj("TailMesh", [0, 0, -0.22], [90, 0, 0], [0.08, 0.24, 0.08], comps=[mesh("Cylinder", fur)])]),
        paw("PawFL", -0.14, 0.22), paw("PawFR", 0.14, 0.22), paw("PawBL", -0.14, -0.22), paw("PawBR", 0.14, -0.22),
        obj("CarriedSausage", [0, 0.22, -0.05], [0, 0, 90], [0.12, 0.16, 0.12], active=False, id="carried",
            comps=[mesh("Capsule", "sausage_red")])])
    return obj("Model", comps=[kitten_animator()], children=[body], id="model")


def kitten_hud():
    """The kitten's screen: health bar, and the touch controls."""
    # Upright, the stick and the paws are a little smaller and keep apart on the narrower screen.
    stick = upright(obj("Joystick", id="stick", comps=[rect((0, 0), (0, 0), (190, 190), (260, 260)),
                                                     panel("#ffffff40", 130), comp("Joystick", handle=ref("knob", "RectTransform"))],
                        children=[obj("Knob", id="knob", comps=[rect((0.5, 0.5), (0.5, 0.5), size=(110, 110)),
                                                                panel("#ffffffcc", 55)])]), pos=(150, 160), size=(220, 220))
    def paw_button(name, x, upright_x, method, text):
        return upright(obj(name, comps=[rect((1, 0), (1, 0), (x, 150), (150, 150)), panel(face("#ffb25acc"), 75),
                                        *button([call("kitten", "Controller", method)]), comp("PawButton")],
                           children=[obj("Label", comps=[rect((0, 0), (1, 1), size=(0, 0)), label(text, 40)])]),
                       pos=(upright_x, 140), size=(130, 130))
    controls = obj("Controls", id="controls", children=[
        stick, paw_button("PawLeft", -330, -235, "pawl", "L"), paw_button("PawRight", -150, -95, "pawr", "R")],
        comps=[rect((0, 0), (1, 1), size=(0, 0))])
    # The pause button shows on every device (the touch controls only on touch screens).
    # The pause key (Escape unless the player chose another; a gamepad's Back) pauses too; the open panel
    # covers the button, so the same key then reaches the panel's Resume instead.
    settings = obj("Settings", comps=[rect((1, 1), (1, 1), (-70, -70), (90, 90)), panel("#00000066", 45),
                                      *button([call("pause", "PlaySettings", "show")], shortcut="Escape"),
                                      pause_shortcut()],
                   children=[obj("Label", comps=[rect((0, 0), (1, 1), size=(0, 0)), label("II", 40)])])
    # The last-life mark beats beside the empty bar while one more hit would end the game.
    last_life = obj("LastLife", id="lastlife", active=False, comps=[
        rect((1, 0.5), (1, 0.5), (44, 0), (64, 64)), comp("Image", color="#d7263d", cornerRadius=32,
                                                           outlineWidth=4, outlineColor="#ffffff", raycastTarget=False)],
        children=[obj("Heart", comps=[rect((0, 0), (1, 1), (0, 2), (0, 0)), label("♥", 36)])])
    bar = obj("HealthBar", comps=[rect((0, 1), (0, 1), (200, -50), (300, 36)), panel("#00000080", 18)], children=[
        obj("Fill", id="health", comps=[rect((0, 0), (1, 1), size=(-8, -8)), comp("Image", color="#ff4d6d", cornerRadius=14,
                                                                              raycastTarget=False)]),
        last_life])
    # Above the level's counters and hints (so the open pause panel covers them), under the result panel.
    return obj("HUD", comps=[comp("Canvas", sortOrder=4, portraitResolution=list(LEVEL_PORTRAIT))],
               children=[bar, controls, settings, pause_panel()])


def pause_panel():
    """The level's settings panel: the game stops while it is open."""
    from .assist import assist_settings  # built from the menu's pieces, which import this module
    assist_button, assist_panel = assist_settings((-50, 0), (380, 56))
    rows = pause_rows(assist_button)
    # The rows stack from the top of a card as tall as they need: the canvas
    # is at least 720 units high in every window, room for six of them.
    gap, margin = 20, 50
    height = sum(h for _, h in rows) + gap * (len(rows) - 1) + 2 * margin
    y = height / 2 - margin
    for row, h in rows:
        for c in row["components"]:
            if c["type"] == "RectTransform":
                c["fields"]["anchoredPosition"] = [0, y - h / 2]
        y -= h + gap
    card = obj("Card", comps=[rect((0.5, 0.5), (0.5, 0.5), size=(560, height)), panel("#fff6e8", 30)],
               children=[row for row, _ in rows])
    panel_ = obj("SettingsPanel", id="pausepanel", active=False,
                 comps=[rect((0, 0), (1, 1), size=(0, 0)), comp("Image", color="#1f171499")], children=[card])
    return obj("Pause", id="pause", comps=[rect((0, 0), (1, 1), size=(0, 0)),
                                          comp("PlaySettings", settings=ref("pausepanel"), pauseOnFocusLoss=True)],
               children=[panel_, controls_section("pause_"), assist_panel])


def pause_button(name, colour, method, key=None, shortcut=None, label_id=None):
    """A wide button of the pause panel calling a PlaySettings method."""
    fill = [comp("translate", Value=key)] if key else []
    follow = [pause_shortcut()] if shortcut else []
    return obj(name, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (360, 84)), panel(face(colour), 24),
                            *button([call("pause", "PlaySettings", method)], shortcut=shortcut), *follow],
               children=[obj("Label", id=label_id, comps=[rect((0, 0), (1, 1), size=(-24, 0)), label("", 34), *fill])])


def pause_rows(assist_button):
    """The rows of the level's pause panel, top to bottom, with their heights."""
    # The way out is the older table's exit button: the level's elemets fills
    # its label (ВЫЙТИ, EXIT) when the level starts.
    more = obj("More", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (480, 64))],
               children=[assist_button, controls_button("pause_", (200, 0), (64, 56))])
    return [(pause_button("Resume", "#2ecc71", "close", "play", shortcut="Escape"), 84),
            (pause_button("ToMenu", "#ff9f43", "menu", label_id="exitlabel"), 84),
            (consent.share_location_row("pause", (0, 0), width=480), 44),
            (more, 64)]


# Height of the kitten's body centre above its feet (its origin, at floor
# level): where its capsule sits and the point watchers look at.
SIGHT_HEIGHT = 0.4


def kitten_template():
    # The capsule and the VisionTarget share the Body child: a watcher's
    # sight ray aims at the target's position and must meet the target's own
    # collider there. Aimed at the kitten's origin it would pass under the
    # capsule and meet the floor.
    body = obj("Body", [0, SIGHT_HEIGHT, 0], tag="Player", layer=8, comps=[
        comp("CapsuleCollider", radius=0.3, height=0.8, direction="Z"), comp("VisionTarget")])
    root = obj("Kitten", tag="Player", layer=8, id="kitten", comps=[
        comp("Rigidbody", useGravity=False, constraints="FreezeRotation", mass=2),
        comp("Controller", joystick=ref("stick", "Joystick"), groundMask=["Default"],
             mobilecontrollers=[ref("controls")]),
        comp("HP", control_ui=ref("controls"), health=ref("health", "Image")),
        shops.hat_switcher(ref("hatpoint")),
        comp("HitReaction", health=ref("kitten", "HP"), body=ref("model"), flash=asset("kitten_flash"),
             lastLife=ref("lastlife"))],
        children=[kitten_model(), kitten_hud(),
                  obj("Camera", [0, 7, -6], tag="MainCamera", comps=[
                      comp("Camera", fieldOfView=50), comp("CameraFollow", target=ref("kitten"))]),
                  body])
    return {"format": 1, "root": root}


# ---- the result panel -----------------------------------------------------------

def result_template():
    """The result panel: opaque, in the middle of the screen above every
    other screen of the level, with the menu button (OK) and beside it the
    retry button, which pays the same and plays the level again."""
    ads = obj("AdsButton", id="ads", comps=[rect((0.5, 0), (0.5, 0), (0, 190), (360, 90)), panel(face("#5ab0ff"), 24),
                                           *button(), comp("rewbtn")],
              children=[obj("AdsCoin", id="adscoin", comps=[rect((0, 0), (1, 1), size=(0, 0)), label("x3", 40)])])
    retry = obj("RetryButton", comps=[rect((0.5, 0), (0.5, 0), (-135, 80), (250, 90)), panel(face("#5ab0ff"), 24),
                                      *button([call("result", "GameController", "retry")])],
                children=[obj("Label", comps=[rect((0, 0), (1, 1), size=(-24, 0)), label("", 34),
                                              comp("translate", Value="restart")])])
    menu = obj("MenuButton", comps=[rect((0.5, 0), (0.5, 0), (135, 80), (250, 90)), panel(face("#6fd16a"), 24),
                                    *button([call("result", "GameController", "menu")])],
               children=[obj("Label", comps=[rect((0, 0), (1, 1), size=(-24, 0)), label("OK", 44), comp("exit")])])
    state = obj("Panel", id="panel", active=False, scale=[0, 0, 0],
                comps=[rect((0.5, 0.5), (0.5, 0.5), size=(580, 600)), panel("#2b2f45", 32)], children=[
        obj("StateText", id="title", comps=[rect((0, 1), (1, 1), (0, -70), (-40, 90)), label("", 64)]),
        obj("Face", id="face", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 70), (180, 180)),
                                     comp("Image", preserveAspect=True, raycastTarget=False)]),
        obj("Coins", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, -60), (300, 70)), panel("#00000055", 20)], children=[
            obj("CoinIcon", comps=[rect((0, 0.5), (0, 0.5), (45, 0), (50, 50)),
                                   comp("Image", color="#ffcc33", cornerRadius=25, raycastTarget=False)]),
            obj("CoinText", id="cointext", comps=[rect((0, 0), (1, 1), (25, 0), (-50, 0)), label("0", 48)])]),
        ads, retry, menu])
    counter = obj("CoinCounter", comps=[rect((1, 1), (1, 1), (-215, -50), (160, 60)), panel("#00000080", 24)],
                  children=[obj("CoinUi", id="coinui", comps=[rect((0, 0), (1, 1), size=(0, 0)), label("0", 40)])])
    root = obj("Result", id="result", comps=[
        comp("Canvas", sortOrder=5, portraitResolution=list(LEVEL_PORTRAIT)),
        comp("GameController", CoinUi=ref("coinui", "Text"), CoinText=ref("cointext", "Text"),
             AdsCoin=ref("adscoin", "Text"), StateText=ref("title", "Text"), State=ref("panel", "RectTransform"),
             face=ref("face", "Image"), sad={"asset": "result_faces", "sprite": "sad"},
             stars={"asset": "result_faces", "sprite": "stars"})],
        children=[counter, state])
    return {"format": 1, "root": root}


# ---- the hint panel ---------------------------------------------------------------

def kitten_face(size):
    """The kitten's head drawn from rounded shapes, crisp at any size: ears,
    head, muzzle, eyes with their shine, nose (size is its width)."""
    s = size / 200
    def part(name, x, y, w, h, colour, radius=None):
        return obj(name, comps=[rect((0.5, 0.5), (0.5, 0.5), (x * s, y * s), (w * s, h * s)),
                                comp("Image", color=colour, cornerRadius=(radius if radius is not None else min(w, h) / 2) * s,
                                     raycastTarget=False)])
    return [part("EarL", -62, 66, 56, 70, "#e67e22", 18), part("EarR", 62, 66, 56, 70, "#e67e22", 18),
            part("Head", 0, 0, 200, 176, "#ff9f43"), part("Muzzle", 0, -38, 96, 60, "#fff6e8"),
            part("EyeL", -44, 14, 30, 38, "#4a3b35"), part("EyeR", 44, 14, 30, 38, "#4a3b35"),
            part("ShineL", -38, 22, 10, 10, "#ffffff"), part("ShineR", 50, 22, 10, 10, "#ffffff"),
            part("Nose", 0, -22, 26, 16, "#ff6b9d")]


def hint_panel_template():
    """The hint panel every level tells its story in (PopUp): a compact card
    in the top left corner, under the health bar, out of the way the kitten
    walks (the camera looks ahead of it, up the screen's middle). It grows
    from that corner when a hint comes."""
    text = comp("Text", text="", fontSize=26, color="#4a3b35", alignment="MiddleLeft", wrap=True,
                minFontSize=14, raycastTarget=False)
    # Upright it sits lower, under the level's counter (which moves under the health bar there).
    card = obj("Panel", id="panel", active=False, comps=[
        rect((0, 1), (0, 1), (24, -92), (580, 124), pivot=(0, 1)),
        comp("Image", color="#fff6e8", cornerRadius=24, shadowColor="#00000055", raycastTarget=False)], children=[
        obj("Kitten", comps=[rect((0, 0.5), (0, 0.5), (62, 2), (84, 84))], children=kitten_face(84)),
        obj("Message", id="message", comps=[rect((0, 0), (1, 1), (58, 0), (-140, -16)), text])])
    upright(card, pos=(24, -172))
    root = obj("Hints", id="hints", comps=[
        comp("Canvas", sortOrder=3, portraitResolution=list(LEVEL_PORTRAIT)),
        comp("PopUp", PopUpPanel=ref("panel", "RectTransform"), messageLabel=ref("message", "Text"))],
        children=[card])
    return {"format": 1, "root": root}


# ---- the test room ----------------------------------------------------------------

def box(name, pos, size, material, **extra):
    return obj(name, pos, scale=size, comps=[mesh("Box", material), comp("BoxCollider")], **extra)


def pickup(name, pos, zn, shape, scale, material, rot=None, **fields):
    return obj(name, pos, rot, layer=8, comps=[comp("SphereCollider", isTrigger=True, radius=0.6),
                                                comp("power_up", zn=zn, **fields)],
               children=[obj("Look", scale=scale, rot=rot, comps=[mesh(shape, material)])])


def fire(name="Fire"):
    return obj(name, [0, 0.4, 0], [0, 0, 0], active=False, comps=[
        comp("ParticleSystem", burst=20, rate=25, lifetime=0.8, speed=1.5, spread=30, gravity=-1,
             color="#ff8a2a", size=0.25)])


def test_room():
    walls = [box("WallN", [0, 1, 15.25], [16, 2, 0.5], "room_plaster"), box("WallS", [0, 1, -5.25], [16, 2, 0.5], "room_plaster"),
             box("WallW", [-8.25, 1, 5], [0.5, 2, 21], "room_plaster"), box("WallE", [8.25, 1, 5], [0.5, 2, 21], "room_plaster")]
    crates = [obj(f"Crate{i}", [x, 0.35, z], tag="hit", comps=[
        comp("Rigidbody", mass=1), comp("BoxCollider"), mesh("Box", "prop_crate")], scale=[0.7, 0.7, 0.7])
        for i, (x, z) in enumerate([(-3, 2), (-4, 4)])]
    vases = [obj(f"Vase{i}", [x, 0.4, 0], tag="hitLvl4", id=f"vase{i}", comps=[
        comp("Rigidbody", mass=0.5), comp("CapsuleCollider", radius=0.25, height=0.8),
        mesh("Cylinder", "prop_vase"), comp("Damage", fire=ref(f"fire{i}"), off=[ref(f"flower{i}")])],
        scale=[1, 1, 1], children=[
            obj("Shape", scale=[0.5, 0.4, 0.5], comps=[mesh("Cylinder", "prop_vase")]),
            obj("Flower", [0, 0.5, 0], scale=[0.2, 0.2, 0.2], id=f"flower{i}", comps=[mesh("Sphere", "heart_red")]),
            dict(fire(), id=f"fire{i}")])
        for i, x in enumerate([-1, 0, 1])]
    for v in vases:  # the shape child draws the vase; the body's own renderer is dropped
        v["components"] = [c for c in v["components"] if c["type"] != "MeshRenderer"]
    shelf = obj("Shelf", [4, 0, 4], id="shelf", comps=[comp("Des_count", count_angry=1,
                active=[ref("shelfdone")], deactive=[ref("shelfsign")], angry=[ref("shelfangry")])], children=vases)
    finish = obj("Exit", [0, 0.05, 12.5], id="exit", layer=8, comps=[
        comp("BoxCollider", isTrigger=True, size=[3, 2, 2], center=[0, 1, 0]),
        comp("level_finish", particl=ref("confetti"), coin=0)], children=[
        obj("Mat", scale=[3, 0.05, 2], comps=[mesh("Box", "exit_green")]),
        obj("Confetti", [0, 0.2, 0], active=False, id="confetti", comps=[
            comp("ParticleSystem", burst=60, rate=30, duration=1.5, lifetime=1.5, speed=5, spread=40, gravity=6,
                 color="#ffe066", size=0.18)])])
    pk = dict(cat_sausage=ref("kitten/carried"), finish=ref("exit", "level_finish"),
              health=ref("kitten/health", "Image"), player=ref("kitten", "HP"))
    pickups = [pickup("Coin1", [0, 0.6, 3], "COIN", "Cylinder", [0.5, 0.05, 0.5], "coin_gold", [90, 0, 0], **pk),
               pickup("Coin2", [0, 0.6, 5], "COIN", "Cylinder", [0.5, 0.05, 0.5], "coin_gold", [90, 0, 0], **pk),
               pickup("Coin3", [-5, 0.6, 8], "COIN", "Cylinder", [0.5, 0.05, 0.5], "coin_gold", [90, 0, 0], **pk),
               pickup("Heart", [5, 0.6, 9], "HP", "Sphere", [0.45, 0.45, 0.45], "heart_red", **pk),
               pickup("Sausage", [0, 0.6, 8], "sausage", "Capsule", [0.25, 0.4, 0.25], "sausage_red", [0, 0, 90], **pk)]
    signs = [obj("ShelfSign", [4, 1.6, 5.5], id="shelfsign", scale=[1.5, 0.3, 0.1], comps=[mesh("Box", "coin_gold")]),
             obj("ShelfAngry", [4, 2.1, 5.5], id="shelfangry", active=False, scale=[0.4, 0.4, 0.4],
                 comps=[mesh("Sphere", "prop_fire")]),
             obj("ShelfDone", [4, 1.6, 5.5], id="shelfdone", active=False, scale=[1.5, 0.3, 0.1],
                 comps=[mesh("Box", "exit_green")])]
    bench = obj("TestBench", comps=[comp("Canvas", sortOrder=2)], children=[
        obj(name, comps=[rect((0, 1), (0, 1), (80 + 130 * i, -120), (120, 50)), panel("#00000088", 12),
                         *button([call("kitten", comp_, method, args)])],
            children=[obj("Label", comps=[rect((0, 0), (1, 1), size=(0, 0)), label(name, 24)])])
        for i, (name, comp_, method, args) in enumerate([("Hurt", "HP", "dead", [1]), ("Car", "Controller", "carDamage", None)])])
    dress = obj("LevelStart", comps=[comp("level_start", cat_skin=ref("kitten/skin"),
                                          color=[asset(k) for k in FURS])])
    objects = [obj("Sun", [0, 10, 0], [50, -30, 0], comps=[comp("Light", intensity=1.0)]),
               box("Floor", [0, -0.5, 5], [16, 1, 21], "room_tiles"), *walls,
               {"id": "kitten", "template": "kitten", "transform": {"position": [0, 0, 0]}},
               {"id": "result", "template": "result_panel"},
               dress, *crates, shelf, *signs, *pickups, finish, bench]
    return {"format": 1, "name": "test_room", "objects": objects}


def build(out):
    faces(out)
    out.json("templates/kitten.json", kitten_template())
    out.json("templates/result_panel.json", result_template())
    out.json("scenes/test_room.json", test_room())
