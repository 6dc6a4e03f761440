// Animation and audio per frame: 200 walking kittens with five motions each,
// 64 playing sources on the null backend, and the mixer filling one device
// buffer from 32 voices. Counts heap allocations per frame (should be 0).

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

#include "support/Allocations.h"
#include "support/FrameLoop.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

using namespace engine;

// A 2 s clip at 22,050 Hz holds 44,100 samples. The sine advances 0.03 radians a sample, so a
// cycle takes about 209 samples, near 105 Hz. The clip is returned as const, so sources and voices
// can share it without one changing it for the rest.
std::shared_ptr<const AudioClip> tone(int rate, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    clip->samples.resize(size_t(rate * seconds));
    for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = 0.1f * std::sin(0.03f * float(i));
    return clip;
}

void addKitten(Scene& scene) {
    GameObject* root = scene.createObject("Kitten");
    GameObject* model = scene.createObject("Model", &root->transform());
    GameObject* body = scene.createObject("Body", &model->transform());
    // The three parts are siblings under Body. Their names must match the motion paths below, such
    // as "Body/Tail", which start from Model, the object that holds the Animator.
    for (const char* part : {"Tail", "LegL", "LegR"}) scene.createObject(part, &body->transform());
    auto* a = model->addComponent<Animator>();
    // Move starts at 1 and nothing here changes it, so the condition to walk holds and the one to
    // idle does not. The five motions are in Walk; Idle has a single one.
    a->parameters = {{"Move", AnimatorParameterType::Bool, 1}, {"Damage", AnimatorParameterType::Trigger, 0}};
    const AnimatorTransition toIdle{"Idle", {{"Move", AnimatorConditionMode::IfNot, 0}}, 0, 0.15f, false};
    const AnimatorTransition toWalk{"Walk", {{"Move", AnimatorConditionMode::If, 0}}, 0, 0.15f, false};
    a->states = {{"Idle", {{MotionKind::Squash, "Body", 0.03f, 0.5f, vec3(0), 0}}, {toWalk}},
                 {"Walk",
                  {{MotionKind::Bob, "Body", 0.05f, 3, vec3(0), 0},
                   {MotionKind::Sway, "Body", 4, 1.5f, vec3(0), 0},
                   {MotionKind::Swing, "Body/Tail", 20, 1.5f, kUp, 0},
                   {MotionKind::Swing, "Body/LegL", 30, 3, vec3(0), 0},
                   {MotionKind::Swing, "Body/LegR", 30, 3, vec3(0), 0.5f}},
                  {toIdle}}};
    a->anyStateTransitions = {{"Idle", {{"Damage", AnimatorConditionMode::If, 0}}, 0, 0.05f, false}};
}

void BM_AnimatorsFrame(benchmark::State& state) {
    Engine e(1);
    e.log().clearSinks();
    e.addService<AnimationSystem>(e);
    for (int i = 0; i < 200; ++i) addKitten(e.activeScene());
    // Ten untimed frames take the first-frame work, such as component starts, out of the
    // measurement.
    for (int i = 0; i < 10; ++i) e.frame(1.0 / 60);
    timeFrames(state, [&] { e.frame(1.0 / 60); });
    state.counters["animators"] = 200;
}
BENCHMARK(BM_AnimatorsFrame)->Unit(benchmark::kMicrosecond);

void BM_AudioSourcesFrame(benchmark::State& state) {
    Engine e(1);
    e.log().clearSinks();
    e.addService<AudioSystem>(e);
    auto clip = tone(22050, 2.0);
    for (int i = 0; i < 64; ++i) {
        auto* s = e.activeScene().createObject("Sound")->addComponent<AudioSource>();
        s->clip = clip;
        // Without looping, the 2 s clip would run out after 120 frames of 1/60 s and later frames
        // would measure silent sources.
        s->loop = true;
        s->play();
    }
    for (int i = 0; i < 10; ++i) e.frame(1.0 / 60);
    timeFrames(state, [&] { e.frame(1.0 / 60); });
    state.counters["sources"] = 64;
}
BENCHMARK(BM_AudioSourcesFrame)->Unit(benchmark::kMicrosecond);

// One 1024-frame stereo buffer at 44.1 kHz from 32 voices of 22.05 kHz
// clips; x_realtime (printed as a rate) is how many times faster than the
// device plays it.
void BM_MixerBuffer(benchmark::State& state) {
    constexpr int kFrames = 1024;
    AudioMixer mixer(44100, 2);
    auto clip = tone(22050, 2.0);
    std::vector<AudioVoice> voices;
    // The first value runs from 1 to 32 and the fifth from 0 to 3,100 in steps of 100, so no two
    // voices are alike though they share one clip.
    for (uint64_t i = 0; i < 32; ++i) voices.push_back({i + 1, clip, 0.5f, true, double(i) * 100, false});
    mixer.submit(voices);
    // Two floats per frame, one for each channel: 2,048 in all.
    std::vector<float> out(kFrames * 2);
    // One mix runs before the allocation count is read, so buffers that grow on first use are not
    // counted.
    mixer.mix(out.data(), kFrames);
    const long before = heapAllocations();
    long buffers = 0;
    for (auto _ : state) {
        mixer.mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
        ++buffers;
    }
    state.counters["allocs_per_buffer"] = double(heapAllocations() - before) / double(buffers);
    // One buffer is 1024 / 44100, about 0.0232 s of sound. The flag multiplies this by the
    // iterations and divides by the elapsed time, so a mix taking 23.2 microseconds shows about
    // 1,000.
    state.counters["x_realtime"] =
        benchmark::Counter(double(kFrames) / 44100.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MixerBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace
