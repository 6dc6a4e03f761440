/*
 * Turns the contacts left by a physics step into enter and exit hooks. A step collects, compares,
 * ranks and fires in that order, each stage reading the member lists the one before it filled. The
 * comparison walks last step's and this step's pairs side by side, so those lists have to stay
 * sorted by key. Both sides of an event are captured before the first hook runs and looked at
 * again before each call, because a hook can change the world in between.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

namespace {

// Solid shapes this close count as touching; Bullet keeps points up to a
// few centimetres apart in its manifolds.
constexpr float kTouching = 0.01f;

}  // namespace

// Erasing keeps the order of the remaining keys, which diff() relies on. A dropped pair yields no
// exit later, and if the same id is found touching again it counts as a new enter.
void ContactTracker::forget(uint64_t id) {
    auto has = [id](const Key& k) { return k.a == id || k.b == id; };
    std::erase_if(triggers_, has);
    std::erase_if(contacts_, has);
}

void ContactTracker::update(PhysicsWorld& world, btDispatcher& dispatcher) {
    collect(world, dispatcher);
    diff(world);
    if (events_.empty()) return;
    rankEvents(world);
    // Hooks may add or remove colliders, which touches the pair lists but
    // never this step's events. Both lists keep their capacity across steps.
    firing_.swap(events_);
    for (const Event& e : firing_) fire(e);
    firing_.clear();
}

void ContactTracker::collect(PhysicsWorld& world, btDispatcher& dispatcher) {
    nowTriggers_.clear();
    nowPoints_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouching) continue;
            PhysicsProxy* p0 = world.proxyOf(m->getBody0(), pt.m_index0);
            PhysicsProxy* p1 = world.proxyOf(m->getBody1(), pt.m_index1);
            if (!p0 || !p1 || p0 == p1 || (p0->body && p0->body == p1->body)) continue;
            if (!world.layersCollide(p0->layer, p1->layer)) continue;
            // The pair gets one key whichever way round Bullet reports it: with ids 7 and 3 the
            // key is {3, 7} and first0 is false, which flips the normal below.
            const bool first0 = p0->id < p1->id;
            const Key key = first0 ? Key{p0->id, p1->id} : Key{p1->id, p0->id};
            if (p0->trigger || p1->trigger) {
                // A trigger needs real overlap, while solids count within kTouching: at 5 mm apart
                // two solids touch but a trigger pair does not.
                if (pt.getDistance() <= 0) nowTriggers_.push_back(key);
                continue;
            }
            // Seen from side a: the normal runs from b towards a.
            const vec3 n = toGlm(pt.m_normalWorldOnB) * (first0 ? 1.f : -1.f);
            const vec3 at = (toGlm(pt.getPositionWorldOnA()) + toGlm(pt.getPositionWorldOnB())) * 0.5f;
            nowPoints_.push_back({key, {at, n, pt.getDistance()}, uint32_t(nowPoints_.size())});
        }
    }
    for (CharacterController* cc : world.controllers_) {
        const PhysicsProxy* self = cc->proxy_;
        for (const CharacterController::Touch& t : cc->touches_) {
            const Collider* other = t.collider.get();
            if (!other || !other->proxy_ || !self) continue;
            const bool first = self->id < other->proxy_->id;
            const Key key = first ? Key{self->id, other->proxy_->id} : Key{other->proxy_->id, self->id};
            // Touches carry no distance, so the separation is given as 0. The normal is flipped
            // when the controller is side b, to keep it running from b towards a.
            nowPoints_.push_back({key, {t.point, first ? t.normal : -t.normal, 0}, uint32_t(nowPoints_.size())});
        }
    }
    std::sort(nowTriggers_.begin(), nowTriggers_.end());
    // A trigger pair is pushed once per contact point, so its duplicates are adjacent after
    // sorting and collapse to one key.
    nowTriggers_.erase(std::unique(nowTriggers_.begin(), nowTriggers_.end()), nowTriggers_.end());
    // std::stable_sort would allocate a buffer every step; the arrival order
    // breaks ties instead.
    std::sort(nowPoints_.begin(), nowPoints_.end(), [](const Point& x, const Point& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    nowContacts_.clear();
    for (const Point& p : nowPoints_)
        if (nowContacts_.empty() || !(nowContacts_.back() == p.key)) nowContacts_.push_back(p.key);
}

// Walks two sorted lists like a merge, taking the smaller key first. With {(1,2), (3,7)} before
// and {(3,7), (4,5)} now, (1,2) exits, (3,7) advances both lists silently and (4,5) enters.
void ContactTracker::diff(PhysicsWorld& world) {
    events_.clear();
    eventPoints_.clear();
    // Trigger pairs: exits and enters.
    size_t i = 0, j = 0;
    while (i < triggers_.size() || j < nowTriggers_.size()) {
        if (j == nowTriggers_.size() || (i < triggers_.size() && triggers_[i] < nowTriggers_[j])) {
            events_.push_back({Kind::TriggerExit, side(world, triggers_[i].a), side(world, triggers_[i].b)});
            ++i;
        } else if (i == triggers_.size() || nowTriggers_[j] < triggers_[i]) {
            events_.push_back({Kind::TriggerEnter, side(world, nowTriggers_[j].a), side(world, nowTriggers_[j].b)});
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    // Solid pairs: enters only, with their points.
    i = 0;
    size_t point = 0;
    for (const Key& k : nowContacts_) {
        while (i < contacts_.size() && contacts_[i] < k) ++i;
        // Each pair's points form one run in nowPoints_, in the same order as nowContacts_. The
        // run is stepped over before the check for an old pair, or the next new pair would start
        // at the wrong point.
        const size_t first = point;
        while (point < nowPoints_.size() && nowPoints_[point].key == k) ++point;
        if (i < contacts_.size() && contacts_[i] == k) continue;
        Event e{Kind::CollisionEnter, side(world, k.a), side(world, k.b)};
        e.firstPoint = eventPoints_.size();
        e.pointCount = point - first;
        for (size_t p = first; p < point; ++p) eventPoints_.push_back(nowPoints_[p].contact);
        events_.push_back(std::move(e));
    }
    triggers_.swap(nowTriggers_);
    contacts_.swap(nowContacts_);
    // Events for pairs whose collider is gone would never fire; they were forgotten.
    std::erase_if(events_, [](const Event& e) { return !inWorld(e.a) || !inWorld(e.b); });
}

// Binary search, so colliders_ must be ordered by id. An id no longer registered gives a side with
// no collider, which diff() drops through inWorld().
ContactTracker::Side ContactTracker::side(PhysicsWorld& world, uint64_t id) const {
    Side s;
    s.id = id;
    auto it = std::lower_bound(world.colliders_.begin(), world.colliders_.end(), id,
                               [](const std::unique_ptr<PhysicsProxy>& p, uint64_t v) { return p->id < v; });
    if (it == world.colliders_.end() || (*it)->id != id) return s;
    const PhysicsProxy& p = **it;
    s.collider = p.collider;
    s.object = p.collider->gameObject();
    if (p.body) {
        s.body = p.body->body;
        // The solver may already have changed the current velocity by now, so the one saved before
        // the step is used.
        s.velocity = p.body->velocityBeforeStep;
        // Left empty when body and collider share an object, or fire() would tell that object
        // twice.
        if (p.body->body->gameObject() != p.collider->gameObject()) s.bodyObject = p.body->body->gameObject();
    } else if (p.controller) {
        s.velocity = p.controller->velocity();
    }
    return s;
}

// Comparing ids as well rejects a collider that was removed and registered again under a new id
// while hooks ran.
bool ContactTracker::inWorld(const Side& s) {
    const Collider* c = s.collider.get();
    return c && c->proxy_ && c->proxy_->id == s.id;
}

void ContactTracker::rankEvents(PhysicsWorld& world) {
    Engine& engine = *world.engine_;
    // The kept scene's objects come first.
    auto rankOf = [&](const Ref<GameObject>& object) -> uint64_t {
        const GameObject* go = object.get();
        if (!go) return UINT64_MAX;
        Scene& scene = go->scene();
        if (&scene == &engine.persistentScene()) return scene.placeOf(*go);
        // Bit 32 puts the active scene behind the persistent one: place 5 ranks 5 there and
        // 4294967301 here. This holds while places stay below 2^32.
        if (&scene == &engine.activeScene()) return (uint64_t(1) << 32) | scene.placeOf(*go);
        return UINT64_MAX;
    };
    for (Event& e : events_) {
        e.a.rank = rankOf(e.a.object);
        e.a.bodyRank = rankOf(e.a.bodyObject);
        e.b.rank = rankOf(e.b.object);
        e.b.bodyRank = rankOf(e.b.bodyObject);
        // An absent bodyObject ranks UINT64_MAX, so it cannot lower the minimum.
        e.rank = std::min({e.a.rank, e.a.bodyRank, e.b.rank, e.b.bodyRank});
    }
    // A total order (one event per pair and kind), so no stable sort and its buffer.
    std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) {
        if (x.kind != y.kind) return x.kind < y.kind;
        if (x.rank != y.rank) return x.rank < y.rank;
        return x.a.id != y.a.id ? x.a.id < y.a.id : x.b.id < y.b.id;
    });
}

void ContactTracker::collisionFor(const Event& e, bool forA, Collision& c) const {
    const Side& self = forA ? e.a : e.b;
    const Side& other = forA ? e.b : e.a;
    c.collider = other.collider;
    c.gameObject = other.body ? other.body->gameObject() : other.object.get();
    c.rigidbody = other.body;
    // With this side moving at 2 m/s along x and the other at -3, the result is -5 along x.
    c.relativeVelocity = other.velocity - self.velocity;
    c.contacts.clear();
    for (size_t i = 0; i < e.pointCount; ++i) {
        ContactPoint p = eventPoints_[e.firstPoint + i];
        if (!forA) p.normal = -p.normal;
        c.contacts.push_back(p);
    }
}

void ContactTracker::fire(const Event& e) {
    // The objects told, each with the side it belongs to, in scene order.
    struct Receiver {
        const Ref<GameObject>* object;
        bool sideA;
        uint64_t rank;
    };
    // Two sides with at most two objects each. The pointers reach into e, which stays in place in
    // firing_ while hooks run.
    Receiver receivers[4];
    size_t count = 0;
    for (bool a : {true, false}) {
        const Side& s = a ? e.a : e.b;
        if (s.object) receivers[count++] = {&s.object, a, s.rank};
        if (s.bodyObject) receivers[count++] = {&s.bodyObject, a, s.bodyRank};
    }
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer.
    for (size_t i = 1; i < count; ++i)
        for (size_t j = i; j > 0 && receivers[j].rank < receivers[j - 1].rank; --j) std::swap(receivers[j], receivers[j - 1]);

    // Each side's Collision is filled on its first use and shared by that side's later receivers.
    // The flags restart per event because the members still hold the previous event's data.
    bool madeA = false, madeB = false;
    for (size_t i = 0; i < count; ++i) {
        const Receiver& r = receivers[i];
        GameObject* go = r.object->get();
        if (!go || !go->activeInHierarchy()) continue;
        // Hooks may add components to the object; only those there now are told.
        components_.clear();
        for (const auto& c : go->components()) components_.emplace_back(c.get());
        for (const Ref<Component>& ref : components_) {
            // Once either collider is gone the rest of the event is dropped for both sides; this
            // check is also what makes the dereference of the other collider below valid.
            if (!inWorld(e.a) || !inWorld(e.b)) return;
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            Collider& other = *(r.sideA ? e.b : e.a).collider;
            switch (e.kind) {
            case Kind::TriggerEnter: c->engine().call(*c, "onTriggerEnter", [&] { c->onTriggerEnter(other); }); break;
            case Kind::TriggerExit: c->engine().call(*c, "onTriggerExit", [&] { c->onTriggerExit(other); }); break;
            case Kind::CollisionEnter: {
                Collision& collision = r.sideA ? collisionA_ : collisionB_;
                bool& made = r.sideA ? madeA : madeB;
                if (!made) collisionFor(e, r.sideA, collision);
                made = true;
                c->engine().call(*c, "onCollisionEnter", [&] { c->onCollisionEnter(collision); });
                break;
            }
            }
        }
    }
}

}  // namespace engine
