#pragma once
// SkinnedMeshRenderer: the renderer of an animated model (the kitten, the
// boy). It has the fields of a MeshRenderer; the game swaps its first
// material to dress the kitten in the chosen fur colour. The model's
// movement comes from its animation controller moving the object, so the
// mesh itself is drawn as it is.

#include "engine/render/MeshRenderer.h"

namespace engine {

class SkinnedMeshRenderer : public MeshRenderer {
protected:
    const char* typeName() const override { return "SkinnedMeshRenderer"; }
};

template <>
inline void registerType<SkinnedMeshRenderer>() {
    reflect<SkinnedMeshRenderer>("SkinnedMeshRenderer").base<MeshRenderer>();
}

}  // namespace engine
