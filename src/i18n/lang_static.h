#pragma once
// lang_static: every text the menu, the shops, the level scripts, the result
// screen and the escape run show, one static text per key, in the current
// language. The table holds the Russian texts from its first read on; at
// start-up the ads manager may switch it once to English, German, French or
// Italian from the device language, and nothing switches it afterwards.
//
// Composed texts join a key's text and a decimal number with nothing in
// between: level8_2 + 3 reads "Rats left:3" in English, "Осталось крыс: 3"
// in Russian.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"

#include <string>
#include <string_view>

class lang_static {
public:
    // Menu words.
    static inline std::string skin;             // menu_lang
    static inline std::string level;
    static inline std::string upgrade;          // menu_lang
    static inline std::string max;              // Upgrade: an upgrade at its limit
    static inline std::string price;            // Upgrade: before the cost
    static inline std::string health;           // menu_lang, RandomUpgrade
    static inline std::string speed;            // menu_lang, RandomUpgrade
    static inline std::string Buy;              // menu_lang; the skin price of 100 coins
    static inline std::string privacy;
    static inline std::string win;              // GameController: a won level
    static inline std::string fail;             // GameController: a lost level
    // Level messages and counters (a counter is the text followed by the number).
    static inline std::string level1_1;         // Level1
    static inline std::string level1_2;         // Level1
    static inline std::string level1_3;         // Level1
    static inline std::string level2_1;         // Level2
    static inline std::string level3_1;         // Level3
    static inline std::string level3_2;         // Level3
    static inline std::string level3_3;         // Level3
    static inline std::string level4_1;         // Level4
    static inline std::string level4_2;         // Level4_dop
    static inline std::string level4_3;         // Level4
    static inline std::string level5_1;         // Level5
    static inline std::string level6_1;         // Level6
    static inline std::string level6_2;         // Level6
    static inline std::string level6_3;         // Level6
    static inline std::string level6_4;         // Level6 counter: flowers left
    static inline std::string level7_1;         // Level7
    static inline std::string level8_1;         // Level8
    static inline std::string level8_2;         // Level8 counter: rats left
    static inline std::string level9_1;         // Level9
    static inline std::string level10_1;        // Out1
    static inline std::string level11_1;        // Out2
    static inline std::string level11_2;        // Out2
    static inline std::string level12_1;        // Out3
    static inline std::string level12_2;        // Out3
    static inline std::string level12_3;        // Out3
    static inline std::string level13_1;        // Out4
    static inline std::string level13_2;        // Out4
    static inline std::string level13_3;        // Out4
    static inline std::string level13_4;        // Out4
    static inline std::string level14_1;        // Out5
    static inline std::string level14_2;        // Out5 counter: rats caught
    static inline std::string level15_1;        // Out6
    static inline std::string level15_2;        // Out6 counter: rats left
    static inline std::string levelinf_1;       // OutEnd
    // Settings, shop and menu words.
    static inline std::string graphic;
    static inline std::string low;              // graphics quality
    static inline std::string medium;           // graphics quality
    static inline std::string High;             // graphics quality
    static inline std::string frameRate;        // the settings' frame-rate switch
    // Sharing the location: the settings' switch and the start-up consent card.
    static inline std::string shareLocation;    // the settings' switch
    static inline std::string locationQuestion; // the card's question
    static inline std::string locationYes;      // the card's yes
    static inline std::string locationNo;       // the card's no
    static inline std::string RandomReward;
    static inline std::string restart;          // level_ui
    static inline std::string freeMode;         // level_ui
    static inline std::string freeModeError;
    static inline std::string gifts;
    static inline std::string Hat;
    static inline std::string interior;
    static inline std::string Buy_without;      // shops: before a price
    static inline std::string coins;            // shops: after a price
    static inline std::string apply;            // ChairBuy, CarpetBuy
    static inline std::string plants;
    static inline std::string chairs;
    static inline std::string carpet;
    static inline std::string selected;         // ChairBuy, CarpetBuy
    static inline std::string buyed;            // PlantsBuy
    static inline std::string menu;
    static inline std::string loading;
    static inline std::string play;
    static inline std::string tron;
    static inline std::string crown;
    static inline std::string share;
    // Chapter, mode and level titles.
    static inline std::string chapter1;         // shown by no screen; the story tab shows story
    static inline std::string chapter2;
    static inline std::string run_mode;
    static inline std::string robot_vacum;
    static inline std::string kitchen;
    static inline std::string kitchen_close;
    static inline std::string timur;            // a name: never translated
    static inline std::string obstacle;
    static inline std::string crush_flower;
    static inline std::string mouse;
    static inline std::string more_mouse;
    static inline std::string fire;
    static inline std::string bonus;
    static inline std::string find_sausage;
    static inline std::string more_food;
    static inline std::string dogs;
    static inline std::string rats;
    // Mode texts and run scores.
    static inline std::string chapter2_locked;
    static inline std::string escape_mode_locked;
    static inline std::string freemode_locked;
    static inline std::string escape_description;
    static inline std::string rekord;           // escape run: before the record
    static inline std::string freemode_description;
    static inline std::string leaderboard;
    static inline std::string score;            // escape run, leaderboard: before the score
    static inline std::string rang;             // leaderboard: before the rank
    static inline std::string get_for_ads;
    static inline std::string story;            // the story tab
    // The settings' Controls section (ControlsPanel).
    static inline std::string controls_title;
    static inline std::string controls_walk_up;
    static inline std::string controls_walk_down;
    static inline std::string controls_walk_left;
    static inline std::string controls_walk_right;
    static inline std::string controls_paw_left;
    static inline std::string controls_paw_right;
    static inline std::string controls_pause;
    static inline std::string controls_press_key;   // while a row waits for its key
    static inline std::string controls_taken;       // after the key, before the action that has it
    static inline std::string controls_reserved;    // after the key: one the game keeps (Enter, F11...)
    static inline std::string controls_reset;
    static inline std::string controls_back;
    static inline std::string controls_pad;         // before a game controller button's name ("Pad A")
    // Daily run, ghost, assist mode and vision cone colours.
    static inline std::string daily_run;        // the daily run's button
    static inline std::string daily_best;       // the daily run's button: before today's best
    static inline std::string best_runs;        // the leaderboard's switch: the best runs, not the days
    static inline std::string assist_title;     // the assist and accessibility panel
    static inline std::string assist_ghost;
    static inline std::string assist_mode;
    static inline std::string assist_cones;
    static inline std::string assist_on;
    static inline std::string assist_off;
    static inline std::string assist_done;      // closes the assist and accessibility panel
    static inline std::string cone_palette0;    // vision cone colours, one name per palette
    static inline std::string cone_palette1;
    static inline std::string cone_palette2;
    static inline std::string win_assist;       // GameController: a level won in assist mode
    // Each writes the text of every key in its language.
    static void en();
    static void de();
    static void fr();
    static void it();

