#pragma once
// GameController: the result screen of a play scene. It counts the coins
// taken in the level, shows the won or lost panel with the coins tripled,
// raises and saves the story progress on a win, and pays the coins into
// the balance on the way back to the menu.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "engine/data/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <memory>

class GameController : public engine::Component {
public:
    static inline engine::Ref<GameController> instance;  // the scene's result screen
    engine::Ref<engine::Text> CoinUi;           // in-level coin counter
    engine::Ref<engine::Text> CoinText;         // coin amount on the result panel
    engine::Ref<engine::Text> AdsCoin;          // label in the panel's advert button (its parent)
    engine::Ref<engine::Text> StateText;        // title of the result panel
    engine::Ref<engine::RectTransform> State;   // the result panel
    engine::Ref<engine::UiImage> face;          // picture on the result panel
    std::shared_ptr<const engine::Sprite> sad;    // picture of a lost level
    std::shared_ptr<const engine::Sprite> stars;  // picture of a won level
    bool sasuage = false;                       // the kitten has taken the sausage
    int coin = 0;                               // coins taken in this level
    int currentlevel = 0;                       // story level number of this scene, from 1

    void start() override;
    void update() override;
    void onDestroy() override;

    // Shows the outcome. win: the level is won; inf: free mode (no progress).
    // Only the first call of a level counts: the outcome on screen stands.
    void ShowFinish(bool win, bool inf);
    // The result panel's menu button: pays the coins and opens the menu.
    void menu();
    // The reward of the "x3" advert: pays three times the coins and opens the menu.
    void rewardedx3();
    // The result panel's retry button: pays the coins as the menu button
    // does and opens the same level again.
    void retry();

    bool finished() const { return finished_; }

private:
    void showPanel(const std::shared_ptr<const engine::Sprite>& picture);
    void payAndLeave(int factor);
    void pay(int factor);

    bool finished_ = false;  // ShowFinish has run in this level
    uint32_t rewardListener_ = 0;  // place in MySDK::rewarded
};

template <>
inline void engine::registerType<GameController>() {
    engine::reflect<GameController>("GameController")
        .field("CoinUi", &GameController::CoinUi)
        .field("CoinText", &GameController::CoinText)
        .field("AdsCoin", &GameController::AdsCoin)
        .field("StateText", &GameController::StateText)
        .field("State", &GameController::State)
        .field("face", &GameController::face)
        .field("sad", &GameController::sad)
        .field("stars", &GameController::stars)
        .field("sasuage", &GameController::sasuage)
        .field("coin", &GameController::coin)
        .field("currentlevel", &GameController::currentlevel)
        .method("menu", &GameController::menu)
        .method("rewardedx3", &GameController::rewardedx3)
        .method("retry", &GameController::retry);
    engine::Statics::add("GameController", [] { GameController::instance = nullptr; });
}
