/*
 * Holds the declared settings and the values accepted for them, and updates the player's settings
 * file. Files, texts and command-line assignments all pass through accept, which checks
 * declaration, scope and kind before storing, so a later source replaces an earlier one key by
 * key. Nested JSON objects become dotted keys on the way in, and settingsTextWith turns dotted
 * keys back into nested objects on the way out. The typed getters check the kind again and fall
 * back to the caller's default.
 */
#include "engine/data/Settings.h"

#include "engine/data/DataError.h"
#include "engine/data/FileWrite.h"
#include "engine/data/JsonText.h"
#include "engine/data/NameHints.h"
#include "engine/core/Layers.h"
#include "engine/data/FieldJson.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <memory>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Built on first use, so declarations made by static initialisers in different source files work
// in whatever order those run. Each entry has its own allocation, which keeps the pointers from
// declared and allDeclared valid while the vector grows.
std::vector<std::unique_ptr<SettingInfo>>& registry() {
    static std::vector<std::unique_ptr<SettingInfo>> r;
    return r;
}

const char* kindName(SettingKind k) {
    switch (k) {
    case SettingKind::Bool: return "true or false";
    case SettingKind::Int: return "an integer";
    case SettingKind::Float: return "a number";
    case SettingKind::Text: return "a text";
    case SettingKind::List: return "a list";
    }
    return "a value";
}

bool fits(SettingKind k, const Json& v) {
    switch (k) {
    case SettingKind::Bool: return v.is_boolean();
    // The unsigned test has to come first: 18446744073709551615 read as int64_t would turn into -1
    // and pass the range check after it.
    case SettingKind::Int:
        return v.is_number_integer() && !(v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT32_MAX)) &&
               v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
    // Whole numbers are accepted as well. The bound keeps getFloat's narrowing in range: 1e39 fits
    // a double but not a float, and is refused.
    case SettingKind::Float:
        return v.is_number() && std::abs(v.get<double>()) <= double(std::numeric_limits<float>::max());
    case SettingKind::Text: return v.is_string();
    case SettingKind::List: return v.is_array();
    }
    return false;
}

// The settings the engine itself reads; the game declares its own.
const bool kEngineSettings = [] {
    // These calls run while static objects are initialised; the bool gives them something to
    // initialise.
    Settings::declare({"ads.bannerUnit", SettingKind::Text, "ad-unit id of the banner advert"});
    Settings::declare({"ads.interstitialUnit", SettingKind::Text, "ad-unit id of the interstitial advert"});
    Settings::declare({"ads.rewardedUnit", SettingKind::Text, "ad-unit id of the rewarded advert"});
    Settings::declare({"ads.appOpenUnit", SettingKind::Text, "ad-unit id of the app-open advert"});
    Settings::declare({"ads.fillRate", SettingKind::Float, "share of advert requests the local network fills, 0 to 1"});
    Settings::declare({"ads.latency", SettingKind::Float, "seconds the local advert network takes to answer"});
    Settings::declare({"analytics.apiKey", SettingKind::Text, "API key of the analytics service", true});
    Settings::declare({"privacy.policyUrl", SettingKind::Text, "address of the privacy-policy page (http or https)"});
    const auto player = SettingScope::Player;
    Settings::declare({"window.width", SettingKind::Int, "window width in pixels", false, player});
    Settings::declare({"window.height", SettingKind::Int, "window height in pixels", false, player});
    Settings::declare({"window.fullscreen", SettingKind::Bool, "start in full screen", false, player});
    Settings::declare({"window.frameCap", SettingKind::Int, "frames per second the window aims for; -1 runs free", false,
                       player});
    Settings::declare({"window.uiScale", SettingKind::Float,
                       "pixels per screen point for the UI (1.5, 2...); 0 or unset: the display's own scale", false,
                       player});
    Settings::declare({"window.startColor", SettingKind::List, "colour of the window's first frame, [r, g, b] 0 to 1",
                       false, player});
    // Every scene names its layers and relies on the collision matrix: these
    // come from the shipped file alone.
    const auto engineTable = SettingScope::Engine;
    Settings::declare({"layers.names", SettingKind::List, "names of layers 0 to 31, \"\" for unnamed", false, engineTable});
    Settings::declare({"physics.ignoredLayerPairs", SettingKind::List,
                       "pairs of layer names whose objects do not collide: [[\"Player\", \"UI\"], ...]", false,
                       engineTable});
    return true;
}();

}  // namespace

