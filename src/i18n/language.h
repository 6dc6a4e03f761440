#pragma once
// language: the older table of texts for a few level-screen labels (exit,
// skip intro, level failed and finished captions). It has languages of its
// own (Russian, English, Spanish, French, Portuguese) and is independent of
// lang_static: switching one never changes the other. Every text is empty
// until the first set_lang fills the table.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"

#include <string>

class language {
public:
    static inline std::string coins;            // before a coin count
    static inline std::string close;
    static inline std::string claim;
    static inline std::string day;              // before a day number
    static inline std::string grab_sasuasage;
    static inline std::string an_go_home;
    static inline std::string play;
    static inline std::string speed;
    static inline std::string apply;
    static inline std::string buy;
    static inline std::string exit;             // elemets, exit
    static inline std::string skip_intro;       // elemets
    static inline std::string level_fail;       // elemets; two lines in some languages
    static inline std::string level_finish;     // elemets
    static inline std::string rate_block_text;
    static inline std::string level;            // written in Russian and English only

    static void ru();
    static void en();

    // Languages in the order of the built-in table's columns.
    enum class Language { Russian, English, Spanish, French, Portuguese };
    // Every key with that language's text; a key the language has no text
    // for (level in Spanish, French and Portuguese) keeps its text.
    static void fill(Language language);
    // The built-in text of key, null when the language has none.
    static const char* builtIn(std::string_view key, Language language);

    // Every text empty again, as before the first fill (a new process, for tests).
    static void resetToInitial();
};

template <>
inline void engine::registerType<language>() {
    engine::reflectStatic<language>("language")
        .field("coins", &language::coins)
        .field("close", &language::close)
        .field("claim", &language::claim)
        .field("day", &language::day)
        .field("grab_sasuasage", &language::grab_sasuasage)
        .field("an_go_home", &language::an_go_home)
        .field("play", &language::play)
        .field("speed", &language::speed)
        .field("apply", &language::apply)
        .field("buy", &language::buy)
        .field("exit", &language::exit)
        .field("skip_intro", &language::skip_intro)
        .field("level_fail", &language::level_fail)
        .field("level_finish", &language::level_finish)
        .field("rate_block_text", &language::rate_block_text)
        .field("level", &language::level);
    engine::Statics::add("language", [] { language::resetToInitial(); });
}
