// The real game, killed with SIGKILL at random moments of a loop of actions
// that save (settings, the test room, purchases in the menu's shops). After
// every kill the store opens, passes SQLite's integrity check and holds all
// 24 keys of one complete save, never an older one than the store held
// before; after a purchase, exactly the coins it left and what it bought.
//
// KITTEN_CRASH_RUNS (30), KITTEN_CRASH_JOBS (4) and KITTEN_CRASH_SEED set the
// number of runs, the children at once and the seed; tools/crash-saves runs
// the long form.

#include "GameProcess.h"
#include "SavePlan.h"

#include "engine/core/Log.h"
#include "engine/data/PersistentStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace quality;

namespace {

unsigned envNumber(const char* name, unsigned fallback) {
    const char* v = std::getenv(name);
    return v && *v ? unsigned(std::strtoul(v, nullptr, 10)) : fallback;
}

struct Figures {
    int runs = 0, killed = 0, finished = 0, emptyStores = 0, purchases = 0;
    std::vector<std::string> failures;
};

// One chain of runs on one data folder: run r of the chain starts on what
// run r - 1 left behind.
class Chain {
public:
    Chain(unsigned seed, unsigned job, unsigned jobs, unsigned runs, Figures& figures, std::mutex& lock)
        : seed_(seed), job_(job), jobs_(jobs), runs_(runs), figures_(figures), lock_(lock),
          scratch_("crash-saves-" + std::to_string(job)) {}

    void operator()() {
        const fs::path data = scratch_.path() / "data";
        double fullRun = 0;  // seconds a run takes when nothing kills it
        Snapshot stored;     // what the store held after the last run
        int storedMarker = 0;
        for (unsigned run = job_; run < runs_; run += jobs_) {
            const unsigned runSeed = seed_ * 7919u + run;
            std::mt19937 random(runSeed);
            const Snapshot start = stored.empty() ? firstStartSnapshot() : stored;
            const int first = int(run) * 1000 + 1;
            SavePlan plan = makeSavePlan(random, start, first, 14);
            const fs::path scenario = scratch_.path() / ("run-" + std::to_string(run) + ".scn");
            writeFile(scenario, plan.script);
            auto fail = [&](const std::string& what) {
                scratch_.keep();
                std::ostringstream m;
                m << "crash run " << run << " (seed " << seed_ << ", run seed " << runSeed << ", scenario "
                  << scenario.string() << ", data " << data.string() << "): " << what;
                std::lock_guard<std::mutex> g(lock_);
                figures_.failures.push_back(m.str());
            };

            // The first run of a chain goes to its end and times the loop; later
            // ones die at a random moment of it.
            const bool killIt = fullRun > 0;
            const double delay = killIt ? std::uniform_real_distribution<double>(0, fullRun * 1.1)(random) : 0;
            const auto began = std::chrono::steady_clock::now();
            // No advert fills, so none covers the buttons the loop clicks.
            GameProcess game({"--scenario", scenario.string(), "--seed", std::to_string(runSeed), "--data-dir",
                              data.string(), "--set", "ads.fillRate=0"},
                             scratch_.path());
            if (killIt) {
                const auto at = began + std::chrono::duration<double>(delay);
                while (!game.ended() && std::chrono::steady_clock::now() < at)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                game.kill();
            }
            const GameExit exit = game.wait();
            if (!killIt) fullRun = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            if (!exit.killed && exit.code != 0) {
                fail("the game ended with code " + std::to_string(exit.code) + ":\n" + exit.out);
                return;
            }

            const StoreFile file = readStoreFile(engine::PersistentStore::fileIn(data));
            if (!file.error.empty()) return fail("the store does not open: " + file.error);
            if (file.integrity != "ok") return fail("integrity check: " + file.integrity);
            // The game's own opening of it: no error, nothing moved aside.
            {
                engine::Log log;
                auto logs = std::make_shared<engine::CaptureSink>();
                log.clearSinks();
                log.addSink(logs);
                engine::PersistentStore store(log, engine::PersistentStore::fileIn(data));
                if (store.movedAside() || !logs->entries().empty())
                    return fail("the game cannot open the store: " +
                                (logs->entries().empty() ? std::string("moved aside") : logs->entries()[0].message));
            }
            int marker = 0;
            if (file.rows.empty()) {
                if (storedMarker != 0) return fail("the store lost every key");
            } else {
                auto day = file.rows.find("day");
                marker = day == file.rows.end() ? -1 : int(day->second.i);
                const Snapshot* want = nullptr;
                if (auto it = plan.saves.find(marker); it != plan.saves.end()) want = &it->second;
                else if (marker == storedMarker) want = &stored;
                if (!want) return fail("the store holds day " + std::to_string(marker) + ", a save never made");
                if (const std::string d = differences(*want, file); !d.empty())
                    return fail("not one complete save of marker " + std::to_string(marker) + ": " + d);
                if (marker < storedMarker)
                    return fail("the store went back from " + std::to_string(storedMarker) + " to " + std::to_string(marker));
            }
            if (!exit.killed && marker != plan.lastMarker)
                return fail("a run that ended on its own left marker " + std::to_string(marker) + ", not " +
                            std::to_string(plan.lastMarker));
            stored = snapshotOf(file);
            storedMarker = marker;
            fs::remove(scenario);
            std::lock_guard<std::mutex> g(lock_);
            ++figures_.runs;
            ++(exit.killed ? figures_.killed : figures_.finished);
            figures_.purchases += plan.purchases;
            if (file.rows.empty()) ++figures_.emptyStores;
        }
    }

private:
    unsigned seed_, job_, jobs_, runs_;
    Figures& figures_;
    std::mutex& lock_;
    Scratch scratch_;
};

TEST(CrashSaves, EveryKillLeavesOneCompleteSave) {
    const unsigned runs = envNumber("KITTEN_CRASH_RUNS", 30);
    const unsigned jobs = std::max(1u, envNumber("KITTEN_CRASH_JOBS", 4));
    const unsigned seed = envNumber("KITTEN_CRASH_SEED", 20261223);
    Figures figures;
    std::mutex lock;
    const auto began = std::chrono::steady_clock::now();
    {
        std::vector<std::unique_ptr<Chain>> chains;
        std::vector<std::thread> children;
        for (unsigned j = 0; j < jobs; ++j) chains.push_back(std::make_unique<Chain>(seed, j, jobs, runs, figures, lock));
        for (auto& c : chains) children.emplace_back([chain = c.get()] { (*chain)(); });
        for (auto& c : children) c.join();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("crash-saves: seed %u, %d runs, %d killed, %d ran to the end, %d left no save yet, %d purchases "
                "planned, %zu failures, %.1f s\n",
                seed, figures.runs, figures.killed, figures.finished, figures.emptyStores, figures.purchases,
                figures.failures.size(), seconds);
    for (const std::string& f : figures.failures) ADD_FAILURE() << f;
    EXPECT_EQ(figures.runs, int(runs)) << "seed " << seed;
    RecordProperty("killed", figures.killed);
}

}  // namespace
