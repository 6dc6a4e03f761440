#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"

#include <limits>

namespace engine {

MeshRenderer::~MeshRenderer() {
    if (world_) world_->remove(*this);
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> generated) {
    generated_ = std::move(generated);
    mesh = MeshShape::Generated;
}

std::shared_ptr<const Mesh> MeshRenderer::sharedMesh() const {
    return mesh == MeshShape::Generated ? generated_ : primitiveMesh(mesh);
}

const std::shared_ptr<const Material>& MeshRenderer::material() const {
    static const std::shared_ptr<const Material> none;
    return materials.empty() ? none : materials.front();
}

void MeshRenderer::setMaterial(std::shared_ptr<const Material> material) {
    if (materials.empty()) materials.push_back(std::move(material));
    else materials.front() = std::move(material);
}

void MeshRenderer::worldBounds(vec3& min, vec3& max) const {
    const Mesh* m = mesh == MeshShape::Generated ? generated_.get() : primitiveMesh(mesh).get();
    const glm::mat4 world = transform()->localToWorld();
    if (!m || m->vertexCount() == 0) {
        min = max = vec3(world[3]);
        return;
    }
    const vec3 lo = m->boundsMin(), hi = m->boundsMax();
    min = vec3(std::numeric_limits<float>::max());
    max = vec3(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 8; ++i) {
        const vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        const vec3 p = vec3(world * glm::vec4(corner, 1));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}

void MeshRenderer::onEnable() {
    world_ = RenderWorld::find(*this, typeName(), warned_);
    if (world_) world_->add(*this);
}

void MeshRenderer::onDisable() {
    if (world_) world_->remove(*this);
    world_ = nullptr;
}

}  // namespace engine
