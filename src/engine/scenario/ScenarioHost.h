#pragma once
// ScenarioHost: what the scenario runner asks of the game around it — the
// engine, and the parts that live in other layers (scene loading, UI clicks,
// taps, the on-screen joystick). The program's app implements it.

#include "engine/core/Engine.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class ScenarioHost {
public:
    virtual ~ScenarioHost() = default;
    virtual Engine& engine() = 0;
    // Each returns false with a reason when it cannot do what was asked.
    virtual bool loadScene(const std::string& key, std::string& error) = 0;
    virtual bool click(GameObject& target, std::string& error) = 0;
    virtual bool tap(GameObject& target, std::string& error) = 0;
    virtual bool setJoystick(vec2 axes, std::string& error) = 0;
    // What is wrong with the screen as laid out now (a button off the
    // screen or under a banner advert), one text per fault; empty when all is well.
    virtual std::vector<std::string> layoutFaults() { return {}; }
    // Seconds the frames so far have waited for asset files (the frame-time
    // statistics count them apart from the frames' own work).
    virtual double loadWaitSeconds() const { return 0; }
    // The folder the game writes its files in (empty: none), and a wait
    // until what its services write in the background is there.
    virtual std::filesystem::path dataDir() const { return {}; }
    virtual void finishWrites() {}
};

}  // namespace engine
