"""The escape run: an endless three-lane street that the street generator
builds ahead of the running kitten out of pooled copies of the templates
below (a 40 m road tile, five houses, four obstacles, three cars and a
coin), the runner, the camera behind and above it, the score and record
labels and the result panel.

Lanes line up at x = -5, 0, +5: the obstacles and the cars' swerves use
these lanes, so the scene sets the runner's laneDistance and the
generator's carLaneOffset (cars and coins) to 5 as well. Pieces stand on
the ground at y = 0 (their own models start there), so the generator's
heights are 0 except the coins'."""

from . import shops
from .builder import asset, comp, mesh, obj, ref
from .controls import pause_shortcut
from .materials import FURS
from .kitten import kitten_model, label as hud_label, panel, pause_panel, rect

LANE = 5          # metres between lane centres
TILE = 40         # metres of one road tile
ROAD_HALF = 7.5   # the road from x = -7.5 to 7.5
WALK_HALF = 10.5  # the pavements reach x = +/-10.5
# The street keeps six tiles ahead (about 200 m). Pieces leave by count
# (maxSpawnedTiles 20: 60 pieces): six tiles of about six pieces and the cars
# on them fit, with a car at most every 3 s at first and every 2 s at the
# hardest (the run's minCarSpawnInterval), so the oldest to go are always
# behind the runner.
TILES_AHEAD = 6

# (key, length along the street, width, height, wall, roof)
HOUSES = [
    ("escape_house_brick", 12, 6, 7, "escape_wall_brick", "escape_roof_dark"),
    ("escape_house_cream", 16, 6, 10, "escape_wall_cream", "escape_roof_red"),
    ("escape_house_blue", 13, 6, 6, "escape_wall_blue", "escape_roof_dark"),
    ("escape_house_green", 15, 6, 12, "escape_wall_green", "escape_roof_grey"),
    ("escape_house_pink", 14, 6, 8, "escape_wall_pink", "escape_roof_red"),
]
OBSTACLES = ["escape_barrier", "escape_cone", "escape_bin", "escape_roadworks"]
CARS = ["escape_car_red", "escape_car_blue", "escape_van"]

TRIGGER_LAYER = 12  # trigger volumes do not meet each other (settings.json)
PLAYER_LAYER = 8


def box(name, pos, size, material, rot=None):
    return obj(name, pos, rot, size, comps=[mesh("Box", material)])


def trigger(size, center):
    return comp("BoxCollider", isTrigger=True, size=list(size), center=list(center))


# ---- the street's pieces ----------------------------------------------------------

