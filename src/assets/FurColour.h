#pragma once
// dressFur: puts a fur colour on a kitten. The body's renderer gets the
// material, and so does every other part of the kitten that wore the same
// fur as the body (head, ears, tail, paws), so the whole kitten changes
// colour and its belly, eyes and nose stay as they are.

#include <memory>

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

void dressFur(engine::MeshRenderer& body, std::shared_ptr<const engine::Material> material);