// Declaring a key again overwrites the entry in place, so pointers already handed out show the new
// declaration. Values stored earlier are not checked again here. The result is true in both cases,
// which lets a declaration serve as a static's initialiser.
bool Settings::declare(SettingInfo info) {
    for (auto& s : registry())
        if (s->key == info.key) {
            *s = std::move(info);
            return true;
        }
    registry().push_back(std::make_unique<SettingInfo>(std::move(info)));
    return true;
}

const SettingInfo* Settings::declared(std::string_view key) {
    (void)kEngineSettings;
    for (auto& s : registry())
        if (s->key == key) return s.get();
    return nullptr;
}

std::vector<const SettingInfo*> Settings::allDeclared() {
    (void)kEngineSettings;
    std::vector<const SettingInfo*> out;
    for (auto& s : registry()) out.push_back(s.get());
    return out;
}

// False means one thing: a value of the wrong kind. An unknown or out-of-scope setting is warned
// about, not stored, and still counts as true, so a player's file that names "layers.names" can
// load as fully read.
bool Settings::accept(const std::string& key, const Json& value, std::string_view source, SettingsLayer layer) {
    const SettingInfo* info = declared(key);
    if (!info) {
        std::vector<std::string> names;
        for (auto* s : allDeclared()) names.push_back(s->key);
        log_->warning("Settings {}: unknown setting \"{}\" is ignored{}", source, key, closestHint(std::move(names), key, 2));
        return true;
    }
    // The player's layer may set only settings of Player scope, and the command line anything but
    // Engine scope. Another layer passes both tests and may set them all.
    if (layer == SettingsLayer::Player && info->scope != SettingScope::Player) {
        log_->warning("Settings {}: \"{}\" is not one of the player's settings (the window, audio, quality, language "
                      "and keys) and is ignored; the game's own settings file sets it",
                      source, key);
        return true;
    }
    if (layer == SettingsLayer::CommandLine && info->scope == SettingScope::Engine) {
        log_->warning("Settings {}: \"{}\" is ignored; only the game's own settings file sets it", source, key);
        return true;
    }
    if (!fits(info->kind, value)) {
        // A secret setting's value is kept out of the log even when it is wrong. Other values are
        // cut to 60 bytes.
        std::string shown = info->secret ? "a hidden value" : value.dump(-1, ' ', false, Json::error_handler_t::replace);
        if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
        log_->error("Settings {}: \"{}\" expects {}, got {}; keeping its earlier value", source, key, kindName(info->kind), shown);
        return false;
    }
    values_[key] = value;
    return true;
}

// Joins nested names with dots: {"window": {"width": 800}} reaches accept as "window.width" with
// 800, just as the flat entry "window.width" does. Lists are passed on whole, and an empty object
// sets nothing. The caller must start ok as true.
void Settings::flatten(const Json& j, const std::string& prefix, std::string_view source, SettingsLayer layer, bool& ok) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        // In the other branch accept stands before ok in the condition, so entries after a fault
        // are still read and stored.
        if (it.value().is_object()) flatten(it.value(), key, source, layer, ok);
        else ok = accept(key, it.value(), source, layer) && ok;
    }
}

// Refused means that nothing was stored, because the text was not a JSON object. Faults means that
// some values had the wrong kind while the others took effect.
Settings::Outcome Settings::load(std::string_view text, std::string_view fileName, SettingsLayer layer) {
    Json doc;
    try {
        doc = parseJsonText(text, fileName);
    } catch (const DataError& e) {
        log_->error("Settings {}; using the values from before it", e.what());
        return Outcome::Refused;
    }
    if (!doc.is_object()) {
        log_->error("Settings {}: expected a JSON object of settings; using the values from before it", fileName);
        return Outcome::Refused;
    }
    bool ok = true;
    flatten(doc, "", fileName, layer, ok);
    return ok ? Outcome::Read : Outcome::Faults;
}

bool Settings::loadText(std::string_view text, std::string_view fileName, SettingsLayer layer) {
    return load(text, fileName, layer) == Outcome::Read;
}

// Returns false so that loadFile can record the file and report failure in one statement.
bool Settings::refuse(const fs::path& file) {
    refused_.push_back(file);
    return false;
}

