#pragma once
// ParticleSystem: sparks, dust and confetti. While playing it emits
// particles from its object's position (a burst when play starts, then rate
// per second), each flying off along the object's up axis within spread
// degrees at speed, pulled down by gravity, and living lifetime seconds.
// The simulation runs in update on scaled time, the same headless and in
// the window (a time scale of 0 freezes it); the window draws the particles
// as soft round sprites of color and size that fade as they age.
//
// Each system has its own random generator, seeded from the run's seed and
// the object, so particles never change the game's random sequence.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"

#include <vector>

namespace engine {

class RenderWorld;

class ParticleSystem : public Component {
public:
    // One live particle, world space.
    struct Particle {
        vec3 position{0};
        vec3 velocity{0};  // metres per second
        float age = 0;     // seconds since it was emitted
    };

    bool playOnAwake = true;  // play as soon as the object wakes
    int burst = 0;            // particles emitted at once when play starts
    float rate = 10;          // particles per second while emitting
    float duration = 0;       // seconds of emission after play; 0 emits until stop
    float lifetime = 1;       // seconds each particle lives
    float speed = 2;          // metres per second at emission
    float spread = 25;        // degrees off the object's up axis; 180 is every direction
    float radius = 0;         // metres: particles start anywhere within this ball
    float gravity = 0;        // metres per second squared, downwards
    Color color = Color::white();
    float size = 0.2f;        // metres across
    int maxParticles = 100;   // live particles at most; emission past it is dropped

    ~ParticleSystem() override;

    // Starts emitting (with the burst). Does nothing while already playing.
    void play();
    // Stops emitting; the live particles fly on until their lifetime ends.
    void stop();
    // Removes every live particle at once.
    void clear();
    // Emits count particles now, playing or not.
    void emit(int count);
    // From play until stop, or until a duration ran out and the last particle died.
    bool isPlaying() const { return playing_; }
    // Emitting at rate right now.
    bool isEmitting() const { return emitting_; }

    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return int(particles_.size()); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // Advances the simulation by dt seconds (update does this each frame).
    void simulate(float dt);

private:
    void emitOne();

    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0;   // seconds of emission since play
    float pending_ = 0;   // fraction of a particle owed by the rate
    RenderWorld* world_ = nullptr;  // while enabled
    bool warned_ = false;           // the missing-world warning was given
};

template <>
inline void registerType<ParticleSystem>() {
    reflect<ParticleSystem>("ParticleSystem")
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("burst", &ParticleSystem::burst)
        .field("rate", &ParticleSystem::rate)
        .field("duration", &ParticleSystem::duration)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("spread", &ParticleSystem::spread)
        .field("radius", &ParticleSystem::radius)
        .field("gravity", &ParticleSystem::gravity)
        .field("color", &ParticleSystem::color)
        .field("size", &ParticleSystem::size)
        .field("maxParticles", &ParticleSystem::maxParticles);
}

}  // namespace engine
