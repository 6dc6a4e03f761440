// The main table of texts: every key in all five languages, the rules the
// translations keep, composed counters, the start-up choice and the labels.

#include "i18n/lang_static.h"
#include "i18n/menu_lang.h"
#include "i18n/translate.h"
#include "support/TestEngine.h"

#include <string>

namespace {

using Language = lang_static::Language;

// Checks the texts held in the static strings of lang_static, which a language switch overwrites
// in place. The tests walk these strings through the engine's type information and compare them
// with builtIn(), the table for each language. Because the fields are static, address() needs no
// object and takes null. Labels copy their text from the same strings when they start, so the
// later tests choose a language first and build the label after it.
std::string& field(const engine::FieldInfo& f) { return *static_cast<std::string*>(f.address(nullptr)); }

// Russian has no switch function of its own: it is the initial table, so choosing it means a
// reset. A new language needs a case here and an entry in kAll.
void use(Language language) {
    switch (language) {
    case Language::Russian: lang_static::resetToInitial(); break;
    case Language::English: lang_static::en(); break;
    case Language::German: lang_static::de(); break;
    case Language::French: lang_static::fr(); break;
    case Language::Italian: lang_static::it(); break;
    }
}

const Language kAll[] = {Language::Russian, Language::English, Language::German, Language::French, Language::Italian};
// The languages compared with English. Russian is not among them.
const Language kTranslated[] = {Language::German, Language::French, Language::Italian};

// The length is checked first because the subtraction is unsigned: for a text shorter than the
// ending it would wrap round, and compare() would throw.
bool endsWith(const std::string& s, std::string_view end) { return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0; }

class LangStaticTest : public test::EngineTest {};

TEST_F(LangStaticTest, EveryKeyHasATextInEveryLanguageAndEachSwitchWritesThemAll) {
    // The count is pinned, so adding or removing a text means changing this number too.
    ASSERT_EQ(engine::typeOf<lang_static>().fields.size(), 131u);
    for (Language language : kAll) {
        // Start from another language so a key left unwritten would show.
        use(language == Language::English ? Language::German : Language::English);
        use(language);
        for (const auto& f : engine::typeOf<lang_static>().fields) {
            // A key without an entry gives null, which has to stop the test before a string is
            // built from it.
            const char* text = lang_static::builtIn(f.name, language);
            ASSERT_NE(text, nullptr) << f.name << " in language " << int(language);
            EXPECT_FALSE(std::string(text).empty()) << f.name << " in language " << int(language);
            // Compares what the switch wrote into the static string with the table, so a key
            // assigned the wrong text is found as well.
            EXPECT_EQ(field(f), text) << f.name << " in language " << int(language);
        }
    }
}

TEST_F(LangStaticTest, TranslationsDifferFromEnglishWhereTheyShould) {
    // A few texts read the same in several languages (MAXIMUM, Timur); a
    // German, French or Italian table mostly equal to English is a copy.
    for (Language language : kTranslated) {
        int same = 0;
        // One side is made a std::string so that the characters are compared and not two pointers.
        // Each equal text adds 1.
        for (const auto& f : engine::typeOf<lang_static>().fields)
            same += std::string(lang_static::builtIn(f.name, language)) == lang_static::builtIn(f.name, Language::English);
        // At most 7 of the 131 texts may match English.
        EXPECT_LT(same, 8) << int(language);
    }
}

TEST_F(LangStaticTest, RulesEveryLanguageKeeps) {
    for (Language language : kAll) {
        use(language);
        const int l = int(language);
        // Callers put a number straight after this text and the coins text straight after the
        // number, so both spaces must be in the texts: "Buy for " + "500" + " coins".
        EXPECT_TRUE(endsWith(lang_static::Buy_without, " ")) << l;
        EXPECT_EQ(lang_static::coins.front(), ' ') << l;
        for (const std::string* scoreText : {&lang_static::rekord, &lang_static::score, &lang_static::rang})
            EXPECT_TRUE(endsWith(*scoreText, ": ")) << *scoreText;
        for (const std::string* counter :
             {&lang_static::level6_4, &lang_static::level8_2, &lang_static::level14_2, &lang_static::level15_2}) {
            // English counters end in a bare colon and give "Rats left:3", while the other
            // languages add a space and give "Осталось крыс: 3".
            if (language == Language::English) EXPECT_TRUE(endsWith(*counter, ":") && !endsWith(*counter, ": ")) << *counter;
            else EXPECT_TRUE(endsWith(*counter, ": ")) << *counter;
        }
        EXPECT_NE(lang_static::Buy.find("100"), std::string::npos) << l;
        // The line break inside this text is the pair of carriage return and line feed, not a line
        // feed alone.
        EXPECT_NE(lang_static::freeModeError.find("\r\n"), std::string::npos) << l;
        if (language == Language::Russian) {
            EXPECT_EQ(lang_static::timur, "Тимур");
            // The Russian sentence has the name in an inflected form, so the search is for "Даны"
            // and not for the basic form.
            EXPECT_NE(lang_static::level6_2.find("Даны"), std::string::npos);
        } else {
            EXPECT_EQ(lang_static::timur, "Timur") << l;
            EXPECT_NE(lang_static::level6_2.find("Dana"), std::string::npos) << l;
        }
    }
}

TEST_F(LangStaticTest, RussianIsTheInitialTable) {
    // No language is chosen before this line, so the test also shows that a fresh start has the
    // Russian texts in place.
    EXPECT_EQ(lang_static::skin, "Окрас");
    EXPECT_EQ(lang_static::score, "C\xD1\x87\xD1\x91\xD1\x82: ");  // a Latin C, then "чёт: "
    EXPECT_EQ(lang_static::freeModeError, "Свободный режим доступен после \r\n10 уровня");
}

TEST_F(LangStaticTest, ComposedTexts) {
    struct Case {
        Language language;
        std::string composed;
        std::string expected;
    };
    // Switches the language and builds the text at once. The result is a string of its own, so the
    // switch made for the next row cannot change it.
    auto compose = [](Language language, auto build) {
        use(language);
        return build();
    };
    const Case cases[] = {
        {Language::English, compose(Language::English, [] { return lang_static::level8_2 + std::to_string(3); }), "Rats left:3"},
        {Language::Russian, compose(Language::Russian, [] { return lang_static::level8_2 + std::to_string(3); }), "Осталось крыс: 3"},
        {Language::English, compose(Language::English, [] { return lang_static::level6_4 + std::to_string(12); }), "Flowers left:12"},
        {Language::English, compose(Language::English, [] { return lang_static::level14_2 + std::to_string(10); }), "Rats caught:10"},
        {Language::German, compose(Language::German, [] { return lang_static::level15_2 + std::to_string(2); }), "Übrige Ratten: 2"},
        {Language::English, compose(Language::English, [] { return lang_static::Buy_without + std::to_string(500) + lang_static::coins; }), "Buy for 500 coins"},
        {Language::Russian, compose(Language::Russian, [] { return lang_static::Buy_without + std::to_string(500) + lang_static::coins; }), "Купить за 500 монет"},
        {Language::English, compose(Language::English, [] { return lang_static::price + ":" + std::to_string(25); }), "Price:25"},
        {Language::English, compose(Language::English, [] { return "+1 " + lang_static::health; }), "+1 Health"},
        {Language::English, compose(Language::English, [] { return lang_static::score + std::to_string(120); }), "Score: 120"},
        {Language::Italian, compose(Language::Italian, [] { return lang_static::rekord + std::to_string(7); }), "Il tuo record: 7"},
    };
    // Both sides were fixed while the table was made, so the language in force now plays no part.
    for (const auto& c : cases) EXPECT_EQ(c.composed, c.expected) << int(c.language);
}

TEST_F(LangStaticTest, StartUpChoiceFromTheDeviceLanguage) {
    struct Case {
        const char* device;
        Language expected;
    };
    // The part after the language code is ignored, as in de_AT.UTF-8 and it-IT, and capitals are
    // accepted, as in FR. Codes without a table of their own, such as es and zh, and an empty
    // string end in Russian.
    const Case cases[] = {
        {"es", Language::Russian}, {"ru", Language::Russian},  {"uk_UA.UTF-8", Language::Russian},
        {"zh", Language::Russian}, {"", Language::Russian},    {"de", Language::German},
        {"de_AT.UTF-8", Language::German}, {"en", Language::English}, {"FR", Language::French},
        {"it-IT", Language::Italian},
    };
    for (const auto& c : cases) {
        // Every case starts from the initial table, so texts chosen by the case before cannot pass
        // for a result of this one.
        lang_static::resetToInitial();
        lang_static::chooseFor(c.device);
        for (const auto& f : engine::typeOf<lang_static>().fields)
            ASSERT_EQ(field(f), lang_static::builtIn(f.name, c.expected)) << c.device << ": " << f.name;
    }
}

// Builds text labels with a translate component beside them and checks what they show after their
// first frame.
class LabelTest : public test::EngineTest {
protected:
    // The component takes up Value when it starts in the next frame, so setting it after
    // addComponent is early enough. The scene text is put in first, to show whether it gets
    // replaced.
    engine::Text* label(const char* name, txxt value, const char* sceneText = "scene text") {
        auto* go = make(name);
        auto* text = go->addComponent<engine::Text>();
        text->text = sceneText;
        go->addComponent<translate>()->Value = value;
        return text;
    }
};

TEST_F(LabelTest, TranslateShowsTheKeyOfItsMember) {
    struct Case {
        Language language;
        txxt member;
        const char* expected;
    };
    // The last two rows cast 6 and 47, numbers that lie in gaps of the enum. Such a value must
    // leave the label as the scene wrote it.
    const Case cases[] = {
        {Language::English, txxt::chapter1, "Story"},
        {Language::English, txxt::buy, "Buy for 100 coins"},
        {Language::English, txxt::sausage, "Sausage search"},
        {Language::English, txxt::escapemode_locked, "Escape mode will unlock after you pass 5 levels in the first chapter."},
        {Language::Russian, txxt::chapter1, "История"},
        {Language::German, txxt::hat, "Hüte"},
        {Language::French, txxt::random_reward, "Amélioration aléatoire"},
        {Language::Italian, txxt::get_for_ads, "Ottieni la ricompensa"},
        // Values that are no member keep the scene's text.
        {Language::English, txxt(6), "scene text"},
        {Language::English, txxt(47), "scene text"},
    };
    for (const auto& c : cases) {
        // The language is switched before the label exists, because a label takes its text as it
        // starts.
        use(c.language);
        engine::Text* text = label("Label", c.member);
        frames(1);
        EXPECT_EQ(text->text, c.expected) << int(c.member);
    }
}

TEST_F(LabelTest, EveryMemberShowsANonEmptyText) {
    for (const auto& [name, value] : engine::enumOf<txxt>().members) {
        // textOf() gives a pointer, which is checked for null before the text is read.
        const std::string* text = textOf(txxt(value));
        ASSERT_NE(text, nullptr) << name;
        EXPECT_FALSE(text->empty()) << name;
    }
    // Counts the named members only, so the gaps in the numbering do not add to it.
    EXPECT_EQ(engine::enumOf<txxt>().members.size(), 51u);
}

TEST_F(LabelTest, LabelBuiltBeforeTheChoiceKeepsRussian) {
    engine::Text* text = label("Play", txxt::play);
    frames(1);
    lang_static::en();
    // Several frames pass after the switch to show that a started label is not refreshed later
    // either. Code that changes the language must do so before labels start.
    frames(3);
    EXPECT_EQ(text->text, "Играть");
}

TEST_F(LabelTest, MenuLangFillsItsLabelsAndKeepsTimeRunning) {
    lang_static::en();
    auto* go = make("Menu");
    auto* menu = go->addComponent<menu_lang>();
    engine::Text* labels[5];
    // The loop variable is a reference to the pointer, so the assignment fills the array itself.
    for (auto*& l : labels) l = make("Label")->addComponent<engine::Text>();
    // All five links are set before the first frame, in which menu_lang fills the labels.
    menu->speed = labels[0];
    menu->upgrade = labels[1];
    menu->skin = labels[2];
    menu->buy = labels[3];
    menu->health = labels[4];
    frames(1);
    EXPECT_EQ(labels[0]->text, "Speed");
    EXPECT_EQ(labels[1]->text, "Upgrade");
    EXPECT_EQ(labels[2]->text, "Skin");
    EXPECT_EQ(labels[3]->text, "Buy for 100 coins");
    EXPECT_EQ(labels[4]->text, "Health");

    // A scale of 0 stands for paused time. The frame still runs, and menu_lang sets the scale back
    // to 1 in it.
    engine->time().timeScale = 0;
    frames(1);
    EXPECT_EQ(engine->time().timeScale, 1);
}

}  // namespace
