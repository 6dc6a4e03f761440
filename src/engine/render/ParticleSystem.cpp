/*
 * Simulates particles as a plain list in world space. awake seeds the generator and may start
 * play; from then on update hands the frame time to simulate, which ages, moves and removes
 * particles before it emits new ones. play, emit and simulate all create particles through
 * emitOne, where the maxParticles limit is enforced.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

// world_ is null after onDisable, so this acts only when a system is destroyed while enabled, and
// keeps the world from holding a dangling pointer.
ParticleSystem::~ParticleSystem() {
    if (world_) world_->remove(*this);
}

void ParticleSystem::awake() {
    const vec3 p = transform()->position();
    uint64_t seed = engine().random().seed() * 0x9E3779B97F4A7C15ull;
    seed ^= std::hash<std::string>()(gameObject()->path());
    seed ^= std::hash<float>()(p.x) * 3 + std::hash<float>()(p.y) * 5 + std::hash<float>()(p.z) * 7;
    random_.setSeed(seed);
    particles_.reserve(size_t(std::max(maxParticles, 0)));
    // Has to follow the seeding, because the burst in play already draws random numbers.
    if (playOnAwake) play();
}

void ParticleSystem::onEnable() {
    world_ = RenderWorld::find(*this, "ParticleSystem", warned_);
    if (world_) world_->add(*this);
}

void ParticleSystem::onDisable() {
    if (world_) world_->remove(*this);
    world_ = nullptr;
}

void ParticleSystem::play() {
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    elapsed_ = 0;
    pending_ = 0;
    emit(burst);
}

void ParticleSystem::stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) emitOne();
}

void ParticleSystem::emitOne() {
    if (int(particles_.size()) >= maxParticles) return;
    // A uniform direction within the cone of spread degrees round local up.
    const float cosMax = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    // Uniform in the cosine, which spreads directions evenly over the cone instead of bunching
    // them at its axis; spread 180 gives cosMax -1, so cosTheta runs from 1 to -1.
    const float cosTheta = 1 - random_.value() * (1 - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = random_.range(0.0f, 6.2831853f);
    const vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    const Transform& t = *transform();
    const vec3 direction = t.rotation() * local;

    vec3 offset(0);
    if (radius > 0) {
        // Uniform in the ball: a random direction, the cube root for the distance.
        const float z = random_.range(-1.0f, 1.0f);
        const float a = random_.range(0.0f, 6.2831853f);
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        offset = vec3(r * std::cos(a), z, r * std::sin(a)) * (radius * std::cbrt(random_.value()));
    }
    particles_.push_back({t.position() + offset, direction * speed, 0});
}

void ParticleSystem::update() { simulate(float(time().deltaTime)); }

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });

    // Emitting after the move and the removal lets new particles take freed places and end the
    // frame at age 0.
    if (emitting_) {
        // Only the part of this frame that lies inside the duration emits.
        float emitTime = dt;
        if (duration > 0 && elapsed_ + dt >= duration) {
            emitTime = std::max(0.0f, duration - elapsed_);
            emitting_ = false;
        }
        elapsed_ += dt;
        pending_ += std::max(rate, 0.0f) * emitTime;
        // The fraction carries over: at rate 10 and dt 0.04, pending_ goes 0.4, 0.8, 1.2, which
        // emits one particle and keeps 0.2.
        const int count = int(pending_);
        pending_ -= float(count);
        emit(count);
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
