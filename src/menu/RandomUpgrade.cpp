/*
 * Turns a finished rewarded advert into a free step of health or speed. show() only asks for the
 * advert; the grant comes back through the MySDK::rewarded listener that start() adds and
 * onDestroy() removes.
 */
#include "menu/RandomUpgrade.h"

#include "ads/MySDK.h"
#include "engine/core/Random.h"
#include "i18n/lang_static.h"
#include "state/SaveS.h"

using S = StaticValues;

void RandomUpgrade::start() {
    Instance = this;
    engine::Ref<RandomUpgrade> self = this;
    rewardListener_ = MySDK::rewarded.add([self](const std::string& place) {
        // The listeners share one event for all reward places, so other places' rewards are
        // filtered out here.
        if (RandomUpgrade* me = self.get(); me && place == "RandomRew") me->rewarded();
    });
}

void RandomUpgrade::onDestroy() { MySDK::rewarded.remove(rewardListener_); }

void RandomUpgrade::show() {
    if (MySDK::Instance) MySDK::Instance->ShowRewarded("RandomRew");
}

void RandomUpgrade::rewarded() {
    const int r = random().range(0, 100);
    // Draws 0 to 49 give health, 50 to 99 give speed.
    if (r < 50) {
        if (image) image->sprite = hp;
        S::HP += 1;
        if (text) text->text = "+1 " + lang_static::health;
    } else {
        if (image) image->sprite = speed;
        S::Speed += 1;
        if (text) text->text = "+1 " + lang_static::speed;
    }
    if (window) window->setActive(true);
    SaveS::Save();
}
