#include "SavePlan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

namespace quality {

namespace {

// A slider's value is where the pointer is along its 440 px track (x 460 to
// 900): the crash runs fill no advert, so no banner takes room from the menu.
constexpr double kTrackLeft = 460, kTrackWidth = 440;
// The rows of the two volume sliders, pixels from the bottom.
constexpr int kMusicRow = 597, kSoundRow = 521;
// A dragged value, read back as a float, may sit this far from the pointer's.
constexpr double kTolerance = 0.01;
// The test room's two coins, tripled.
constexpr int kRoomPayout = 6;
// Quality levels: High, medium, low.
constexpr int kTopQuality = 2;
// The menu's prices: chairs, carpets, plants; hats; a fur colour.
constexpr std::array<std::array<int, 8>, 3> kFurniturePrices = {{{50, 80, 120, 150, 200, 250, 300, 400},
                                                                 {40, 60, 90, 120, 150, 180, 220, 300},
                                                                 {30, 50, 70, 90, 120, 150, 180, 250}}};
constexpr std::array<int, 5> kHatPrices = {100, 150, 200, 250, 500};
constexpr int kColourPrice = 100;
// Health above this would be clamped when loaded (the saved range ends at 999).
constexpr int kMostHealth = 990;

Expected exactInt(int64_t v) { return Expected{0, v, 0, 0, {}}; }
Expected floatWithin(double lo, double hi) { return Expected{1, 0, lo, hi, {}}; }
Expected text(std::string v) { return Expected{2, 0, 0, 0, std::move(v)}; }

std::string listText(const std::vector<int>& list) {
    std::string s;
    for (size_t i = 0; i < list.size(); ++i) s += (i ? ";" : "") + std::to_string(list[i]);
    return s;
}

// The digits of n in base, lowest first.
std::vector<int> digits(int n, int base) {
    std::vector<int> out;
    do {
        out.push_back(n % base);
        n /= base;
    } while (n > 0);
    return out;
}

std::string listJson(const std::vector<int>& list) {
    std::string s = "[";
    for (size_t i = 0; i < list.size(); ++i) s += (i ? ", " : "") + std::to_string(list[i]);
    return s + "]";
}

class Writer {
public:
    Writer(std::mt19937& random, Snapshot state) : random_(random), state_(std::move(state)) {}

    // Sets every key no action touches from marker n, in the scenario and the model.
    void markers(int n) {
        // Each within what the game produces, so loading it changes nothing.
        const std::pair<const char*, int64_t> ints[] = {
            {"coins", n},             {"score", n + 1},          {"highScore", n + 2},
            {"healthCost", 25 + n},   {"SpeedCost", 50 + n},     {"day", n},
            {"chapter1", (n + 5) % 100}, {"chapter2", (n + 6) % 100}, {"level", n % 10},
            {"selected_chair", n % 7}, {"selected_carpet", n % 8},
        };
        for (auto& [key, v] : ints) {
            line("set StaticValues." + std::string(key) + " " + std::to_string(v));
            state_[key] = exactInt(v);
        }
        line("set StaticValues.lastClaimedTime \"t" + std::to_string(n) + "\"");
        state_["lastClaimedTime"] = text("t" + std::to_string(n));
        // An empty list every other marker: it is stored as empty text.
        // Lists spell n in digits the game's entries can take: colours 0 to
        // 5 for the bought colours, owned flags 0 and 1 for the others.
        const std::vector<int> bits = digits(n, 2);
        std::vector<int> plants = bits;
        plants.insert(plants.end(), {1, 0});
        const std::pair<const char*, std::vector<int>> lists[] = {
            {"buying", digits(n, 6)},
            {"hat_buyed", digits(n + 1, 2)},
            {"plants_buyed", plants},
            {"chair_buyed", bits},
            {"carpet_buyed", n % 2 ? std::vector<int>{} : digits(n + 2, 2)},
        };
        for (auto& [key, list] : lists) {
            line("set StaticValues." + std::string(key) + " " + listJson(list));
            state_[key] = text(listText(list));
            lists_[key] = list;
        }
    }

