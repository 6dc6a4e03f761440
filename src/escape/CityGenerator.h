#pragma once
// CityGenerator: the escape run's endless street along +z. Before the first
// frame it makes the pool's stock and builds tilesAhead road tiles; then,
// whenever the runner comes within reach of the end, it adds one tile per
// frame (road, pairs of houses on both sides, obstacles in at most two
// lanes, a row of coins) and hands the oldest pieces back to the pool by
// count. A timed routine sends a car down a random lane every 0 ...
// carSpawnChance seconds. The run's difficulty raises carSpawnChance,
// carMinSpeed, carMaxSpeed and coinChance while the run goes on.
//
// Pieces leave by count: the limit must hold the street from the runner to
// its end and the cars on it, which a scene sets with maxSpawnedTiles. The
// limit is also applied to the cars as each one joins.
//
// Coins come from the pool too (the coin template's own queue) and go back
// to it once the runner has passed their row or taken every coin of it, so
// a long run keeps a bounded number of coins. A row placed beyond the end of
// the street waits as a small record until the street reaches it.

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/data/TemplateRef.h"
#include "escape/ObjectPool.h"
#include "escape/RingQueue.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class CityGenerator : public engine::Component {
public:
    engine::Ref<engine::Transform> player;            // the runner; only its z is read
    engine::Ref<engine::Transform> startSpawnPoint;   // the first tile starts at its z; z 0 when empty
    float tileLength = 10;                            // metres along z
    engine::TemplateRef roadTemplate;
    std::vector<engine::TemplateRef> houseTemplates;  // each with HouseData
    std::vector<engine::TemplateRef> obstacleTemplates;  // tagged "Obstacle"
    float houseOffsetX = 6;                           // houses at x = -/+ this
    float houseOffsetY = 6;                           // height of houses
    engine::vec2 houseSpacingRange{5, 15};            // gap between house pairs, metres
    float obstacleSpawnChance = 0.3f;                 // per tile
    float obstacleY = 0.5f;
    int tilesAhead = 10;
    int maxSpawnedTiles = 20;                         // pool stock x 5, live pieces x 3
    std::vector<engine::TemplateRef> carTemplates;    // each with CarMover
    float carSpawnChance = 0.5f;                      // longest wait between two cars, seconds
    float carMinSpeed = 3;
    float carMaxSpeed = 8;
    float carOffsetY = 0.5f;
    float carLaneOffset = 4;                          // cars and coins at x = -this, 0, +this
    engine::TemplateRef coinTemplate;
    float coinY = 1;
    float coinSpacing = 1.5f;                         // metres between coins of a row
    float coinChance = 0.3f;                          // per tile
    float spawnZ = 0;                                 // where the next tile starts
    RingQueue<engine::Ref<engine::GameObject>> activeTiles;  // pooled pieces handed out, oldest first
    std::unique_ptr<ObjectPool> pool;                 // made before the first frame

    void start() override;
    void update() override;
    void onDestroy() override;

    void SpawnRoadTile();
    void DeleteOldestTile();
    void SpawnCoins(engine::vec3 startPosition, int count);
    float GetBoundsLengthZ(const engine::TemplateRef& tmpl) const;
    engine::Routine car_spawn();

    // The generator the street draws from: its own, seeded from the day,
    // in a daily run (DailyRun::day); the engine's in the ordinary run.
    engine::Random& streetRandom();

    // Coins of the rows on the street now, and rows still waiting beyond its end.
    int liveCoins() const;
    int waitingRows() const { return int(waiting_.size()); }

    // The most coins in one row.
    static constexpr int kMaxRowCoins = 10;
    // Rows waiting beyond the street's end are capped: the oldest give way.
    static constexpr size_t kMaxWaitingRows = 256;
    // A row is taken away once its last coin is this far behind the runner.
    static constexpr float kCoinsBehind = 5;

private:
    struct Row {
        engine::vec3 start{0};
        int count = 0;
        float x = 0;  // the lane
        std::array<engine::Ref<engine::GameObject>, kMaxRowCoins> coins;
    };
    void placeRow(Row row);
    // The count limit applied to the cars alone, oldest first, each time a
    // car joins: while the runner stands (dead on the result screen) no
    // tile is added, and the car stream must not pile up without end.
    void dropOldestCars();
    void recycleRows();

    std::optional<engine::Random> daily_;  // the daily run's own generator
    RingQueue<Row> rows_;      // rows on the street
    RingQueue<Row> waiting_;   // rows beyond the street's end, not made yet
};

template <>
inline void engine::registerType<CityGenerator>() {
    engine::reflect<CityGenerator>("CityGenerator")
        .field("player", &CityGenerator::player)
        .field("startSpawnPoint", &CityGenerator::startSpawnPoint)
        .field("tileLength", &CityGenerator::tileLength)
        .field("roadTemplate", &CityGenerator::roadTemplate)
        .field("houseTemplates", &CityGenerator::houseTemplates)
        .field("obstacleTemplates", &CityGenerator::obstacleTemplates)
        .field("houseOffsetX", &CityGenerator::houseOffsetX)
        .field("houseOffsetY", &CityGenerator::houseOffsetY)
        .field("houseSpacingRange", &CityGenerator::houseSpacingRange)
        .field("obstacleSpawnChance", &CityGenerator::obstacleSpawnChance)
        .field("obstacleY", &CityGenerator::obstacleY)
        .field("tilesAhead", &CityGenerator::tilesAhead)
        .field("maxSpawnedTiles", &CityGenerator::maxSpawnedTiles)
        .field("carTemplates", &CityGenerator::carTemplates)
        .field("carSpawnChance", &CityGenerator::carSpawnChance)
        .field("carMinSpeed", &CityGenerator::carMinSpeed)
        .field("carMaxSpeed", &CityGenerator::carMaxSpeed)
        .field("carOffsetY", &CityGenerator::carOffsetY)
        .field("carLaneOffset", &CityGenerator::carLaneOffset)
        .field("coinTemplate", &CityGenerator::coinTemplate)
        .field("coinY", &CityGenerator::coinY)
        .field("coinSpacing", &CityGenerator::coinSpacing)
        .field("coinChance", &CityGenerator::coinChance)
        .field("spawnZ", &CityGenerator::spawnZ);
}
