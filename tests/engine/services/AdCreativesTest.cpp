// The house creatives: texts in the device's language, every kind of advert
// served from the shipped set with its "Ad" badge and picture, the same
// creatives for the same seed, and a plain card when there is no set.

#include "engine/services/AdCreative.h"
#include "engine/services/AdvertisingService.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/ShippedAssets.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Checks which advert texts and pictures reach the screen. The fixture's start() builds a seeded
// engine with the shipped catalogue, a device language and the advertising network. load() then
// asks for an advert and runs frames until the answer is in, and the tests read the resulting card
// or banner back from the persistent scene by object path. Time moves only through frames(), so
// the expected countdown texts follow from the number of frames run.
constexpr double kFrame = 0.1;

// The fourth text, the French one, is left empty on purpose: an empty text and a language the set
// does not know at all, such as "pt", must both fall back to the Russian one.
TEST(AdTextsTest, SpeakTheDevicesLanguageElseRussian) {
    const AdTexts t{"ru", "en", "de", "", "it"};
    struct Case {
        const char* language;
        const char* text;
    };
    for (const Case& c : {Case{"en", "en"}, Case{"de", "de"}, Case{"it", "it"}, Case{"ru", "ru"},
                          Case{"fr", "ru"},  // no French text: the Russian one, as the game's own texts do
                          Case{"pt", "ru"}, Case{"", "ru"}})
        EXPECT_EQ(t.in(c.language), c.text) << c.language;
}

class AdCreativesTest : public test::ShippedAssetsTest {
protected:
    // An engine with the shipped catalogue, a UI on a screen of the given size, and the network.
    AdvertisingService& start(uint64_t seed, const char* language, vec2 screen = {1280, 720}) {
        // Replaces the engine of the previous call, so a service reference or scene object
        // obtained from an earlier start() must not be used afterwards. Tests that start several
        // times keep copies of names, not pointers to creatives.
        engine = std::make_unique<Engine>(seed);
        // The sink is attached before the services and the catalogue, so that warnings raised
        // while those are set up are counted too.
        engine->log().addSink(logs);
        engine->input().setScreenSize(screen);
        engine->addService<UiSystem>(*engine);
        engine->addService<DeviceLanguage>(language);
        openShippedCatalogue();
        AdvertisingOptions o;
        o.latency = 0.1;
        return engine->addService<AdvertisingService>(*engine, o);
    }
    // Returns null when no advert was delivered. The callback writes to a local variable, so the
    // frames have to run before returning; four frames of 0.1 s leave room for the latency of 0.1
    // s that start() sets.
    template <class Loader, class Ad>
    std::shared_ptr<Ad> load(AdvertisingService& s) {
        auto loader = s.makeLoader<Loader>();
        std::shared_ptr<Ad> got;
        loader->loaded.add([&](std::shared_ptr<Ad> ad) { got = ad; });
        loader->load({"unit"});
        frames(4, kFrame);
        return got;
    }
    // A missing object or component yields a marker with the path in it, so that a failed
    // comparison names what was not found instead of crashing on a null pointer.
    std::string text(const std::string& path) {
        GameObject* go = engine->persistentScene().find(path);
        Text* t = go ? go->getComponent<Text>() : nullptr;
        return t ? t->text : "<no " + path + ">";
    }
    // The names of the creatives of n interstitials shown and closed one after another.
    std::vector<std::string> interstitials(AdvertisingService& s, int n) {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) {
            auto ad = load<InterstitialAdLoader, InterstitialAd>(s);
            // A failed load ends the run early with a shorter list, which is why callers check the
            // length before they compare orders.
            if (!ad) return names;
            ad->show();
            frames(1, kFrame);
            names.push_back(s.showingCreative() ? s.showingCreative()->name : "none");
            s.closeAdvert();
            // Frames between two adverts let the closed card finish before the next one is
            // requested and shown.
            frames(8, kFrame);
        }
        return names;
    }
};

TEST_F(AdCreativesTest, TheShippedSetHasAPromotionWithAPictureForEveryKindInEveryLanguage) {
    AdvertisingService& s = start(1, "en");
    const AdCreatives& set = s.creatives();
    ASSERT_FALSE(set.creatives.empty());
    for (const char* language : {"ru", "en", "de", "fr", "it"}) {
        SCOPED_TRACE(language);
        EXPECT_FALSE(set.badge.in(language).empty());
        EXPECT_NE(set.advertiser.in(language).find("{}"), std::string::npos);
        EXPECT_NE(set.rewardIn.in(language).find("{}"), std::string::npos);
        for (const AdCreative& c : set.creatives) {
            SCOPED_TRACE(c.name);
            EXPECT_TRUE(c.picture) << "every creative shows a picture of the game";
            for (const AdTexts* t : {&c.title, &c.line, &c.action}) {
                EXPECT_FALSE(t->in(language).empty());
                // AdTexts::in() answers with the Russian text when a translation is empty, so a
                // check for non-empty text alone would miss an untranslated one. Russian itself is
                // skipped because it would be compared with itself.
                if (std::string_view(language) != "ru") {
                    EXPECT_NE(t->in(language), t->ru) << "a text left in Russian";
                }
            }
        }
        for (const char* place : {"x3", "RandomRew"}) {
            bool found = false;
            // Place and text must match in the same entry: an entry for the right place with an
            // empty text does not count.
            for (const AdRewardText& r : set.rewards) found = found || (r.place == place && !r.gives.in(language).empty());
            EXPECT_TRUE(found) << "what the reward place " << place << " gives";
        }
    }
    // Only the full-screen formats are asked for here; banner creatives are checked through a real
    // banner in the test of banner sizes.
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        bool served = false;
        for (const AdCreative& c : set.creatives) served = served || c.serves(f);
        EXPECT_TRUE(served) << adFormatName(f);
    }
    EXPECT_EQ(logs->count(LogLevel::Warning), 0u);
}

