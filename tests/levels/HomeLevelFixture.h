#pragma once
// A small home level for the level pieces' tests: the kitten world of the
// player tests plus the hint panel (hidden, with its label) and helpers
// for bodies that walk in and out of trigger volumes.

#include "../player/KittenFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "i18n/lang_static.h"
#include "levels/PopUp.h"

namespace test {

class HomeLevelTest : public KittenTest {
protected:
    HomeLevelTest() { lang_static::en(); }

    // The scene's hint panel, hidden until a hint comes.
    PopUp* hintPanel() {
        popup = make("Hints")->addComponent<PopUp>();
        engine::GameObject* panel = make("Panel", popup->transform());
        popup->PopUpPanel = panel->addComponent<engine::RectTransform>();
        popup->messageLabel = make("Message", &panel->transform())->addComponent<engine::Text>();
        panel->setActive(false);
        return popup;
    }
    engine::GameObject* panel() const { return popup->PopUpPanel->gameObject(); }
    float panelScale() const { return popup->PopUpPanel->transform()->localScale().x; }
    // What the panel says; empty while it is hidden.
    std::string shown() const { return panel()->activeSelf() ? popup->messageLabel->text : std::string(); }
    // Forgets the hint on screen, so that a repeated hint can be told apart.
    void clearHint() {
        panel()->setActive(false);
        popup->messageLabel->text.clear();
    }

    // A trigger volume of 1 m at position.
    engine::GameObject* volume(const char* name, vec3 position, const char* tag = "Untagged") {
        engine::GameObject* go = object(name, position);
        go->setTag(tag);
        auto* box = go->addComponent<engine::BoxCollider>();
        box->size = vec3(1);
        box->isTrigger = true;
        return go;
    }
    // Something that moves by code (an enemy, a rat, a pushed prop).
    engine::GameObject* body(const char* name, vec3 position, const char* tag = "Untagged") {
        engine::GameObject* go = object(name, position);
        go->setTag(tag);
        go->addComponent<engine::Rigidbody>()->isKinematic = true;
        go->addComponent<engine::SphereCollider>()->radius = 0.3f;
        return go;
    }
    // Moves a body to position and lets two physics steps report the change.
    void moveTo(engine::GameObject* go, vec3 position) {
        go->transform().setPosition(position);
        steps(2);
    }

    PopUp* popup = nullptr;
};

}  // namespace test
