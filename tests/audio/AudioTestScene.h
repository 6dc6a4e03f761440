#pragma once
// A small audio scene for the tests: a scratch assets folder with short
// WAV files of chosen lengths, a catalogue over it, the audio system on its
// null backend and a saved-state store, all in an isolated engine.

#include "engine/audio/AudioSystem.h"
#include "engine/data/AssetCatalogue.h"
#include "engine/data/PersistentStore.h"
#include "state/StaticValues.h"
#include "support/TestEngine.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace test {

class AudioTest : public EngineTest {
protected:
    AudioTest() {
        std::random_device rd;
        folder = std::filesystem::temp_directory_path() / ("kitten-audio-" + std::to_string(rd()));
        std::filesystem::create_directories(folder / "assets");
        engine->addService<engine::AudioSystem>(*engine);
        engine::CatalogueOptions options;
        options.worker = false;
        catalogue = &engine->addService<engine::AssetCatalogue>(*engine, folder / "assets", options);
        store = &engine->addService<engine::PersistentStore>(engine->log(), folder / "save.db");
        StaticValues::bindStore(store, &engine->log());
    }
    ~AudioTest() override {
        StaticValues::bindStore(nullptr, nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // A silent-ish mono clip of the given length at 1000 frames per second, in the catalogue under key.
    void clip(const std::string& key, double seconds) {
        const int rate = 1000;
        const int frames = int(seconds * rate + 0.5);
        auto le = [](std::string& s, uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
        };
        std::string s = "RIFF";
        le(s, 36 + uint32_t(frames * 2), 4);
        s += "WAVEfmt ";
        le(s, 16, 4);
        le(s, 1, 2);
        le(s, 1, 2);
        le(s, rate, 4);
        le(s, rate * 2, 4);
        le(s, 2, 2);
        le(s, 16, 2);
        s += "data";
        le(s, uint32_t(frames * 2), 4);
        for (int i = 0; i < frames; ++i) le(s, uint32_t(int16_t((i % 16) * 64)) & 0xffff, 2);
        std::ofstream(folder / "assets" / (key + ".wav"), std::ios::binary) << s;
        catalogue->add({key, engine::AssetType::AudioClip, key + ".wav"});
    }

    std::filesystem::path folder;
    engine::AssetCatalogue* catalogue = nullptr;
    engine::PersistentStore* store = nullptr;
};

}  // namespace test
