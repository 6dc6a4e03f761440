"""The enemies' object templates (robot vacuum, boy, rat, watchers and their
vision cone), the small enemy test room, the robot's hum and the watchers'
alarm.

Scenes that need a robot circuit, a boy with his target, rats with their
places or watchers with their paths build them with the same functions,
since a template copy cannot set component fields.
"""

import math

from .builder import asset, comp, obj, ref
from .builder import mesh as render
from .kitten import SIGHT_HEIGHT

# Every layer except "Ignore Raycast" (2) and the kitten's (8): what walls are made of.
WALLS_ONLY = ~((1 << 2) | (1 << 8))
# Layer "Trigger" (12) never meets itself (physics.ignoredLayerPairs), so a
# crowd of rats gathered at one place makes no pairs among their hitboxes.
TRIGGER_LAYER = 12
# What a watcher's sight ray meets: walls and furniture, and the kitten's own
# body (seeing it is meeting it); trigger volumes are never met.
SIGHT_BLOCKERS = ~(1 << 2)


def shape(name, mesh, material, position=(0, 0, 0), scale=(1, 1, 1), rotation=None, children=None, id=None):
    o = {"name": name, "transform": {"position": list(position), "scale": list(scale)},
         "components": [render(mesh, material)]}
    if rotation:
        o["transform"]["rotation"] = list(rotation)
    if children:
        o["children"] = children
    if id:
        o["id"] = id
    return o


def empty(name, position=(0, 0, 0), children=None, id=None, components=None, rotation=None):
    o = {"name": name, "transform": {"position": list(position)}}
    if rotation:
        o["transform"]["rotation"] = list(rotation)
    if id:
        o["id"] = id
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def params(*pairs):
    return [{"name": n, "type": t} for n, t in pairs]


def cond(parameter, mode):
    return {"parameter": parameter, "mode": mode}


# ---- Robot vacuum ---------------------------------------------------------------

def robot_circuit(prefix, corners, speed=2.0):
    """A robot vacuum and the waypoints of its circuit, siblings under one root."""
    waypoints = [empty(f"Waypoint{i}", c, id=f"{prefix}wp{i}") for i, c in enumerate(corners)]
    brushes = [shape(f"Brush{side}", "Cylinder", "enemy_robot_brush", (x, 0.03, 0.22), (0.16, 0.02, 0.16),
                     id=f"{prefix}brush{side}",
                     children=[shape("Bristle", "Box", "enemy_robot_brush", (0, 0, 0), (1.6, 1, 0.15))])
               for side, x in (("L", -0.2), ("R", 0.2))]
    robot = {
        "id": f"{prefix}robot", "name": "RobotVacuum", "transform": {"position": list(corners[0])},
        "components": [
            comp("Rigidbody", isKinematic=True, useGravity=False),
            comp("SphereCollider", isTrigger=True, radius=0.45, center=[0, 0.1, 0]),
            comp("Bot", transforms=[ref(w["id"]) for w in waypoints], speed=speed,
                 rot=[ref(b["id"]) for b in brushes], point=1 % len(corners)),
            comp("AudioSource", clip=asset("robot_hum"), loop=True, volume=0.1),
            comp("BotAudio"),
        ],
        "children": [
            shape("Body", "Cylinder", "enemy_robot", (0, 0.07, 0), (0.7, 0.05, 0.7)),
            shape("Top", "Cylinder", "enemy_robot_top", (0, 0.13, 0), (0.6, 0.01, 0.6)),
            shape("Bumper", "Box", "enemy_robot", (0, 0.08, 0.3), (0.5, 0.08, 0.1)),
            shape("Light", "Sphere", "enemy_robot_light", (0, 0.15, 0.15), (0.05, 0.05, 0.05)),
        ] + brushes,
    }
    return empty("RobotCircuit", id=f"{prefix}circuit", children=[robot] + waypoints)


# ---- Boy --------------------------------------------------------------------------