// Paths are compared as written, without touching the disk: "a.json" and "./a.json" count as
// different files, so ask with the same path that was given to loadFile.
bool Settings::refused(const fs::path& file) const {
    return std::find(refused_.begin(), refused_.end(), file) != refused_.end();
}

bool Settings::loadFile(const fs::path& file, bool optional, SettingsLayer layer) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to nothing counts as present and is
    // refused below, even for an optional file. A file that is simply missing is not recorded as
    // refused.
    if (!fs::exists(fs::symlink_status(file, ec))) {
        if (optional) return true;
        log_->error("Settings {}: the file does not exist; using the values from before it", file.string());
        return false;
    }
    // If the size cannot be read, file_size returns the largest value its type holds, which fails
    // the limit too.
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kMaxSettingsFileBytes) {
        log_->error("Settings {}: not a settings file (a regular file up to 4 MB); using the values from before it",
                    file.string());
        return refuse(file);
    }
    std::string text;
    if (!readSettingsFile(file, text)) {
        log_->error("Settings {}: the file cannot be read; using the values from before it", file.string());
        return refuse(file);
    }
    const Outcome outcome = load(text, file.string(), layer);
    // A file with some faulty values also gives false, but it is not recorded as refused, since
    // its JSON could be read.
    if (outcome == Outcome::Refused) return refuse(file);
    return outcome == Outcome::Read;
}

// Splits at the first '=', so the value may contain more of them. The value is tried as JSON
// first: window.width=800 gives an integer, while a bare word that is not JSON becomes a text. A
// text made of digits needs JSON quotes, as 12 alone arrives as a number and does not fit a text
// setting.
bool Settings::assign(std::string_view assignment, std::string_view source) {
    auto eq = assignment.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        log_->error("Settings {}: \"{}\" should read key=value", source, assignment);
        return false;
    }
    std::string key(assignment.substr(0, eq));
    std::string_view text = assignment.substr(eq + 1);
    Json value;
    try {
        value = parseJsonText(text, source);
    } catch (const DataError&) {
        value = std::string(text);
    }
    // No setting kind takes an object, so such a value goes on as the text that was typed.
    if (value.is_object()) value = std::string(text);
    // The dump is made only for its check: it throws when a string is not valid UTF-8.
    try {
        (void)value.dump();
    } catch (const Json::type_error&) {
        log_->error("Settings {}: the value of \"{}\" is not valid UTF-8 text", source, key);
        return false;
    }
    return set(key, value, source, SettingsLayer::CommandLine);
}

bool Settings::set(std::string_view key, const Json& value, std::string_view source, SettingsLayer layer) {
    return accept(std::string(key), value, source, layer);
}

bool Settings::getBool(std::string_view key, bool def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.is_boolean() ? it->second.get<bool>() : def;
}

// The range check comes before the conversion, so the cast to int cannot lose digits. An unset
// value and one of another kind both give def.
int Settings::getInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end() || !fits(SettingKind::Int, it->second)) return def;
    return int(it->second.get<int64_t>());
}

float Settings::getFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end() || !fits(SettingKind::Float, it->second)) return def;
    return float(it->second.get<double>());
}

std::string Settings::getString(std::string_view key, std::string def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.is_string() ? it->second.get<std::string>() : def;
}

// An unset or non-list value leaves the names alone. With 40 entries the error is logged and the
// first 32 are still used; an entry that is not a text is skipped, and its layer keeps the name it
// had.
void Settings::applyLayerNames() const {
    Json names = get("layers.names");
    if (!names.is_array()) return;
    if (names.size() > 32) log_->error("Settings: \"layers.names\" names {} layers; there are 32", names.size());
    for (size_t i = 0; i < names.size() && i < 32; ++i) {
        if (!names[i].is_string()) {
            log_->error("Settings: \"layers.names\"[{}] expects a text", i);
            continue;
        }
        Layers::setName(int(i), names[i].get<std::string>());
    }
}

// An unset key gives a JSON null, so callers can test the kind without asking first whether the
// key exists.
Json Settings::get(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? Json() : it->second;
}

