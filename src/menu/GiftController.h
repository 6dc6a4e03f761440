#pragma once
// GiftController: the menu's gift box. It opens after a random number of
// taps on its 2D collider (5 to 10 by default), draws one reward by weight,
// hands it to onRewardSelected and plays its "Open" animation. Each tap
// squeezes the box; a box opens once per life of its object, so every
// load of the menu brings a closed box with a new target.

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/data/PersistentEvent.h"
#include "engine/render/ParticleSystem.h"
#include "menu/Reward.h"

#include <optional>
#include <string>
#include <vector>

class GiftController : public engine::Component {
public:
    int minClicks = 5;                                  // least taps before it opens
    int maxClicks = 10;                                 // most taps before it opens
    std::vector<Reward> rewards;                        // what can be drawn
    float clickScaleAmount = 0.9f;                      // squeeze factor of a tap
    float scaleDuration = 0.1f;                         // seconds the squeeze takes to let go
    engine::Ref<engine::ParticleSystem> clickParticles; // played on each tap
    engine::Ref<engine::Animator> giftAnimator;         // runs the opening
    std::string openTriggerName = "Open";               // its trigger that opens the box
    engine::PersistentEvent<Reward> onRewardSelected;   // receives the drawn reward
    int targetClicks = 0;                               // taps needed; drawn before the first frame
    int currentClicks = 0;                              // taps so far
    bool isOpened = false;
    std::optional<Reward> selectedReward;               // the last draw; none before the first
    engine::vec3 originalScale{1};                      // the box's local scale at rest
    float totalChance = 0;                              // sum of the chances, before the first frame
    // The box's own generator, seeded from the game's seed before the first
    // frame: its draws never shift the sequence the rest of the game gets
    // (the escape run's street is the same for a seed whatever the menu did).
    engine::Random draws;

    void start() override;
    void onTap() override;

    void RegisterClick();
    void SetRandomTarget();
    void OpenGift();
    void SelectRewardWithChance();
    void TestRewardDistribution();

private:
    static constexpr uint64_t kSeedOffset = 0x6b1f7;  // keeps the box's draws apart from the game's own
    void InitializeComponents();
    void StoreOriginalValues();
    void CalculateTotalChance();
    void PlayClickFeedback(engine::vec3 clickPosition);
    engine::Routine ScaleAnimation();
};

template <>
inline void engine::registerType<GiftController>() {
    engine::reflect<GiftController>("GiftController")
        .field("minClicks", &GiftController::minClicks)
        .field("maxClicks", &GiftController::maxClicks)
        .field("rewards", &GiftController::rewards)
        .field("clickScaleAmount", &GiftController::clickScaleAmount)
        .field("scaleDuration", &GiftController::scaleDuration)
        .field("clickParticles", &GiftController::clickParticles)
        .field("giftAnimator", &GiftController::giftAnimator)
        .field("openTriggerName", &GiftController::openTriggerName)
        .field("onRewardSelected", &GiftController::onRewardSelected)
        .field("targetClicks", &GiftController::targetClicks)
        .field("currentClicks", &GiftController::currentClicks)
        .field("isOpened", &GiftController::isOpened)
        .field("originalScale", &GiftController::originalScale)
        .field("totalChance", &GiftController::totalChance)
        .method("RegisterClick", &GiftController::RegisterClick)
        .method("SetRandomTarget", &GiftController::SetRandomTarget)
        .method("TestRewardDistribution", &GiftController::TestRewardDistribution);
}
