"""Building blocks of the city levels: one town map shared by every level
(streets with pavements, kerbs and crossings, houses, shop fronts, trees,
benches, bins, parked cars), its traffic (the street cars' spawner, a bus
on a node path, a car circling the roundabout), the kitten with the arrow
over its head, and the pieces the levels place on it (coins, sausages,
the exit, counters).

The map, in metres (x east, z north, y up): a ring of streets round two
blocks, with a middle street between them.

    z = 32  north street (x -36 .. 36)
    z =  0  south street (x -36 .. 36), the roundabout where it meets
            the east street at x = 20
    x = -20, 0, 20: the west, middle and east streets (z 0 .. 32)

Streets are 8 m wide with a lane each way (traffic keeps right). Every
surface outside the streets is pavement, built on the "Obstacle" layer, so
the cars' navigation mesh covers the streets alone and a kitten on the
pavement is safe from the street cars. Yards and parks (where rats and
the dog walk) are walkable ground of their own.
"""

import math

from ..builder import asset, comp, mesh, obj, ref  # noqa: F401  (object entries, also for the levels)
from ..home import common as home
from ..home.common import (EXIT, KITTEN, RESULT, counter_panel, kitten_ref, result_screen,  # noqa: F401
                           shape, solid, volume, waypoint)
from ..materials import FURS
from .. import home as home_levels
from .. import enemies

ROAD_W = 8
HALF = ROAD_W / 2
LANE = 2                     # a lane's centre from the street's middle line
NORTH_Z, SOUTH_Z = 32, 0     # the east-west streets' middle lines
STREET_XS = (-20, 0, 20)     # the north-south streets' middle lines
MAP = (-36, -14, 36, 46)     # x0, z0, x1, z1 of the whole town
ROUNDABOUT = (20, SOUTH_Z)   # where the south and east streets meet
ROUND_R = 3.2                # the roundabout car's circle

OBSTACLE_LAYER = 10          # pavements and the roundabout's island: not on the cars' mesh


# ---- ground ----------------------------------------------------------------------------

def _slab(name, x0, z0, x1, z1, material, layer=None):
    return solid(name, [(x0 + x1) / 2, -0.1, (z0 + z1) / 2], [x1 - x0, 0.2, z1 - z0], material, layer=layer)


def street_rects():
    """The streets as (x0, z0, x1, z1): the two long ones whole, the
    north-south ones between them."""
    x0, _, x1, _ = MAP
    rects = [(x0, SOUTH_Z - HALF, x1, SOUTH_Z + HALF), (x0, NORTH_Z - HALF, x1, NORTH_Z + HALF)]
    rects += [(x - HALF, SOUTH_Z + HALF, x + HALF, NORTH_Z - HALF) for x in STREET_XS]
    return rects


def _minus(rect, hole):
    """rect with hole cut out, as up to four rectangles."""
    x0, z0, x1, z1 = rect
    hx0, hz0, hx1, hz1 = hole
    if hx1 <= x0 or hx0 >= x1 or hz1 <= z0 or hz0 >= z1:
        return [rect]
    hx0, hz0, hx1, hz1 = max(hx0, x0), max(hz0, z0), min(hx1, x1), min(hz1, z1)
    parts = [(x0, z0, x1, hz0), (x0, hz1, x1, z1), (x0, hz0, hx0, hz1), (hx1, hz0, x1, hz1)]
    return [p for p in parts if p[2] - p[0] > 0.01 and p[3] - p[1] > 0.01]


def pavement_rects(grounds=()):
    """Everything outside the streets and the given yards."""
    x0, z0, x1, z1 = MAP
    rects = [(x0, z0, x1, SOUTH_Z - HALF), (x0, NORTH_Z + HALF, x1, z1)]
    edges = [x0] + [v for x in STREET_XS for v in (x - HALF, x + HALF)] + [x1]
    for a, b in zip(edges[0::2], edges[1::2]):
        rects.append((a, SOUTH_Z + HALF, b, NORTH_Z - HALF))
    for hole in grounds:
        rects = [part for r in rects for part in _minus(r, hole)]
    return rects


