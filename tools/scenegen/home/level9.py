"""Level 9: the house is on fire; grab the sausage and run.

The house is a grid of four by four rooms of 12 m. The kitten wakes in the
bedroom in the south-west corner; the way out winds as a snake: east
along the south rooms, west along the second row, east along the third,
through the kitchen with the sausage (its north-east corner, by the
fridge), and west along the north rooms to the front door in the
north-west room's west wall. A fire burns in the middle of every room but
the bedroom, each growing from its start to 3 m across; the farther along
the way, the earlier it caught and the bigger it starts. Doors 3 m off the
middle of the walls keep the way to the lanes 3.5 m off the rooms' centre
lines, clear of the fires; a kitten that cuts across a room runs into
one. Stepping into the kitchen spreads the fire behind the kitten to the
kitchen door: there is no way back. Every step into a fire costs a
health point.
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


XS = [-24, -12, 0, 12, 24]
ZS = [-12, 0, 12, 24, 36]
# The rooms along the way, in order, each with a fire in its middle.
BURNING = [(1, 0), (2, 0), (3, 0), (3, 1), (2, 1), (1, 1), (0, 1), (0, 2), (1, 2), (3, 2), (3, 3), (2, 3), (1, 3),
           (0, 3)]


def build():
    walls = snake_walls()
    floors = {(0, 0): "home_floor_child", (2, 2): "home_floor_tiles", (1, 1): "home_floor_carpet",
              (3, 3): "home_floor_carpet", (0, 2): "home_floor_tiles"}
    rooms = house(XS, ZS, walls, floors)
    # No hall: its tall plant in the middle would hide the room's fire.
    kinds = {(0, 0): "bedroom", (1, 0): "dining", (2, 0): "study", (3, 0): "living",
             (0, 1): "dining", (1, 1): "living", (2, 1): "study", (3, 1): "child",
             (0, 2): "laundry", (1, 2): "study", (2, 2): "kitchen", (3, 2): "dining",
             (0, 3): "living", (1, 3): "living", (2, 3): "bedroom", (3, 3): "study"}
    smoke_and_ash = [
        shape("Ash", "Box", "home_ash", (18, 0.006, 30), (4.4, 0.012, 3.2)),
        shape("Ash2", "Box", "home_ash", (-6, 0.006, 30), (4.4, 0.012, 3.2)),
        smoke("Smoke", (18, 2.4, 30), (4, 1.2, 3)), smoke("Smoke2", (-18, 2.2, 18), (3.5, 1.0, 2.5)),
        smoke("Smoke3", (6, 2.4, 6), (4, 1.2, 3)),
    ]
    # Along the way: the farther from the bedroom, the earlier it caught.
    fires = [fire(f"Fire{i + 1}", ((XS[c] + XS[c + 1]) / 2, 0, (ZS[r] + ZS[r + 1]) / 2),
                  round(0.3 + 1.2 * i / (len(BURNING) - 1), 2), f"fire{i + 1}")
             for i, (c, r) in enumerate(BURNING) if (c, r) != (2, 2)]
    fires += [
        fire("KitchenFire", (6, 0, 21.5), 0.6, "kitchen_fire"),
        # Behind the kitten: lit when it steps into the kitchen.
        fire("FireBehind", (-1.5, 0, 15), 0.3, "fire_behind", active=False, growth=0.02),
    ]
    spread = volume("FireSpreads", (1.5, 0, 15), (0.6, 2, 2), comps=[comp("Trigger", on=[ref("fire_behind")])])
    pickups = [sausage((9.5, 0, 21.5)),
               *coins("Coin", [(-15, 0, -9.5), (-12, 0, -9.5), (6, 0, 9.5), (-15, 0, 21.5), (12, 0, 26.5)])]
    script = obj("LevelScript", comps=[comp("Level9")])
    return level_scene(9, [rooms, *furnish_all(XS, ZS, kinds), *smoke_and_ash, *fires, spread, *pickups,
                           script, front_door((-23.4, 0, 27), -90)], kitten_at=(-21.5, 0, -9.5))