    // The start-up choice from a device language code ("en", "de_AT.UTF-8",
    // "FR"): English, French, German and Italian switch the table; any other
    // language, Russian included, keeps the Russian texts.
    static void chooseFor(std::string_view deviceLanguage);
    // Appends the text of every key as it reads now (the letters the UI
    // prepares when a scene loads).
    static void appendTexts(std::string& out);

    // The Russian texts, as the static initialiser writes them (a new
    // process, for tests).
    static void resetToInitial();

    // Languages in the order of the built-in text table's columns.
    enum class Language { Russian, English, German, French, Italian };
    static constexpr int kLanguageCount = 5;
    // The built-in text of key in a language; null for an unknown key.
    static const char* builtIn(std::string_view key, Language language);

private:
    static void write(Language language);
};

template <>
inline void engine::registerType<lang_static>() {
    engine::reflectStatic<lang_static>("lang_static")
        .field("skin", &lang_static::skin)
        .field("level", &lang_static::level)
        .field("upgrade", &lang_static::upgrade)
        .field("max", &lang_static::max)
        .field("price", &lang_static::price)
        .field("health", &lang_static::health)
        .field("speed", &lang_static::speed)
        .field("Buy", &lang_static::Buy)
        .field("privacy", &lang_static::privacy)
        .field("win", &lang_static::win)
        .field("fail", &lang_static::fail)
        .field("level1_1", &lang_static::level1_1)
        .field("level1_2", &lang_static::level1_2)
        .field("level1_3", &lang_static::level1_3)
        .field("level2_1", &lang_static::level2_1)
        .field("level3_1", &lang_static::level3_1)
        .field("level3_2", &lang_static::level3_2)
        .field("level3_3", &lang_static::level3_3)
        .field("level4_1", &lang_static::level4_1)
        .field("level4_2", &lang_static::level4_2)
        .field("level4_3", &lang_static::level4_3)
        .field("level5_1", &lang_static::level5_1)
        .field("level6_1", &lang_static::level6_1)
        .field("level6_2", &lang_static::level6_2)
        .field("level6_3", &lang_static::level6_3)
        .field("level6_4", &lang_static::level6_4)
        .field("level7_1", &lang_static::level7_1)
        .field("level8_1", &lang_static::level8_1)
        .field("level8_2", &lang_static::level8_2)
        .field("level9_1", &lang_static::level9_1)
        .field("level10_1", &lang_static::level10_1)
        .field("level11_1", &lang_static::level11_1)
        .field("level11_2", &lang_static::level11_2)
        .field("level12_1", &lang_static::level12_1)
        .field("level12_2", &lang_static::level12_2)
        .field("level12_3", &lang_static::level12_3)
        .field("level13_1", &lang_static::level13_1)
        .field("level13_2", &lang_static::level13_2)
        .field("level13_3", &lang_static::level13_3)
        .field("level13_4", &lang_static::level13_4)
        .field("level14_1", &lang_static::level14_1)
        .field("level14_2", &lang_static::level14_2)
        .field("level15_1", &lang_static::level15_1)
        .field("level15_2", &lang_static::level15_2)
        .field("levelinf_1", &lang_static::levelinf_1)
        .field("graphic", &lang_static::graphic)
        .field("low", &lang_static::low)
        .field("medium", &lang_static::medium)
        .field("High", &lang_static::High)
        .field("frameRate", &lang_static::frameRate)
        .field("shareLocation", &lang_static::shareLocation)
        .field("locationQuestion", &lang_static::locationQuestion)
        .field("locationYes", &lang_static::locationYes)
        .field("locationNo", &lang_static::locationNo)
        .field("RandomReward", &lang_static::RandomReward)
        .field("restart", &lang_static::restart)
        .field("freeMode", &lang_static::freeMode)
        .field("freeModeError", &lang_static::freeModeError)
        .field("gifts", &lang_static::gifts)
        .field("Hat", &lang_static::Hat)
        .field("interior", &lang_static::interior)
        .field("Buy_without", &lang_static::Buy_without)
        .field("coins", &lang_static::coins)
        .field("apply", &lang_static::apply)
        .field("plants", &lang_static::plants)
        .field("chairs", &lang_static::chairs)
        .field("carpet", &lang_static::carpet)
        .field("selected", &lang_static::selected)
        .field("buyed", &lang_static::buyed)
        .field("menu", &lang_static::menu)
        .field("loading", &lang_static::loading)
        .field("play", &lang_static::play)
        .field("tron", &lang_static::tron)
        .field("crown", &lang_static::crown)
        .field("share", &lang_static::share)
        .field("chapter1", &lang_static::chapter1)
        .field("chapter2", &lang_static::chapter2)
        .field("run_mode", &lang_static::run_mode)
        .field("robot_vacum", &lang_static::robot_vacum)
        .field("kitchen", &lang_static::kitchen)
        .field("kitchen_close", &lang_static::kitchen_close)
        .field("timur", &lang_static::timur)
        .field("obstacle", &lang_static::obstacle)
        .field("crush_flower", &lang_static::crush_flower)
        .field("mouse", &lang_static::mouse)
        .field("more_mouse", &lang_static::more_mouse)
        .field("fire", &lang_static::fire)
        .field("bonus", &lang_static::bonus)
        .field("find_sausage", &lang_static::find_sausage)
        .field("more_food", &lang_static::more_food)
        .field("dogs", &lang_static::dogs)
        .field("rats", &lang_static::rats)
        .field("chapter2_locked", &lang_static::chapter2_locked)
        .field("escape_mode_locked", &lang_static::escape_mode_locked)
        .field("freemode_locked", &lang_static::freemode_locked)
        .field("escape_description", &lang_static::escape_description)
        .field("rekord", &lang_static::rekord)
        .field("freemode_description", &lang_static::freemode_description)
        .field("leaderboard", &lang_static::leaderboard)
        .field("score", &lang_static::score)
        .field("rang", &lang_static::rang)
        .field("get_for_ads", &lang_static::get_for_ads)
        .field("story", &lang_static::story)
        .field("controls_title", &lang_static::controls_title)
        .field("controls_walk_up", &lang_static::controls_walk_up)
        .field("controls_walk_down", &lang_static::controls_walk_down)
        .field("controls_walk_left", &lang_static::controls_walk_left)
        .field("controls_walk_right", &lang_static::controls_walk_right)
        .field("controls_paw_left", &lang_static::controls_paw_left)
        .field("controls_paw_right", &lang_static::controls_paw_right)
        .field("controls_pause", &lang_static::controls_pause)
        .field("controls_press_key", &lang_static::controls_press_key)
        .field("controls_taken", &lang_static::controls_taken)
        .field("controls_reserved", &lang_static::controls_reserved)
        .field("controls_reset", &lang_static::controls_reset)
        .field("controls_back", &lang_static::controls_back)
        .field("controls_pad", &lang_static::controls_pad)
        .field("daily_run", &lang_static::daily_run)
        .field("daily_best", &lang_static::daily_best)
        .field("best_runs", &lang_static::best_runs)
        .field("assist_title", &lang_static::assist_title)
        .field("assist_ghost", &lang_static::assist_ghost)
        .field("assist_mode", &lang_static::assist_mode)
        .field("assist_cones", &lang_static::assist_cones)
        .field("assist_on", &lang_static::assist_on)
        .field("assist_off", &lang_static::assist_off)
        .field("assist_done", &lang_static::assist_done)
        .field("cone_palette0", &lang_static::cone_palette0)
        .field("cone_palette1", &lang_static::cone_palette1)
        .field("cone_palette2", &lang_static::cone_palette2)
        .field("win_assist", &lang_static::win_assist);
    lang_static::resetToInitial();
    engine::Statics::add("lang_static", [] { lang_static::resetToInitial(); });
}