// Replaces text, which may hold part of the file when the result is false.
bool readSettingsFile(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    // Read no more than the limit even when the file grew since it was
    // measured, a piece at a time: a text the limit's size, zeroed first,
    // would cost the start of every run milliseconds for a file of a few lines.
    text.clear();
    char piece[16 << 10];
    while (in && text.size() <= kMaxSettingsFileBytes) {
        // Asks for at most one byte beyond the limit: with the limit already reached, the next
        // read wants 1 byte, and getting it marks the file as too long.
        in.read(piece, std::streamsize(std::min(sizeof piece, kMaxSettingsFileBytes + 1 - text.size())));
        text.append(piece, size_t(in.gcount()));
    }
    // Reaching the end of the file sets the stream's fail bit, so only bad() is tested here;
    // testing for failure would reject each complete read.
    return in.is_open() && !in.bad() && text.size() <= kMaxSettingsFileBytes;
}

// Puts the values into the JSON in text and keeps its other entries. An empty text starts from an
// empty object. When nothing is returned, why holds the reason, worded to follow the file's name
// in a log line.
std::optional<std::string> settingsTextWith(std::string_view text, const std::vector<std::pair<std::string, Json>>& values,
                                            std::string& why) {
    Json doc = Json::object();
    if (!text.empty()) {
        try {
            doc = parseJsonText(text, "the file");
        } catch (const DataError& e) {
            const std::string what = e.what();
            // Depends on the wording of parseJsonText's message; if that changes, a file nested
            // too deeply is described as not being a JSON object.
            why = what.find("nested deeper") != std::string::npos ? "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"
                                                                  : "not a JSON object";
            return std::nullopt;
        }
    }
    if (!doc.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    for (const auto& [key, value] : values) {
        Json* at = &doc;
        size_t from = 0;
        // Walks down one dotted part at a time. For "window.width" the loop enters "window" with
        // the dot at 6, and from = 7 leaves "width" for the assignment after it. A missing part is
        // created, and a part holding something other than an object is replaced by an empty one.
        for (size_t dot = key.find('.'); dot != std::string::npos; from = dot + 1, dot = key.find('.', from)) {
            Json& inner = (*at)[key.substr(from, dot - from)];
            if (!inner.is_object()) inner = Json::object();
            at = &inner;
        }
        (*at)[key.substr(from)] = value;
    }
    // Indenting a large, deeply nested file can multiply its size by the
    // depth; such a file is kept compact.
    const bool indent = text.size() <= (size_t(256) << 10);
    std::string out = doc.dump(indent ? 2 : -1, ' ', false, Json::error_handler_t::replace);
    // Indentation alone may have pushed the text over the limit, so the compact form is tried
    // before giving up.
    if (indent && out.size() > kMaxSettingsFileBytes) out = doc.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (out.size() > kMaxSettingsFileBytes) {
        why = "it would grow past the 4 MB the game reads";
        return std::nullopt;
    }
    return out + "\n";
}

// Reads the file, merges the values and writes it back. Each failure logs one warning and returns
// false, and those found before the write leave the file untouched. With no values it succeeds
// without looking at the file, and a missing file starts from an empty text.
bool rememberPlayerSettings(const std::filesystem::path& file, const std::vector<std::pair<std::string, Json>>& values,
                            std::string_view what, Log& log) {
    namespace fs = std::filesystem;
    if (values.empty()) return true;
    std::string text;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kMaxSettingsFileBytes) {
            log.warning("{}: not a settings file (a regular file up to 4 MB), so {} is not remembered in it",
                        file.string(), what);
            return false;
        }
        if (!readSettingsFile(file, text)) {
            log.warning("{}: cannot be read, so {} is not remembered in it", file.string(), what);
            return false;
        }
    } else if (fs::is_symlink(fs::symlink_status(file, ec))) {
        // exists follows links, so a link whose target is gone arrives here; without this branch
        // it would pass for a missing file and be written to.
        log.warning("{}: a link to nothing, so {} is not remembered", file.string(), what);
        return false;
    }
    std::string why;
    const std::optional<std::string> updated = settingsTextWith(text, values, why);
    if (!updated) {
        log.warning("{}: {}, so {} is not remembered in it", file.string(), why, what);
        return false;
    }
    if (!writeFileReplacing(file, *updated, why)) {
        log.warning("{}: cannot be written ({}), so {} is not remembered", file.string(), why, what);
        return false;
    }
    return true;
}

}  // namespace engine
