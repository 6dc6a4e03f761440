#pragma once
// HP: the kitten's health points and health bar. Hits take points away and
// play the model's hit reaction; a hit when no point is left ends the game
// with the lost-level screen. In assist mode (PlayOptions.assist) a kitten
// of a house or city level (one with a Controller) is stunned by that hit
// instead, and the level goes on.

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "engine/ui/UiImage.h"

#include <string_view>

class HP : public engine::Component {
public:
    int hp = 3;                            // current health points; set from StaticValues.HP
    engine::Ref<engine::GameObject> control_ui;  // on-screen control panel, hidden at death
    engine::Ref<engine::UiImage> health;   // the bar: fill is hp / StaticValues.HP
    bool ended = false;                    // the game has been ended by death
    int assistedHits = 0;                  // hits with no point left that assist mode turned into stuns

    // Seconds an assisted last hit stuns the kitten (as long as a car's hit).
    static constexpr float kAssistStun = 2;
    // Raised by end(), before the result screen shows: where the escape
    // run's runner is to stop and its score to end.
    static inline engine::Event<HP&> died;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // An ordinary hit (robot vacuum, boy, route car, watcher).
    void dead(int damage);
    // A car or obstacle hit.
    void carDamage(int damage);
    // Ends the game: the kitten stops, dies and the lost-level screen shows.
    void end();

private:
    void hit(int damage, std::string_view trigger);
    // The animation controller of the model, the object's first child.
    engine::Animator* model() const;

    uint32_t hazardListener_ = 0;  // place in ObjectGrower::hurts
};

template <>
inline void engine::registerType<HP>() {
    engine::reflect<HP>("HP")
        .field("hp", &HP::hp)
        .field("control_ui", &HP::control_ui)
        .field("health", &HP::health)
        .field("ended", &HP::ended)
        .field("assistedHits", &HP::assistedHits)
        .method("dead", &HP::dead)
        .method("carDamage", &HP::carDamage)
        .method("end", &HP::end);
    engine::Statics::add("HP", [] { HP::died.clear(); });
}