def road_template():
    """One tile from its z to z + TILE: asphalt, dashed lane lines, kerbs, pavements."""
    half = TILE / 2
    dashes = [box(f"Dash{side}{i}", [x, 0.01, 7.5 + 20 * i], [0.18, 0.02, 7.5], "escape_line")
              for side, x in (("L", -LANE / 2), ("R", LANE / 2)) for i in range(TILE // 20)]
    walks = [box(f"Pavement{s}", [sx * (ROAD_HALF + WALK_HALF) / 2, 0.1, half],
                 [WALK_HALF - ROAD_HALF, 0.2, TILE], "escape_pavement") for s, sx in (("L", -1), ("R", 1))]
    kerbs = [box(f"Kerb{s}", [sx * ROAD_HALF, 0.1, half], [0.3, 0.22, TILE], "escape_kerb")
             for s, sx in (("L", -1), ("R", 1))]
    root = obj("Road", comps=[comp("BoxCollider", size=[2 * WALK_HALF, 1, TILE], center=[0, -0.5, half])],
               children=[box("Asphalt", [0, -0.05, half], [2 * ROAD_HALF, 0.1, TILE], "escape_asphalt"),
                         *walks, *kerbs, *dashes])
    return {"format": 1, "root": root}


def house_template(key, length, width, height, wall, roof):
    """A house whose length runs along its own x (the street, once turned) and
    whose front, with door and windows, faces its own -z (the road)."""
    front = -width / 2 - 0.02
    floors = max(1, int(height // 3))
    # One band of windows per floor (a copy per window would multiply the
    # pool's stock by the windows of a street).
    bands = [box(f"Windows{f}", [0, 1.9 + 3 * f, front], [length - 2.4, 1.3, 0.06], "escape_window")
             for f in range(1, floors)]
    door = box("Door", [0, 1.1, front], [1.4, 2.2, 0.08], "escape_door")
    shop = box("ShopWindow", [-length / 4 - 0.5, 1.3, front], [length / 2 - 2.4, 1.6, 0.06], "escape_window")
    root = obj(key, comps=[comp("HouseData", customLengthZ=length)], children=[
        box("Walls", [0, height / 2, 0], [length, height, width], wall),
        box("Roof", [0, height + 0.3, 0], [length + 0.4, 0.6, width + 0.4], roof),
        door, shop, *bands])
    return {"format": 1, "root": root}


def obstacle_template(key):
    """An obstacle standing on the road in the middle of its lane, with a trigger volume."""
    if key == "escape_barrier":
        look = [box("Bar", [0, 0.8, 0], [3.2, 0.45, 0.2], "escape_barrier_red"),
                box("Stripe", [0, 0.8, -0.11], [1.0, 0.45, 0.02], "escape_white"),
                box("LegL", [-1.3, 0.4, 0], [0.15, 0.8, 0.5], "escape_white"),
                box("LegR", [1.3, 0.4, 0], [0.15, 0.8, 0.5], "escape_white")]
        size = [3.4, 1.2, 0.8]
    elif key == "escape_cone":
        look = [obj(f"Cone{i}", [x, 0.45, 0], scale=[0.55, 0.9, 0.55], comps=[mesh("Cone", "escape_cone_orange")])
                for i, x in enumerate([-1.0, 0.0, 1.0])]
        size = [3.0, 1.0, 0.8]
    elif key == "escape_bin":
        look = [obj("Bin", [0, 0.6, 0], scale=[1.1, 0.6, 1.1], comps=[mesh("Cylinder", "escape_bin_green")]),
                obj("Lid", [0, 1.25, 0], scale=[1.2, 0.08, 1.2], comps=[mesh("Cylinder", "escape_bin_lid")])]
        size = [1.6, 1.4, 1.4]
    else:
        look = [box("Panel", [0, 0.9, 0], [3.6, 1.0, 0.1], "escape_roadworks_yellow"),
                *[box(f"Stripe{i}", [-0.9 + 1.8 * i, 0.9, -0.06], [0.5, 1.0, 0.02], "escape_barrier_red")
                  for i in range(2)],
                box("FootL", [-1.6, 0.1, 0], [0.3, 0.2, 0.9], "escape_kerb"),
                box("FootR", [1.6, 0.1, 0], [0.3, 0.2, 0.9], "escape_kerb"),
                obj("Lamp", [0, 1.55, 0], scale=[0.25, 0.25, 0.25], comps=[mesh("Sphere", "escape_cone_orange")])]
        size = [3.6, 1.6, 0.8]
    root = obj(key, tag="Obstacle", layer=TRIGGER_LAYER, comps=[trigger(size, [0, size[1] / 2, 0])],
               children=look)
    return {"format": 1, "root": root}


def car_template(key):
    """A car driving along its own +z; the body (chassis, cabin, wheels) tilts on a swerve."""
    colour = {"escape_car_red": "escape_paint_red", "escape_car_blue": "escape_paint_blue"}.get(key, "escape_paint_white")
    van = key == "escape_van"
    length, cabin_h = (4.8, 1.3) if van else (4.0, 0.8)
    wheels = [obj(f"Wheel{i}", [x, 0.35, z], [0, 0, 90], [0.7, 0.2, 0.7], comps=[mesh("Cylinder", "escape_tyre")])
              for i, (x, z) in enumerate([(-0.9, 1.3), (0.9, 1.3), (-0.9, -1.3), (0.9, -1.3)])]
    cabin_z = 0.3 if van else -0.2
    body = obj("Body", id="body", children=[
        box("Chassis", [0, 0.75, 0], [2.0, 0.7, length], colour),
        box("Cabin", [0, 1.1 + cabin_h / 2, cabin_z], [1.8, cabin_h, length * (0.75 if van else 0.5)], colour),
        box("Windscreen", [0, 1.1 + cabin_h / 2, cabin_z + length * (0.375 if van else 0.25) + 0.01],
            [1.6, cabin_h * 0.7, 0.04], "escape_window"),
        box("Lights", [0, 0.8, length / 2 + 0.01], [1.8, 0.2, 0.04], "escape_headlight"),
        *wheels])
    mover = comp("CarMoverOld") if van else comp("CarMover", body=ref("body"))
    size = [2.1, 2.0, length]
    root = obj(key, tag="Obstacle", layer=TRIGGER_LAYER, comps=[trigger(size, [0, 1.0, 0]), mover], children=[body])
    return {"format": 1, "root": root}


def coin_template():
    root = obj("escape_coin", layer=TRIGGER_LAYER, comps=[comp("SphereCollider", isTrigger=True, radius=0.7),
                                                          comp("RunCoin")],
               children=[obj("Look", rot=[90, 0, 0], scale=[0.8, 0.08, 0.8], comps=[mesh("Cylinder", "coin_gold")])])
    return {"format": 1, "root": root}


# ---- the runner -------------------------------------------------------------------

def runner_animator():
    P = lambda n, t: {"name": n, "type": t}
    legs = ["Body/PawFL", "Body/PawFR", "Body/PawBL", "Body/PawBR"]
    swing = lambda target, amp, freq, phase=0, axis=None: {
        "kind": "Swing", "target": target, "amplitude": amp, "frequency": freq, "phase": phase,
        **({"axis": axis} if axis else {})}
    run = {"name": "Run", "motions": [
        {"kind": "Bob", "target": "Body", "amplitude": 0.08, "frequency": 7},
        swing(legs[0], 45, 3.5), swing(legs[1], 45, 3.5, 0.5), swing(legs[2], 45, 3.5, 0.5), swing(legs[3], 45, 3.5),
        swing("Body/Tail", 30, 3.5, axis=[0, 1, 0])]}

    def once(name, motions, duration):
        return {"name": name, "motions": motions, "transitions": [{"to": "Run", "exitTime": duration}]}
    jump = once("Jump", [{"kind": "Squash", "target": "Body", "amplitude": 0.15, "frequency": 1.4},
                         swing(legs[0], -60, 0.8), swing(legs[1], -60, 0.8), swing(legs[2], 50, 0.8),
                         swing(legs[3], 50, 0.8)], 0.7)
    hit = once("CarHit", [{"kind": "Sway", "target": "Body", "amplitude": 30, "frequency": 5}], 0.5)
    dead = {"name": "Dead", "motions": [{"kind": "Sway", "target": "Body", "amplitude": 80, "frequency": 0.25}]}
    anys = [{"to": s, "conditions": [{"parameter": t, "mode": "If"}], "duration": 0.06, "canTransitionToSelf": True}
            for t, s in [("Death", "Dead"), ("car", "CarHit"), ("Damage", "CarHit"), ("Jump", "Jump")]]
    params = [P("forward", "Float"), P("Jump", "Trigger"), P("car", "Trigger"), P("Damage", "Trigger"),
              P("Death", "Trigger")]
    return comp("Animator", parameters=params, states=[run, jump, hit, dead], anyStateTransitions=anys)


def runner():
    model = kitten_model()
    model["components"] = [runner_animator()]
    hud = obj("HUD", comps=[comp("Canvas", sortOrder=1)], children=[
        obj("HealthBar", comps=[rect((0, 1), (0, 1), (200, -50), (300, 36)), panel("#00000080", 18)], children=[
            obj("Fill", id="health", comps=[rect((0, 0), (1, 1), size=(-8, -8)),
                                            comp("Image", color="#ff4d6d", cornerRadius=14, raycastTarget=False)])]),
        # Under the health bar and the coin counter, so a portrait screen has room for all three.
        # A dark backing keeps the score and the gold record readable against the pale sky.
        obj("ScoreBack", comps=[rect((0.5, 1), (0.5, 1), (0, -150), (440, 118)),
                                comp("Image", color="#00000059", cornerRadius=24, raycastTarget=False)]),
        obj("Score", id="scoretext", comps=[rect((0.5, 1), (0.5, 1), (0, -125), (520, 64)),
                                            hud_label("", 48)]),
        obj("Record", id="recordtext", comps=[rect((0.5, 1), (0.5, 1), (0, -178), (520, 44)),
                                              hud_label("", 30, "#ffe066"), comp("HighScore")]),
        obj("Settings", comps=[rect((1, 1), (1, 1), (-70, -70), (90, 90)), panel("#00000066", 45),
                               comp("Button", onClick=[{"target": ref("pause", "PlaySettings"), "method": "show"}],
                                    shortcut="Escape"), pause_shortcut()],
            children=[obj("Label", comps=[rect((0, 0), (1, 1), size=(0, 0)), hud_label("II", 40)])]),
        pause_panel()])
    return obj("Runner", [0, 0, 2], tag="Player", layer=PLAYER_LAYER, id="runner", comps=[
        comp("CharacterController", center=[0, 0.55, 0], radius=0.35, height=1.1, stepOffset=0.25),
        comp("PlayerController", controller=ref("runner", "CharacterController"), laneDistance=LANE,
             anim=ref("model", "Animator")),
        comp("HP", health=ref("health", "Image")),
        # The runner wears the hat the kitten wears.
        shops.hat_switcher(ref("hatpoint"))],
        children=[model, hud])


def _see_through(node, prefix):
    """The node's tree with every material the ghost's and every id (and
    reference to one) prefixed, so it can stand in the scene beside the original."""
    if isinstance(node, dict):
        out = {}
        for k, v in node.items():
            if k == "id" or (k == "ref" and isinstance(v, str)):
                out[k] = prefix + v
            elif k == "materials":
                out[k] = [asset("escape_ghost") for _ in v]
            else:
                out[k] = _see_through(v, prefix)
        return out
    if isinstance(node, list):
        return [_see_through(v, prefix) for v in node]
    return node


def ghost():
    """The best run's ghost: a see-through kitten with no collider and no
    character controller, run by a PlayerController of its own that RunGhost
    steps through the recorded frames (the component itself stays off)."""
    model = kitten_model()
    model["components"] = [runner_animator()]
    model = _see_through(model, "ghost_")
    return obj("Ghost", [0, 0, 2], id="ghost", comps=[
        {"type": "PlayerController", "enabled": False,
         "fields": {"laneDistance": LANE, "anim": ref("ghost_model", "Animator")}}],
        children=[model])


def escape_scene():
    street = obj("Street", id="street", comps=[comp(
        "CityGenerator", player=ref("runner"), startSpawnPoint=ref("start"), tileLength=TILE,
        roadTemplate={"template": "escape_road"},
        houseTemplates=[{"template": h[0]} for h in HOUSES],
        obstacleTemplates=[{"template": k} for k in OBSTACLES],
        houseOffsetX=WALK_HALF + 3.2, houseOffsetY=0, houseSpacingRange=[2, 5], obstacleY=0,
        tilesAhead=TILES_AHEAD, carTemplates=[{"template": k} for k in CARS], carSpawnChance=3,
        carOffsetY=0, carLaneOffset=LANE,
        coinTemplate={"template": "escape_coin"}, coinY=0.9)])
    score = obj("RunScore", comps=[comp(
        "GameDifficultyAndScore", playerController=ref("runner", "PlayerController"),
        cityGenerator=ref("street", "CityGenerator"), scoreText=ref("scoretext", "Text"),
        highScoreText=ref("recordtext", "Text"), minCarSpawnInterval=2),
        comp("RunGhost", runner=ref("runner", "PlayerController"), ghost=ref("ghost", "PlayerController"),
             run=ref("runscore", "GameDifficultyAndScore"))], id="runscore")
    camera = obj("Camera", [0, 4, -5], [18, 0, 0], tag="MainCamera", comps=[
        comp("Camera", fieldOfView=62, farClipPlane=TILE * TILES_AHEAD + 20, clearColor="#9fd3ff"),
        comp("CameraFollow", target=ref("runner"), offset=[0, 3.6, -6.5], lookOffset=[0, 1.2, 8], sharpness=10)])
    objects = [
        obj("Sun", [0, 20, 0], [45, -35, 0], comps=[comp("Light", intensity=1.05)]),
        obj("Start", [0, 0, -20], id="start"),
        runner(), ghost(), camera, street, score,
        {"id": "result", "template": "result_panel"},
        # The runner in the fur colour chosen in the menu.
        obj("LevelStart", comps=[comp("level_start", cat_skin=ref("skin"), color=[asset(k) for k in FURS])]),
    ]
    return {"format": 1, "name": "escape", "objects": objects}


TEMPLATES = ["escape_road", *[h[0] for h in HOUSES], *OBSTACLES, *CARS, "escape_coin"]


def build(out):
    out.json("templates/escape_road.json", road_template())
    for h in HOUSES:
        out.json(f"templates/{h[0]}.json", house_template(*h))
    for key in OBSTACLES:
        out.json(f"templates/{key}.json", obstacle_template(key))
    for key in CARS:
        out.json(f"templates/{key}.json", car_template(key))
    out.json("templates/escape_coin.json", coin_template())
    out.json("scenes/escape.json", escape_scene())
