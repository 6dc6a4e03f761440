/*
 * Recolours a kitten by walking the tree from the body's parent and swapping each renderer that
 * shares the body's old material.
 */
#include "assets/FurColour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

void dressFur(engine::MeshRenderer& body, std::shared_ptr<const engine::Material> material) {
    if (!material) return;
    const std::shared_ptr<const engine::Material> old = body.material();
    // The kitten is the body's parent and everything under it.
    engine::Transform* kitten = body.transform()->parent() ? body.transform()->parent() : body.transform();
    std::vector<engine::MeshRenderer*> parts;
    std::vector<engine::Transform*> open{kitten};
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        t->gameObject()->getComponents(parts);
        for (engine::Transform* child : t->children()) open.push_back(child);
    }
    // Materials match by identity, not by look. If the body had none, it changes alone; otherwise
    // every bare part would match it.
    for (engine::MeshRenderer* part : parts)
        if (part != &body && old && part->material() == old) part->setMaterial(material);
    // Last, because the move empties material, which the loop still copies.
    body.setMaterial(std::move(material));
}