def boy(prefix, position=(0, 0, 0), target=None):
    fields = {"agent": ref(f"{prefix}boy", "NavMeshAgent"), "anim": ref(f"{prefix}boymodel", "Animator")}
    if target:
        fields["target"] = ref(target)
    limbs = lambda side, x: [
        shape(f"Arm{side}", "Capsule", "enemy_skin", (x * 0.27, 1.05, 0), (0.11, 0.28, 0.11)),
        shape(f"Leg{side}", "Capsule", "enemy_boy_pants", (x * 0.1, 0.35, 0), (0.14, 0.35, 0.14),
              children=[shape("Shoe", "Box", "enemy_shoe", (0, -0.95, 0.25), (1.1, 0.25, 1.6))]),
    ]
    body = empty("Body", children=[
        shape("Torso", "Capsule", "enemy_boy_shirt", (0, 0.95, 0), (0.42, 0.32, 0.26)),
        shape("Head", "Sphere", "enemy_skin", (0, 1.5, 0), (0.34, 0.34, 0.34), children=[
            shape("Hair", "Sphere", "enemy_hair_brown", (0, 0.25, -0.06), (1.05, 0.6, 1.0)),
            shape("EyeL", "Sphere", "enemy_eye", (-0.15, 0.05, 0.45), (0.12, 0.12, 0.12)),
            shape("EyeR", "Sphere", "enemy_eye", (0.15, 0.05, 0.45), (0.12, 0.12, 0.12)),
        ]),
    ] + limbs("L", -1) + limbs("R", 1))
    model = {"id": f"{prefix}boymodel", "name": "Model", "components": [{"type": "Animator", "fields": {
        "parameters": params(("run", "Bool"), ("Attack", "Trigger")),
        "states": [
            {"name": "Idle", "motions": [{"kind": "Squash", "target": "Body", "amplitude": 0.02, "frequency": 0.5}],
             "transitions": [{"to": "Run", "conditions": [cond("run", "If")]}]},
            {"name": "Run", "motions": [
                {"kind": "Bob", "target": "Body", "amplitude": 0.06, "frequency": 3},
                {"kind": "Swing", "target": "Body/LegL", "amplitude": 35, "frequency": 1.5},
                {"kind": "Swing", "target": "Body/LegR", "amplitude": 35, "frequency": 1.5, "phase": 0.5},
                {"kind": "Swing", "target": "Body/ArmL", "amplitude": 30, "frequency": 1.5, "phase": 0.5},
                {"kind": "Swing", "target": "Body/ArmR", "amplitude": 30, "frequency": 1.5}],
             "transitions": [{"to": "Idle", "conditions": [cond("run", "IfNot")]}]},
            {"name": "Hit", "motions": [{"kind": "Swing", "target": "Body/ArmR", "amplitude": -110, "frequency": 2}],
             "transitions": [{"to": "Run", "exitTime": 0.35}]},
        ],
        "anyStateTransitions": [{"to": "Hit", "conditions": [cond("Attack", "If")], "duration": 0.05}],
    }}], "children": [body]}
    return {"id": f"{prefix}boy", "name": "Boy", "transform": {"position": list(position)},
            "components": [comp("NavMeshAgent", speed=3.5, radius=0.3, height=1.7), comp("Boy_Attack", **fields)],
            "children": [model]}


# ---- Rat ----------------------------------------------------------------------------

def rat(prefix, position=(0, 0, 0), places=()):
    model = {"id": f"{prefix}ratmodel", "name": "Model", "components": [{"type": "Animator", "fields": {
        "parameters": params(("run", "Bool")),
        "states": [{"name": "Run", "motions": [
            {"kind": "Bob", "target": "Body", "amplitude": 0.02, "frequency": 6},
            {"kind": "Sway", "target": "Body/Tail", "amplitude": 25, "frequency": 3, "axis": [0, 1, 0]}]}],
    }}], "children": [empty("Body", children=[
        shape("Back", "Sphere", "enemy_rat_fur", (0, 0.09, 0), (0.16, 0.13, 0.3)),
        shape("Snout", "Sphere", "enemy_rat_fur", (0, 0.08, 0.17), (0.09, 0.08, 0.14), children=[
            shape("Nose", "Sphere", "enemy_rat_pink", (0, 0, 0.5), (0.3, 0.3, 0.3))]),
        shape("EarL", "Sphere", "enemy_rat_pink", (-0.05, 0.17, 0.12), (0.06, 0.06, 0.02)),
        shape("EarR", "Sphere", "enemy_rat_pink", (0.05, 0.17, 0.12), (0.06, 0.06, 0.02)),
        shape("Tail", "Capsule", "enemy_rat_pink", (0, 0.05, -0.3), (0.02, 0.18, 0.02), rotation=(80, 0, 0)),
    ])]}
    fx = {"id": f"{prefix}ratfx", "name": "CatchFx", "active": False, "components": [comp("ParticleSystem")]}
    fields = {"rat": ref(f"{prefix}rat", "NavMeshAgent"), "fx": ref(fx["id"]), "ratVisible": ref(model["id"]),
              "pos": [ref(p) for p in places]}
    # The hitbox carries the rat's kinematic body itself: a paw's ray reports
    # the object of the body it hit, and that must be the "Rat"-tagged
    # hitbox (whose parent holds Rat), not the untagged rat above it.
    hitbox = obj("Hitbox", tag="Rat", layer=TRIGGER_LAYER, comps=[comp("Rigidbody", isKinematic=True, useGravity=False),
                                             comp("SphereCollider", isTrigger=True, radius=0.25, center=[0, 0.1, 0])])
    return {"id": f"{prefix}rat", "name": "Rat", "transform": {"position": list(position)},
            "components": [comp("NavMeshAgent", speed=4, radius=0.15, height=0.3), comp("Rat", **fields)],
            "children": [hitbox, model, fx]}


