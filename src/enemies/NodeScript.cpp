/*
 * Ties a path node to its neighbours and its car on creation, so a link set on one side is enough.
 */
#include "enemies/NodeScript.h"

#include "enemies/CarPath.h"
#include "engine/core/Transform.h"

#include <algorithm>

using namespace engine;

void NodeScript::awake() {
    ThisNodeClass.Node = gameObject();
    // A copy: later changes to Speed do not reach the entry.
    ThisNodeClass.Speed = Speed;
    if (BefNode)
        if (auto* before = BefNode->getComponent<NodeScript>()) before->AftNode = gameObject();
    if (AftNode)
        if (auto* after = AftNode->getComponent<NodeScript>()) after->BefNode = gameObject();
    if (!Car) return;
    CarPath* path = Car->getComponent<CarPath>();
    if (!path) return;
    const bool listed = std::any_of(path->Nodes.begin(), path->Nodes.end(),
                                    [this](const Ref<GameObject>& n) { return n.get() == gameObject(); });
    // Rebuilding only when unlisted spares already complete paths the work.
    if (!listed) path->rebuildNodes();
}
