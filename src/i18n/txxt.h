/*
 * Defines the numbered choices of text for a label, declares the lookup from a choice to its
 * string, and registers the choices by name with the engine's reflection. A translate component
 * holds one of these values and passes it to textOf when it starts.
 */
#pragma once
// txxt: the texts a translate label can show. Several members show a key of
// another name (chapter1 shows story, buy shows Buy); textOf is the mapping.

#include "engine/core/Reflect.h"

#include <cstdint>
#include <string>

// The numbers are written out, so adding or removing a member does not shift the others. The
// underlying type is fixed to int32_t, which sets the size and makes a number without a member
// still a valid value to pass around.
enum class txxt : int32_t {
    graphic = 0,
    random_reward = 1,
    freemode = 2,
    gifts = 3,
    hat = 4,
    interior = 5,
    // No member has the value 6; without the explicit 7, apply would slide down to it.
    apply = 7,
    plants = 8,
    carpet = 9,
    chairs = 10,
    // The sequence skips 11 as well, so a member's value is not its position in the list: menu is
    // the eleventh entry but has the value 12.
    menu = 12,
    loading = 13,
    play = 14,
    buy = 15,
    tron = 18,
    crown = 19,
    share = 22,
    chapter1 = 23,
    chapter2 = 24,
    run_mode = 25,
    robot_vacum = 26,
    kitchen = 27,
    kitchen_close = 28,
    timur = 29,
    obstacle = 30,
    crush_flower = 31,
    mouse = 32,
    more_mouse = 33,
    fire = 34,
    bonus = 35,
    sausage = 36,
    more_food = 37,
    dogs = 38,
    rats = 39,
    chapter2_locked = 40,
    freemode_locked = 41,
    escapemode_locked = 42,
    escape_description = 43,
    freemode_description = 44,
    leaderboard = 48,
    get_for_ads = 49,
    frame_rate = 50,
    restart = 51,  // the result panel's retry button
};

// The current text of the key that member shows; null for a value that is
// no member.
const std::string* textOf(txxt member);

// A full specialization of a function template is not inline by itself. Without the keyword,
// including this header in several source files would define the function more than once.
template <>
inline void engine::registerType<txxt>() {
    // The names are separate strings, so renaming an enumerator leaves its registered name as it
    // was. A new member needs an entry here as well as its enumerator and its case in textOf.
    engine::reflectEnum<txxt>(
        "txxt", {{"graphic", txxt::graphic},
                 {"random_reward", txxt::random_reward},
                 {"freemode", txxt::freemode},
                 {"gifts", txxt::gifts},
                 {"hat", txxt::hat},
                 {"interior", txxt::interior},
                 {"apply", txxt::apply},
                 {"plants", txxt::plants},
                 {"carpet", txxt::carpet},
                 {"chairs", txxt::chairs},
                 {"menu", txxt::menu},
                 {"loading", txxt::loading},
                 {"play", txxt::play},
                 {"buy", txxt::buy},
                 {"tron", txxt::tron},
                 {"crown", txxt::crown},
                 {"share", txxt::share},
                 {"chapter1", txxt::chapter1},
                 {"chapter2", txxt::chapter2},
                 {"run_mode", txxt::run_mode},
                 {"robot_vacum", txxt::robot_vacum},
                 {"kitchen", txxt::kitchen},
                 {"kitchen_close", txxt::kitchen_close},
                 {"timur", txxt::timur},
                 {"obstacle", txxt::obstacle},
                 {"crush_flower", txxt::crush_flower},
                 {"mouse", txxt::mouse},
                 {"more_mouse", txxt::more_mouse},
                 {"fire", txxt::fire},
                 {"bonus", txxt::bonus},
                 {"sausage", txxt::sausage},
                 {"more_food", txxt::more_food},
                 {"dogs", txxt::dogs},
                 {"rats", txxt::rats},
                 {"chapter2_locked", txxt::chapter2_locked},
                 {"freemode_locked", txxt::freemode_locked},
                 {"escapemode_locked", txxt::escapemode_locked},
                 {"escape_description", txxt::escape_description},
                 {"freemode_description", txxt::freemode_description},
                 {"leaderboard", txxt::leaderboard},
                 {"get_for_ads", txxt::get_for_ads},
             {"frame_rate", txxt::frame_rate},
             {"restart", txxt::restart}});
}