# ---- Watchers -------------------------------------------------------------------------

def watcher(prefix, kind, position=(0, 0, 0), rotation=None, path=(), patrol="Rewind", extra=None):
    """A watcher: child 0 its eye, child 1 its model with the "attack" trigger.

    The girl's eye is at the height of the kitten's visible point, so her
    sight runs level with the floor: a kitten on the floor is in her cone
    exactly where the cone drawn on the floor reaches, near and far, and her
    sight ray is stopped by what stops the drawn cone's rays (walls and
    furniture at that height). From her head (1.45 up) the 30-degree cone
    would not reach the floor for 5.4 units."""
    if kind == "girl":
        eye_height, parts = SIGHT_HEIGHT, [
            shape("Dress", "Cone", "enemy_girl_dress", (0, 0.6, 0), (0.6, 0.9, 0.6)),
            shape("Torso", "Capsule", "enemy_girl_dress", (0, 1.1, 0), (0.32, 0.25, 0.22)),
            shape("Head", "Sphere", "enemy_skin", (0, 1.5, 0), (0.32, 0.32, 0.32), children=[
                shape("Hair", "Sphere", "enemy_hair_blond", (0, 0.15, -0.12), (1.1, 0.9, 1.05)),
                shape("Ponytail", "Capsule", "enemy_hair_blond", (0, -0.2, -0.6), (0.3, 0.5, 0.3)),
                shape("EyeL", "Sphere", "enemy_eye", (-0.15, 0.05, 0.45), (0.12, 0.12, 0.12)),
                shape("EyeR", "Sphere", "enemy_eye", (0.15, 0.05, 0.45), (0.12, 0.12, 0.12))]),
            shape("ArmL", "Capsule", "enemy_skin", (-0.25, 1.05, 0), (0.09, 0.25, 0.09)),
            shape("ArmR", "Capsule", "enemy_skin", (0.25, 1.05, 0), (0.09, 0.25, 0.09)),
            shape("LegL", "Capsule", "enemy_skin", (-0.1, 0.2, 0), (0.1, 0.22, 0.1)),
            shape("LegR", "Capsule", "enemy_skin", (0.1, 0.2, 0), (0.1, 0.22, 0.1)),
        ]
        walk = [{"kind": "Bob", "target": "Body", "amplitude": 0.04, "frequency": 2},
                {"kind": "Swing", "target": "Body/LegL", "amplitude": 25, "frequency": 1},
                {"kind": "Swing", "target": "Body/LegR", "amplitude": 25, "frequency": 1, "phase": 0.5},
                {"kind": "Swing", "target": "Body/ArmL", "amplitude": 20, "frequency": 1, "phase": 0.5},
                {"kind": "Swing", "target": "Body/ArmR", "amplitude": 20, "frequency": 1}]
        bite = [{"kind": "Swing", "target": "Body/ArmR", "amplitude": -100, "frequency": 2},
                {"kind": "Swing", "target": "Body/ArmL", "amplitude": -100, "frequency": 2}]
        agent = {"speed": 2, "radius": 0.3, "height": 1.7}
    else:
        eye_height, parts = 0.7, [
            shape("Trunk", "Capsule", "enemy_dog_fur", (0, 0.55, 0), (0.32, 0.45, 0.32), rotation=(90, 0, 0)),
            shape("Head", "Sphere", "enemy_dog_fur", (0, 0.8, 0.5), (0.3, 0.3, 0.34), children=[
                shape("Muzzle", "Box", "enemy_dog_fur", (0, -0.15, 0.5), (0.55, 0.4, 0.6)),
                shape("Nose", "Sphere", "enemy_eye", (0, -0.05, 0.85), (0.2, 0.2, 0.2)),
                shape("EarL", "Box", "enemy_dog_dark", (-0.45, 0.2, -0.1), (0.12, 0.6, 0.35)),
                shape("EarR", "Box", "enemy_dog_dark", (0.45, 0.2, -0.1), (0.12, 0.6, 0.35)),
                shape("EyeL", "Sphere", "enemy_eye", (-0.2, 0.15, 0.42), (0.12, 0.12, 0.12)),
                shape("EyeR", "Sphere", "enemy_eye", (0.2, 0.15, 0.42), (0.12, 0.12, 0.12))]),
            shape("Tail", "Capsule", "enemy_dog_dark", (0, 0.7, -0.5), (0.06, 0.2, 0.06), rotation=(-40, 0, 0)),
        ] + [shape(f"Leg{n}", "Capsule", "enemy_dog_fur", (x, 0.2, z), (0.1, 0.2, 0.1))
             for n, x, z in (("FL", -0.13, 0.3), ("FR", 0.13, 0.3), ("BL", -0.13, -0.3), ("BR", 0.13, -0.3))]
        walk = [{"kind": "Bob", "target": "Body", "amplitude": 0.03, "frequency": 3},
                {"kind": "Swing", "target": "Body/LegFL", "amplitude": 30, "frequency": 1.5},
                {"kind": "Swing", "target": "Body/LegBR", "amplitude": 30, "frequency": 1.5},
                {"kind": "Swing", "target": "Body/LegFR", "amplitude": 30, "frequency": 1.5, "phase": 0.5},
                {"kind": "Swing", "target": "Body/LegBL", "amplitude": 30, "frequency": 1.5, "phase": 0.5},
                {"kind": "Sway", "target": "Body/Tail", "amplitude": 30, "frequency": 2.5, "axis": [0, 1, 0]}]
        bite = [{"kind": "Swing", "target": "Body/Head", "amplitude": 25, "frequency": 3}]
        agent = {"speed": 2, "radius": 0.35, "height": 1.0}
    model = {"id": f"{prefix}model", "name": "Model", "components": [{"type": "Animator", "fields": {
        "parameters": params(("attack", "Trigger")),
        "states": [{"name": "Walk", "motions": walk},
                   {"name": "Attack", "motions": bite, "transitions": [{"to": "Walk", "exitTime": 0.5}]}],
        "anyStateTransitions": [{"to": "Attack", "conditions": [cond("attack", "If")], "duration": 0.05}],
    }}], "children": [empty("Body", children=parts)]}
    enemy = {"use_pathfind": True, "type": patrol, "obstacle_mask": WALLS_ONLY,
             "patrol_path": [ref(p) for p in path]}
    vision = {"eye": ref(f"{prefix}eye"), "vision_template": {"template": "vision_cone"}, "vision_mask": SIGHT_BLOCKERS}
    if extra:
        enemy.update(extra.get("Enemy", {}))
        vision.update(extra.get("EnemyVision", {}))
    o = {"id": f"{prefix}watcher", "name": "Girl" if kind == "girl" else "Dog",
         "transform": {"position": list(position)},
         "components": [
             comp("NavMeshAgent", **agent),
             comp("Rigidbody", isKinematic=True, useGravity=False),
             comp("SphereCollider", isTrigger=True, radius=0.5, center=[0, 0.5, 0]),
             comp("AudioSource", clip=asset("enemy_alert"), playOnAwake=False, volume=0.5),
             comp("Enemy", **enemy),
             comp("EnemyVision", **vision),
             comp("SoundEnemy"),
         ],
         "children": [empty("Eye", (0, eye_height, 0.2), id=f"{prefix}eye"), model]}
    if rotation:
        o["transform"]["rotation"] = list(rotation)
    return o