def ground(grounds=()):
    """Streets (walkable), pavements (obstacle layer) with kerbs, crossings,
    the roundabout's island and the yards of the level (walkable)."""
    streets = [_slab(f"Street{i}", *r, "city_asphalt") for i, r in enumerate(street_rects())]
    pavements = [_slab(f"Pavement{i}", *r, "city_pavement", layer=OBSTACLE_LAYER)
                 for i, r in enumerate(pavement_rects(grounds))]
    yards = [_slab(f"Yard{i}", *r, "city_grass") for i, r in enumerate(grounds)]
    kerbs = []
    for i, (x0, z0, x1, z1) in enumerate(street_rects()):
        if x1 - x0 > z1 - z0:
            kerbs += [shape(f"Kerb{i}S", "Box", "city_kerb", ((x0 + x1) / 2, 0.03, z0 + 0.08), (x1 - x0, 0.06, 0.16)),
                      shape(f"Kerb{i}N", "Box", "city_kerb", ((x0 + x1) / 2, 0.03, z1 - 0.08), (x1 - x0, 0.06, 0.16))]
        else:
            kerbs += [shape(f"Kerb{i}W", "Box", "city_kerb", (x0 + 0.08, 0.03, (z0 + z1) / 2), (0.16, 0.06, z1 - z0)),
                      shape(f"Kerb{i}E", "Box", "city_kerb", (x1 - 0.08, 0.03, (z0 + z1) / 2), (0.16, 0.06, z1 - z0))]
    lines = [shape(f"Line{i}", "Box", "city_line", (x, 0.004, z), (2, 0.01, 0.15))
             for i, (x, z) in enumerate([(x, zz) for zz in (SOUTH_Z, NORTH_Z) for x in range(-33, 36, 6)
                                         if all(abs(x - s) > 6 for s in STREET_XS)])]
    crossings = []
    for n, (cx, cz, along_x) in enumerate([(-10, SOUTH_Z, False), (10, SOUTH_Z, False), (-10, NORTH_Z, False),
                                           (0, 16, True), (-20, 16, True), (28, SOUTH_Z, False)]):
        for k in range(-3, 4):
            if along_x:
                crossings.append(shape(f"Zebra{n}_{k}", "Box", "city_line", (cx + 0, 0.005, cz + k * 1.1), (ROAD_W, 0.01, 0.55)))
            else:
                crossings.append(shape(f"Zebra{n}_{k}", "Box", "city_line", (cx + k * 1.1, 0.005, cz), (0.55, 0.01, ROAD_W)))
    rx, rz = ROUNDABOUT
    island = obj("Roundabout", [rx, 0, rz], layer=OBSTACLE_LAYER, comps=[
        comp("CapsuleCollider", radius=1.5, height=0.3, center=[0, 0.15, 0])], children=[
        shape("Island", "Cylinder", "city_kerb", (0, 0.1, 0), (3.0, 0.1, 3.0)),
        shape("Grass", "Cylinder", "city_grass", (0, 0.21, 0), (2.7, 0.02, 2.7)),
        shape("Flowers", "Sphere", "home_flower", (0, 0.35, 0), (1.0, 0.4, 1.0))])
    return obj("Town", children=[*streets, *pavements, *yards, *kerbs, *lines, *crossings, island])


# ---- buildings and street furniture -------------------------------------------------------

HOUSE_COLOURS = ["city_house_cream", "city_house_blue", "city_house_pink", "city_house_green", "city_house_brick"]


