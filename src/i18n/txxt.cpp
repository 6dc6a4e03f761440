/*
 * Maps a txxt value to the lang_static string behind it with one switch. The result is the address
 * of the static string itself, so the caller owns nothing and reads whatever text the string holds
 * at that moment.
 */
#include "i18n/txxt.h"

#include "i18n/lang_static.h"

const std::string* textOf(txxt member) {
    using L = lang_static;
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a member added without a case here.
    switch (member) {
    case txxt::graphic: return &L::graphic;
    case txxt::random_reward: return &L::RandomReward;
    case txxt::freemode: return &L::freeMode;
    case txxt::gifts: return &L::gifts;
    case txxt::hat: return &L::Hat;
    case txxt::interior: return &L::interior;
    case txxt::apply: return &L::apply;
    case txxt::plants: return &L::plants;
    case txxt::carpet: return &L::carpet;
    case txxt::chairs: return &L::chairs;
    case txxt::menu: return &L::menu;
    case txxt::loading: return &L::loading;
    case txxt::play: return &L::play;
    case txxt::buy: return &L::Buy;
    case txxt::tron: return &L::tron;
    case txxt::crown: return &L::crown;
    case txxt::share: return &L::share;
    case txxt::chapter1: return &L::story;
    case txxt::chapter2: return &L::chapter2;
    case txxt::run_mode: return &L::run_mode;
    case txxt::robot_vacum: return &L::robot_vacum;
    case txxt::kitchen: return &L::kitchen;
    case txxt::kitchen_close: return &L::kitchen_close;
    case txxt::timur: return &L::timur;
    case txxt::obstacle: return &L::obstacle;
    case txxt::crush_flower: return &L::crush_flower;
    case txxt::mouse: return &L::mouse;
    case txxt::more_mouse: return &L::more_mouse;
    case txxt::fire: return &L::fire;
    case txxt::bonus: return &L::bonus;
    // The member and key names differ here. A translate whose Value is 36 arrives at this case,
    // gets the address of find_sausage and puts that text on its label.
    case txxt::sausage: return &L::find_sausage;
    case txxt::more_food: return &L::more_food;
    case txxt::dogs: return &L::dogs;
    case txxt::rats: return &L::rats;
    case txxt::chapter2_locked: return &L::chapter2_locked;
    case txxt::freemode_locked: return &L::freemode_locked;
    case txxt::escapemode_locked: return &L::escape_mode_locked;
    case txxt::escape_description: return &L::escape_description;
    case txxt::freemode_description: return &L::freemode_description;
    case txxt::leaderboard: return &L::leaderboard;
    case txxt::get_for_ads: return &L::get_for_ads;
    case txxt::frame_rate: return &L::frameRate;
    case txxt::share_location: return &L::shareLocation;
    case txxt::daily_run: return &L::daily_run;
    case txxt::assist_title: return &L::assist_title;
    case txxt::assist_ghost: return &L::assist_ghost;
    case txxt::assist_mode: return &L::assist_mode;
    case txxt::assist_cones: return &L::assist_cones;
    case txxt::assist_done: return &L::assist_done;
    case txxt::best_runs: return &L::best_runs;
    case txxt::restart: return &L::restart;
    }
    // An enum with a fixed underlying type may hold any int32_t, so a number without a case, such
    // as 6, ends here. translate::start tests for this null before it reads the string.
    return nullptr;
}
