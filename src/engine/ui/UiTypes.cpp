/*
 * Makes the UI components and the FontStyle enum known to reflection through one registerType call
 * each, on the first call only.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CircleCollider2D.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PortraitRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void registerUiTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    // Set before the registrations run, so a call made from inside one of them would return at
    // once instead of starting over.
    registered = true;
    registerType<Collider2D>();
    registerType<BoxCollider2D>();
    registerType<Button>();
    registerType<Canvas>();
    registerType<CircleCollider2D>();
    registerType<Graphic>();
    registerType<Joystick>();
    registerType<PortraitRect>();
    registerType<RectTransform>();
    registerType<ScrollRect>();
    registerType<Slider>();
    registerType<Text>();
    registerType<UiImage>();
    // Uses the specialization in UiSystem.h, which must be visible here.
    registerType<FontStyle>();
}

}  // namespace engine