def vision_cone():
    def generated(material):
        return comp("MeshRenderer", mesh="Generated", materials=[asset(material)], castShadows=False,
                    receiveShadows=False)
    return {"id": "cone", "name": "VisionCone", "components": [
        generated("enemy_cone"),
        comp("VisionCone", obstacle_mask=WALLS_ONLY, show_two_levels=True, cone_material=asset("enemy_cone"),
             cone_far_material=asset("enemy_cone_far"), precision=1, refresh_rate=0.1,
             render=ref("cone", "MeshRenderer"), render_far=ref("far", "MeshRenderer"))],
        "children": [{"id": "far", "name": "Far", "components": [generated("enemy_cone_far")]}]}


def noise_zone(name, position, size=(2, 0.2, 2)):
    return {"name": name, "transform": {"position": list(position)}, "components": [
        comp("BoxCollider", isTrigger=True, size=[size[0], 1, size[2]], center=[0, 0.5, 0]),
        comp("AudioSource", clip=asset("enemy_alert"), playOnAwake=False), comp("NoiseZone")],
        "children": [shape("Mat", "Box", "enemy_robot_brush", (0, 0.01, 0), (size[0], 0.02, size[2]))]}


# ---- The enemy test room -------------------------------------------------------------------

def enemy_room():
    def box(name, position, scale, material="room_wall"):
        o = shape(name, "Box", material, position, scale)
        o["components"].append(comp("BoxCollider"))
        return o
    patrol = [empty("PatrolB", (6, 0, 6), id="pb"), empty("PatrolC", (-6, 0, 6), id="pc")]
    places = [empty(f"RatPlace{i}", p, id=f"rp{i}") for i, p in enumerate([(-5, 0, -6), (5, 0, -6), (0, 0, -8)])]
    rats = empty("Rats", (0, 0, 0), children=[rat("r1", (-5, 0, -6), ["rp0", "rp1", "rp2"])])
    return {"format": 1, "name": "enemy_room", "objects": [
        obj("Sun", [0, 10, 0], [50, -30, 0], comps=[comp("Light", intensity=1.0)]),
        obj("Navigation", comps=[comp("NavMeshSettings")]),
        box("Floor", (0, -0.5, 0), (24, 1, 24), "room_floor"),
        box("WallN", (0, 1, 12), (24, 3, 0.4)), box("WallS", (0, 1, -12), (24, 3, 0.4)),
        box("WallW", (-12, 1, 0), (0.4, 3, 24)), box("WallE", (12, 1, 0), (0.4, 3, 24)),
        box("Screen", (3, 1, 9), (2, 2, 0.3)),
        {"id": "kitten", "template": "kitten", "transform": {"position": [0, 0, -2]}},
        robot_circuit("b1", [(-8, 0, -2), (-8, 0, 2)], 2.0),
        boy("y1", (9, 0, -9), "kitten"),
        rats,
        watcher("g1", "girl", (0, 0, 6), path=["pb", "pc"]),
        noise_zone("NoiseMat", (0, 0, 2)),
    ] + patrol + places}


