#include "player/HP.h"

#include "audio/SoundController.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "levels/GameController.h"
#include "levels/ObjectGrower.h"
#include "player/Controller.h"
#include "state/PlayOptions.h"
#include "state/StaticValues.h"

#include <algorithm>

using namespace engine;

namespace {

// The bar's share for hp points; a maximum of 0 or less shows an empty bar.
float barFill(int hp) {
    if (StaticValues::HP <= 0) return 0;
    return std::clamp(float(hp) / float(StaticValues::HP), 0.0f, 1.0f);
}

}  // namespace

void HP::awake() {
    Ref<HP> self = this;
    hazardListener_ = ObjectGrower::hurts.add([self](GameObject& entrant, bool& hurt) {
        HP* me = self.get();
        if (!me || hurt || entrant.getComponentInParent<HP>() != me) return;
        hurt = true;
        me->dead(1);
    });
}

void HP::onDestroy() { ObjectGrower::hurts.remove(hazardListener_); }

void HP::start() { hp = StaticValues::HP; }

void HP::dead(int damage) { hit(damage, "Damage"); }

void HP::carDamage(int damage) { hit(damage, "car"); }

void HP::hit(int damage, std::string_view trigger) {
    if (hp > 0) {
        if (SoundController* sound = SoundController::instance.get()) sound->play("hit");
        if (Animator* a = model()) a->setTrigger(trigger);
        hp -= damage;
        if (health) health->fillAmount = barFill(hp);
    } else if (!ended) {
        // Assist mode: in the house and city levels (a kitten with a
        // Controller) the hit that would end the level stuns instead.
        if (auto* controller = getComponent<Controller>(); controller && PlayOptions::assist) {
            if (SoundController* sound = SoundController::instance.get()) sound->play("hit");
            if (Animator* a = model()) a->setTrigger(trigger);
            if (!controller->moveStan) controller->startRoutine(controller->stan(kAssistStun));
            ++assistedHits;
            return;
        }
        end();
    }
}

void HP::end() {
    ended = true;
    if (auto* controller = getComponent<Controller>()) {
        controller->dead = true;
        // Nothing sets the body's velocity any more: left as it is, the
        // kitten would glide on across the room at its last speed.
        if (Rigidbody* body = controller->rb.get()) body->setVelocity(vec3(0, body->velocity().y, 0));
    }
    died(*this);
    hp = 0;
    if (health) health->fillAmount = 0;
    if (Animator* a = model()) a->setTrigger("Death");
    if (GameController::instance) GameController::instance->ShowFinish(false, false);
    if (control_ui) control_ui->setActive(false);
}

Animator* HP::model() const {
    Transform* first = transform()->child(0);
    return first ? first->gameObject()->getComponent<Animator>() : nullptr;
}
