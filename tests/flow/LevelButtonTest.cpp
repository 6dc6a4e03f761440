// Level buttons: done, open or locked from the saved progress, for both
// chapters, and the adverts a click asks for.

#include "ads/MySDK.h"
#include "engine/core/Log.h"
#include "flow/Chapter2Loader.h"
#include "flow/chapter1Loader.h"
#include "state/StaticValues.h"
#include "support/TestEngine.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// Builds level buttons by hand, lets a frame run so that their loaders read StaticValues::level,
// and reads the outcome back from the lock object, the status sprite and the click listeners. Both
// chapters' loaders work from the same progress counter and have the same links, so one template
// builds either kind. The progress has to be set before the frame in which the loaders start.
enum class Shown { Done, Open, Locked };

struct ButtonParts {
    GameObject* root = nullptr;
    GameObject* lock = nullptr;
    engine::UiImage* status = nullptr;
    engine::Button* button = nullptr;
};

class LevelButtonTest : public test::EngineTest {
protected:
    LevelButtonTest() {
        // The sprite needs no picture: the tests recognise it by its pointer.
        auto s = std::make_shared<engine::Sprite>();
        s->name = "accept";
        accept = s;
    }

    // Sets every link before a frame runs, so the loader starts with all of them in place. The
    // level is the number on the button counted from 1, the key its place in the chapter counted
    // from 0: city level 12 has key 2.
    template <class Loader>
    ButtonParts button(int level, int key) {
        ButtonParts p;
        p.root = make(("Level" + std::to_string(level)).c_str());
        p.status = p.root->addComponent<engine::UiImage>();
        p.button = p.root->addComponent<engine::Button>();
        p.lock = make("Lock", &p.root->transform());
        auto* loader = p.root->addComponent<Loader>();
        loader->level = level;
        loader->key = key;
        loader->locked = p.lock;
        loader->status = p.status;
        loader->accept = accept;
        loader->play_btn = p.button;
        return p;
    }

    // The lock decides first. A locked button must have neither listener nor sprite, and of the
    // unlocked ones only a done button carries the accept sprite.
    static Shown shown(const ButtonParts& p, const std::shared_ptr<const engine::Sprite>& accept) {
        const bool listens = p.button->onClick.listenerCount() > 0;
        if (p.lock->activeSelf()) {
            EXPECT_FALSE(listens) << "a locked button must not start its level";
            EXPECT_EQ(p.status->sprite, nullptr);
            return Shown::Locked;
        }
        EXPECT_TRUE(listens) << "a playable button starts its level";
        return p.status->sprite == accept ? Shown::Done : Shown::Open;
    }

    std::shared_ptr<const engine::Sprite> accept;
};

struct ProgressCase {
    int progress;               // StaticValues.level
    std::vector<Shown> chapter1;  // buttons of levels 1 to 6
};

TEST_F(LevelButtonTest, HomeButtonsShowDoneOpenOrLockedFromTheProgress) {
    using enum Shown;
    // The progress is the number of levels done: with 3, levels 1 to 3 are done, level 4 is open
    // and the rest are locked.
    const ProgressCase cases[] = {
        {0, {Open, Locked, Locked, Locked, Locked, Locked}},
        {3, {Done, Done, Done, Open, Locked, Locked}},
    };
    for (const auto& c : cases) {
        engine::Statics::resetAll();
        StaticValues::level = c.progress;
        std::vector<ButtonParts> parts;
        for (int level = 1; level <= 6; ++level) parts.push_back(button<chapter1Loader>(level, level - 1));
        frames(1);
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(shown(parts[i], accept), c.chapter1[i]) << "P = " << c.progress << ", level " << i + 1;
            // The loader lowers its own level by one when it starts, so the button built with
            // level 1 now holds 0.
            EXPECT_EQ(parts[i].root->getComponent<chapter1Loader>()->level, int(i)) << "counted from 0";
        }
        for (auto& p : parts) engine->destroy(p.root);
        // A frame passes after destroy() so that the old buttons are gone before the next case
        // builds its own.
        frames(1);
    }
}

TEST_F(LevelButtonTest, CityButtonsContinueTheSameCounter) {
    using enum Shown;
    struct Case {
        int progress;
        std::vector<Shown> levels10to12;
    };
    // City levels follow the nine home levels: progress 9 opens level 10, and progress 11 marks 10
    // and 11 as done and opens 12.
    const Case cases[] = {
        {3, {Locked, Locked, Locked}},
        {9, {Open, Locked, Locked}},
        {11, {Done, Done, Open}},
    };
    for (const auto& c : cases) {
        engine::Statics::resetAll();
        StaticValues::level = c.progress;
        std::vector<ButtonParts> parts;
        for (int level = 10; level <= 12; ++level) parts.push_back(button<Chapter2Loader>(level, level - 10));
        frames(1);
        for (size_t i = 0; i < parts.size(); ++i)
            EXPECT_EQ(shown(parts[i], accept), c.levels10to12[i]) << "P = " << c.progress << ", level " << i + 10;
        for (auto& p : parts) engine->destroy(p.root);
        frames(1);
    }
}

TEST_F(LevelButtonTest, AClickAsksTheAdsManagerForAnInterstitialUnlessTheCityLevelSaysNo) {
    make("Ads")->addComponent<MySDK>();
    frames(1);
    logs->clear();

    struct Case {
        bool home;
        bool showad;
        bool interstitial;
    };
    // A home button has no showad flag, so the false in the first row is not applied to anything.
    const Case cases[] = {{true, false, true}, {false, true, true}, {false, false, false}};
    for (const auto& c : cases) {
        StaticValues::level = 0;
        // The city button is built as level 1 too, because at progress 0 a level 10 would be
        // locked and have no listener to press.
        ButtonParts p = c.home ? button<chapter1Loader>(1, 0) : button<Chapter2Loader>(1, 0);
        if (!c.home) p.root->getComponent<Chapter2Loader>()->showad = c.showad;
        frames(1);
        // Cleared after the start frame, so the lines read below come from the click alone.
        logs->clear();
        p.button->press();
        bool interstitial = false;
        // A find() result of 0 means the message begins with this text, not merely contains it.
        for (auto& e : logs->entries()) interstitial |= e.message.find("[MySDK] Interstitial") == 0;
        EXPECT_EQ(interstitial, c.interstitial) << (c.home ? "home" : "city") << " showad " << c.showad;
        // No router in this scene: the button says so instead of loading.
        EXPECT_TRUE(logs->contains(engine::LogLevel::Warning, "[" + std::string(c.home ? "chapter1Loader" : "Chapter2Loader") +
                                                                  "] No scene router; level 1 cannot open"));
        engine->destroy(p.root);
        frames(1);
    }
}

}  // namespace