TEST_F(AdCreativesTest, TheSameSeedShowsTheSameCreativesInTheSameOrder) {
    const std::vector<std::string> first = interstitials(start(5, "en"), 6);
    const std::vector<std::string> again = interstitials(start(5, "en"), 6);
    // Without this check two runs that both failed to load would compare as equal, empty lists.
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first, again);
    // Other seeds draw other orders (some seed among a few).
    bool differs = false;
    // Stops at the first seed that gives another order, since the remaining ones are then not
    // evaluated.
    for (uint64_t seed : {6, 7, 8, 9}) differs = differs || interstitials(start(seed, "en"), 6) != first;
    EXPECT_TRUE(differs);
}

TEST_F(AdCreativesTest, TheRewardedCardSaysWhatItGivesAndCountsDownInTheLanguage) {
    AdvertisingService& s = start(3, "de");
    auto ad = load<RewardedAdLoader, RewardedAd>(s);
    ASSERT_TRUE(ad);
    // The place chooses the reward text, so it is set before the card is shown; "x3" leads to the
    // line about the coins of the level below.
    ad->setPlacement("x3");
    ad->show();
    frames(1, kFrame);
    EXPECT_EQ(text("AdvertCard/Panel/Badge/Label"), "Ad");
    EXPECT_EQ(text("AdvertCard/Panel/Gives"), "Bis zum Ende ansehen: Münzen des Levels ×3");
    EXPECT_EQ(text("AdvertCard/Panel/Countdown"), "Belohnung in 5 s");
    EXPECT_EQ(text("AdvertCard/Panel/Title"), s.showingCreative()->title.de);
    // With the frame above this makes 22 frames, or 2.2 s of a countdown of 5 s. About 2.8 s
    // remain, and the card rounds them up to 3. The 40 frames after that carry it well past the
    // end.
    frames(21, kFrame);
    EXPECT_EQ(text("AdvertCard/Panel/Countdown"), "Belohnung in 3 s");
    frames(40, kFrame);
    EXPECT_EQ(text("AdvertCard/Panel/Countdown"), "Belohnung verdient: Anzeige schließen");
}

TEST_F(AdCreativesTest, BannersOfEverySizeTheBannerCodeAsksForCarryTheBadgeInsideTheStrip) {
    for (vec2 screen : {vec2(1280, 720), vec2(720, 1280), vec2(1920, 1080)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        AdvertisingService& s = start(2, "fr", screen);
        // As the ads manager sizes it: the safe area's width, 12 % of its height.
        const AdSize size = AdSize::inlineAdaptive(int(screen.x), std::max(50, int(std::lround(screen.y * 0.12))));
        auto banner = s.createBanner("unit", size, AdPosition::Bottom);
        banner->load({});
        banner->show();
        frames(4, kFrame);
        ASSERT_TRUE(s.bannerCreative(*banner));
        engine->service<UiSystem>()->layout();
        // A new engine is started for each screen, so the first banner is named Banner1 in each
        // round.
        GameObject* strip = engine->persistentScene().find("AdvertBanners/Banner1");
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(text("AdvertBanners/Banner1/Badge/Label"), "Ad");
        EXPECT_EQ(text("AdvertBanners/Banner1/Title"), s.bannerCreative(*banner)->title.fr);
        const Rect whole = strip->getComponent<RectTransform>()->screenRect();
        for (const char* part : {"Badge", "Picture", "Title", "Line", "Action", "Advertiser"}) {
            GameObject* go = engine->persistentScene().find(std::string("AdvertBanners/Banner1/") + part);
            ASSERT_NE(go, nullptr) << part;
            const Rect r = go->getComponent<RectTransform>()->screenRect();
            // Both rectangles are parallel to the axes, so two opposite corners inside the strip
            // mean that the whole part is inside.
            EXPECT_TRUE(whole.contains(r.min()) && whole.contains(r.max())) << part << " lies outside the strip";
        }
    }
}

// Uses the fixture's own engine instead of start(), because start() would open the shipped
// catalogue and with it the set of creatives.
TEST_F(AdCreativesTest, WithoutTheSetAPlainCardNamesTheGame) {
    engine->input().setScreenSize({1280, 720});
    engine->addService<UiSystem>(*engine);
    engine->addService<DeviceLanguage>("en");
    AdvertisingOptions o;
    o.latency = 0.1;
    AdvertisingService& s = engine->addService<AdvertisingService>(*engine, o);
    auto ad = load<AppOpenAdLoader, AppOpenAd>(s);
    ASSERT_TRUE(ad);
    ad->show();
    frames(1, kFrame);
    EXPECT_EQ(text("AdvertCard/Panel/Badge/Label"), "Ad");
    EXPECT_EQ(text("AdvertCard/Panel/Title"), "Kitten");
}

}  // namespace
