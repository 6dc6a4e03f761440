// The endless street: the pool's stock, reuse and refill, houses per tile
// length, obstacles in different lanes, the count limit of live pieces and
// the coin rows that go back to the pool behind the runner.

#include "EscapeFixture.h"
#include "engine/core/Random.h"

#include <map>
#include <set>
#include <vector>

using namespace engine;

namespace {

// Builds a city generator through the shared fixture, lets frames run, then reads the street back
// from activeTiles, the pool's queues by name and the live coin count. Settings go on the
// generator before the first frame, because that frame lays the street from them. Tests that pass
// no runner look at this first stretch only, while tests that pass the runner's transform let the
// street grow and drop pieces as he moves. One test drives an ObjectPool directly, without a
// generator.
class StreetTest : public test::EscapeTest {
protected:
    // The pieces handed out now whose name is name, in order.
    std::vector<GameObject*> handedOut(CityGenerator& g, const std::string& name) {
        std::vector<GameObject*> out;
        // Entries whose get() is null are skipped. The order of activeTiles is kept, and the house
        // test relies on it to match left and right neighbours.
        for (size_t i = 0; i < g.activeTiles.size(); ++i)
            if (GameObject* o = g.activeTiles[i].get(); o && o->name() == name) out.push_back(o);
        return out;
    }
};

TEST_F(StreetTest, AtTileLengthTenNoHouseIsPlaced) {
    CityGenerator* g = generator(nullptr, 10);
    frames(1);
    EXPECT_TRUE(handedOut(*g, "House").empty());
    EXPECT_EQ(handedOut(*g, "Road").size(), 10u);
    // Ten tiles of length 10 put the end of the street at 10 x 10 = 100.
    EXPECT_FLOAT_EQ(g->spawnZ, 100);
}

TEST_F(StreetTest, AtTileLengthFortyEveryTileGetsTwoPairsTheFirstFiveIn) {
    // Several seeds show that the counts and places below do not hang on one run of random
    // numbers.
    for (uint64_t seed : {1u, 2u, 3u}) {
        engine->random().setSeed(seed);
        CityGenerator* g = generator(nullptr, 40);
        g->houseSpacingRange = vec2(5, 15);
        g->obstacleTemplates.clear();
        g->coinChance = 0;
        frames(1);
        const std::vector<GameObject*> houses = handedOut(*g, "House");
        ASSERT_EQ(houses.size(), 40u) << "seed " << seed;  // 10 tiles x 2 pairs x 2 sides
        std::map<int, int> pairsPerTile;
        // The two houses of a pair are handed out one after the other, left first, so i and i + 1
        // belong together.
        for (size_t i = 0; i < houses.size(); i += 2) {
            const vec3 left = houses[i]->transform().position(), right = houses[i + 1]->transform().position();
            EXPECT_FLOAT_EQ(left.x, -6);
            EXPECT_FLOAT_EQ(right.x, 6);
            // The tile index comes from z: a house at z 45 gives floor(45 / 40) = 1, the second
            // tile.
            ++pairsPerTile[int(std::floor(left.z / 40))];
            // Two pairs make four houses per tile, so i = 0, 4, 8 and so on is the left house of a
            // tile's first pair. At z 45 the remainder is 5.
            if (i % 4 == 0) {
                EXPECT_FLOAT_EQ(std::fmod(left.z, 40.0f), 5) << "the first pair of a tile";
            }
        }
        for (auto [tile, pairs] : pairsPerTile) EXPECT_EQ(pairs, 2) << "tile " << tile;
        // The generator goes at once, so the next seed starts without it.
        engine->activeScene().destroyNow(*g->gameObject());
    }
}

TEST_F(StreetTest, TwoObstaclesOfATileNeverShareALane) {
    CityGenerator* g = generator(nullptr, 40);
    g->obstacleSpawnChance = 1;
    g->tilesAhead = 60;
    g->maxSpawnedTiles = 100;
    frames(1);
    // Obstacles of one tile share exactly the same z, which is why a float can serve as the key.
    std::map<float, std::set<float>> lanesAt;  // tile centre -> lanes taken
    std::map<float, int> countAt;
    for (GameObject* o : handedOut(*g, "Barrier")) {
        // The set drops a repeated x, so two obstacles in one lane leave fewer lanes than the
        // count kept beside it.
        lanesAt[o->transform().position().z].insert(o->transform().position().x);
        ++countAt[o->transform().position().z];
    }
    EXPECT_EQ(lanesAt.size(), 60u);
    int pairs = 0;
    for (auto [z, n] : countAt) {
        EXPECT_LE(n, 2);
        EXPECT_EQ(lanesAt[z].size(), size_t(n)) << "two obstacles in one lane at z " << z;
        pairs += n == 2;
    }
    // Whether a tile gets a second obstacle is random. Of 60 tiles, 11 to 49 may have two, which
    // fails if the second one comes hardly ever or nearly every time.
    EXPECT_GT(pairs, 10);
    EXPECT_LT(pairs, 50);
}

TEST_F(StreetTest, AReturnedCopyComesBackActiveAtItsNewPlace) {
    TemplateRef barrier = obstacle("Barrier");
    // The stock of 0 leaves the queues empty, so the first request has to make a copy.
    ObjectPool pool(engine->activeScene(), {}, road(), {barrier}, {}, 0);
    GameObject* first = pool.GetObstacle(0, vec3(1, 0, 2));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool.copiesMadeLate(), 1) << "the queue was empty";
    pool.Return(*first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), pool.root.get());
    EXPECT_EQ(pool.pool.at("Barrier").size(), 1u) << "the late copy joins its template's queue";
    GameObject* again = pool.GetObstacle(0, vec3(-5, 0, 30));
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->transform().position(), vec3(-5, 0, 30));
    // Still 1: the second request was met from the queue and made nothing new.
    EXPECT_EQ(pool.copiesMadeLate(), 1);
}

