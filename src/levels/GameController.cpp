#include "levels/GameController.h"

#include "ads/MySDK.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/data/SceneManager.h"
#include "flow/InitMenu.h"
#include "i18n/lang_static.h"
#include "state/PlayOptions.h"
#include "state/SaveS.h"
#include "tween/MicroTween.h"

#include <string>

using namespace engine;

namespace {

// The ads manager is optional in a play scene: without it the calls are skipped.
MySDK* ads() { return MySDK::Instance.get(); }

}  // namespace

void GameController::start() {
    instance = this;
    Ref<GameController> self = this;
    rewardListener_ = MySDK::rewarded.add([self](const std::string& place) {
        if (GameController* me = self.get(); me && place == "x3") me->rewardedx3();
    });
    if (MySDK* sdk = ads()) sdk->loadedAPI();
    if (MySDK* sdk = ads()) sdk->ready();
}

void GameController::onDestroy() { MySDK::rewarded.remove(rewardListener_); }

void GameController::update() {
    if (CoinUi) CoinUi->text = std::to_string(coin);
}

void GameController::ShowFinish(bool win, bool inf) {
    // A second arrival at the finish or a hit after the win must neither
    // triple the coins again nor turn the outcome round.
    if (finished_) {
        log().info("GameController: the level has already ended; ShowFinish ignored");
        return;
    }
    finished_ = true;
    if (MySDK* sdk = ads()) sdk->stop();
    showPanel(win ? stars : sad);
    if (AdsCoin)
        if (Transform* button = AdsCoin->transform()->parent()) button->gameObject()->setActive(false);
    coin *= 3;
    if (StateText) StateText->text = !win ? lang_static::fail : PlayOptions::assist ? lang_static::win_assist : lang_static::win;
    if (CoinText) CoinText->text = std::to_string(coin);
    if (!win || inf) return;
    if (StaticValues::level < currentlevel) StaticValues::level = currentlevel;
    SaveS::Save();
}

void GameController::showPanel(const std::shared_ptr<const Sprite>& picture) {
    if (face) face->sprite = picture;
    if (!State) return;
    Transform& panel = *State->transform();
    MicroTween::Scale(panel, vec3(0), 0, MicroTween::EaseType::OutQuad);
    State->gameObject()->setActive(true);
    MicroTween::Scale(panel, vec3(1), 1, MicroTween::EaseType::OutQuad);
}

void GameController::menu() {
    if (MySDK* sdk = ads()) sdk->gamabannerclose();
    engine().time().timeScale = 1;
    if (MySDK* sdk = ads()) sdk->ShowInterstitial();
    payAndLeave(1);
}

void GameController::rewardedx3() {
    if (MySDK* sdk = ads()) sdk->gamabannerclose();
    engine().time().timeScale = 1;
    payAndLeave(3);
}

void GameController::retry() {
    if (MySDK* sdk = ads()) sdk->gamabannerclose();
    engine().time().timeScale = 1;
    pay(1);
    // The way into a level from the menu: the banner, an interstitial when
    // its cool-down allows, then the level.
    if (MySDK* sdk = ads()) sdk->ShowBanner();
    if (MySDK* sdk = ads()) sdk->ShowInterstitial();
    const std::string key = gameObject()->scene().key;
    if (InitMenu::Instance) {
        InitMenu::Instance->reopen(key);
        return;
    }
    if (auto* scenes = engine().service<SceneManager>()) scenes->loadScene(key);
}

void GameController::pay(int factor) {
    StaticValues::coins = engine::saturatingAdd(StaticValues::coins, engine::saturatingMul(coin, factor));
    coin = 0;
    SaveS::Save();
}

void GameController::payAndLeave(int factor) {
    pay(factor);
    if (InitMenu::Instance) {
        InitMenu::Instance->OpenMenu();
        return;
    }
    // No router in this run (a level started on its own): open the menu by
    // its build index as the router would.
    if (auto* scenes = engine().service<SceneManager>()) scenes->loadScene(1);
}
