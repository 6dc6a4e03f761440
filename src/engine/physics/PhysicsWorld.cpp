/*
 * Keeps a Bullet world in step with the game's colliders and rigid bodies. Each component gets a
 * heap-held proxy: solid colliders under a body become children of its compound shape, while
 * triggers, character controllers and bodiless colliders get a collision object of their own. Data
 * enters through sync, bodies before colliders, passes through one Bullet step and leaves through
 * writeBack, after which the contact tracker compares pairs. Queries read the same Bullet world
 * between steps and sync first if something joined or a filter changed. Pair filtering finds
 * layers and mobility through the user pointers set on the Bullet objects.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Reflect.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerOverlap.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bullet works in single precision: rays beyond this would lose it.
constexpr float kLongestRay = 1e5f;
// Child poses within this of the compound's are left alone.
constexpr float kPoseTolerance = 1e-6f;

bool close(vec3 a, vec3 b, float tolerance) { return glm::all(glm::lessThanEqual(glm::abs(a - b), vec3(tolerance))); }

// The tolerance is relative above 1 and absolute below it, so rounding in world scale does not
// force a rebuild: heights 20 and 20.0001 match (allowed 0.0002), radii 0.5 and 0.50002 do not
// (allowed 0.00001).
bool sameShape(const ColliderShape& a, const ColliderShape& b) {
    auto near = [](float x, float y) { return std::abs(x - y) <= 1e-5f * std::max({1.f, std::abs(x), std::abs(y)}); };
    return a.kind == b.kind && a.direction == b.direction && near(a.radius, b.radius) && near(a.height, b.height) &&
           near(a.halfExtents.x, b.halfExtents.x) && near(a.halfExtents.y, b.halfExtents.y) &&
           near(a.halfExtents.z, b.halfExtents.z);
}

// What the pair filter needs to know about one Bullet object.
struct SideInfo {
    int layer = 0;
    bool trigger = false;
    Mobility mobility = Mobility::Static;
    const BodyProxy* body = nullptr;
    bool empty = false;  // a body's object with no solid collider in its compound
};

// The user index tells which proxy type the user pointer holds, so the two must be set together.
// An object with neither index keeps the defaults and counts as static on layer 0. A body is never
// reported as a trigger, because triggers stay out of its compound.
SideInfo describe(const btCollisionObject* o) {
    SideInfo s;
    if (o->getUserIndex() == kColliderObject) {
        auto* p = static_cast<const PhysicsProxy*>(o->getUserPointer());
        s = {p->layer, p->trigger, p->mobility(), p->body};
    } else if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
        s = {b->layer, false, b->mobility(), b, b->children.empty()};
    }
    return s;
}

}  // namespace

// Lets Bullet pair only what can matter: layers that collide, at least one
// side that moves, and for two solid sides one that is simulated (the
// character controller finds static and kinematic solids by its sweeps).
// A body whose colliders are all triggers (a rat and its hitbox) has no
// shape of its own to touch anything; its triggers pair by themselves.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
    // The order of tests matters: the static test comes before the trigger test, so a static
    // trigger never pairs with a static solid, while a kinematic trigger does. A kinematic
    // platform against a static floor, both solid, passes every early test and is refused by the
    // last line. The null check on a.body keeps two bodiless colliders from counting as parts of
    // one body.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const SideInfo a = describe(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const SideInfo b = describe(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (a.body && a.body == b.body) return false;
        if (a.empty || b.empty) return false;
        if (!world_.layersCollide(a.layer, b.layer)) return false;
        if (a.mobility == Mobility::Static && b.mobility == Mobility::Static) return false;
        if (a.trigger || b.trigger) return true;
        return a.mobility == Mobility::Dynamic || b.mobility == Mobility::Dynamic;
    }

private:
    const PhysicsWorld& world_;
};

struct PhysicsWorld::Bullet {
    explicit Bullet(const PhysicsWorld& w) : filter(w) {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(btVector3(0, 0, 0));  // bodies get theirs one by one
        // A moving proxy's box is stretched ahead along its motion by half
        // its size, so an object walking or running stays inside it for a few
        // steps instead of costing a tree update and a pair search each step
        // (a crowd of rats paid that for every hitbox). Pairs found early are
        // only candidates: the narrow phase still decides what touches.
        broadphase.setVelocityPrediction(1);
        // Bullet looks up the algorithm by ordered pair of shape types, so sphere against box and
        // box against sphere each need an entry.
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    }
    // Declaration order is construction order here: the dispatcher and both wrappers take from
    // config, and the world takes pointers to everything above it. Moving a member up past one it
    // uses would read an object not yet built.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    TriggerSphereBoxFunc sphereBox{config.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE)};
    TriggerSphereBoxFunc boxSphere{config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE)};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
};

// Bullet receives *this before the later members are initialised; that works because the filter
// only stores the reference and nothing can pair until a component joins. All bits set means every
// layer meets every other.
PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<Bullet>(*this)) { layerMatrix_.fill(0xFFFFFFFFu); }

PhysicsWorld::PhysicsWorld(Engine& engine) : PhysicsWorld() { engine_ = &engine; }

PhysicsWorld::~PhysicsWorld() {
    // Normally empty: the engine destroys every object before its services.
    for (auto& p : colliders_) {
        if (p->object) bt_->world.removeCollisionObject(p->object.get());
        // Clearing the links keeps a component that outlives the world from calling back into it:
        // the Rigidbody destructor, for one, tests world_ before it asks for removal.
        p->collider->world_ = nullptr;
        p->collider->proxy_ = nullptr;
    }
    for (auto& b : bodies_) {
        bt_->world.removeRigidBody(b->object.get());
        b->body->world_ = nullptr;
        b->body->proxy_ = nullptr;
    }
}

// ---- Settings -----------------------------------------------------------------

void PhysicsWorld::setGravity(vec3 g) {
    if (isFinite(g)) gravity_ = g;  // bodies take it in at the next sync
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    // A layer outside 0 to 31 collides with nothing, and the check also keeps the index and the
    // shift in range.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (layerMatrix_[size_t(a)] >> b) & 1u;
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        if (engine_)
            engine_->log().error("PhysicsWorld.setLayersCollide: layers {} and {}: a layer is 0 to 31", a, b);
        return;
    }
    // Both halves of the matrix are written together, so comparing one row is enough to see a
    // change. For layers 3 and 5, entry 3 gets bit 5 and entry 5 gets bit 3. Setting a pair to the
    // value it already has leaves the filters alone.
    const uint32_t before = layerMatrix_[size_t(a)];
    if (collide) {
        layerMatrix_[size_t(a)] |= 1u << b;
        layerMatrix_[size_t(b)] |= 1u << a;
    } else {
        layerMatrix_[size_t(a)] &= ~(1u << b);
        layerMatrix_[size_t(b)] &= ~(1u << a);
    }
    if (layerMatrix_[size_t(a)] != before) filtersDirty_ = true;
}

// ---- Registration -------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    if (c.world_ == this) return;
    if (!engine_) engine_ = &c.engine();
    // Held by pointer so that its address stays put when the vector grows: the component, the
    // Bullet object and a body's child list all keep raw pointers to it.
    auto p = std::make_unique<PhysicsProxy>();
    p->collider = &c;
    p->controller = dynamic_cast<CharacterController*>(&c);
    p->id = nextId_++;
    c.world_ = this;
    c.proxy_ = p.get();
    if (p->controller) controllers_.push_back(p->controller);
    colliders_.push_back(std::move(p));
    syncCollider(*colliders_.back());
    // The collider was just placed, but its transform may still change before the next step; the
    // flag makes the next query read the pose again.
    anyFresh_ = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.world_ != this || !c.proxy_) return;
    PhysicsProxy* p = c.proxy_;
    // The proxy must leave Bullet, the tracker and the controller list before the last line
    // destroys it, since each of them refers to it or its id.
    detach(*p);
    tracker_.forget(p->id);
    if (p->controller) std::erase(controllers_, p->controller);
    c.world_ = nullptr;
    c.proxy_ = nullptr;
    std::erase_if(colliders_, [p](const std::unique_ptr<PhysicsProxy>& q) { return q.get() == p; });
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.world_ == this) return;
    if (!engine_) engine_ = &rb.engine();
    auto b = std::make_unique<BodyProxy>();
    b->body = &rb;
    b->id = nextId_++;
    b->compound = std::make_unique<BodyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get());
    b->object = std::make_unique<btRigidBody>(info);
    b->object->setUserIndex(kBodyObject);
    b->object->setUserPointer(b.get());
    // Without this flag addRigidBody would overwrite the body's own gravity with the world's,
    // which is zero.
    b->object->setFlags(b->object->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const Transform& t = rb.gameObject()->transform();
    b->position = t.position();
    b->rotation = t.rotation();
    b->object->setWorldTransform(toBt(b->position, b->rotation));
    b->object->setInterpolationWorldTransform(b->object->getWorldTransform());
    b->layer = rb.gameObject()->layer();
    rb.world_ = this;
    rb.proxy_ = b.get();
    b->sync(bt_->world, gravity_, lastStep_, engine_->log());
    bt_->world.addRigidBody(b->object.get());
    // Puts back the velocity the component held while outside the world, whether saved by
    // removeBody or set by code in the meantime.
    b->object->setLinearVelocity(toBt(rb.velocity_));
    b->object->setAngularVelocity(toBt(rb.angularVelocity_));
    // The map entry has to exist before the loop below, because syncCollider finds the new body
    // through it.
    bodyByObject_[rb.gameObject()] = b.get();
    bodies_.push_back(std::move(b));
    anyFresh_ = true;
    const Transform* root = &rb.gameObject()->transform();
    for (auto& p : colliders_)
        if (p->collider->transform()->isChildOf(root)) syncCollider(*p);  // they move with it now
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    if (rb.world_ != this || !rb.proxy_) return;
    BodyProxy* b = rb.proxy_;
    // Saved so that disabling and enabling the component again resumes the motion, and so that
    // velocity() keeps answering without a proxy.
    rb.velocity_ = toGlm(b->object->getLinearVelocity());
    rb.angularVelocity_ = toGlm(b->object->getAngularVelocity());
    // Must go before the final loop, or findBody would hand the orphans the body being removed.
    // detach drops each collider's shape, and that missing shape is how the final loop recognises
    // what to place again.
    bodyByObject_.erase(rb.gameObject());
    for (auto& p : colliders_)
        if (p->body == b) {
            detach(*p);
            p->body = nullptr;
        }
    bt_->world.removeRigidBody(b->object.get());
    rb.world_ = nullptr;
    rb.proxy_ = nullptr;
    std::erase_if(bodies_, [b](const std::unique_ptr<BodyProxy>& q) { return q.get() == b; });
    for (auto& p : colliders_)
        if (!p->btShape) syncCollider(*p);  // the orphans, static now or under another body
}

// ---- Sync -----------------------------------------------------------------------

void PhysicsWorld::flushFresh() {
    // Plain transform moves do not trigger this, so a query normally sees the last step's poses.
    // Once it does run, it is a full sync and takes in every moved transform, not just the
    // newcomer's.
    if (anyFresh_ || filtersDirty_) sync();
}

void PhysicsWorld::syncTransforms() { sync(); }

// Bodies go first because a compound child's pose is worked out relative to its body. Filters are
// refreshed last, when layers and mobility are up to date, and at most once however many changes
// asked for it.
void PhysicsWorld::sync() {
    for (auto& b : bodies_)
        if (b->sync(bt_->world, gravity_, lastStep_, engine_->log())) filtersDirty_ = true;
    for (auto& p : colliders_) syncCollider(*p);
    if (filtersDirty_) refreshFilters();
    anyFresh_ = false;
}

// Walks from the collider's own object towards the root and stops at the first body, so the
// nearest one wins: a collider below an arm with a body belongs to the arm, even if the character
// above has a body too.
BodyProxy* PhysicsWorld::findBody(const Collider& c) const {
    if (bodyByObject_.empty()) return nullptr;
    for (const Transform* t = c.transform(); t; t = t->parent())
        if (auto it = bodyByObject_.find(t->gameObject()); it != bodyByObject_.end()) return it->second;
    return nullptr;
}

void PhysicsWorld::syncCollider(PhysicsProxy& p) {
    Collider& c = *p.collider;
    const vec3 pos = c.worldCenter();
    const quat rot = c.worldRotation();
    if (!isFinite(pos) || !isFinite(rot)) {
        if (!p.poseWarned && !(p.body && p.body->poseWarned)) {  // a body's own warning covers its colliders
            const TypeInfo* type = TypeRegistry::instance().find(c);
            engine_->log().warning("{} on {}: its position or rotation is not a finite number; physics keeps its last pose",
                                   type ? type->name : "Collider", c.gameObject()->path());
        }
        p.poseWarned = true;
        // Leaves everything as it was. A collider that was never placed still has no shape, so the
        // first sync with a finite pose attaches it.
        return;
    }
    p.poseWarned = false;
    BodyProxy* body = p.controller ? nullptr : findBody(c);
    const ColliderShape shape = c.worldShape();
    const bool trigger = !p.controller && c.isTrigger;
    const bool wantCompound = body && !trigger;
    const int layer = c.gameObject()->layer();
    // A different shape, owner or role means building the Bullet side anew; layer and pose changes
    // are handled more cheaply below.
    if (!p.btShape || body != p.body || wantCompound != p.inCompound() || trigger != p.trigger ||
        !sameShape(shape, p.shape)) {
        // Has to run before p.body is replaced, since it takes the collider out of the old body's
        // child list.
        detach(p);
        p.body = body;
        p.shape = shape;
        p.trigger = trigger;
        p.layer = layer;
        attach(p);
        return;
    }
    if (layer != p.layer) {
        p.layer = layer;
        // Only a standalone object has a broadphase entry to refresh. A compound child just
        // records its layer, which its body's pairs do not depend on.
        if (p.object) bt_->world.refreshBroadphaseProxy(p.object.get());
    }
    if (p.inCompound()) {
        const btTransform want = p.body->childTransform(p);
        const btTransform& have = p.body->compound->getChildTransform(p.childIndex);
        // Two rows are enough for the rotation: the third row of a rotation matrix is the cross
        // product of the first two.
        if (!close(toGlm(want.getOrigin()), toGlm(have.getOrigin()), kPoseTolerance) ||
            !close(toGlm(want.getBasis().getRow(0)), toGlm(have.getBasis().getRow(0)), kPoseTolerance) ||
            !close(toGlm(want.getBasis().getRow(1)), toGlm(have.getBasis().getRow(1)), kPoseTolerance)) {
            p.body->compound->updateChildTransform(p.childIndex, want);
            // A sleeping body would otherwise stay put although its shape has changed, for example
            // after a supporting child moved away.
            p.body->object->activate(true);
        }
        return;
    }
    // An exact comparison, so colliders that did not move cost no tree update. Those that did get
    // their box updated now, because a query may come before the next step.
    if (pos != p.position || rot != p.rotation) {
        p.position = pos;
        p.rotation = rot;
        p.object->setWorldTransform(toBt(pos, rot));
        p.object->setInterpolationWorldTransform(p.object->getWorldTransform());
        bt_->world.updateSingleAabb(p.object.get());
    }
}

void PhysicsWorld::detach(PhysicsProxy& p) {
    // A compound child has no Bullet object of its own, so it leaves by a rebuild of the body's
    // shape; the others leave the world directly. Calling this on a collider that was never placed
    // does nothing harmful.
    if (p.inCompound()) {
        BodyProxy& b = *p.body;
        std::erase(b.children, &p);
        p.childIndex = -1;
        b.rebuildCompound(bt_->world);  // before the shape it points at goes
    } else if (p.object) {
        bt_->world.removeCollisionObject(p.object.get());
        p.object.reset();
    }
    p.btShape.reset();
}

void PhysicsWorld::attach(PhysicsProxy& p) {
    p.btShape = makeShape(p.shape);
    if (p.body && !p.trigger && !p.controller) {
        auto& list = p.body->children;
        // Children stay sorted by registration id, so toggling a collider does not change their
        // order: with 3 and 7 in the list, 5 returns between them. proxyOf relies on this list
        // matching the compound's child indices.
        list.insert(std::upper_bound(list.begin(), list.end(), &p,
                                     [](const PhysicsProxy* x, const PhysicsProxy* y) { return x->id < y->id; }),
                    &p);
        p.body->rebuildCompound(bt_->world);
        return;
    }
    p.object = std::make_unique<btCollisionObject>();
    p.object->setCollisionShape(p.btShape.get());
    // Triggers riding on a body and controllers are moved by code, hence kinematic. The
    // no-response flag lets Bullet report a trigger's contacts without pushing anything apart.
    int flags = p.controller || p.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p.object->setCollisionFlags(flags);
    // Bullet skips a pair when both sides sleep; an object that never sleeps keeps its pairs
    // tested even against a sleeping body.
    p.object->setActivationState(DISABLE_DEACTIVATION);
    p.object->setUserIndex(kColliderObject);
    p.object->setUserPointer(&p);
    p.position = p.collider->worldCenter();
    p.rotation = p.collider->worldRotation();
    p.object->setWorldTransform(toBt(p.position, p.rotation));
    p.object->setInterpolationWorldTransform(p.object->getWorldTransform());
    // Comes last because joining the broadphase can run the pair filter at once, which reads the
    // user pointer, the layer and the trigger flag.
    bt_->world.addCollisionObject(p.object.get());
}

void PhysicsWorld::refreshFilters() {
    filtersDirty_ = false;
    // Bullet keeps pairs it has already accepted and does not ask the filter again. Recreating the
    // broadphase entries drops those pairs and filters them afresh.
    for (auto& b : bodies_) bt_->world.refreshBroadphaseProxy(b->object.get());
    for (auto& p : colliders_)
        if (p->object) bt_->world.refreshBroadphaseProxy(p->object.get());
}

// ---- Step -------------------------------------------------------------------------

void PhysicsWorld::physicsStep(double fixedDt) {
    if (fixedDt <= 0) return;
    if (fixedDt != lastStep_) {
        lastStep_ = fixedDt;
        for (auto& b : bodies_) b->drag = -1;  // damping depends on the step
    }
    sync();
    // Taken after sync, so it includes what code has changed, and before the solver alters the
    // velocities.
    for (auto& b : bodies_) b->velocityBeforeStep = toGlm(b->object->getLinearVelocity());
    // With zero sub-steps Bullet advances once by exactly fixedDt, without an accumulator or
    // interpolation of its own.
    bt_->world.stepSimulation(btScalar(fixedDt), 0, btScalar(fixedDt));
    writeBack();
    // Follows writeBack so that event handlers see the poses of this step in the transforms.
    tracker_.update(*this, bt_->dispatcher);
}

void PhysicsWorld::writeBack() {
    for (auto& b : bodies_) {
        Rigidbody& rb = *b->body;
        const bool moved = rb.movePosition_ || rb.moveRotation_;
        // Cleared whether or not the pose is used, so a move request lasts for one step only.
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
        b->steppedPose = false;
        // A kinematic body is written back only if a move was requested; otherwise its transform
        // leads and Bullet follows. A simulated body is skipped while it sleeps, which leaves its
        // transform untouched.
        if (b->kinematic ? !moved : !b->object->isActive()) continue;
        const btTransform& w = b->object->getWorldTransform();
        const vec3 pos = toGlm(w.getOrigin());
        const quat rot = toGlm(w.getRotation());
        if (!isFinite(pos) || !isFinite(rot)) continue;  // never hand a blown-up pose to the game
        Transform& t = rb.gameObject()->transform();
        t.setPositionAndRotation(pos, rot);
        b->steppedPose = true;
        // Read back: a child's world pose need not survive the trip through its local one bit for bit.
        b->position = t.position();
        b->rotation = t.rotation();
    }
    // Trigger volumes riding on bodies the step moved; the others were synced before it.
    for (auto& p : colliders_)
        if (p->body && p->object && p->body->steppedPose) syncCollider(*p);
}

std::vector<Collider*> PhysicsWorld::colliders() const {
    std::vector<Collider*> out;
    out.reserve(colliders_.size());
    for (auto& p : colliders_) out.push_back(p->collider);
    return out;
}

// ---- Lookups -----------------------------------------------------------------------

PhysicsProxy* PhysicsWorld::proxyOf(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderObject) return static_cast<PhysicsProxy*>(object->getUserPointer());
    if (object->getUserIndex() == kBodyObject) {
        auto* b = static_cast<BodyProxy*>(object->getUserPointer());
        if (childIndex >= 0 && size_t(childIndex) < b->children.size()) return b->children[size_t(childIndex)];
    }
    return nullptr;
}

// ---- Queries ------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(vec3 origin, vec3 direction, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN fails them too.
    if (!(length > 1e-12f) || !(maxDistance > 0) || !std::isfinite(length) || !isFinite(origin))
        return std::nullopt;
    flushFresh();
    // Normalises and clamps in one go: direction (0, 0, -2) with infinite range ends 100000 units
    // along -z.
    const vec3 to = origin + direction / length * std::min(maxDistance, kLongestRay);
    rayHits_.clear();
    PhysicsQuery(*this, bt_->world).ray(origin, to, {mask, hitsTriggers(triggers)}, false, rayHits_);
    if (rayHits_.empty()) return std::nullopt;
    std::optional<RaycastHit> hit = std::move(rayHits_.front());
    rayHits_.clear();
    return hit;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(vec3 origin, vec3 direction, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    if (!(length > 1e-12f) || !(maxDistance > 0) || !std::isfinite(length) || !isFinite(origin))
        return hits;
    flushFresh();
    const vec3 to = origin + direction / length * std::min(maxDistance, kLongestRay);
    PhysicsQuery(*this, bt_->world).ray(origin, to, {mask, hitsTriggers(triggers)}, true, hits);
    return hits;
}

std::vector<Ref<Collider>> PhysicsWorld::overlapSphere(vec3 center, float radius, LayerMask mask,
                                                       QueryTriggers triggers) {
    std::vector<Ref<Collider>> out;
    if (!isFinite(center) || !std::isfinite(radius)) return out;
    flushFresh();
    // A zero or negative radius becomes a tiny sphere, which makes the query a point test. The
    // probe lives on the stack and is not added to the world.
    btSphereShape shape(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(toBt(center, quat(1, 0, 0, 0)));
    std::vector<PhysicsProxy*> found;
    PhysicsQuery(*this, bt_->world).overlap(probe, {mask, hitsTriggers(triggers)}, found);
    out.reserve(found.size());
    for (PhysicsProxy* p : found) out.emplace_back(p->collider);
    return out;
}

// The shape must be convex, as the cast takes that for granted, and self must already be attached.
// Rotation stays the same along the way, triggers are ignored, and the controller's own layer and
// transform go into the filter.
std::optional<RaycastHit> PhysicsWorld::sweep(const PhysicsProxy& self, vec3 from, vec3 to) {
    const auto* shape = static_cast<const btConvexShape*>(self.btShape.get());
    const quat rot = self.collider->worldRotation();
    PhysicsQuery::Filter f{LayerMask::all(), false, self.layer, &self.collider->gameObject()->transform()};
    return PhysicsQuery(*this, bt_->world).sweep(*shape, toBt(from, rot), toBt(to, rot), f);
}

vec3 PhysicsWorld::penetration(const PhysicsProxy& self) {
    PhysicsQuery::Filter f{LayerMask::all(), false, self.layer, &self.collider->gameObject()->transform()};
    return PhysicsQuery(*this, bt_->world).penetration(*self.object, f);
}

void PhysicsWorld::moveObject(PhysicsProxy& self, vec3 position) {
    if (!self.object) return;
    // Recorded so that the next sync finds no difference once the transform yields the same
    // centre. The tree box is updated at once, so the next sweep or query sees the new place.
    self.position = position;
    self.object->getWorldTransform().setOrigin(toBt(position));
    self.object->setInterpolationWorldTransform(self.object->getWorldTransform());
    bt_->world.updateSingleAabb(self.object.get());
}

bool PhysicsWorld::hitsTriggers(QueryTriggers triggers) const {
    return triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && queriesHitTriggers);
}

}  // namespace engine
