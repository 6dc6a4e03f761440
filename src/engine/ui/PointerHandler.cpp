/*
 * Registers the handler with the UI system while enabled, and forgets that system again when
 * disabled.
 */
#include "engine/ui/PointerHandler.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void PointerHandler::onEnable() {
    ui_ = UiSystem::find(*this, warned_);
    if (ui_) ui_->addHandler(*this);
}

void PointerHandler::onDisable() {
    if (ui_) ui_->removeHandler(*this);
    ui_ = nullptr;
}

}  // namespace engine
