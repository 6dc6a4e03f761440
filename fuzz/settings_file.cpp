// Fuzzes the settings file reader: any input gives values or messages,
// never a crash; the typed getters then read every declared key, and the
// window keys written into the same text give a file that reads back.

#include "engine/core/Log.h"
#include "engine/data/Settings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log log;
    log.clearSinks();
    Settings settings(log);
    settings.loadText(std::string_view(reinterpret_cast<const char*>(data), size), "settings.json");
    for (const SettingInfo* s : Settings::allDeclared()) {
        (void)settings.getBool(s->key, false);
        (void)settings.getInt(s->key, 0);
        (void)settings.getFloat(s->key, 0);
        (void)settings.getString(s->key, "");
        (void)settings.get(s->key).dump();
    }
    settings.assign(std::string_view(reinterpret_cast<const char*>(data), size));
    // The close step writes the window keys into the player's file text.
    std::string why;
    if (auto text = settingsTextWith(std::string_view(reinterpret_cast<const char*>(data), size),
                                     {{"window.width", 800}, {"window.fullscreen", true}}, why))
        (void)Json::parse(*text);
    return 0;
}
