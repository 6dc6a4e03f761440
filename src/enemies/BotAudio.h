#pragma once
// BotAudio: the robot vacuum's hum, quiet while it drives and louder while
// something is inside its trigger volume; silent while sound effects are off.

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"

class BotAudio : public engine::Component {
public:
    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    static constexpr float kQuiet = 0.1f;
    static constexpr float kLoud = 0.5f;

private:
    engine::AudioSource* source() const { return getComponent<engine::AudioSource>(); }
};

template <>
inline void engine::registerType<BotAudio>() {
    engine::reflect<BotAudio>("BotAudio");
}
