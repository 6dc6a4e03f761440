#pragma once
// Test helpers for the data layer: an isolated engine with a scratch assets
// folder of its own, files written into it by the test, and a catalogue
// (and scene manager) over it.

#include "engine/data/AssetCatalogue.h"
#include "engine/data/SceneManager.h"
#include "support/TestEngine.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace test {

// A fresh folder under the system's temporary folder, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& path() const { return path_; }
    // Writes text to a file below the folder, making its folders.
    void write(std::string_view relative, std::string_view text) const;

private:
    std::filesystem::path path_;
};

class DataTest : public EngineTest {
protected:
    explicit DataTest(engine::CatalogueOptions options = {});

    // Writes a file into the assets folder.
    void write(std::string_view relative, std::string_view text) { assets.write(relative, text); }
    // Adds a catalogue entry.
    void entry(std::string key, engine::AssetType type, std::string path);
    // Writes a file and adds it to the catalogue.
    void asset(std::string key, engine::AssetType type, std::string path, std::string_view text);
    // A 16-bit PCM WAV of frames samples at rate on channels, as bytes.
    static std::string wav(int frames, int rate, int channels);
    // A w x h PNG filled with one colour, as bytes.
    static std::string png(int w, int h, uint32_t rgba = 0xff0000ff);

    ScratchFolder assets;
    engine::AssetCatalogue* catalogue = nullptr;
    engine::SceneManager* scenes = nullptr;
};

}  // namespace test