def hum(seconds=1.0, rate=22050):
    """The robot's hum: a low buzz with a soft overtone, looped by its source."""
    for i in range(int(seconds * rate)):
        t = i / rate
        yield 0.25 * math.sin(2 * math.pi * 110 * t) + 0.1 * math.sin(2 * math.pi * 220 * t) \
            + 0.05 * math.sin(2 * math.pi * 330 * t + 0.3)


def chirp(seconds=0.35, rate=22050):
    """A watcher's alarm: a quick rising whistle that fades out."""
    phase = 0.0
    for i in range(int(seconds * rate)):
        t = i / rate
        phase += 2 * math.pi * (600 + 900 * t / seconds) / rate
        yield 0.3 * (1 - t / seconds) * math.sin(phase)


def build(out):
    out.json("templates/robot_vacuum.json", {"format": 1, "root": robot_circuit("", [(0, 0, 0), (3, 0, 0), (3, 0, 3), (0, 0, 3)])})
    out.json("templates/boy.json", {"format": 1, "root": boy("")})
    out.json("templates/rat.json", {"format": 1, "root": rat("")})
    out.json("templates/watcher_girl.json", {"format": 1, "root": watcher("", "girl")})
    out.json("templates/watcher_dog.json", {"format": 1, "root": watcher("", "dog")})
    out.json("templates/vision_cone.json", {"format": 1, "root": vision_cone()})
    out.json("scenes/enemy_room.json", enemy_room())
    out.wav("audio/robot_hum.wav", hum())
    out.wav("audio/enemy_alert.wav", chirp())
