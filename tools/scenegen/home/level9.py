"""Level 9: the house is on fire; grab the sausage and run.

The kitten wakes in the bedroom (south-west). North of it a long hallway
runs east to the front door at its far end; the kitchen with the sausage
opens off the hallway's north side. Fires break out along the hallway,
alternately against its north and its south wall, each growing from a
spark to 3 m across, so the way out zigzags between them; the fires
nearest the front door started first and are the biggest. Stepping into
the kitchen spreads the fire behind the kitten to the bedroom door: there
is no way back. Every step into a fire costs a health point.
"""

from .common import *  # noqa: F401,F403

# The label under the level's button in the menu (a translation key).
CAPTION = "fire"

FIRE_SIZE = 3.0      # metres across a fire at its full size (its local scale)
FIRE_GROWTH = 0.01   # local scale added every 0.05 s: 0.2 per second


def fire(name, pos, start, ident=None, active=None, growth=FIRE_GROWTH):
    """A growing fire: a unit trigger box with flames inside, scaled from start
    up to FIRE_SIZE; the kitten loses a health point each time it steps in."""
    def flame(part, kind, at, size):
        return obj(part, at, scale=size, comps=[mesh(kind, "home_fire", shadows=False)])
    flames = [flame("Flame", "Cone", (0, 0.3, 0), (0.55, 0.6, 0.55)),
              flame("FlameL", "Cone", (-0.25, 0.2, 0.15), (0.35, 0.4, 0.35)),
              flame("FlameR", "Cone", (0.22, 0.22, -0.18), (0.4, 0.45, 0.4)),
              flame("FlameB", "Cone", (0.05, 0.15, 0.3), (0.3, 0.3, 0.3)),
              flame("Embers", "Sphere", (0, 0.03, 0), (0.95, 0.06, 0.95)),
              obj("Sparks", [0, 0.3, 0], comps=[comp("ParticleSystem", rate=18, lifetime=1.0, speed=1.2, spread=20,
                                                      radius=0.3, gravity=-1.5, color="#ffb347", size=0.22)])]
    return obj(name, pos, scale=[start] * 3, id=ident, active=active, layer=8, comps=[
        comp("BoxCollider", isTrigger=True, size=[1, 1, 1], center=[0, 0.5, 0]),
        comp("ObjectGrower", maxSize=[FIRE_SIZE] * 3, growthSpeed=growth, timespeed=0.05)], children=flames)


def smoke(name, pos, size):
    return obj(name, pos, scale=size, comps=[mesh("Sphere", "home_smoke", shadows=False)])


def build():
    bedroom = room("Bedroom", -4, -6, 4, 0, "home_floor_child", "home_wall_child",
                   doors={"N": [(0, 1.6)]}, low=("S", "N", "E"))
    hallway = room("Hallway", -4, 0, 22, 4, "home_floor_wood", "home_wall",
                   doors={"N": [(9, 1.6), (14.75, 1.6)], "E": [(2, 1.8)]}, low=("N",), skip=("S",))
    hall_south = wall("HallwayWallS", (4, 0), (22, 0), "home_wall", LOW_WALL_HEIGHT)
    kitchen = room("Kitchen", 6, 4, 12, 10, "home_floor_tiles", "home_wall_kitchen", skip=("S",))
    living = room("LivingRoom", 12, 4, 22, 10, "home_floor_carpet", "home_wall_living", skip=("S", "W"))
    furniture = [
        # bedroom
        bed("Bed", (-2.5, 0, -4.9), 0), wardrobe("Wardrobe", (3.6, 0, -3.5), -90), toy_box("ToyBox", (2.8, 0, -5.5)),
        rug("BedRug", (0, 0, -2.5), (2.4, 1.8), "home_fabric_blue"), lamp("BedLamp", (-3.4, 0, -0.6)),
        # hallway
        rug("HallRug", (-1, 0, 2), (4, 1.2), "home_rug"), bookshelf("HallShelf", (-3.75, 0, 2), 90, 1.0),
        plant("HallPlant", (21.4, 0, 3.4)), plant("CornerPlant", (-3.4, 0, 3.4), 0.8),
        # kitchen
        counter("Counter", (7.5, 0, 9.4), 0, 3), stove("Stove", (9.4, 0, 9.4)), fridge("Fridge", (6.5, 0, 7.6), 90),
        table("Table", (7.2, 0, 5.6), 90, (1.2, 0.8)), rug("KitchenRug", (9, 0, 6.8), (1.4, 2.6), "home_fabric_green"),
        # living room
        sofa("Sofa", (18, 0, 9.2), 180), tv("Tv", (18, 0, 4.5), 0), rug("LivingRug", (18, 0, 6.8), (3.4, 2.2)),
        bookshelf("Bookshelf", (21.6, 0, 7), -90), lamp("LivingLamp", (12.6, 0, 9.4)),
        # what the fire has left
        shape("Ash", "Box", "home_ash", (12, 0.006, 1.2), (3.4, 0.012, 2.2)),
        shape("Ash2", "Box", "home_ash", (17.5, 0.006, 2.9), (3.4, 0.012, 2.0)),
        smoke("Smoke", (17.5, 2.2, 2.6), (3.5, 1.0, 2.5)), smoke("Smoke2", (12, 2.0, 1.4), (3.0, 0.8, 2.2)),
        smoke("Smoke3", (16, 2.4, 7.5), (4, 1.2, 3)),
    ]
    fires = [
        # Along the hallway: the farther from the bedroom, the earlier it caught.
        fire("Fire1", (6, 0, 3.1), 0.3, "fire1"),
        fire("Fire2", (12, 0, 0.9), 0.6, "fire2"),
        fire("Fire3", (17.5, 0, 3.1), 1.0, "fire3"),
        fire("KitchenFire", (11, 0, 8.8), 0.3, "kitchen_fire"),
        fire("LivingFire", (16, 0, 7.5), 1.0, "living_fire"),
        # Behind the kitten: lit when it steps into the kitchen.
        fire("FireBehind", (0, 0, 2), 0.3, "fire_behind", active=False, growth=0.02),
    ]
    spread = volume("FireSpreads", (9, 0, 4.6), (1.6, 2, 0.6), comps=[comp("Trigger", on=[ref("fire_behind")])])
    pickups = [sausage((9, 0, 7.2)),
               *coins("Coin", [(0, 0, -2), (3, 0, 0.8), (9, 0, 5.5), (14.75, 0, 2.0), (18.5, 0, 0.8)])]
    script = obj("LevelScript", comps=[comp("Level9")])
    return level_scene(9, [bedroom, hallway, *hall_south, kitchen, living, *furniture, *fires, spread, *pickups,
                           script, front_door((21.4, 0, 2), 90)], kitten_at=(0, 0, -4.5))
