// The robot vacuum, the boy, rats and a watcher's bite: circuits, contact
// damage through HP with its cool-downs, catching rats.

#include "EnemyFixture.h"
#include "enemies/Bot.h"
#include "enemies/BotAudio.h"
#include "enemies/Boy_Attack.h"
#include "enemies/Rat.h"
#include "enemies/SoundEnemy.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "player/Controller.h"

#include <cmath>

namespace test {
namespace {

using engine::vec3;

// Puts enemies and a kitten into a small world by hand, advances it by counted physics steps or
// frames, and reads the outcome from public fields. Contact costs show in the shared health
// object, which starts at 3 points, and tolerated failures show in the captured logs. Cool-downs
// are tested by checking shortly before and after the moment they run out, so the hand-kept clocks
// must match the simulated time exactly. The rat tests build on this class, while the watcher
// tests start from the enemy fixture directly because they need no robot.
class ChasersTest : public EnemyTest {
protected:
    // The trigger sphere reaches 0.5 units, so a kitten at x = 5 is well clear of a robot at the
    // origin. With no waypoints and speed 0 the robot stays put, and contact then depends on the
    // kitten's moves alone.
    Bot* robot(vec3 at, std::vector<vec3> waypoints, float speed) {
        engine::GameObject* go = object("Robot", at);
        for (vec3 w : waypoints) waypointObjects.push_back(&object("Waypoint", w)->transform());
        auto* trigger = go->addComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.5f;
        auto* bot = go->addComponent<Bot>();
        for (auto* t : waypointObjects) bot->transforms.emplace_back(t);
        bot->speed = speed;
        return bot;
    }
    // Collects the waypoints of the whole test, and robot() hands over the full list. A second
    // robot in one test would therefore also get the first one's waypoints.
    std::vector<engine::Transform*> waypointObjects;
};

TEST_F(ChasersTest, RobotTurnsBackTwoSecondsAfterLeavingAWaypoint) {
    Bot* bot = robot(vec3(0), {vec3(0, 0, 0), vec3(0, 0, 5)}, 2);
    // The robot stands on waypoint 0, so it is sent straight to the far one. The loop below makes
    // 99 steps of 0.02 s, and at 2 units per second that is 3.96 units, just short of the turning
    // distance.
    bot->point = 1;
    // 4 units at 2 units per second: within 1 unit of the far waypoint after 2 s.
    for (double t = 0.02; t < 1.99; t += 0.02) steps(1);
    EXPECT_EQ(bot->point, 1);
    EXPECT_NEAR(bot->transform()->position().z, 3.96f, 0.05f);
    steps(3);
    EXPECT_EQ(bot->point, 0);
    // It never quite reaches the waypoint it turned back from.
    EXPECT_LT(bot->transform()->position().z, 4.1f);
    // About 75 steps cover 3 units, which brings the robot from roughly z = 4 back to about z = 1,
    // now facing -Z.
    for (double t = 0; t < 1.5; t += 0.02) steps(1);
    EXPECT_LT(bot->transform()->position().z, 2);
    const vec3 facing = bot->transform()->forward();
    EXPECT_LT(facing.z, -0.9f);
}

TEST_F(ChasersTest, RobotBrushesSpinFifteenDegreesAStep) {
    Bot* bot = robot(vec3(0), {vec3(0, 0, 10)}, 1);
    engine::GameObject* brush = make("Brush", bot->transform());
    // Two steps at 15 degrees each give the 30 degrees expected below.
    bot->rot.emplace_back(&brush->transform());
    steps(2);
    EXPECT_NEAR(brush->transform().localEulerAngles().z, 30, 0.01f);
}

TEST_F(ChasersTest, RobotBitesOncePerSecondHowOftenTheKittenTouchesIt) {
    floor();
    Controller* c = kitten(vec3(5, 0, 0));
    Bot* bot = robot(vec3(0), {}, 0);
    steps(2);
    struct Move {
        double at;      // seconds into the case
        float x;        // the kitten's new place
        int hpAfter;    // health points once it has been there for a step
    };
    // The touch at 0.0 s costs a point. The one at 0.4 s falls within the same second and is free,
    // and the one at 1.2 s costs the next point. The moves to x = 5 end the contact, so each touch
    // is a fresh entry.
    const Move moves[] = {{0.0, 0, 2}, {0.2, 5, 2}, {0.4, 0, 2}, {0.6, 5, 2}, {1.2, 0, 1}, {1.4, 5, 1}};
    double now = 0;
    for (const Move& m : moves) {
        // The small tolerance absorbs the rounding of summed 0.02 s steps, which could otherwise
        // add a step and shift the later moves.
        while (now < m.at - 1e-9) {
            steps(1);
            now += 0.02;
        }
        c->transform()->setPosition(vec3(m.x, 0, 0));
        steps(2);
        // The two steps after the move count as time too, so the next move still happens at its
        // planned second.
        now += 0.04;
        EXPECT_EQ(health->hp, m.hpAfter) << "after the move at " << m.at << " s";
    }
    EXPECT_FALSE(bot->dam && now > 3);
}

TEST_F(ChasersTest, RobotHumIsLoudWhileSomethingIsInsideAndMutedWithoutSound) {
    floor();
    Controller* c = kitten(vec3(5, 0, 0));
    // Without its usual tag the kitten is just another collider, which shows that the hum does not
    // depend on who is inside.
    c->gameObject()->setTag("Untagged");  // any collider counts
    Bot* bot = robot(vec3(0), {}, 0);
    auto* source = bot->gameObject()->addComponent<engine::AudioSource>();
    bot->gameObject()->addComponent<BotAudio>();
    steps(2);
    EXPECT_FLOAT_EQ(source->volume, 0.1f);
    c->transform()->setPosition(vec3(0));
    steps(2);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    c->transform()->setPosition(vec3(5, 0, 0));
    steps(2);
    EXPECT_FLOAT_EQ(source->volume, 0.1f);
    EXPECT_FALSE(source->mute);
    // The switch is static and shared by everything in the program, so it is changed only after
    // the volume checks.
    StaticValues::sound = false;
    steps(1);
    EXPECT_TRUE(source->mute);
}

TEST_F(ChasersTest, BoyStrikesEverySecondAndTheFourthBlowEndsTheGame) {
    Controller* c = kitten(vec3(0));
    engine::GameObject* go = object("Boy", vec3(0.5f, 0, 0));
    auto* anim = go->addComponent<engine::Animator>();
    anim->parameters.push_back({"run", engine::AnimatorParameterType::Bool, 0});
    anim->parameters.push_back({"Attack", engine::AnimatorParameterType::Trigger, 0});
    auto* boy = go->addComponent<Boy_Attack>();
    boy->target = c->transform();
    boy->anim = anim;
    frames(1);
    ASSERT_EQ(health->hp, 2);
    EXPECT_TRUE(boy->kd);
    EXPECT_FALSE(anim->getBool("run"));
    struct Check {
        double at;  // seconds since the first blow
        int hp;
        bool ended;
    };
    // Blows fall at 0, 1, 2 and 3 s, and each later one is bracketed by 0.05 s on both sides. The
    // points go 2, 1, 0, and only the blow that lands at 0 points ends the game.
    const Check checks[] = {{0.95, 2, false}, {1.05, 1, false}, {1.95, 1, false},
                            {2.05, 0, false}, {2.95, 0, false}, {3.05, 0, true}};
    // The frame that brought the first blow has already passed, so the clock starts one frame in.
    double now = 1.0 / 60;
    for (const Check& check : checks) {
        while (now < check.at) {
            frames(1);
            now += 1.0 / 60;
        }
        EXPECT_EQ(health->hp, check.hp) << "at " << check.at << " s";
        EXPECT_EQ(health->ended, check.ended) << "at " << check.at << " s";
    }
}

TEST_F(ChasersTest, BoyRunsWhileTheKittenIsOutOfReach) {
    Controller* c = kitten(vec3(0));
    engine::GameObject* go = object("Boy", vec3(3, 0, 0));
    auto* anim = go->addComponent<engine::Animator>();
    anim->parameters.push_back({"run", engine::AnimatorParameterType::Bool, 0});
    anim->parameters.push_back({"Attack", engine::AnimatorParameterType::Trigger, 0});
    auto* agent = go->addComponent<engine::NavMeshAgent>();
    // Starting from 0 proves that the 3.5 checked below was set by the boy and is not the agent's
    // own default.
    agent->speed = 0;
    auto* boy = go->addComponent<Boy_Attack>();
    boy->target = c->transform();
    boy->anim = anim;
    boy->agent = agent;
    frames(3);
    EXPECT_EQ(health->hp, 3);
    EXPECT_TRUE(anim->getBool("run"));
    EXPECT_FLOAT_EQ(agent->speed, 3.5f);
}

// Adds a rat with its parts, all placed so that a catch leaves visible traces.
class RatTest : public ChasersTest {
protected:
    // The effect and the follow-up object start inactive, so finding them active later proves that
    // the catch switched them on. Without withFx the effect reference stays empty. The places lie
    // at x = 10, 20, 30 and so on.
    Rat* rat(int places, bool withFx = true) {
        container = make("Rats");
        engine::GameObject* go = make("Rat", &container->transform());
        engine::GameObject* model = make("Model", &go->transform());
        auto* agent = go->addComponent<engine::NavMeshAgent>();
        auto* r = go->addComponent<Rat>();
        r->rat = agent;
        r->ratVisible = model;
        if (withFx) {
            engine::GameObject* fx = make("Fx");
            fx->setActive(false);
            r->fx = fx;
        }
        engine::GameObject* on = make("On");
        on->setActive(false);
        r->on = on;
        for (int i = 0; i < places; ++i) r->pos.emplace_back(&object("Place", vec3(10.0f * float(i + 1), 0, 0))->transform());
        return r;
    }
    // Parent of the rat made last. Its child count drops to 0 when a catch detaches the rat.
    engine::GameObject* container = nullptr;
};

TEST_F(RatTest, NeverRunsToTheLastPlace) {
    for (int places : {1, 3}) {
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            // The seed is set before the rat exists, so its choice of place is repeatable and a
            // failing seed can be run again.
            engine->random().setSeed(seed);
            Rat* r = rat(places);
            frames(1);
            ASSERT_TRUE(r->selected_pos);
            // A single place is also the last one, yet it must still be chosen. With three places,
            // index 2 must not come up for any of the 40 seeds.
            if (places == 1) EXPECT_EQ(r->selected_pos.get(), r->pos[0].get());
            else EXPECT_NE(r->selected_pos.get(), r->pos[2].get()) << "seed " << seed;
        }
    }
}

TEST_F(RatTest, CaughtTwiceInOneStepShowsItsFollowUpAndLosesItsAgent) {
    Rat* r = rat(2);
    frames(1);
    r->getDam();
    // The second call must neither fail nor undo the first.
    r->getDam();
    EXPECT_FALSE(r->life);
    EXPECT_EQ(container->transform().childCount(), 0);
    EXPECT_FALSE(r->ratVisible->activeSelf());
    EXPECT_TRUE(r->fx->activeSelf());
    EXPECT_FLOAT_EQ(r->rat->speed, 0);
    EXPECT_FALSE(logs->contains(engine::LogLevel::Info, "rat speed"));
    // At 1.1 s the agent is gone but the follow-up is still hidden. The further 2 s bring the
    // total to 3.1 s, when it must be showing.
    run(1.1);
    EXPECT_FALSE(r->rat);
    EXPECT_FALSE(r->on->activeSelf());
    run(2.0);
    EXPECT_TRUE(r->on->activeSelf());
    // Caught again once its agent is gone: the speed step reports it and goes on.
    r->on->setActive(false);
    // Hidden again first, so that its return can only come from this catch.
    r->getDam();
    EXPECT_TRUE(logs->contains(engine::LogLevel::Info, "rat speed"));
    run(3.1);
    EXPECT_TRUE(r->on->activeSelf());
}

TEST_F(RatTest, WithoutAnEffectTheCatchGoesOn) {
    Rat* r = rat(2, false);
    frames(1);
    r->getDam();
    EXPECT_TRUE(logs->contains(engine::LogLevel::Info, "rat fx"));
    EXPECT_FALSE(r->ratVisible->activeSelf());
    run(3.1);
    EXPECT_TRUE(r->on->activeSelf());
}

TEST_F(RatTest, ThePawReachesTheRatThroughItsCollider) {
    Rat* r = rat(2);
    engine::GameObject* collider = make("Hitbox", r->transform());
    collider->setTag("Rat");
    frames(1);
    // Called directly with the rat's own object, so the case needs no paw swipe and no physics
    // contact.
    Controller::ratHit(*r->gameObject());
    EXPECT_FALSE(r->life);
}

class WatcherContactTest : public EnemyTest {};

TEST_F(WatcherContactTest, BitesOnceAndStandsStillUntilTheKittenLeaves) {
    floor();
    Controller* c = seenKitten(vec3(20, 0, 0));
    EnemyVision* vision = watcher(vec3(0), 0);
    Enemy* enemy = vision->enemy.get();
    auto* trigger = enemy->gameObject()->addComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.6f;
    trigger->center = vec3(0, 0.5f, 0);
    steps(2);
    // Half a unit from the watcher, inside its 0.6 trigger radius.
    c->transform()->setPosition(vec3(0, 0, 0.5f));
    steps(2);
    EXPECT_EQ(health->hp, 2);
    EXPECT_TRUE(enemy->paused);
    EXPECT_TRUE(model->getTrigger("attack"));
    const float frozen = enemy->state_timer;
    // These 30 steps are 0.6 s of unbroken contact, in which neither a second bite nor any
    // progress of the state timer may occur.
    steps(30);
    EXPECT_EQ(health->hp, 2);
    EXPECT_FLOAT_EQ(enemy->state_timer, frozen);
    c->transform()->setPosition(vec3(20, 0, 0));
    steps(2);
    EXPECT_FALSE(enemy->paused);
    steps(2);
    EXPECT_GT(enemy->state_timer, frozen);
}

TEST_F(WatcherContactTest, LoudnessFollowsTheStateAndTheSoundSwitch) {
    struct Case {
        EnemyState state;
        bool sound;
        float volume;
    };
    // Patrol, Alert and Confused set 0.5, Alert even with the sound off. Chase does so only with
    // the sound on, and Wait leaves the volume alone.
    const Case cases[] = {{EnemyState::Patrol, true, 0.5f}, {EnemyState::Alert, false, 0.5f},
                          {EnemyState::Confused, true, 0.5f}, {EnemyState::Chase, true, 0.5f},
                          {EnemyState::Chase, false, 0.2f}, {EnemyState::Wait, true, 0.2f}};
    for (const Case& k : cases) {
        StaticValues::sound = k.sound;
        EnemyVision* vision = watcher(vec3(0, 0, -100));
        auto* source = vision->gameObject()->addComponent<engine::AudioSource>();
        source->playOnAwake = false;
        frames(1);
        EXPECT_EQ(source->mute, !k.sound);
        // A value that no state sets, so 0.2 afterwards means the state change left the volume
        // untouched.
        source->volume = 0.2f;
        vision->enemy->ChangeState(k.state);
        frames(1);
        EXPECT_FLOAT_EQ(source->volume, k.volume) << int(k.state) << " sound " << k.sound;
        engine->destroy(vision->gameObject());
        frames(1);
    }
}

TEST_F(WatcherContactTest, DetectionSoundPlaysOnlyForNearSightings) {
    engine->addService<engine::AudioSystem>(*engine);
    auto clip = std::make_shared<engine::AudioClip>();
    // Silent, but long enough to be still playing when it is checked right after the event.
    clip->samples.assign(44100, 0.0f);
    for (int level : {0, 1, 2, 3}) {
        EnemyVision* vision = watcher(vec3(0, 0, -100));
        auto* source = vision->gameObject()->addComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->clip = clip;
        vision->gameObject()->addComponent<SoundEnemy>();
        frames(1);
        // Raised by hand with no target, so the level alone decides whether the sound plays.
        vision->onDetectTarget.invoke(nullptr, level);
        EXPECT_EQ(source->isPlaying(), level == 1) << "level " << level;
        engine->destroy(vision->gameObject());
        frames(1);
    }
}

}  // namespace
}  // namespace test
