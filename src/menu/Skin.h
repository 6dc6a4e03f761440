#pragma once
// Skin: the skin panel. The player tries the kitten's fur colours, buys
// one for 100 coins or applies one already bought; the colour worn
// (StaticValues.Color) dresses the kitten in every level too.

#include "engine/core/Reflect.h"
#include "engine/data/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <memory>
#include <vector>

class Skin : public engine::Component {
public:
    engine::Ref<engine::SkinnedMeshRenderer> cat;                    // the menu kitten's body
    std::vector<std::shared_ptr<const engine::Material>> materials;  // the fur colours; position = colour number
    engine::Ref<engine::GameObject> buy_btn;                         // "Buy for 100 coins"
    engine::Ref<engine::GameObject> Apply_btn;                       // the apply button
    int mat = 0;                                                     // the colour being tried
    std::shared_ptr<const engine::Material> active;                  // the colour the kitten wears

    static constexpr int kPrice = 100;  // coins, for every colour

    void start() override;

    void mat_set(int m);
    void buy();
    void apply();
    void exit();

private:
    // materials[m], or null (with a warning) when the panel has no colour m.
    std::shared_ptr<const engine::Material> colour(int m);
    void dress(const std::shared_ptr<const engine::Material>& material);
    void close();
};

template <>
inline void engine::registerType<Skin>() {
    engine::reflect<Skin>("Skin")
        .field("cat", &Skin::cat)
        .field("materials", &Skin::materials)
        .field("buy_btn", &Skin::buy_btn)
        .field("Apply_btn", &Skin::Apply_btn)
        .field("mat", &Skin::mat)
        .field("active", &Skin::active)
        .method("mat_set", &Skin::mat_set)
        .method("buy", &Skin::buy)
        .method("apply", &Skin::apply)
        .method("exit", &Skin::exit);
}
