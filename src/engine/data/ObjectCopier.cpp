/*
 * Copies object trees in two passes. Each copy call builds objects and components and records
 * original and copy in remap_; finish then copies the component fields, when references can be
 * mapped across all the trees. The originals must live until finish, since pairs_ points into
 * them.
 */
#include "engine/data/ObjectCopier.h"

#include "engine/core/Engine.h"

namespace engine {

ObjectCopier::ObjectCopier(Scene& into) : into_(&into) { into_->beginBatch(); }

// Leaving without finish, say by an exception, still closes the batch opened in the constructor,
// with component fields uncopied.
ObjectCopier::~ObjectCopier() {
    if (!finished_) into_->endBatch();
}

GameObject* ObjectCopier::copy(const GameObject& original, Transform* parent, const std::string& idPrefix) {
    return copyTree(original, parent, idPrefix);
}

GameObject* ObjectCopier::copyTree(const GameObject& src, Transform* parent, const std::string& idPrefix) {
    GameObject* go = into_->createObject(src.name(), parent);
    ++objects_;
    go->setTag(src.tag());
    go->setLayer(src.layer());
    go->setActive(src.activeSelf());
    // Prefix "car1" turns "wheel" into "car1/wheel"; an object without an id stays without.
    if (!src.fileId().empty()) go->setFileId(idPrefix.empty() ? src.fileId() : idPrefix + "/" + src.fileId());
    Transform& t = go->transform();
    t.setLocalPosition(src.transform().localPosition());
    t.setLocalRotation(src.transform().localRotation());
    t.setLocalScale(src.transform().localScale());
    remap_.add(&src, go);
    remap_.add(&src.transform(), &t);
    for (auto& c : src.components()) {
        const Component& original = *c;
        const TypeInfo* type = TypeRegistry::instance().find(original);
        // A component that cannot be created is logged and left out, and the rest of the tree is
        // still copied.
        if (!type || !type->create) {
            into_->engine().log().error("Cannot copy a {} on {}: its type is not registered", typeid(original).name(),
                                        src.path());
            continue;
        }
        Component* added = go->addComponent(type->create());
        added->setEnabled(c->enabled());
        remap_.add(c.get(), added);
        pairs_.push_back({c.get(), added, type});
    }
    for (Transform* child : src.transform().children()) copyTree(*child->gameObject(), &t, idPrefix);
    return go;
}

void ObjectCopier::finish() {
    if (finished_) return;
    for (auto& p : pairs_) copyFields(*p.type, p.to, p.from, remap_);
    // Set before endBatch, so an exception from there does not make the destructor end the batch
    // again.
    finished_ = true;
    into_->endBatch();
}

size_t countObjects(const GameObject& original) {
    size_t n = 1;
    for (Transform* child : original.transform().children()) n += countObjects(*child->gameObject());
    return n;
}

}  // namespace engine
