/*
 * Gives data-layer tests real files to load: a scratch folder on disk, an asset catalogue rooted
 * there, and WAV and PNG bytes built in memory. A test puts a file in place and registers it under
 * a key, then loads it by that key through the catalogue. The catalogue is created before the
 * scene manager because the manager is handed a reference to it.
 */
#include "DataTest.h"

#include "Gadget.h"

#include <stb_image_write.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test processes apart and the counter keeps folders within one
    // process apart. A reused id could still meet an old folder, so the path is emptied first.
    path_ = fs::temp_directory_path() /
            ("kitten-data-" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

void ScratchFolder::write(std::string_view relative, std::string_view text) const {
    fs::path p = path_ / fs::path(relative);
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(text.data(), std::streamsize(text.size()));
}

DataTest::DataTest(engine::CatalogueOptions options) {
    registerGadgetTypes();
    catalogue = &engine->addService<engine::AssetCatalogue>(*engine, assets.path(), options);
    scenes = &engine->addService<engine::SceneManager>(*engine, *catalogue);
}

void DataTest::entry(std::string key, engine::AssetType type, std::string path) {
    catalogue->add({std::move(key), type, std::move(path)});
}

void DataTest::asset(std::string key, engine::AssetType type, std::string path, std::string_view text) {
    // The file is written before path is moved from on the next line.
    write(path, text);
    entry(std::move(key), type, std::move(path));
}

std::string DataTest::wav(int frames, int rate, int channels) {
    auto le = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
    };
    const uint32_t data = uint32_t(frames * channels * 2);
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 441 mono frames give 882 data bytes, 918
    // here and 926 in total.
    le(s, 36 + data, 4);
    s += "WAVEfmt ";
    le(s, 16, 4);
    le(s, 1, 2);  // PCM
    le(s, uint32_t(channels), 2);
    le(s, uint32_t(rate), 4);
    le(s, uint32_t(rate * channels * 2), 4);
    le(s, uint32_t(channels * 2), 2);
    le(s, 16, 2);
    s += "data";
    le(s, data, 4);
    // A sawtooth from -8192 to 7936 that repeats every 64 samples, counted across interleaved
    // channels.
    for (int i = 0; i < frames * channels; ++i) le(s, uint32_t(int16_t((i % 64) * 256 - 8192)) & 0xffff, 2);
    return s;
}

std::string DataTest::png(int w, int h, uint32_t rgba) {
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    // Copies the bytes in memory order, so on a little-endian machine 0xff0000ff becomes ff 00 00
    // ff, opaque red.
    for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], &rgba, 4);
    std::string out;
    stbi_write_png_to_func([](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
    }, &out, w, h, 4, pixels.data(), w * 4);
    return out;
}

}  // namespace test
