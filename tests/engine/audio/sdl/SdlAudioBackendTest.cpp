// The SDL backend against SDL's own drivers: "disk" writes what the device
// would play to a file, so the mixed output of a played clip can be read
// back; a driver that does not exist must leave the game silent, not broken.

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "support/TestEngine.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace engine;

namespace {

namespace fs = std::filesystem;

std::shared_ptr<const AudioClip> tone(double hz, float amplitude, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->sampleRate = 22050;  // not the device's rate: the mixer resamples
    clip->channels = 1;
    clip->samples.resize(size_t(seconds * clip->sampleRate));
    for (size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = amplitude * float(std::sin(2 * std::numbers::pi * hz * double(i) / clip->sampleRate));
    return clip;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

using SdlAudioBackendTest = test::EngineTest;

TEST_F(SdlAudioBackendTest, DiskDriverWritesThePlayedClip) {
    const fs::path file = fs::temp_directory_path() / ("kitten-audio-" + std::to_string(getpid()) + ".raw");
    fs::remove(file);
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());

    // An engine of its own, so the device can be closed before the file is read.
    auto game = std::make_unique<Engine>(1);
    game->log().clearSinks();
    game->log().addSink(logs);
    std::unique_ptr<AudioBackend> backend = SdlAudioBackend::open(game->log());
    ASSERT_EQ(backend->name(), "sdl");
    EXPECT_EQ(logs->count(LogLevel::Warning), 0u);
    game->addService<AudioSystem>(*game, std::move(backend));

    auto* source = game->activeScene().createObject("Music")->addComponent<AudioSource>();
    source->clip = tone(441, 0.5f, 1.0);
    source->loop = true;
    source->play();
    game->frame(1.0 / 60);  // hands the voice to the mixer

    // The disk driver writes in real time; wait (bounded) for a little over half a second.
    const size_t wanted = 44100 / 2 * 2;  // half a second of stereo samples
    for (int i = 0; i < 500; ++i) {
        std::error_code ec;
        const uintmax_t size = fs::file_size(file, ec);
        if (!ec && size >= (wanted + 16384) * sizeof(int16_t)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    game.reset();  // closes the device, so the file is complete

    std::vector<int16_t> samples;
    {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        samples.resize(bytes.size() / sizeof(int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    }
    fs::remove(file);

    // Skip the silence written before the voice arrived, then read half a second.
    size_t first = 0;
    while (first < samples.size() && samples[first] == 0) ++first;
    first -= first % 2;
    ASSERT_GE(samples.size() - first, wanted) << "the driver wrote " << samples.size() << " samples";
    int peak = 0;
    int crossings = 0;
    int unequal = 0;
    for (size_t i = first; i < first + wanted; i += 2) {
        const int l = samples[i];
        unequal += l != samples[i + 1];
        peak = std::max(peak, std::abs(l));
        if (i > first && (samples[i - 2] < 0) != (l < 0)) ++crossings;
    }
    EXPECT_EQ(unequal, 0) << "a mono clip plays the same on both channels";
    // Amplitude 0.5 of full scale; 441 Hz crosses zero 882 times a second.
    EXPECT_NEAR(peak, 16383, 400);
    EXPECT_NEAR(crossings, 441, 10);
}

TEST_F(SdlAudioBackendTest, WithoutADeviceItFallsBackToSilenceWithOneWarning) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    std::unique_ptr<AudioBackend> backend = SdlAudioBackend::open(engine->log());
    EXPECT_EQ(backend->name(), "null");
    ASSERT_EQ(logs->count(LogLevel::Warning), 1u);
    EXPECT_EQ(logs->entries()[0].message.rfind("Audio: ", 0), 0u) << logs->entries()[0].message;

    // The game goes on: sources play on the null backend.
    engine->addService<AudioSystem>(*engine, std::move(backend));
    auto* source = make("Music")->addComponent<AudioSource>();
    source->clip = tone(441, 0.5f, 1.0);
    source->play();
    frames(30);
    EXPECT_NEAR(source->time(), 0.5, 1e-6);
    EXPECT_EQ(logs->count(LogLevel::Warning), 1u);
}

}  // namespace
