// Particle systems simulated headless: burst, rate, lifetime, stop,
// duration, the particle cap, gravity and spread, frozen time, and their
// own random generator.

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Runs particle systems without a display, stepping the engine by a fixed dt and counting or
// inspecting the live particles. Most tests get a stopped system from makeSystem, set its fields
// there, and call play, which releases the burst at once; the frames that follow emit at the rate,
// age the particles and remove the old ones. The fixture adds the RenderWorld first, since the
// systems register with it while active.
class ParticleSystemTest : public test::EngineTest {
protected:
    ParticleSystemTest() { engine->addService<RenderWorld>(); }

    // A system that does not start by itself, set up by the caller.
    ParticleSystem* makeSystem(auto setup) {
        auto* ps = make("sparks")->addComponent<ParticleSystem>();
        // A new system is already playing when it is added, and play does nothing on a playing
        // system. Stopping it first lets the later play start afresh with the caller's settings.
        ps->stop();
        setup(*ps);
        return ps;
    }
};

constexpr double dt = 1.0 / 64;  // exact in binary: ages and rates add up without rounding

TEST_F(ParticleSystemTest, BurstThenRateWhilePlaying) {
    auto* ps = makeSystem([](ParticleSystem& p) {
        p.burst = 12;
        p.rate = 64;
        p.lifetime = 10;
    });
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12);
    frames(64, dt);  // one second at 64 per second
    // The burst of 12 plus 64 frames at one particle each; with a lifetime of 10 seconds none has
    // died yet.
    EXPECT_EQ(ps->particleCount(), 76);
    ps->play();  // already playing: no second burst
    EXPECT_EQ(ps->particleCount(), 76);
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetime) {
    auto* ps = makeSystem([](ParticleSystem& p) {
        p.burst = 5;
        p.rate = 0;
        p.lifetime = 0.5f;
    });
    ps->play();
    // 31 frames make about 0.484 s, just short of the lifetime. The next one reaches 0.5 exactly,
    // and an age equal to the lifetime already ends the particle.
    frames(31, dt);
    EXPECT_EQ(ps->particleCount(), 5);
    frames(1, dt);  // 0.5 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()) << "with no duration it plays until stopped";
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesLiveOut) {
    auto* ps = makeSystem([](ParticleSystem& p) {
        p.rate = 64;
        p.lifetime = 0.25f;
    });
    ps->play();
    frames(20, dt);
    // One particle is born a frame and each lives 16 frames, so of the 20 born the first 4 are
    // gone.
    EXPECT_EQ(ps->particleCount(), 16);  // a quarter second's worth
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    frames(1, dt);
    // No new particle replaces the one that dies, so the count drops by one a frame until the
    // sixteenth frame empties it.
    EXPECT_EQ(ps->particleCount(), 15);
    frames(15, dt);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->play();
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ADurationEndsEmissionAndPlayingOnceTheLastParticleDies) {
    auto* ps = makeSystem([](ParticleSystem& p) {
        p.rate = 64;
        p.duration = 0.5f;
        p.lifetime = 0.25f;
    });
    ps->play();
    frames(32, dt);
    EXPECT_EQ(ps->particleCount(), 16);  // the last quarter second of emission is alive
    // Emission and playing end at different times: the duration is over at 32 frames, but the
    // system counts as playing while the particles born last are alive, 16 frames more.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    frames(15, dt);
    EXPECT_TRUE(ps->isPlaying());
    frames(1, dt);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, TheCapLimitsLiveParticles) {
    auto* ps = makeSystem([](ParticleSystem& p) {
        p.burst = 500;
        p.rate = 1000;
        p.maxParticles = 40;
        p.lifetime = 5;
    });
    ps->play();
    EXPECT_EQ(ps->particleCount(), 40);
    frames(20, dt);
    // At 1000 a second about 312 more particles fall due in these 20 frames. None of the 40 dies
    // in that time, so there is no room for any.
    EXPECT_EQ(ps->particleCount(), 40);
}

TEST_F(ParticleSystemTest, FrozenTimeFreezesParticles) {
    auto* ps = makeSystem([](ParticleSystem& p) {
        p.burst = 3;
        p.rate = 50;
    });
    ps->play();
    frames(5, dt);
    // A copy, since the system's own list is what the frames below could change.
    const auto before = ps->particles();
    engine->time().timeScale = 0;
    // At normal speed these frames would emit about 23 particles and age the others, so the equal
    // count shows that emission stands still as well.
    frames(30, dt);
    ASSERT_EQ(ps->particleCount(), int(before.size()));
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ps->particles()[i].position, before[i].position);
        EXPECT_EQ(ps->particles()[i].age, before[i].age);
    }
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongTheObjectsUpWithinTheSpread) {
    struct Case {
        float spread;
        vec3 euler;  // of the emitter
        vec3 axis;   // its up in the world
    };
    const Case cases[] = {
        {0, {0, 0, 0}, {0, 1, 0}},
        {30, {0, 0, 0}, {0, 1, 0}},
        {30, {90, 0, 0}, {0, 0, 1}},   // pitched down by 90 degrees: up turns to forward
        {180, {0, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        auto* ps = makeSystem([&](ParticleSystem& p) {
            p.spread = c.spread;
            p.speed = 3;
            p.burst = 200;
            // The cap matches the burst, so that all 200 directions are there to be checked.
            p.maxParticles = 200;
        });
        // The turn has to come before play, because the burst leaves at once and takes its
        // directions from the object as it stands then.
        ps->transform()->setEulerAngles(c.euler);
        ps->play();
        float minCos = 1;
        for (const auto& p : ps->particles()) {
            EXPECT_NEAR(glm::length(p.velocity), 3, 1e-4f);
            minCos = std::min(minCos, glm::dot(glm::normalize(p.velocity), c.axis));
        }
        SCOPED_TRACE(testing::Message() << "spread " << c.spread);
        // The spread is measured from the axis to the edge of the cone, not across it: 30 degrees
        // allows a cosine down to about 0.866.
        EXPECT_GE(minCos, std::cos(glm::radians(c.spread)) - 1e-4f);
        // At 180 degrees the check above allows every direction and proves nothing, so at least
        // one particle must fly more than 120 degrees away from up.
        if (c.spread >= 180) {
            EXPECT_LT(minCos, -0.5f) << "every direction includes downwards";
        }
    }
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    auto* ps = makeSystem([](ParticleSystem& p) {
        p.burst = 1;
        p.rate = 0;
        p.spread = 0;
        p.speed = 0;
        p.gravity = 10;
        p.lifetime = 5;
    });
    ps->play();
    frames(64, dt);
    const auto& p = ps->particles().at(0);
    EXPECT_FLOAT_EQ(p.velocity.y, -10);
    // The sum is 2080, which gives 5.078125. Moving before speeding up would give 4.921875, and
    // the exact formula 5, so this pins the order of the two steps.
    EXPECT_FLOAT_EQ(p.position.y, -5.078125f);  // velocity first, then position: 10 / 64^2 * (1 + ... + 64)
}

TEST_F(ParticleSystemTest, OwnRandomLeavesTheGameSequenceAlone) {
    const auto before = engine->random().state();
    auto* a = make("a")->addComponent<ParticleSystem>();
    a->burst = 20;
    // The burst was set after the system had started by itself, so it takes a stop and a new play
    // to release the 20 particles.
    a->stop();
    a->play();
    // Emitting must draw nothing from the engine's generator, or adding an effect would change the
    // random events of the game.
    EXPECT_EQ(engine->random().state(), before);

    // The same seed and object give the same particles.
    auto other = std::make_unique<Engine>(12345);
    other->addService<RenderWorld>();
    // The object bears the same name as the first one, and the settings match too, so the
    // velocities can be compared for exact equality.
    auto* b = other->activeScene().createObject("a")->addComponent<ParticleSystem>();
    b->burst = 20;
    b->stop();
    b->play();
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i) EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
}

TEST_F(ParticleSystemTest, PlaysOnAwakeAndJoinsTheWorldWhileActive) {
    auto* go = make("fountain");
    auto* ps = go->addComponent<ParticleSystem>();
    // Nobody called play: adding the component to an active object is enough.
    EXPECT_TRUE(ps->isPlaying());
    auto* world = engine->service<RenderWorld>();
    EXPECT_EQ(world->particleSystems(), (std::vector<ParticleSystem*>{ps}));
    go->setActive(false);
    EXPECT_TRUE(world->particleSystems().empty());
}

}  // namespace
