// The older table of texts with its switchers, its label fillers, and the
// privacy notice.

#include "engine/data/PersistentStore.h"
#include "engine/data/Settings.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/services/WebPages.h"
#include "i18n/Privacy.h"
#include "i18n/elemets.h"
#include "i18n/exit.h"
#include "i18n/lang_static.h"
#include "i18n/language.h"
#include "i18n/set_lang.h"
#include "state/SaveS.h"
#include "support/TestEngine.h"

#include <unistd.h>

#include <filesystem>

namespace {

using Language = language::Language;

// The table's texts are static members, so the address is taken without an object. The cast holds
// only while each registered field of language is a std::string.
std::string& field(const engine::FieldInfo& f) { return *static_cast<std::string*>(f.address(nullptr)); }

// Walks the registered fields rather than a written list, so a text added to the table is checked
// without touching the tests. The context names the failing case in the message.
void expectTable(Language which, const char* context) {
    for (const auto& f : engine::typeOf<language>().fields)
        EXPECT_EQ(field(f), language::builtIn(f.name, which)) << context << ": " << f.name;
}

// The tables under test are static and outlive an engine, so a test that depends on the device
// language calls startOn first and creates its objects afterwards, in the new engine.
class LanguageTest : public test::EngineTest {
protected:
    // The game started afresh on a device set to code.
    void startOn(const char* code) {
        // The old engine shuts down before the statics are reset and the new one is built after,
        // so nothing from the previous start carries over into the next case of a loop.
        engine->shutdown();
        engine::Statics::resetAll();
        engine = std::make_unique<engine::Engine>(12345);
        // A new engine brings its own log, so the fixture's sink has to be attached again.
        // Clearing it first makes later message counts cover this start alone.
        engine->log().clearSinks();
        logs->clear();
        engine->log().addSink(logs);
        // The lookup answers null for every name and the path list is empty, which leaves code as
        // the only language hint the service is given.
        engine->addService<engine::DeviceLanguage>(
            code, [](const char*) -> const char* { return nullptr; }, std::vector<std::filesystem::path>{});
    }
    set_lang* switcher() { return make("Languages")->addComponent<set_lang>(); }
    engine::Text* label(const char* name) { return make(name)->addComponent<engine::Text>(); }
};

TEST_F(LanguageTest, EmptyUntilTheFirstSwitcherIsCreated) {
    for (const auto& f : engine::typeOf<language>().fields) EXPECT_TRUE(field(f).empty()) << f.name;
}

TEST_F(LanguageTest, SwitcherChoosesFromTheDevice) {
    struct Case {
        const char* device;
        Language expected;
    };
    // Only "ru" leads to Russian; a language the older table has no start choice for, such as
    // "es", and an empty code both end in English.
    const Case cases[] = {{"de", Language::English}, {"en", Language::English}, {"es", Language::English},
                          {"", Language::English},   {"ru", Language::Russian}};
    for (const auto& c : cases) {
        startOn(c.device);
        // No frame runs before the check, so the table must be filled while the component is being
        // added.
        switcher();
        expectTable(c.expected, c.device);
    }
}

TEST_F(LanguageTest, GermanDeviceMainTableGermanOlderTableEnglish) {
    startOn("de");
    lang_static::chooseFor(engine->service<engine::DeviceLanguage>()->code());
    switcher();
    EXPECT_EQ(lang_static::kitchen, "Küche");
    EXPECT_EQ(language::exit, "EXIT");
}

TEST_F(LanguageTest, ButtonsSwitchTheTableButNeverTheMainOne) {
    struct Case {
        void (set_lang::*button)();
        Language expected;
        // Kept apart from builtIn because the Spanish, French and Portuguese buttons are expected
        // to end with the English "Level ", while Russian has its own text.
        const char* level;  // the level text after an English start
    };
    const Case cases[] = {
        {&set_lang::spanish, Language::Spanish, "Level "},
        {&set_lang::french, Language::French, "Level "},
        {&set_lang::port, Language::Portuguese, "Level "},
        {&set_lang::rus, Language::Russian, "УРОВЕНЬ "},
        {&set_lang::eng, Language::English, "Level "},
    };
    startOn("en");
    set_lang* s = switcher();
    // A copy, so that the comparison after all the presses is with the text from before the first
    // one.
    const std::string mainPlay = lang_static::play;
    for (const auto& c : cases) {
        // Each case begins from English, so a text that a button leaves alone cannot come from the
        // previous case.
        s->eng();
        (s->*c.button)();
        for (const auto& f : engine::typeOf<language>().fields) {
            if (f.name == "level") EXPECT_EQ(language::level, c.level) << int(c.expected);
            else EXPECT_EQ(field(f), language::builtIn(f.name, c.expected)) << int(c.expected) << ": " << f.name;
        }
    }
    EXPECT_EQ(lang_static::play, mainPlay);
}

TEST_F(LanguageTest, CaptionsBuiltAfterASwitchShowItAndEarlierOnesKeepTheirText) {
    startOn("en");
    set_lang* s = switcher();
    auto* before = make("Before")->addComponent<elemets>();
    before->fail = label("FailBefore");
    // This frame lets the component fill its label while the table is still English; without it
    // the label would first be filled after the switch to Spanish.
    frames(1);
    EXPECT_EQ(before->fail->text, "Level Fail");

    s->spanish();
    auto* after = make("After")->addComponent<elemets>();
    after->exit = label("Exit");
    after->finish = label("Finish");
    after->fail = label("Fail");
    after->intro = label("Intro");
    frames(1);
    EXPECT_EQ(after->fail->text, "Error \n de nivel");  // two lines
    EXPECT_EQ(after->finish->text, "Nivel \n de acabado");
    EXPECT_EQ(after->exit->text, "SALIR");
    EXPECT_EQ(after->intro->text, "SALTAR INTRO");
    // Another frame has run since the switch, so this also shows that a filled caption is not
    // refreshed frame by frame.
    EXPECT_EQ(before->fail->text, "Level Fail");
}

TEST_F(LanguageTest, ExitLabelFollowsASwitchAtTheNextPhysicsStep) {
    startOn("ru");
    set_lang* s = switcher();
    auto* go = make("ExitButton");
    auto* text = go->addComponent<engine::Text>();
    // The word class is needed because the C library's function exit hides the type of the same
    // name.
    go->addComponent<class exit>();
    frames(2, 0.02);
    EXPECT_EQ(text->text, "ВЫЙТИ");
    s->french();
    // One frame of 0.02 must be enough for the label to pick up the new text, unlike the captions
    // of elemets, which stay as built.
    frames(1, 0.02);
    EXPECT_EQ(text->text, "SORTIE");
}

class PrivacyTest : public LanguageTest {
protected:
    // The process id keeps test processes running side by side out of each other's folder, and the
    // removal clears what an earlier process with the same id may have left.
    PrivacyTest() {
        dir = std::filesystem::temp_directory_path() / ("kitten-privacy-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    ~PrivacyTest() override {
        // StaticValues was handed a raw pointer to the store, so it is unbound before the store is
        // destroyed.
        StaticValues::bindStore(nullptr, nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
    }
    // A device, a store, the settings, recorded web pages and a notice scene.
    void startOn(const char* code, const char* policyAddress = nullptr) {
        // The store was built on the old engine's log, so it is unbound and destroyed before the
        // base startOn replaces that engine.
        StaticValues::bindStore(nullptr, nullptr);
        store.reset();
        LanguageTest::startOn(code);
        store = std::make_unique<engine::PersistentStore>(engine->log(), engine::PersistentStore::fileIn(dir));
        StaticValues::bindStore(store.get(), &engine->log());
        auto& settings = engine->addService<engine::Settings>(engine->log());
        if (policyAddress) settings.set("privacy.policyUrl", policyAddress, "the test");
        pages = &engine->addService<engine::WebPages>(engine->log());
        pages->recordOnly();

        notice = make("Notice")->addComponent<Privacy>();
        notice->window = make("Window");
        notice->text = label("Text");
        notice->cancel = label("Cancel");
        notice->accept_t = label("Accept");
        // A marker text: a label still holding it after a frame was not written by the notice,
        // which is what the Russian case checks.
        for (auto* l : {notice->text.get(), notice->cancel.get(), notice->accept_t.get()}) l->text = "из сцены";
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::PersistentStore> store;
    engine::WebPages* pages = nullptr;
    Privacy* notice = nullptr;
};

TEST_F(PrivacyTest, EnglishTextsOnEveryDeviceButARussianOne) {
    struct Case {
        const char* device;
        bool english;
    };
    for (const Case& c : {Case{"de", true}, Case{"en", true}, Case{"es", true}, Case{"ru", false}}) {
        startOn(c.device);
        frames(1);
        if (c.english) {
            EXPECT_EQ(notice->cancel->text, "Privacy Policy") << c.device;
            EXPECT_EQ(notice->accept_t->text, "Accept") << c.device;
            // Searching from position 0 and expecting 0 checks only how the long text begins.
            EXPECT_EQ(notice->text->text.rfind("We use device identifiers", 0), 0u) << c.device;
        } else {
            for (auto* l : {notice->text.get(), notice->cancel.get(), notice->accept_t.get()}) EXPECT_EQ(l->text, "из сцены");
        }
    }
}

TEST_F(PrivacyTest, ShownWhileFirstEnterAndLoggedAtStart) {
    for (bool firstEnter : {true, false}) {
        startOn("en");
        // Set before the first frame, since the notice decides there whether its window shows.
        StaticValues::firstEnter = firstEnter;
        frames(1);
        EXPECT_EQ(notice->window->activeSelf(), firstEnter);
        EXPECT_TRUE(logs->contains(engine::LogLevel::Info, firstEnter ? "True" : "False"));
    }
}

TEST_F(PrivacyTest, AcceptAndCloseDismissForTheRunAndSave) {
    for (bool byClose : {false, true}) {
        startOn("en");
        frames(1);
        // The second pass starts on the folder the first one saved into, and the notice must still
        // show: a dismissal lasts for the run, not beyond it.
        ASSERT_TRUE(notice->window->activeSelf());
        StaticValues::coins = 77;  // an unsaved change, saved with the consent
        if (byClose) notice->close();
        else notice->accept();
        EXPECT_FALSE(StaticValues::firstEnter);
        EXPECT_FALSE(notice->window->activeSelf());
        // The default of -1 tells a missing entry from a saved one.
        EXPECT_EQ(store->getInt("coins", -1), 77);

        // The notice's scene again in the same run: it stays hidden.
        auto* again = make("NoticeAgain")->addComponent<Privacy>();
        again->window = make("Window2");
        frames(1);
        EXPECT_FALSE(again->window->activeSelf());
    }
}

TEST_F(PrivacyTest, PolicyPageOpensOnlyForWebAddressesAndTheNoticeStays) {
    struct Case {
        const char* setting;  // null: not set
        const char* opened;   // null: refused
    };
    const Case cases[] = {
        {nullptr, Privacy::kDefaultPolicyAddress},
        {"https://example.org/kitten/privacy", "https://example.org/kitten/privacy"},
        {"http://example.org/p?x=1", "http://example.org/p?x=1"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"https://example.org/a b", nullptr},
        {"ftp://example.org/p", nullptr},
    };
    for (const auto& c : cases) {
        startOn("en", c.setting);
        frames(1);
        notice->privacy();
        if (c.opened) {
            EXPECT_EQ(pages->recorded(), std::vector<std::string>{c.opened});
        } else {
            EXPECT_TRUE(pages->recorded().empty()) << c.setting;
            // Exactly one warning, counted from this case's start because startOn emptied the log.
            EXPECT_EQ(logs->count(engine::LogLevel::Warning), 1u) << c.setting;
        }
        // Looking at the policy is not consent, so neither the flag nor the window may change,
        // whether the address was opened or refused.
        EXPECT_TRUE(StaticValues::firstEnter);
        EXPECT_TRUE(notice->window->activeSelf());
    }
}

}  // namespace
