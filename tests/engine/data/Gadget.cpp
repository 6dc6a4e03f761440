/*
 * Tells the reflection layer about the test types, so that code knowing a field or method by its
 * name can reach the C++ member behind it. Each chained call pairs a name with a member pointer,
 * and the enum pairs each name with its value. All of it happens on the first call of the one
 * function here, which tests must make before they rely on these names.
 */
#include "Gadget.h"

namespace test {

using namespace engine;

void registerGadgetTypes() {
    // The lambda runs when this static is first initialised, so later calls register nothing
    // twice.
    static const bool registered = [] {
        reflectEnum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Sleepy", Mood::Sleepy}});
        reflectRecord<Price>("Price")
            .field("key", &Price::key)
            .field("price", &Price::price)
            .field("point", &Price::point);
        reflectRecord<Slot>("Slot")
            .field("spriteName", &Slot::spriteName)
            .field("target", &Slot::target);
        // The counters that the listener methods change (pings, total, said, bumps) are left out
        // on purpose: they are results for tests to check, not data.
        reflect<Gadget>("Gadget")
            .field("flag", &Gadget::flag)
            .field("count", &Gadget::count)
            .field("speed", &Gadget::speed)
            .field("label", &Gadget::label)
            .field("hatkey", &Gadget::hatkey)
            .field("size", &Gadget::size)
            .field("offset", &Gadget::offset)
            .field("turn", &Gadget::turn)
            .field("tint", &Gadget::tint)
            .field("mood", &Gadget::mood)
            .field("mask", &Gadget::mask)
            .field("numbers", &Gadget::numbers)
            .field("weights", &Gadget::weights)
            .field("price", &Gadget::price)
            .field("prices", &Gadget::prices)
            .field("slots", &Gadget::slots)
            .field("other", &Gadget::other)
            .field("point", &Gadget::point)
            .field("peer", &Gadget::peer)
            .field("points", &Gadget::points)
            .field("prefab", &Gadget::prefab)
            .field("prefabs", &Gadget::prefabs)
            .field("clipRef", &Gadget::clipRef)
            .field("material", &Gadget::material)
            .field("icon", &Gadget::icon)
            .field("onClick", &Gadget::onClick)
            .field("onScore", &Gadget::onScore)
            .method("ping", &Gadget::ping)
            .method("add", &Gadget::add)
            .method("name", &Gadget::name)
            .method("boom", &Gadget::boom)
            .method("bump", &Gadget::bump);
        reflect<Marker>("Marker").field("value", &Marker::value);
        return true;
    }();
    (void)registered;
}

}  // namespace test
