/*
 * Builds the street from pooled pieces and takes them back as the run moves on. start makes the
 * pool, lays the first tiles and launches the car routine; update then adds a tile whenever the
 * runner has moved far enough. Tiles, houses, obstacles and cars share the activeTiles queue,
 * which is trimmed from its oldest end, while coins are kept by row in rows_ and waiting_.
 * Placement is measured from spawnZ, which moves on by one tileLength per tile, and random choices
 * come from streetRandom.
 */
#include "escape/CityGenerator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "escape/CarMover.h"
#include "escape/CarMoverOld.h"
#include "escape/HouseData.h"
#include "state/DailyRun.h"

#include <algorithm>
#include <cmath>

using namespace engine;

Random& CityGenerator::streetRandom() { return daily_ ? *daily_ : random(); }

void CityGenerator::start() {
    // Seeded before the first tile is built, because SpawnRoadTile already draws from it.
    if (!DailyRun::day.empty()) daily_.emplace(DailyRun::seedOf(DailyRun::day));
    spawnZ = startSpawnPoint ? startSpawnPoint->position().z : 0;
    pool = std::make_unique<ObjectPool>(scene(), houseTemplates, roadTemplate, obstacleTemplates, carTemplates,
                                        maxSpawnedTiles * 5);
    if (coinTemplate) pool->CreatePool(coinTemplate->name(), coinTemplate, maxSpawnedTiles * 5);
    activeTiles.reserve(size_t(std::max(maxSpawnedTiles, 1)) * 4);
    rows_.reserve(32);
    waiting_.reserve(kMaxWaitingRows);
    if (houseTemplates.empty() && tileLength > 10)
        log().error("[CityGenerator] \"{}\": houseTemplates is empty; the street gets no houses", gameObject()->path());
    if (carTemplates.empty())
        log().error("[CityGenerator] \"{}\": carTemplates is empty; the street gets no cars", gameObject()->path());
    for (int i = 0; i < tilesAhead; ++i) SpawnRoadTile();
    startRoutine(car_spawn());
}

void CityGenerator::update() {
    if (!player) return;
    const float p = player->position().z;
    // With tileLength 10, tilesAhead 10 and a start at 0, spawnZ is 100 after start, so the next
    // tile comes when the runner passes z 10 and the one after at 20.
    if (p - tileLength > spawnZ - tileLength * float(tilesAhead)) {
        SpawnRoadTile();
        DeleteOldestTile();
    }
}

void CityGenerator::onDestroy() {
    // The pooled copies go with the scene; the queues only hold weak references.
    pool.reset();
}

void CityGenerator::SpawnRoadTile() {
    Random& rnd = streetRandom();
    if (GameObject* road = pool->GetRoad(vec3(0, 0, spawnZ))) activeTiles.push(road);

    if (!houseTemplates.empty()) {
        const int n = int(houseTemplates.size());
        float z = spawnZ;
        const quat left = angleAxis(-90, kUp), right = angleAxis(90, kUp);
        // A pair starts only if more than 10 metres of the tile remain: a 50 metre tile takes
        // starts below 40, and a tile of 10 gets no houses.
        while (z < spawnZ + tileLength - 10) {
            const int a = rnd.range(0, n), b = rnd.range(0, n);
            const float lA = GetBoundsLengthZ(houseTemplates[size_t(a)]);
            const float lB = GetBoundsLengthZ(houseTemplates[size_t(b)]);
            // Shifting by half the length lines up the near ends of both houses at z, whatever
            // their lengths.
            if (GameObject* h = pool->GetHouse(a, vec3(-houseOffsetX, houseOffsetY, z + lA / 2), left)) activeTiles.push(h);
            if (GameObject* h = pool->GetHouse(b, vec3(houseOffsetX, houseOffsetY, z + lB / 2), right)) activeTiles.push(h);
            z += std::max(lA, lB) + rnd.range(houseSpacingRange.x, houseSpacingRange.y);
        }
    }

    if (!obstacleTemplates.empty() && rnd.value() < obstacleSpawnChance) {
        // The upper bound is excluded, so d is 1 to 99, and values from 51 up ask for a second
        // obstacle.
        const int d = rnd.range(1, 100);
        float lanes[3] = {-5, 0, 5};
        bool firstPass = true;
        while (true) {
            const int e = rnd.range(0, 3);
            // After e = 0 the lanes read {0, 0, 5}, so a second obstacle stands at 0 for two of
            // the three draws and at 5 for the other.
            const float x = lanes[e];
            // The used lane takes another lane's value, so a second obstacle
            // cannot land in it.
            lanes[e] = e == 0 ? 0.0f : -5.0f;
            const int which = rnd.range(0, int(obstacleTemplates.size()));
            if (GameObject* o = pool->GetObstacle(which, vec3(x, obstacleY, spawnZ + tileLength * 0.5f)))
                activeTiles.push(o);
            if (!(d > 50 && firstPass)) break;
            firstPass = false;
        }
    }

    if (rnd.value() < coinChance) {
        // Small draws push the row far ahead: at spawnZ 100, r2 = 0.5 gives z 102 and 0.25 gives
        // 202, while 0.8 gives 64.5, which may already be behind the runner.
        const float r2 = rnd.value();
        const int n = rnd.range(5, 11);
        // r2 = 0 would put the row infinitely far ahead: no row then.
        if (r2 > 0) SpawnCoins(vec3(0, 0, spawnZ / (2 * r2) + 2), n);
    }

    // Must come before the waiting rows are tested, so that they are measured against the new end.
    spawnZ += tileLength;

    // Rows that were beyond the end of the street are made once it reaches them.
    for (size_t i = 0, n = waiting_.size(); i < n; ++i) {
        // The count n is fixed beforehand, so each row is looked at once and those pushed back
        // keep their order.
        Row row = waiting_.pop();
        if (row.start.z < spawnZ) placeRow(std::move(row));
        else waiting_.push(std::move(row));
    }
    recycleRows();
}

