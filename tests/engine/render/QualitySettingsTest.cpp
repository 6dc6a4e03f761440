// Quality levels: switching by index, deferred expensive changes, clamping,
// and refusing bad level lists from the settings.

#include "engine/render/QualitySettings.h"
#include "support/TestEngine.h"
#include "engine/data/FieldJson.h"

using namespace engine;

namespace {

using QualitySettingsTest = test::EngineTest;

// A fresh object starts at index 0, the level that costs most, so cost falls as the index rises.
// Names and indexes are one apart: the level named "1" is index 0.
TEST_F(QualitySettingsTest, ProjectLevelsAreNamedOneToThree) {
    QualitySettings q(engine->log());
    EXPECT_EQ(q.names(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(q.level(), 0);
    const QualityLevel& high = q.active();
    EXPECT_EQ(high.shadows, ShadowQuality::Soft);
    EXPECT_EQ(high.antiAliasing, 4);
    EXPECT_FLOAT_EQ(high.renderScale, 1);
    // Each step down costs less: fewer shadow texels or none, fewer samples, fewer pixels.
    auto levels = q.levels();
    EXPECT_LT(levels[1].shadowResolution, levels[0].shadowResolution);
    EXPECT_EQ(levels[2].shadows, ShadowQuality::Off);
    EXPECT_LT(levels[2].renderScale, 1);
}

// The rows share one object, so each starts from what the row before left behind and their order
// matters. Row two expects 0 samples only because row one put 0 there; row four asks for the same
// index with the expensive part and gets 4.
TEST_F(QualitySettingsTest, SwitchingAppliesAtOnceOrDefersAntiAliasing) {
    struct Step {
        int index;
        bool expensive;
        int wantIndex;
        ShadowQuality wantShadows;
        int wantSamples;
        float wantScale;
    };
    const Step steps[] = {
        {2, true, 2, ShadowQuality::Off, 0, 0.7f},
        {0, false, 0, ShadowQuality::Soft, 0, 1.0f},  // shadows and scale now, samples still the old 0
        {1, false, 1, ShadowQuality::Soft, 0, 1.0f},
        {0, true, 0, ShadowQuality::Soft, 4, 1.0f},   // the expensive apply brings the 4 samples
        {1, false, 1, ShadowQuality::Soft, 4, 1.0f},  // and a cheap switch keeps them
        {1, true, 1, ShadowQuality::Soft, 0, 1.0f},
    };
    QualitySettings q(engine->log());
    std::vector<int> raised;
    // Subscribed before the first switch, so the list ends up with one entry for each of the six
    // rows.
    q.changed.add([&](int i) { raised.push_back(i); });
    for (const Step& s : steps) {
        q.setLevel(s.index, s.expensive);
        SCOPED_TRACE(testing::Message() << "setLevel(" << s.index << ", " << s.expensive << ")");
        EXPECT_EQ(q.level(), s.wantIndex);
        EXPECT_EQ(q.active().shadows, s.wantShadows);
        EXPECT_EQ(q.active().antiAliasing, s.wantSamples);
        EXPECT_FLOAT_EQ(q.active().renderScale, s.wantScale);
    }
    // Raised on every call, also when the index did not change.
    EXPECT_EQ(raised, (std::vector<int>{2, 0, 1, 0, 1, 1}));
    // Each index in the table lies within 0 to 2, so no clamping warning may appear.
    EXPECT_EQ(logs->entries().size(), 0u);
}

// Both ends are tried: 7 falls back to the last index, 2, and -1 to the first, 0. The warning
// quotes the count and the range, so a change to the number of default levels changes this text
// too.
TEST_F(QualitySettingsTest, IndexOutsideTheListIsClampedWithAWarning) {
    QualitySettings q(engine->log());
    q.setLevel(7);
    EXPECT_EQ(q.level(), 2);
    EXPECT_TRUE(logs->contains(LogLevel::Warning, "Quality level 7 does not exist (there are 3, 0 to 2); using 2"));
    q.setLevel(-1);
    EXPECT_EQ(q.level(), 0);
    EXPECT_EQ(q.active().name, "1");
}

TEST_F(QualitySettingsTest, BadLevelListsAreRefusedAndTheOldOnesKept) {
    // Starts from the valid defaults and spoils one field, so the error a case expects can come
    // from that field alone.
    auto with = [](auto change) {
        auto levels = QualitySettings::defaultLevels();
        change(levels);
        return levels;
    };
    struct Case {
        std::vector<QualityLevel> levels;
        std::string error;
    };
    // Messages give the index counted from 0 and then the name, hence level 1 is called "2". A
    // repeated name is reported at the later of the two levels, index 2, under the name it has
    // just been given.
    const Case cases[] = {
        {{}, "Quality levels: the list is empty; keeping the 3 levels in use"},
        {with([](auto& l) { l[1].antiAliasing = 3; }),
         "Quality level 1 (\"2\"): antiAliasing: expected 0, 2, 4 or 8 samples, got 3; keeping the levels in use"},
        {with([](auto& l) { l[2].renderScale = 0.1f; }),
         "Quality level 2 (\"3\"): renderScale: expected 0.25 to 1; keeping the levels in use"},
        {with([](auto& l) { l[0].shadowResolution = 100; }),
         "Quality level 0 (\"1\"): shadowResolution: expected 256 to 8192 texels, got 100; keeping the levels in use"},
        {with([](auto& l) { l[2].name = "1"; }),
         "Quality level 2 (\"1\"): name: \"1\" is used twice; keeping the levels in use"},
    };
    for (const Case& c : cases) {
        // Without this, a message left by an earlier case could satisfy the check below.
        logs->clear();
        QualitySettings q(engine->log());
        // Moves off the starting index, so a refusal that fell back to level 0 would show.
        q.setLevel(2);
        EXPECT_FALSE(q.setLevels(c.levels));
        EXPECT_TRUE(logs->contains(LogLevel::Error, c.error)) << c.error;
        EXPECT_EQ(q.levelCount(), 3);
        EXPECT_EQ(q.level(), 2);
    }
}

// Index 2 has no entry in a list of two, so the current level moves to the last one left, index 1.
TEST_F(QualitySettingsTest, AShorterListClampsTheCurrentLevel) {
    QualitySettings q(engine->log());
    q.setLevel(2);
    auto levels = QualitySettings::defaultLevels();
    levels.resize(2);
    // The old level at index 1 is named "2"; the new name proves that the active level was taken
    // from the new list.
    levels[1].name = "Fast";
    ASSERT_TRUE(q.setLevels(levels));
    EXPECT_EQ(q.level(), 1);
    EXPECT_EQ(q.active().name, "Fast");
    EXPECT_EQ(q.active().antiAliasing, 0);
}

// Reading a record needs a context for object references. A quality level is read here without
// any, so both lookups throw and an unexpected call fails the test.
struct NoRefs : ReadContext {
    GameObject* resolveObject(const Json&) override { throw FieldError("no objects here"); }
    Component* resolveComponent(const Json&, const TypeInfo*) override { throw FieldError("no components here"); }
};

TEST_F(QualitySettingsTest, LevelsReadFromSettingsRecords) {
    NoRefs ctx;
    QualityLevel level;
    fieldType<QualityLevel>().read(&level,
                                   Json::parse(R"({"name": "Ultra", "shadows": "Hard", "antiAliasing": 8,
                                                   "renderScale": 1})"),
                                   ctx);
    EXPECT_EQ(level.name, "Ultra");
    EXPECT_EQ(level.shadows, ShadowQuality::Hard);
    EXPECT_EQ(level.antiAliasing, 8);
    try {
        fieldType<QualityLevel>().read(&level, Json::parse(R"({"shadows": "Fuzzy"})"), ctx);
        FAIL() << "an unknown shadow kind was accepted";
    } catch (const FieldError& e) {
        // The message starts with the name of the field, so a bad record in the settings can be
        // traced to the entry at fault.
        EXPECT_EQ(std::string(e.what()), "shadows: expected one of Off, Hard, Soft, got \"Fuzzy\"");
    }
}

}  // namespace
