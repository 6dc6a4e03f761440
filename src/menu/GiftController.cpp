/*
 * Counts taps up to a random target, then draws a reward by weight and passes it to the listeners.
 * start() prepares the target, the resting scale and the weight total that later steps rely on. A
 * tap runs through RegisterClick() to OpenGift(), and its squeeze plays as a routine across
 * frames.
 */
#include "menu/GiftController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Collider2D.h"

#include <algorithm>
#include <numeric>
#include <utility>

void GiftController::start() {
    // Seeded before SetRandomTarget(), which already draws from it. Reading the game's seed takes
    // no number from the game's own generator.
    draws.setSeed(random().seed() + kSeedOffset);
    InitializeComponents();
    SetRandomTarget();
    StoreOriginalValues();
    CalculateTotalChance();
}

void GiftController::InitializeComponents() {
    if (!giftAnimator) log().warning("GiftController: the animation controller (giftAnimator) is not assigned");
    if (!getComponent<engine::Collider2D>())
        log().warning("GiftController: the 2D collider is missing on \"{}\", so it cannot be tapped", gameObject()->name());
}

// The upper bound is exclusive, hence the + 1: range(5, 11) gives 5 to 10.
void GiftController::SetRandomTarget() { targetClicks = draws.range(minClicks, maxClicks + 1); }

void GiftController::StoreOriginalValues() { originalScale = transform()->localScale(); }

void GiftController::CalculateTotalChance() {
    totalChance = 0;
    for (const auto& r : rewards) totalChance += r.dropChance;
    if (totalChance <= 0) log().error("Total drop chance must be greater than zero!");
}

void GiftController::onTap() {
    // Tested before the tap is counted, so the tap that opens the box still gets its squeeze and
    // particles.
    if (isOpened) return;
    RegisterClick();
    PlayClickFeedback(transform()->position());
}

void GiftController::RegisterClick() {
    ++currentClicks;
    if (currentClicks >= targetClicks) OpenGift();
}

void GiftController::OpenGift() {
    isOpened = true;
    SelectRewardWithChance();
    // Listeners get the drawn reward, or an empty one before anything was drawn.
    onRewardSelected.invoke(selectedReward.value_or(Reward{}));
    if (giftAnimator) giftAnimator->setTrigger(openTriggerName);
}

void GiftController::SelectRewardWithChance() {
    if (rewards.empty()) {
        log().error("No rewards assigned!");
        return;
    }
    const float r = draws.range(0.0f, totalChance);
    std::vector<size_t> order(rewards.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Sorts indices, leaving rewards in its own order; equal chances keep their list order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return rewards[a].dropChance < rewards[b].dropChance; });
    float sum = 0;
    // Walks the running sum until it reaches r. Chances 70, 10 and 20 are visited as 10, 20, 70
    // with sums 10, 30, 100, so r = 25 picks the reward with chance 20.
    for (size_t i : order) {
        sum += rewards[i].dropChance;
        if (r <= sum) {
            selectedReward = rewards[i];
            return;
        }
    }
    // Reached when no sum got up to r, as float rounding can cause, because totalChance was added
    // up in another order.
    selectedReward = rewards.front();
}

// Logs how often each name comes up in 1000 draws. It uses up numbers from draws and overwrites
// selectedReward.
void GiftController::TestRewardDistribution() {
    std::vector<std::pair<std::string, int>> counts;  // in the order first drawn
    for (int i = 0; i < 1000; ++i) {
        SelectRewardWithChance();
        if (!selectedReward) continue;
        auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const auto& c) { return c.first == selectedReward->rewardName; });
        if (it == counts.end())
            counts.emplace_back(selectedReward->rewardName, 1);
        else
            ++it->second;
    }
    for (const auto& [name, count] : counts) log().info("{}: {} times ({}%)", name, count, float(count) / 1000.0f * 100.0f);
}

void GiftController::PlayClickFeedback(engine::vec3) {
    startRoutine(ScaleAnimation());
    if (clickParticles) clickParticles->play();
}

engine::Routine GiftController::ScaleAnimation() {
    float timer = 0;
    // Based on the stored resting scale, not the current one, so quick taps do not shrink the box
    // further. From scale 1 it jumps to 0.9, and halfway through it is back at 0.95.
    const engine::vec3 target = originalScale * clickScaleAmount;
    while (timer < scaleDuration) {
        const float t = std::clamp(timer / scaleDuration, 0.0f, 1.0f);
        transform()->setLocalScale(target + (originalScale - target) * t);
        timer += float(time().deltaTime);
        co_await engine::nextFrame();
    }
    transform()->setLocalScale(originalScale);
}
