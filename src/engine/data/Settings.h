#pragma once
// Settings: the identifiers of outside services, the privacy-policy
// address, the window and the frame cap, the layer names ... read through a
// typed API with the default at the call site:
//   int width = settings.getInt("window.width", 1280);
//
// Values come in layers, each overriding the ones before: assets/settings.json
// (the shipped values), then the player's file (DataFolder::userSettingsFile),
// then the command line ("--set window.width=800"). Files nest objects; keys
// are their dotted paths ({"window": {"width": 1280}} is "window.width").
//
// Every key is declared once with its kind (Settings::declare; the engine's
// own are in Settings.cpp, the game's next to the code that reads them). A
// file naming an unknown key gets a warning with the closest known keys; a
// value of the wrong kind an error naming file and key, and the key keeps
// what the earlier layers said; a file that is not JSON an error naming it,
// and none of its values are used. Secret values (the analytics key) never
// appear in messages.
//
// Who may set what: the player's file only the player's own settings (the
// window, audio, quality, language, keys: SettingScope::Player); the engine's
// tables (layer names, the collision matrix) only the shipped file; a key
// set where it may not be gets one warning and keeps its earlier value.
// A file refused whole (not JSON, nested too deep, over kMaxSettingsFileBytes,
// not a regular file) is remembered as refused, so that nothing writes into
// it later (see refused()).

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SettingKind { Bool, Int, Float, Text, List };

// Which layers may set a key.
enum class SettingScope {
    Player,  // every layer: the player's own choices
    Game,    // the shipped file and the command line
    Engine,  // the shipped file alone: tables the engine and every level rely on
};

// The layer a value comes from.
enum class SettingsLayer { Shipped, Player, CommandLine };

// Larger settings files are refused unread.
inline constexpr size_t kMaxSettingsFileBytes = size_t(4) << 20;

struct SettingInfo {
    std::string key;     // dotted path
    SettingKind kind = SettingKind::Text;
    std::string about;   // what it sets, with its unit
    bool secret = false; // never shown in messages
    SettingScope scope = SettingScope::Game;
};

class Settings : public EngineService {
public:
    explicit Settings(Log& log) : log_(&log) {}

    // Declares a key; returns true so it can initialise a static flag.
    static bool declare(SettingInfo info);
    static const SettingInfo* declared(std::string_view key);
    static std::vector<const SettingInfo*> allDeclared();

    // Adds a file as the next layer. A missing file is no fault when optional.
    bool loadFile(const std::filesystem::path& file, bool optional = false,
                  SettingsLayer layer = SettingsLayer::Shipped);
    bool loadText(std::string_view text, std::string_view fileName, SettingsLayer layer = SettingsLayer::Shipped);
    // Whether a file given to loadFile was refused whole (and so must not be
    // read again or written into).
    bool refused(const std::filesystem::path& file) const;
    // One value, over every file ("window.width=800"; the value is JSON, or
    // else taken as text). source names it in messages.
    bool assign(std::string_view assignment, std::string_view source = "the command line");
    bool set(std::string_view key, const Json& value, std::string_view source,
             SettingsLayer layer = SettingsLayer::Shipped);

    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    bool getBool(std::string_view key, bool def) const;
    int getInt(std::string_view key, int def) const;
    float getFloat(std::string_view key, float def) const;
    std::string getString(std::string_view key, std::string def) const;
    // Lists and anything else; null when unset.
    Json get(std::string_view key) const;

    // Names the 32 layers after "layers.names" (when set): entry i names
    // layer i, "" leaves it unnamed. Wrong entries are logged and skipped.
    void applyLayerNames() const;

private:
    enum class Outcome { Read, Faults, Refused };
    Outcome load(std::string_view text, std::string_view fileName, SettingsLayer layer);
    bool accept(const std::string& key, const Json& value, std::string_view source, SettingsLayer layer);
    void flatten(const Json& j, const std::string& prefix, std::string_view source, SettingsLayer layer, bool& ok);
    bool refuse(const std::filesystem::path& file);

    Log* log_;
    std::map<std::string, Json, std::less<>> values_;
    std::vector<std::filesystem::path> refused_;
};

// The whole text of a settings file of at most kMaxSettingsFileBytes; false
// when it cannot be read or is larger.
bool readSettingsFile(const std::filesystem::path& file, std::string& text);

// The text of a player's settings file with the given values (dotted keys)
// written into it and everything else kept, or nullopt with why when the
// text must be left alone: not a JSON object, nested too deep, or the result
// would be larger than the game reads back (kMaxSettingsFileBytes).
std::optional<std::string> settingsTextWith(std::string_view text, const std::vector<std::pair<std::string, Json>>& values,
                                            std::string& why);

// Writes values (dotted keys) into the player's settings file, keeping the
// rest of it; a file that is a link keeps being one (its target is written).
// False, with a warning saying what is not remembered ("the window size",
// "the keys"), when the file is not a settings file that can be read whole,
// or cannot be written.
bool rememberPlayerSettings(const std::filesystem::path& file, const std::vector<std::pair<std::string, Json>>& values,
                            std::string_view what, Log& log);

}  // namespace engine