    // One purchase in a menu shop, paid from coins set to the marker plus
    // the price, so its save must hold exactly the marker's coins, the item
    // owned and what it changes (chosen item, worn hat or colour, upgrade).
    // False when the drawn shop has nothing left to sell to this marker.
    bool buy(int n) {
        const int shop = std::uniform_int_distribution<int>(0, 6)(random_);
        markers(n);
        auto unowned = [&](const char* key, int count) {
            std::vector<int> free;
            const auto& list = lists_[key];
            for (int i = 0; i < count; ++i)
                if (size_t(i) >= list.size() || list[size_t(i)] != 1) free.push_back(i);
            if (free.empty()) return -1;
            return free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(random_)];
        };
        auto own = [&](const char* key, int id) {
            auto list = lists_[key];
            if (size_t(id) >= list.size()) list.resize(size_t(id) + 1, 0);
            list[size_t(id)] = 1;
            state_[key] = text(listText(list));
        };
        auto pay = [&](int price) {
            line("set StaticValues.coins " + std::to_string(n + price));
            state_["coins"] = exactInt(n);
        };
        line("click Canvas/Settings/SettingsPanel/Card/Done");
        line("frames 2");
        static const char* const furniture[] = {"chair_buyed", "carpet_buyed", "plants_buyed"};
        static const char* const rows[] = {"Chairs", "Carpets", "Plants"};
        static const char* const hats[] = {"Cowboy", "CYLINDER", "SHAXTA", "shower", "CROWN"};
        if (shop < 3) {
            const int id = unowned(furniture[shop], 8);
            if (id < 0) return reopen(false);
            pay(kFurniturePrices[shop][size_t(id)]);
            own(furniture[shop], id);
            if (shop == 0) state_["selected_chair"] = exactInt(id);
            if (shop == 1) state_["selected_carpet"] = exactInt(id);
            saved(n);
            line("click Canvas/PlayPanel/InteriorButton");
            line("wait 0.5");
            line("click Canvas/Interior/" + std::string(rows[shop]) + "/" + rows[shop] + std::to_string(id));
            line("frames 2");
            line("click Canvas/Interior/Close");
        } else if (shop == 3) {
            const int id = unowned("hat_buyed", 5);
            if (id < 0) return reopen(false);
            pay(kHatPrices[size_t(id)]);
            own("hat_buyed", id);
            state_["hatkey"] = text(hats[id]);
            saved(n);
            line("click Canvas/PlayPanel/HatButton");
            line("wait 0.5");
            line("click Canvas/Hat/Hat" + std::to_string(id));
            line("click Canvas/Hat/Buy");
            line("frames 2");
            line("click Canvas/Hat/Close");
        } else if (shop == 4) {
            std::vector<int> colours;
            const auto& owned = lists_["buying"];
            for (int c = 0; c < 6; ++c)
                if (std::find(owned.begin(), owned.end(), c) == owned.end()) colours.push_back(c);
            if (colours.empty()) return reopen(false);
            const int c = colours[std::uniform_int_distribution<size_t>(0, colours.size() - 1)(random_)];
            pay(kColourPrice);
            auto bought = owned;
            bought.push_back(c);
            state_["buying"] = text(listText(bought));
            state_["Color"] = exactInt(c);
            saved(n);
            line("click Canvas/PlayPanel/SkinButton");
            line("wait 0.5");
            line("click Canvas/Skin/Swatches/Colour" + std::to_string(c));
            line("click Canvas/Skin/BuySkin");
        } else {
            // Speed is sold up to 5; health up to where a saved value still loads as it is.
            const bool speed = shop == 6 && state_["Speed"].i <= 4;
            if (!speed && state_["HP"].i >= kMostHealth) return reopen(false);
            const char* cost = speed ? "SpeedCost" : "healthCost";
            const char* step = speed ? "Speed" : "HP";
            const int price = int(state_[cost].i);
            pay(price);
            state_[cost] = exactInt(2 * int64_t(price));
            state_[step] = exactInt(state_[step].i + 1);
            saved(n);
            line("click Canvas/PlayPanel/UpgradeButton");
            line("wait 0.5");
            line(std::string("click Canvas/Up/") + (speed ? "Speed" : "Health") + "/Buy");
            line("frames 2");
            line("click Canvas/Up/Close");
        }
        return reopen(true);
    }

    // Back to the settings panel after a shop, whether it sold or not.
    bool reopen(bool sold) {
        line("wait 0.5");
        openSettings();
        return sold;
    }

    void saved(int n) { plan.saves[n] = state_; }

    // A drag along a volume slider from one value to another.
    void drag(const char* key, int y, int n) {
        const Expected& now = state_[key];
        const double current = (now.lo + now.hi) / 2;
        std::uniform_int_distribution<int> px(20, 420);
        int from, to;
        // Away from the current value and from each other, so the drag saves.
        do from = px(random_); while (std::abs(valueAt(from) - current) < 0.05);
        do to = px(random_); while (std::abs(to - from) < 30);
        markers(n);
        const double a = valueAt(from), b = valueAt(to);
        state_[key] = floatWithin(std::min(a, b) - kTolerance, std::max(a, b) + kTolerance);
        saved(n);
        line("swipe " + std::to_string(int(kTrackLeft) + from) + " " + std::to_string(y) + " " +
             std::to_string(int(kTrackLeft) + to) + " " + std::to_string(y) + " 0.2");
        line("frames 2");
        state_[key] = floatWithin(b - kTolerance, b + kTolerance);
    }

    void quality(int n) {
        const int q = int(state_["qualityLevel"].i);
        const bool up = q == 0 || (q < kTopQuality && std::bernoulli_distribution(0.5)(random_));
        markers(n);
        state_["qualityLevel"] = exactInt(up ? q + 1 : q - 1);
        saved(n);
        line(std::string("click Canvas/Settings/SettingsPanel/Card/List/Rows/Quality/") + (up ? "Right" : "Left"));
        line("frames 2");
    }

