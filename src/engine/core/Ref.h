#pragma once
// Ref<T>: a weak reference to a game object, transform or component.
//
// A Ref tests false and yields null once its target has been destroyed, so
// "does it still exist" is an ordinary test and never a dangling pointer.

#include "engine/core/Object.h"

#include <type_traits>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(const Ref& other) { reset(other.get()); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { reset(other.get()); }
    Ref& operator=(const Ref& other) {
        if (this != &other) reset(other.get());
        return *this;
    }
    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }
    ~Ref() { release(); }

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // True when the reference was set and its target is gone.
    bool destroyed() const { return life_ && !life_->alive; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    void reset(T* target = nullptr) {
        // Through Object by name: a component may have a field of the same
        // name (ParticleSystem's lifetime, in seconds).
        if (target && target->Object::lifetime() == life_) {
            ptr_ = target;
            return;
        }
        release();
        if (target) {
            ptr_ = target;
            life_ = target->Object::lifetime();
            ++life_->refs;
        }
    }

private:
    void release() {
        if (life_ && --life_->refs == 0 && !life_->alive) delete life_;
        life_ = nullptr;
        ptr_ = nullptr;
    }

    T* ptr_ = nullptr;
    Lifetime* life_ = nullptr;
};

}  // namespace engine