TEST_F(StreetTest, TheStockIsAHundredCopiesAndTheStreetAtMostSixtyPieces) {
    StaticValues::HP = 1000;  // the runner survives every obstacle of this run
    PlayerController* pc = runner();
    CityGenerator* g = generator(pc->transform());
    frames(1);
    ASSERT_TRUE(g->pool);
    for (const char* name : {"House", "Barrier", "Car", "Road", "Coin"}) {
        const auto& queue = g->pool->pool.at(name);
        const size_t out = handedOut(*g, name).size();
        // Coins on the street are added through liveCoins(), so that queue and street together
        // give the full stock for them as well.
        EXPECT_EQ(queue.size() + out + (std::string(name) == "Coin" ? size_t(g->liveCoins()) : 0), 100u) << name;
    }
    size_t most = 0;
    for (int i = 0; i < 60 * 60; ++i) {
        const float before = g->spawnZ;
        frames(1);
        // The size is sampled only after frames that laid new street, which a changed spawnZ
        // shows.
        if (g->spawnZ != before) most = std::max(most, g->activeTiles.size());
    }
    // Without this check a runner standing still would leave most at 0, and the limit below would
    // pass untested.
    EXPECT_GT(g->spawnZ, 600) << "the runner ran and the street grew";
    EXPECT_LE(most, 60u);
    EXPECT_EQ(g->pool->copiesMadeLate(), 0) << "the stock is enough for a steady street";
}

TEST_F(StreetTest, CoinRowsGoBackToThePoolOnceTheRunnerHasPassedThem) {
    PlayerController* pc = runner();
    pc->forwardSpeed = 40;
    CityGenerator* g = generator(pc->transform());
    g->coinChance = 1;
    g->obstacleTemplates.clear();
    g->carTemplates.clear();
    frames(1);
    int most = 0;
    // At 60 frames a second this is 120 seconds, and 40 x 120 = 4800 lies beyond the 4000 checked
    // below.
    for (int i = 0; i < 60 * 120; ++i) {
        frames(1);
        most = std::max(most, g->liveCoins());
    }
    EXPECT_GT(pc->transform()->position().z, 4000);
    EXPECT_LT(most, 200) << "coins behind the runner are taken away";
    EXPECT_LE(g->waitingRows(), int(CityGenerator::kMaxWaitingRows));
    EXPECT_LE(g->pool->copiesMadeLate(), 100) << "the coins are reused, not made again and again";
    // Every coin still on the street is ahead of the runner or beside it.
    engine->activeScene().forEachObject([&](GameObject& o) {
        if (o.name() == "Coin" && o.activeInHierarchy()) {
            EXPECT_GE(o.transform().position().z, pc->transform()->position().z - 30);
        }
    });
}

TEST_F(StreetTest, TheRunnerTakesACoinAndItsRowLeavesWhenEmpty) {
    PlayerController* pc = runner();
    pc->forwardSpeed = 10;
    CityGenerator* g = generator(pc->transform());
    // No random rows, so the three coins placed by hand are the only ones.
    g->coinChance = 0;
    g->carLaneOffset = 0;  // every coin lane is the runner's
    g->obstacleTemplates.clear();
    g->carTemplates.clear();
    frames(1);
    g->SpawnCoins(vec3(0, 0, 6), 3);
    ASSERT_EQ(g->liveCoins(), 3);
    // At speed 10 two seconds cover about 20 units, enough to pass a row that begins at z 6.
    run(2);
    int active = 0;
    engine->activeScene().forEachObject([&](GameObject& o) { active += o.name() == "Coin" && o.activeInHierarchy(); });
    EXPECT_EQ(active, 0) << "the runner in the middle lane ran through the row";
}

}  // namespace