    // The test room played through: the win saves under n, the payout under n + 1.
    void playRoom(int n) {
        line("click Canvas/Settings/SettingsPanel/Card/Done");
        line("frames 2");
        line("load-scene test_room");
        markers(n);
        saved(n);
        line("key down W");
        line("until #GameController.CoinText.text == \"" + std::to_string(kRoomPayout) + "\" within 8");
        line("key up W");
        line("wait 1.5");
        markers(n + 1);
        state_["coins"] = exactInt(n + 1 + kRoomPayout);
        saved(n + 1);
        line("click Result/Panel/MenuButton");
        line("until Canvas/LevelSelect.active == true within 5");
        openSettings();
    }

    void openSettings() {
        line("click Canvas/TopBar/SettingsButton");
        line("wait 0.5");
    }

    void line(const std::string& l) { script_ << l << "\n"; }
    std::string script() const { return script_.str(); }

    SavePlan plan;

private:
    static double valueAt(int px) { return double(px) / kTrackWidth; }

    std::mt19937& random_;
    Snapshot state_;
    std::map<std::string, std::vector<int>> lists_;  // the lists the last markers set
    std::ostringstream script_;
};

}  // namespace

Snapshot firstStartSnapshot() {
    Snapshot s;
    const std::string eightZeros = "0;0;0;0;0;0;0;0";
    s["musicVolume"] = floatWithin(0.5, 0.5);
    s["soundVolume"] = floatWithin(0.5, 0.5);
    for (const char* k : {"coins", "Color", "level", "score", "highScore", "qualityLevel", "selected_chair",
                          "selected_carpet", "chapter1", "chapter2"})
        s[k] = exactInt(0);
    s["HP"] = exactInt(3);
    s["Speed"] = exactInt(3);
    s["healthCost"] = exactInt(25);
    s["SpeedCost"] = exactInt(50);
    s["day"] = exactInt(1);
    s["lastClaimedTime"] = text("");
    s["hatkey"] = text("");
    for (const char* k : {"buying", "hat_buyed", "plants_buyed", "chair_buyed", "carpet_buyed"}) s[k] = text(eightZeros);
    return s;
}

Snapshot snapshotOf(const StoreFile& file) {
    Snapshot s;
    for (auto& [key, v] : file.rows) {
        if (v.kind == 0) s[key] = exactInt(v.i);
        else if (v.kind == 1) s[key] = floatWithin(v.f, v.f);
        else s[key] = text(v.t);
    }
    return s;
}

std::string differences(const Snapshot& snapshot, const StoreFile& file) {
    std::ostringstream d;
    if (file.rows.size() != snapshot.size()) d << file.rows.size() << " keys stored, " << snapshot.size() << " expected; ";
    for (auto& [key, want] : snapshot) {
        auto it = file.rows.find(key);
        if (it == file.rows.end()) {
            d << key << " missing; ";
            continue;
        }
        const StoredValue& got = it->second;
        if (got.kind != want.kind) d << key << " of kind " << got.kind << ", expected " << want.kind << "; ";
        else if (want.kind == 0 && got.i != want.i) d << key << " = " << got.i << ", expected " << want.i << "; ";
        else if (want.kind == 1 && (got.f < want.lo - 1e-9 || got.f > want.hi + 1e-9))
            d << key << " = " << got.f << ", expected within [" << want.lo << ", " << want.hi << "]; ";
        else if (want.kind == 2 && got.t != want.t) d << key << " = \"" << got.t << "\", expected \"" << want.t << "\"; ";
    }
    return d.str();
}

SavePlan makeSavePlan(std::mt19937& random, const Snapshot& start, int firstMarker, int steps) {
    Writer w(random, start);
    int n = firstMarker;
    w.line("# The save loop of the crash test; every action below saves.");
    // No item offer comes over the shops this run.
    w.line("set LocalValues.offerOrder true");
    w.line("wait 2.5");
    w.markers(n);
    w.saved(n);
    w.line("click Canvas/Privacy/Window/Card/Accept");
    w.line("frames 2");
    w.openSettings();
    std::discrete_distribution<int> action({3, 3, 2, 1, 4});
    for (int i = 0; i < steps; ++i) {
        ++n;
        switch (action(random)) {
        case 0: w.drag("musicVolume", kMusicRow, n); break;
        case 1: w.drag("soundVolume", kSoundRow, n); break;
        case 2: w.quality(n); break;
        case 3: w.playRoom(n++); break;
        default:
            if (w.buy(n)) ++w.plan.purchases;
            else w.quality(n);
            break;
        }
    }
    SavePlan plan = std::move(w.plan);
    plan.script = w.script();
    plan.lastMarker = n;
    return plan;
}

}  // namespace quality