def house(name, pos, size, colour, rot=0, shop=None):
    """A house of size (width, height, depth) standing on pos, its front
    facing its local -z; shop names the sign's colour for a shop front."""
    w, h, d = size
    parts = [shape("Walls", "Box", colour, (0, h / 2, 0), (w, h, d)),
             shape("Roof", "Box", "city_roof", (0, h + 0.2, 0), (w + 0.4, 0.4, d + 0.4)),
             shape("Door", "Box", "home_door", (0, 1.0, -d / 2 - 0.02), (1.1, 2.0, 0.05))]
    floors = max(1, int((h - 1) // 3))
    for f in range(floors):
        for i, x in enumerate([-w / 3, w / 3]):
            parts.append(shape(f"Window{f}{i}", "Box", "city_window", (x, 2.2 + 3 * f + (0.6 if shop else 0), -d / 2 - 0.02),
                               (1.2, 1.1, 0.05)))
    if shop:
        parts += [shape("Shopwindow", "Box", "city_window", (0, 1.3, -d / 2 - 0.03), (w * 0.7, 1.4, 0.05)),
                  shape("Awning", "Box", shop, (0, 2.5, -d / 2 - 0.6), (w * 0.8, 0.1, 1.2), (-12, 0, 0)),
                  shape("Sign", "Box", shop, (0, 3.1, -d / 2 - 0.05), (w * 0.5, 0.5, 0.08))]
    return obj(name, list(pos), [0, rot, 0], comps=[comp("BoxCollider", size=[w, h, d], center=[0, h / 2, 0])],
               children=parts)


def kiosk(name, pos, colour):
    """A low street kiosk with an awning, facing north."""
    return home.group(name, pos, (3, 2), [
        shape("Stall", "Box", "city_house_cream", (0, 0.6, 0), (3, 1.2, 2)),
        shape("Counter", "Box", colour, (0, 1.25, 0.9), (3.1, 0.1, 0.4)),
        shape("Awning", "Box", colour, (0, 1.7, 0.6), (3.2, 0.08, 1.4), (12, 0, 0))], height=1.3)


def tree(name, pos, size=1.0):
    s = size
    return obj(name, list(pos), comps=[comp("CapsuleCollider", radius=0.25, height=2.0, center=[0, 1, 0])], children=[
        shape("Trunk", "Cylinder", "city_trunk", (0, 0.9 * s, 0), (0.35, 0.9 * s, 0.35)),
        shape("Crown", "Sphere", "home_leaf", (0, 2.4 * s, 0), (2.0 * s, 1.9 * s, 2.0 * s))])


def bench(name, pos, rot=0):
    return home.group(name, pos, (1.6, 0.5), [
        shape("Seat", "Box", "home_wood", (0, 0.45, 0), (1.6, 0.08, 0.45)),
        shape("Back", "Box", "home_wood", (0, 0.75, 0.2), (1.6, 0.4, 0.06)),
        shape("LegL", "Box", "home_black", (-0.7, 0.22, 0), (0.08, 0.45, 0.4)),
        shape("LegR", "Box", "home_black", (0.7, 0.22, 0), (0.08, 0.45, 0.4))], [0, rot, 0])


def bin_(name, pos):
    return home.group(name, pos, (0.5, 0.5), [
        shape("Can", "Cylinder", "city_bin", (0, 0.45, 0), (0.5, 0.45, 0.5)),
        shape("Lid", "Cylinder", "home_black", (0, 0.92, 0), (0.55, 0.03, 0.55))])


def lamp_post(name, pos):
    return obj(name, list(pos), comps=[comp("CapsuleCollider", radius=0.12, height=3.6, center=[0, 1.8, 0])], children=[
        shape("Pole", "Cylinder", "home_black", (0, 1.8, 0), (0.12, 1.8, 0.12)),
        shape("Light", "Sphere", "home_fabric_yellow", (0, 3.7, 0), (0.4, 0.3, 0.4))])


def car_body(colour, length=3.6, width=1.8, wheel_ids=None):
    """A car's look along its local z (front at +z), and its four wheels."""
    wheels = []
    for n, (x, z) in (("FL", (-width / 2, length / 3)), ("FR", (width / 2, length / 3)),
                      ("RL", (-width / 2, -length / 3)), ("RR", (width / 2, -length / 3))):
        wheels.append(obj(f"Wheel{n}", [x, 0.35, z], id=(wheel_ids or {}).get(n), children=[
            shape("Tyre", "Cylinder", "home_black", rot=(0, 0, 90), scale=(0.7, 0.12, 0.7)),
            shape("Hub", "Box", "home_metal", scale=(0.26, 0.3, 0.3))]))
    return [shape("Body", "Box", colour, (0, 0.65, 0), (width, 0.6, length)),
            shape("Cabin", "Box", colour, (0, 1.2, -0.2), (width * 0.9, 0.55, length * 0.5)),
            shape("Glass", "Box", "city_window", (0, 1.2, -0.2), (width * 0.92, 0.42, length * 0.46)),
            shape("LightL", "Sphere", "home_fabric_yellow", (-width / 3, 0.7, length / 2), (0.3, 0.2, 0.1)),
            shape("LightR", "Sphere", "home_fabric_yellow", (width / 3, 0.7, length / 2), (0.3, 0.2, 0.1)),
            *wheels]


def parked_car(name, pos, colour, rot=0):
    return obj(name, list(pos), [0, rot, 0], comps=[comp("BoxCollider", size=[1.8, 1.5, 3.6], center=[0, 0.75, 0])],
               children=car_body(colour))


def scenery():
    """The houses, shops, trees and street furniture of the town (the same in every level)."""
    items = []
    # South side of the south street: the camera looks north from behind the
    # kitten, so only low things stand here: hedges, flower beds and kiosks.
    for i, x in enumerate(range(-32, 36, 8)):
        if i % 3 == 1:
            items.append(kiosk(f"Kiosk{i}", (x, 0, -12), ["city_shop_red", "city_shop_teal", "city_shop_yellow"][i % 3]))
        else:
            items.append(solid(f"Hedge{i}", [x, 0.45, -13.2], [6.5, 0.9, 1.2], "home_leaf"))
    # North side of the north street, facing south.
    for i, x in enumerate(range(-32, 36, 8)):
        shop = [None, "city_shop_yellow", None, "city_shop_red"][i % 4]
        items.append(house(f"NorthHouse{i}", (x, 0, 41), (7, 6 + 3 * (i % 2), 6), HOUSE_COLOURS[(i + 2) % 5], 0, shop))
    # The outer strips west and east of the ring.
    for i, z in enumerate((10, 22)):
        items.append(house(f"WestHouse{i}", (-31, 0, z), (6, 7, 8), HOUSE_COLOURS[(i + 1) % 5], -90))
        items.append(house(f"EastHouse{i}", (31, 0, z), (6, 8, 8), HOUSE_COLOURS[(i + 3) % 5], 90))
    trees = [(-30, -9), (-14, -9), (6, -9.5), (14, -9), (-26, 37.8), (-6, 37.8), (12, 37.8), (30, 37.8)]
    items += [tree(f"Tree{i}", (x, 0, z)) for i, (x, z) in enumerate(trees)]
    items += [bench("BenchSouth", (-12, 0, -8.5), 180), bench("BenchNorth", (8, 0, 38.5)),
              bin_("BinSouth", (-7, 0, -9.5)), bin_("BinNorth", (4.5, 0, 38.2)), bin_("BinEast", (26, 0, -5.5))]
    items += [lamp_post(f"Lamp{i}", (x, 0, z)) for i, (x, z) in
              enumerate([(-25, -4.6), (-3, -4.6), (15, -4.6), (-15, 36.6), (5, 36.6), (25, 36.6)])]
    items += [parked_car("ParkedRed", (33.5, 0, -7.5), "city_car_red", 0),
              parked_car("ParkedBlue", (-34, 0, 40), "city_car_blue", 0),
              parked_car("ParkedWhite", (34, 0, 37.5), "city_car_white", 180)]
    return obj("Scenery", children=items)


def block_houses(side, kinds=("house", "shop", "house")):
    """Houses along the outer long side of a block (side "W": x -16 .. -4, "E": x 4 .. 16)."""
    x = -13 if side == "W" else 13
    rot = -90 if side == "W" else 90
    out = []
    for i, z in enumerate((9, 16, 23)):
        shop = "city_shop_teal" if kinds[i] == "shop" else None
        out.append(house(f"{side}BlockHouse{i}", (x, 0, z), (6, 5 + 2 * i, 4), HOUSE_COLOURS[(i + (side == "E")) % 5],
                         rot, shop))
    return out


# ---- traffic -----------------------------------------------------------------------------------------

def spawn_points():
    """Places on the streets, each with its two lanes' waypoints (child 0 one
    way, child 1 the other)."""
    points = []
    for z in (SOUTH_Z, NORTH_Z):
        for x in (-30, -10, 10, 30):
            points.append(((x, z), [(x, z - LANE), (x, z + LANE)]))
    for x in STREET_XS:
        points.append(((x, 16), [(x + LANE, 16), (x - LANE, 16)]))
    objs = []
    for i, ((x, z), lanes) in enumerate(points):
        objs.append(obj(f"Spawn{i}", [x, 0, z], id=f"spawn{i}", children=[
            obj(f"Lane{j}", [lx - x, 0, lz - z]) for j, (lx, lz) in enumerate(lanes)]))
    return objs


# Template key and body colour of every street car.
STREET_CARS = {"street_car_red": "city_car_red", "street_car_blue": "city_car_blue", "street_car_white": "city_car_white"}


def street_car_template(material):
    wheels = {n: f"w{n}" for n in ("FL", "FR", "RL", "RR")}
    root = obj("StreetCar", id="car", comps=[
        comp("NavMeshAgent", speed=6, angularSpeed=240, acceleration=6, stoppingDistance=1.0, radius=0.9, height=1.5),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("BoxCollider", isTrigger=True, size=[1.7, 1.2, 3.4], center=[0, 0.7, 0]),
        comp("CarMovement", speed=6, wheelRadius=0.35, frontLeftWheel=ref("wFL"), frontRightWheel=ref("wFR"),
             rearLeftWheel=ref("wRL"), rearRightWheel=ref("wRR"))],
        children=car_body(material, wheel_ids=wheels))
    return {"format": 1, "root": root}


def traffic(count):
    """The street cars' spawner (the level script starts it) and its spawn points."""
    points = spawn_points()
    spawner = obj("Traffic", id="traffic", comps=[
        comp("CarSpawner", points=[ref(p["id"]) for p in points], spawnCount=count,
             cars=[{"template": k} for k in STREET_CARS])], children=points)
    return [spawner]


# Fixed loops for the street cars of levels whose script starts no spawner:
# the south street both ways, the north street both ways, the east street.
LOOPS = [[(-30, -LANE), (30, -LANE), (30, LANE), (-30, LANE)],
         [(30, NORTH_Z + LANE), (-30, NORTH_Z + LANE), (-30, NORTH_Z - LANE), (30, NORTH_Z - LANE)],
         [(20 + LANE, 8), (20 + LANE, NORTH_Z - 6), (20 - LANE, NORTH_Z - 6), (20 - LANE, 8)]]


def looping_traffic(loops=LOOPS, delay=1.0):
    """Street cars on fixed loops, hidden at first and set off together
    delay seconds in by DealyedActivation (they drive as the spawner's cars do)."""
    colours = list(STREET_CARS.values())
    cars, points = [], []
    for i, loop in enumerate(loops):
        ids = [f"loop{i}_wp{j}" for j in range(len(loop))]
        points += [obj(f"Loop{i}Waypoint{j}", [x, 0, z], id=w) for j, ((x, z), w) in enumerate(zip(loop, ids))]
        (x0, z0), (x1, z1) = loop[0], loop[1]
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        car = home.inline_template(street_car_template(colours[i % len(colours)]), f"loopcar{i}", [x0, 0, z0], [0, yaw, 0],
                                   fields={"CarMovement": {"waypoints": [ref(w) for w in ids]}})
        cars.append(car)
    return [obj("LoopTraffic", comps=[comp("DealyedActivation", delay=delay)], children=cars),
            obj("LoopWaypoints", children=points)]


def _unit(v):
    n = math.hypot(v[0], v[2])
    return (v[0] / n, 0, v[2] / n)


def node_path(prefix, nodes, car_id):
    """A node path: nodes is [(x, z, settings)], settings the NodeScript
    fields (CurvePoint, StopPoint, Speed...). The curve ends of curve nodes
    are laid out here, EntryDistance before and ExitDistance after the node
    along its neighbours (the path is a loop, so the first node's neighbour
    before it is the last)."""
    objs = []
    count = len(nodes)
    for i, (x, z, settings) in enumerate(nodes):
        fields = dict(settings)
        fields.update(BefNode=ref(f"{prefix}node{(i - 1) % count}"), AftNode=ref(f"{prefix}node{(i + 1) % count}"),
                      Car=ref(car_id))
        if settings.get("CurvePoint"):
            px, pz, _ = nodes[(i - 1) % count]
            nx, nz, _ = nodes[(i + 1) % count]
            back, ahead = _unit((px - x, 0, pz - z)), _unit((nx - x, 0, nz - z))
            entry, leave = settings.get("EntryDistance", 2), settings.get("ExitDistance", 2)
            fields["CurveStartPoint"] = [x + back[0] * entry, 0, z + back[2] * entry]
            fields["CurveEndPoint"] = [x + ahead[0] * leave, 0, z + ahead[2] * leave]
        objs.append(obj(f"Node{i}", [x, 0, z], id=f"{prefix}node{i}", comps=[comp("NodeScript", **fields)]))
    return objs


def bus():
    """The bus: round the west block on its inner lanes, slowing into the
    stop on the west street, waiting there and pulling away; rounded
    corners are curve nodes."""
    corner = {"CurvePoint": True, "EntryDistance": 3, "ExitDistance": 3, "Speed": 6}
    nodes = [(-10, SOUTH_Z + LANE, {"Speed": 6}),
             (-20 + LANE, SOUTH_Z + LANE, corner),
             # The bus slows into its stop from here (over the last 5 m).
             (-20 + LANE, 11, {"Speed": 6}),
             (-20 + LANE, 16, {"StopPoint": True, "SmoothStopping": True, "StopTime": 3, "Speed": 6}),
             (-20 + LANE, NORTH_Z - LANE, corner),
             (-LANE, NORTH_Z - LANE, corner),
             (-LANE, SOUTH_Z + LANE, corner)]
    path = node_path("bus_", nodes, "bus")
    start = nodes[0]
    stop_sign = obj("BusStop", [-24.8, 0, 16], children=[
        shape("Pole", "Cylinder", "home_metal", (0, 1.2, 0), (0.1, 1.2, 0.1)),
        shape("Sign", "Box", "city_shop_yellow", (0, 2.4, 0), (0.1, 0.6, 0.6)),
        shape("Shelter", "Box", "home_glass", (-1.0, 1.2, 1.5), (0.05, 2.2, 2.5))])
    bus_obj = obj("Bus", [start[0], 0, start[1]], [0, -90, 0], id="bus", comps=[
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("BoxCollider", isTrigger=True, size=[2.2, 2.4, 7.4], center=[0, 1.3, 0]),
        comp("CarPath", Nodes=[ref(p["id"]) for p in path], NodeParent=ref("bus_nodes")),
        comp("car_way", Car=ref("bus", "CarPath"))], children=[
        shape("Body", "Box", "city_bus", (0, 1.4, 0), (2.4, 2.2, 7.6)),
        shape("Windows", "Box", "city_window", (0, 1.8, 0.2), (2.45, 0.8, 6.6)),
        shape("Front", "Box", "city_window", (0, 1.7, 3.81), (2.1, 1.0, 0.05)),
        *[shape(f"Wheel{i}", "Cylinder", "home_black", (x, 0.45, z), (0.9, 0.15, 0.9), (0, 0, 90))
          for i, (x, z) in enumerate([(-1.2, 2.5), (1.2, 2.5), (-1.2, -2.5), (1.2, -2.5)])]])
    return [bus_obj, obj("BusRoute", id="bus_nodes", children=path), stop_sign]


def roundabout_car():
    """A taxi driving round the roundabout, moved by a spin animation of its pivot."""
    rx, rz = ROUNDABOUT
    pivot = obj("RoundaboutRide", [rx, 0, rz], id="ride", comps=[comp("Animator", states=[
        {"name": "Drive", "motions": [{"kind": "Spin", "frequency": -0.12}]}])], children=[
        obj("Taxi", [ROUND_R, 0, 0], id="taxi", comps=[
            comp("Rigidbody", isKinematic=True, useGravity=False),
            comp("BoxCollider", isTrigger=True, size=[1.6, 1.2, 3.0], center=[0, 0.7, 0]),
            comp("car_way", Animator=ref("ride", "Animator"))], children=car_body("city_taxi", 3.2, 1.6))])
    return [pivot]


# ---- the kitten, the arrow, pick-ups, the exit ------------------------------------------------------

ARROW = "arrow"


def kitten(pos, rot=0, add=(), arrow_target=None):
    """The kitten, its level script components (add), and the guiding arrow
    over its head (hidden until the script shows it), aimed at arrow_target."""
    k = home.inline_template(home.kitten_scenes.kitten_template(), KITTEN, pos, [0, rot, 0], add,
                             fields={"Controller": {"groundMask": ["Default", "Obstacle"]}})
    aim = {"target_sausage": ref(arrow_target)} if arrow_target else {}
    k["children"].append(obj("Arrow", [0, 1.8, 0], id=ARROW, active=False, children=[
        obj("Pointer", comps=[comp("strelka", **aim)], children=[
            shape("Head", "Cone", "exit_green", (0, 0, 0.45), (0.4, 0.35, 0.4), (90, 0, 0)),
            shape("Shaft", "Box", "exit_green", (0, 0, -0.05), (0.14, 0.1, 0.7))])]))
    return k


def coin(name, pos):
    """A coin: one more on the result panel (three times over when the level is won)."""
    return obj(name, [pos[0], 0.6, pos[2]], layer=8, comps=[
        comp("SphereCollider", isTrigger=True, radius=0.6), comp("power_up", zn="COIN")],
        children=[obj("Look", scale=[0.5, 0.05, 0.5], rot=[90, 0, 0], comps=[mesh("Cylinder", "coin_gold")])])


def coins(prefix, points):
    return [coin(f"{prefix}{i + 1}", p) for i, p in enumerate(points)]


def sausage(pos, ident, active=True):
    """A sausage on the street, tagged "Finish" for the level script; the
    kitten picks it up (it shows in its mouth and the sausage goes)."""
    return obj(ident.capitalize(), [pos[0], 0.6, pos[2]], id=ident, tag="Finish", layer=8, active=None if active else False,
               comps=[comp("SphereCollider", isTrigger=True, radius=0.7),
                      comp("power_up", zn="sausage", cat_sausage=kitten_ref("carried"))],
               children=[obj("Look", scale=[0.25, 0.4, 0.25], rot=[0, 0, 90], comps=[mesh("Capsule", "sausage_red")]),
                         obj("Glow", [0, -0.55, 0], scale=[1.2, 0.02, 1.2], comps=[mesh("Cylinder", "city_glow", shadows=False)])])


def exit_gate(pos, rot=0, active=False):
    """The way out of a rat hunt: a green mat that lets the kitten out at once."""
    door = home.front_door(pos, rot, active=active)
    for c in door["components"]:
        if c["type"] == "level_finish": c["fields"]["sausage"] = True
    return door


def city_scene(k, objects, kitten_obj):
    """City level k of the chapter (1 ...; scene cityK, story level k after
    the home levels), or the free mode for k None: the sun, the navigation
    settings, the kitten, the result and hint screens, the fur colour, the
    town and the level's objects."""
    name, number = ("freemode", 0) if k is None else (f"city{k}", home_levels.COUNT + k)
    frame = [
        obj("Sun", [0, 20, 0], [50, -30, 0], comps=[comp("Light", intensity=1.0)]),
        obj("Navigation", comps=[comp("NavMeshSettings", obstacleLayers=["Obstacle"], cellSize=0.3, agentRadius=0.4,
                                      agentHeight=1.0)]),
        kitten_obj,
        result_screen(number),
        {"id": "hints", "template": "hint_panel"},
        obj("LevelStart", comps=[comp("level_start", cat_skin=kitten_ref("skin"), color=[asset(k) for k in FURS])]),
        # The older table of texts, as in the houses: the pause panel's exit button.
        obj("OlderTexts", comps=[comp("set_lang"), comp("elemets", exit=kitten_ref("exitlabel", "Text"))]),
    ]
    return {"format": 1, "name": name, "objects": frame + list(objects)}
