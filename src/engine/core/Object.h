#pragma once
// Object: the base of everything a Ref can point at (game objects,
// transforms, components). Each object owns a small lifetime record that
// outlives it while weak references to it remain, so a reference to a
// destroyed object reads as empty instead of dangling.

#include <cstdint>

namespace engine {

struct Lifetime {
    bool alive = true;
    uint32_t refs = 0;
};

class Object {
public:
    Object() : life_(new Lifetime) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        life_->alive = false;
        if (life_->refs == 0) delete life_;
    }

    Lifetime* lifetime() const { return life_; }

private:
    Lifetime* life_;
};

}  // namespace engine
