#pragma once
// RandomUpgrade: after a watched rewarded advert (reward place "RandomRew"),
// health or speed, with even chances, goes up one step for free and a
// window says which. Speed won this way has no cap and leaves its price.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "engine/data/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <cstdint>
#include <memory>

class RandomUpgrade : public engine::Component {
public:
    engine::Ref<engine::UiImage> image;          // shows which upgrade was won
    engine::Ref<engine::Text> text;              // "+1 Health" or "+1 Speed"
    engine::Ref<engine::GameObject> window;      // announces the result
    std::shared_ptr<const engine::Sprite> hp;    // picture for health
    std::shared_ptr<const engine::Sprite> speed; // picture for speed

    static inline engine::Ref<RandomUpgrade> Instance;

    void start() override;
    void onDestroy() override;

    // Asks the advertising manager for a rewarded advert for "RandomRew".
    void show();
    // Grants the upgrade; the advertising manager's reward for "RandomRew".
    void rewarded();

private:
    uint32_t rewardListener_ = 0;  // place in MySDK::rewarded
};

template <>
inline void engine::registerType<RandomUpgrade>() {
    engine::reflect<RandomUpgrade>("RandomUpgrade")
        .field("image", &RandomUpgrade::image)
        .field("text", &RandomUpgrade::text)
        .field("window", &RandomUpgrade::window)
        .field("hp", &RandomUpgrade::hp)
        .field("speed", &RandomUpgrade::speed)
        .method("show", &RandomUpgrade::show)
        .method("rewarded", &RandomUpgrade::rewarded);
    engine::Statics::add("RandomUpgrade", [] { RandomUpgrade::Instance = nullptr; });
}
