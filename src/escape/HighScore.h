#pragma once
// HighScore: a label showing the escape run's record.

#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

class HighScore : public engine::Component {
public:
    engine::Ref<engine::Text> text;  // the label on this object

    void start() override;
};

template <>
inline void engine::registerType<HighScore>() {
    engine::reflect<HighScore>("HighScore")
        .field("text", &HighScore::text);
}
