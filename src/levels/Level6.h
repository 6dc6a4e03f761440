#pragma once
// Level6: the script of home level 6: break all the flower pots while
// avoiding the girl, then run out. A broken pot leaves `plants`, so its
// child count is the number of pots still standing; the counter panel pops
// in 3 s after the start and shows that number from then on. The level has
// eleven pots: ten standing means the first is done.

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class Level6 : public engine::Component {
public:
    engine::Ref<engine::Transform> plants;   // parent of the flower pots still standing
    engine::Ref<engine::Text> text;          // the counter
    engine::Ref<engine::RectTransform> obj;  // the counter panel
    bool plantsShow = false;                 // the first-pot hint was shown
    bool end = false;                        // the run-out hint was shown
    bool show_count = false;                 // the counter panel is up and counting

    static constexpr int kPotsAfterFirst = 10;  // pots left once the first is broken
    static constexpr double kCounterDelay = 3;  // seconds before the counter pops in

    void start() override;
    void fixedUpdate() override;

private:
    engine::Routine showCounter();
};

template <>
inline void engine::registerType<Level6>() {
    engine::reflect<Level6>("Level6")
        .field("plants", &Level6::plants)
        .field("text", &Level6::text)
        .field("obj", &Level6::obj)
        .field("plantsShow", &Level6::plantsShow)
        .field("end", &Level6::end)
        .field("show_count", &Level6::show_count);
}
