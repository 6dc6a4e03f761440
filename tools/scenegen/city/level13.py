"""Level 13: three sausages, the second guarded by a dog. The first lies
in the west block's square, the second in the east block's park, where a
dog walks to and fro along the park's east side looking west; the lawn is
the dog's area ("LevelControl"), and entering it warns the kitten every
time. The third lies on the north pavement. The dog looks the other way
at the park's north end, so a kitten coming from the north-west corner
while the dog walks south takes the sausage unseen.
"""

from .common import *  # noqa: F401,F403

# Its place in the chapter: scene city4, story level 13 with nine home levels.
K = 4

SQUARE = (-11, 12, -5, 20)
PARK = (5, 12, 11, 20)


def dog():
    places = [waypoint("DogPlace0", (10, 0, 13), "dog_place0"), waypoint("DogPlace1", (10, 0, 19), "dog_place1")]
    watcher = enemies.watcher("dog_", "dog", (10, 0, 13), None, ["dog_place0", "dog_place1"], "Rewind")
    area = volume("DogArea", (8, 0, 16), (6, 1.5, 8), tag="LevelControl")
    return [watcher, obj("DogPlaces", children=places), area]


def build():
    objects = [ground([SQUARE, PARK]), scenery(), *block_houses("W"), *block_houses("E"), *bus(),
               *roundabout_car(), *traffic(6), *dog(),
               sausage((-8, 0, 16), "sausage1"), sausage((6, 0, 16), "sausage2", active=False),
               sausage((-10, 0, 37), "sausage3", active=False),
               *coins("Coin", [(-8, 0, 13), (-2.5, 0, 24), (6, 0, 19)]),
               tree("SquareTree", (-6, 0, 19))]
    hunter = kitten((-8, 0, -7), add=[comp("Out4", strelka=ref(ARROW), two=ref("sausage2"), three=ref("sausage3"))],
                    arrow_target="sausage1")
    return city_scene(K, objects, hunter)
