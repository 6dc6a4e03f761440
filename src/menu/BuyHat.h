#pragma once
// BuyHat: the hat shop. The player tries hats on the menu kitten, buys them
// and chooses the one it wears (StaticValues.hatkey), which the kitten
// wears in every level too. Leaving the shop puts the worn hat back.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "engine/ui/Text.h"
#include "menu/hatPrice.h"

#include <vector>

class BuyHat : public engine::Component {
public:
    std::vector<hatPrice> hat;               // the hats in shop order; position = hat number
    engine::Ref<engine::GameObject> buy;     // the buy button
    engine::Ref<engine::GameObject> apply;   // the wear button
    engine::Ref<engine::Text> buyText;       // the buy button's label
    int current_num = 0;                     // the hat being tried on

    static inline engine::Ref<BuyHat> instance;

    void start() override;

    // Tries hat num on and shows its buy or wear button.
    void select(int num);
    // Buys the hat being tried on, which the kitten then wears.
    void buy_hat();
    // Wears the hat being tried on. Listeners in files name it "wear": a
    // file names a method without its parameters, and "select" is taken.
    void select();
    // Puts the worn hat back on the kitten, or none.
    void exit();
};

template <>
inline void engine::registerType<BuyHat>() {
    engine::reflect<BuyHat>("BuyHat")
        .field("hat", &BuyHat::hat)
        .field("buy", &BuyHat::buy)
        .field("apply", &BuyHat::apply)
        .field("buyText", &BuyHat::buyText)
        .field("current_num", &BuyHat::current_num)
        .method("select", static_cast<void (BuyHat::*)(int)>(&BuyHat::select))
        .method("buy_hat", &BuyHat::buy_hat)
        .method("wear", static_cast<void (BuyHat::*)()>(&BuyHat::select))
        .method("exit", &BuyHat::exit);
    engine::Statics::add("BuyHat", [] { BuyHat::instance = nullptr; });
}