// Trims by count whatever the kind of piece: maxSpawnedTiles 20 leaves 60. A reference whose
// object is gone is just dropped.
void CityGenerator::DeleteOldestTile() {
    const size_t limit = size_t(std::max(maxSpawnedTiles, 0)) * 3;
    while (activeTiles.size() > limit) {
        if (GameObject* oldest = activeTiles.pop().get()) pool->Return(*oldest);
    }
}

void CityGenerator::SpawnCoins(vec3 startPosition, int count) {
    const float lanes[3] = {-carLaneOffset, 0, carLaneOffset};
    Row row;
    row.x = lanes[streetRandom().range(0, 3)];
    row.start = startPosition;
    row.count = std::clamp(count, 0, kMaxRowCoins);
    // The lane is drawn before this return, so a missing coin template does not shift later draws.
    if (row.count == 0 || !coinTemplate) return;
    // spawnZ has not advanced yet when SpawnRoadTile calls this, so the sum is the end of the tile
    // being built.
    if (startPosition.z >= spawnZ + tileLength) {
        if (waiting_.size() >= kMaxWaitingRows) waiting_.pop();
        waiting_.push(std::move(row));
        return;
    }
    placeRow(std::move(row));
}

void CityGenerator::placeRow(Row row) {
    // Six coins from z 102 at 1.5 metres end at 109.5.
    const float lastZ = row.start.z + coinSpacing * float(row.count - 1);
    // A row that lies behind the runner already would never be seen.
    if (player && lastZ < player->position().z - kCoinsBehind) return;
    const quat identity(1, 0, 0, 0);
    for (int i = 0; i < row.count; ++i) {
        const vec3 at(row.start.x + row.x, row.start.y + coinY, row.start.z + coinSpacing * float(i));
        row.coins[size_t(i)] = pool->GetFromPool(coinTemplate->name(), coinTemplate, at, identity);
    }
    rows_.push(std::move(row));
}

void CityGenerator::recycleRows() {
    // Without a runner no row counts as passed, and only rows with no active coin left are
    // retired.
    const float behind = player ? player->position().z - kCoinsBehind : -1e30f;
    for (size_t i = 0, n = rows_.size(); i < n; ++i) {
        Row row = rows_.pop();
        const float lastZ = row.start.z + coinSpacing * float(row.count - 1);
        bool anyLeft = false;
        for (int c = 0; c < row.count; ++c)
            if (GameObject* coin = row.coins[size_t(c)].get(); coin && coin->activeSelf()) anyLeft = true;
        if (anyLeft && lastZ >= behind) {
            rows_.push(std::move(row));
            continue;
        }
        for (int c = 0; c < row.count; ++c)
            if (GameObject* coin = row.coins[size_t(c)].get()) pool->Return(*coin);
    }
}

// Counts whole rows: a row of 8 with 3 coins taken still adds 8 until recycleRows retires it.
int CityGenerator::liveCoins() const {
    int n = 0;
    for (size_t i = 0; i < rows_.size(); ++i) n += rows_[i].count;
    return n;
}

float CityGenerator::GetBoundsLengthZ(const TemplateRef& tmpl) const {
    if (!tmpl) return 10;
    const HouseData* data = tmpl->root().getComponent<HouseData>();
    return data ? data->customLengthZ : 10;
}

// Reads carSpawnChance afresh each round, so a harder run affects the next wait. Cars appear two
// to three tile lengths ahead of the runner.
Routine CityGenerator::car_spawn() {
    while (true) {
        co_await waitSeconds(streetRandom().range(0.0f, carSpawnChance));
        if (carTemplates.empty() || !pool) continue;
        const float lanes[3] = {-carLaneOffset, 0, carLaneOffset};
        const float x = lanes[streetRandom().range(0, 3)];
        const float pz = player ? player->position().z : 0;
        const float z = pz + 2 * tileLength + streetRandom().range(0.0f, tileLength);
        GameObject* car = pool->GetCar(streetRandom().range(0, int(carTemplates.size())), vec3(x, carOffsetY, z));
        if (!car) continue;
        const float speed = streetRandom().range(carMinSpeed, carMaxSpeed);
        if (auto* mover = car->getComponent<CarMover>()) {
            mover->speed = speed;
            if (daily_) mover->drawFrom(*this, *daily_);
        }
        else if (auto* old = car->getComponent<CarMoverOld>()) old->speed = speed;
        activeTiles.push(car);
        // Runs after the push so that the new car counts towards the limit.
        dropOldestCars();
    }
}

// Goes once round the queue, keeping its order. With a limit of 60 and 61 pieces, the first car
// met goes back and later ones stay; other pieces are kept even above the limit.
void CityGenerator::dropOldestCars() {
    const size_t limit = size_t(std::max(maxSpawnedTiles, 0)) * 3;
    for (size_t i = 0, n = activeTiles.size(); i < n; ++i) {
        Ref<GameObject> piece = activeTiles.pop();
        GameObject* o = piece.get();
        if (!o) continue;
        const bool isCar = o->getComponent<CarMover>() || o->getComponent<CarMoverOld>();
        if (isCar && activeTiles.size() + 1 > limit) pool->Return(*o);
        else activeTiles.push(std::move(piece));
    }
}
