#pragma once
// RatHunt: the rat hunts that Out5 (level 14) and Out6 (level 15) share.
// The component sits on the parent of the level's rats; a caught rat
// leaves it, so its child count is the rats still free. Ten seconds in the
// counter panel pops in; every frame the counter is written, and once the
// hunt is done the panel shrinks away and the exit shows half a second
// later, once.

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

class RatHunt : public engine::Component {
public:
    engine::Ref<engine::GameObject> finish;      // the exit, shown when the hunt is done
    engine::Ref<engine::Text> text;              // the counter
    engine::Ref<engine::RectTransform> message;  // the counter panel

    static constexpr double kCounterDelay = 10;  // seconds before the counter pops in

    void start() override;
    void update() override;
    bool closing() const { return closing_; }

protected:
    virtual const std::string& startHint() const = 0;
    virtual bool huntDone(int free) const = 0;
    virtual void writeCounter(int free) = 0;

private:
    engine::Routine counterRoutine();
    engine::Routine closingRoutine();
    bool closing_ = false;  // the closing routine has begun
};
