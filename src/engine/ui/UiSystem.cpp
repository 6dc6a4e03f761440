#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Gui.h"

#include <algorithm>

namespace engine {

UiSystem::UiSystem(Engine& engine, std::string fontDir) : engine_(&engine) {
    std::string error;
    if (!regular_.load(fontDir + "/DejaVuSans.ttf", error))
        engine.log().error("UI: {}; text is laid out but not drawn (the font comes with fonts-dejavu-core)", error);
    if (!bold_.load(fontDir + "/DejaVuSans-Bold.ttf", error))
        engine.log().error("UI: {}; bold text is laid out but not drawn (the font comes with fonts-dejavu-core)", error);
    elements_.reserve(256);
    pointers_.reserve(8);
    gui_ = std::make_unique<Gui>(*this, list_, screenSize().y);
}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::find(Component& c, bool& warned) {
    UiSystem* ui = c.engine().service<UiSystem>();
    if (!ui && !warned) {
        warned = true;
        const TypeInfo* type = TypeRegistry::instance().find(c);
        c.log().warning("{} on {}: the engine has no UI system, so it does nothing",
                        type ? type->name : "UI component", c.gameObject()->path());
    }
    return ui;
}

vec2 UiSystem::screenSize() const { return engine_->input().screenSize(); }

Rect UiSystem::safeArea() const {
    const vec2 s = screenSize();
    const Rect screen{0, 0, s.x, s.y};
    return safeArea_ ? safeArea_->intersect(screen) : screen;
}

// ---- Registration ------------------------------------------------------------------

void UiSystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}
void UiSystem::removeCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiSystem::addHandler(PointerHandler& h) {
    if (std::find(handlers_.begin(), handlers_.end(), &h) == handlers_.end()) handlers_.push_back(&h);
}
void UiSystem::removeHandler(PointerHandler& h) { std::erase(handlers_, &h); }

void UiSystem::addCollider(Collider2D& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
}
void UiSystem::removeCollider(Collider2D& c) { std::erase(colliders_, &c); }

// ---- Layout --------------------------------------------------------------------------

void UiSystem::sortCanvases() {
    // Insertion sort: stable, in place (std::stable_sort takes a buffer from
    // the heap every frame) and quick for the few canvases a scene has.
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0 && canvases_[j]->sortOrder < canvases_[j - 1]->sortOrder; --j)
            std::swap(canvases_[j], canvases_[j - 1]);
}

void UiSystem::layout() {
    // A hook asking for a layout gets the one under way.
    if (inLayout_) return;
    inLayout_ = true;
    handlerScratch_.assign(handlers_.begin(), handlers_.end());
    for (auto& h : handlerScratch_)
        if (PointerHandler* p = h.get()) engine_->call(*p, "beforeLayout", [&] { p->beforeLayout(); });

    elements_.clear();
    clips_.clear();
    sortCanvases();
    for (Canvas* c : canvases_) {
        // A canvas inside another is laid out as part of it.
        Transform* parent = c->transform()->parent();
        if (parent && parent->gameObject()->getComponentInParent<Canvas>()) continue;
        layoutCanvas(*c);
    }

    for (auto& h : handlerScratch_)
        if (PointerHandler* p = h.get()) engine_->call(*p, "afterLayout", [&] { p->afterLayout(); });
    inLayout_ = false;
}

void UiSystem::layoutCanvas(Canvas& canvas) {
    canvas.fit(screenSize(), safeArea());
    UiFrame frame;
    frame.scale = vec2(canvas.screenScale());
    frame.offset = canvas.screenOrigin();
    const Rect area = canvas.area();

    GameObject& go = *canvas.gameObject();
    const size_t index = elements_.size();
    Element& e = elements_.emplace_back();
    e.object = &go;
    e.rect = go.getComponent<RectTransform>();
    if (e.rect) e.rect->placeAt(area, frame);
    e.screenRect = frame.apply(area);
    e.frame = frame;
    for (auto& comp : go.components())
        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->raycastTarget && g->isActiveAndEnabled()) e.hittable = true;
    for (Transform* child : go.transform().children()) walk(*child, area, frame, -1);
    elements_[index].end = uint32_t(elements_.size());
}

void UiSystem::walk(Transform& t, const Rect& parentRect, const UiFrame& parentFrame, int clip) {
    GameObject& go = *t.gameObject();
    if (!go.activeSelf() || go.destroyPending()) return;

    RectTransform* rt = go.getComponent<RectTransform>();
    Rect rect = parentRect;
    UiFrame frame = parentFrame;
    if (rt) {
        rt->place(parentRect, parentFrame);
        rect = rt->localRect();
        frame = rt->frame();
    }
    const size_t index = elements_.size();
    {
        Element& e = elements_.emplace_back();
        e.object = &go;
        e.rect = rt;
        e.screenRect = frame.apply(rect);
        e.frame = frame;
        e.clip = clip;
        for (auto& comp : go.components())
            if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->raycastTarget && g->isActiveAndEnabled())
                e.hittable = true;
    }
    int childClip = clip;
    if (rt && rt->clipsChildren()) {
        const Rect own = elements_[index].screenRect;
        clips_.push_back(clip >= 0 ? clips_[size_t(clip)].intersect(own) : own);
        childClip = int(clips_.size()) - 1;
    }
    for (size_t i = 0; i < t.children().size(); ++i) walk(*t.children()[i], rect, frame, childClip);
    elements_[index].end = uint32_t(elements_.size());
}

// ---- Hit testing -------------------------------------------------------------------

int UiSystem::hitIndex(vec2 pixel) const {
    for (size_t i = elements_.size(); i-- > 0;) {
        const Element& e = elements_[i];
        if (!e.hittable || !e.screenRect.contains(pixel)) continue;
        if (e.clip >= 0 && !clips_[size_t(e.clip)].contains(pixel)) continue;
        for (auto& comp : e.object->components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (g && g->raycastTarget && g->isActiveAndEnabled() && g->hits(pixel, e.screenRect)) return int(i);
        }
    }
    return -1;
}

GameObject* UiSystem::raycastUi(vec2 pixel) {
    layout();
    const int i = hitIndex(pixel);
    return i >= 0 ? elements_[size_t(i)].object : nullptr;
}

GameObject* UiSystem::raycast2D(vec2 pixel) {
    if (colliders_.empty()) return nullptr;
    vec3 origin, direction;
    if (!screenRay(pixel, origin, direction)) {
        if (!warnedNoCamera_) {
            warnedNoCamera_ = true;
            engine_->log().warning("UI: no main camera, so taps reach no 2D collider");
        }
        return nullptr;
    }
    GameObject* best = nullptr;
    float bestDistance = 0;
    for (Collider2D* c : colliders_) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto d = c->raycast(origin, direction); d && (!best || *d < bestDistance)) {
            best = c->gameObject();
            bestDistance = *d;
        }
    }
    return best;
}

bool UiSystem::screenRay(vec2 pixel, vec3& origin, vec3& direction) {
    if (camera_.screenRay) return camera_.screenRay(pixel, origin, direction);
    Camera* camera = Camera::main(*engine_);
    if (!camera) return false;
    const Camera::Ray ray = camera->screenPointToRay(pixel, screenSize());
    origin = ray.origin;
    direction = ray.direction;
    return true;
}

bool UiSystem::worldToScreen(vec3 world, vec2& pixel) {
    if (camera_.worldToScreen) return camera_.worldToScreen(world, pixel);
    Camera* camera = Camera::main(*engine_);
    if (!camera) return false;
    const vec3 p = camera->worldToScreenPoint(world, screenSize());
    pixel = vec2(p);
    return p.z > 0;
}

UiSystem::PointerTarget UiSystem::pointerAt(vec2 pixel) {
    PointerTarget t;
    t.ui = raycastUi(pixel);
    if (!t.ui) t.world = raycast2D(pixel);
    return t;
}

// ---- Pointer routing -----------------------------------------------------------------

UiSystem::Pointer* UiSystem::findPointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

PointerEvent UiSystem::eventOf(const Pointer& p, vec2 delta) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.position = p.position;
    e.pressPosition = p.pressPosition;
    e.delta = delta;
    return e;
}

namespace {
// The nearest handler at or above an object that takes presses (or drags).
PointerHandler* handlerAbove(GameObject* go, bool forDrag) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        for (auto& comp : t->gameObject()->components()) {
            auto* h = dynamic_cast<PointerHandler*>(comp.get());
            if (!h || !h->isActiveAndEnabled()) continue;
            if (forDrag ? h->takesDrag() : h->takesPress()) return h;
        }
    }
    return nullptr;
}
}  // namespace

void UiSystem::pointerDown(int id, vec2 pos) {
    if (findPointer(id)) pointerUp(id, pos, true);
    Pointer& p = pointers_.emplace_back();
    p.id = id;
    p.pressPosition = p.position = pos;
    const int hit = hitIndex(pos);
    if (hit < 0) return;
    GameObject* go = elements_[size_t(hit)].object;
    p.onUi = true;
    PointerHandler* press = handlerAbove(go, false);
    PointerHandler* dragger = handlerAbove(go, true);
    p.press = press;
    p.dragger = dragger;
    p.pressedObject = press ? press->gameObject() : go;
    const PointerEvent e = eventOf(p, vec2(0));
    if (press) engine_->call(*press, "pointerDown", [&] { press->pointerDown(e); });
    if (dragger && dragger->dragsAtOnce()) {
        // Sliders and the joystick follow the finger from the first touch.
        Pointer* again = findPointer(id);
        if (!again) return;
        again->dragging = true;
        if (dragger != press) engine_->call(*dragger, "pointerDown", [&] { dragger->pointerDown(e); });
        engine_->call(*dragger, "beginDrag", [&] { dragger->beginDrag(e); });
    }
}

void UiSystem::pointerMove(int id, vec2 pos) {
    Pointer* p = findPointer(id);
    if (!p) return;
    const vec2 delta = pos - p->position;
    if (delta == vec2(0)) return;
    p->position = pos;
    if (!p->moved && glm::length(pos - p->pressPosition) > dragThreshold) {
        p->moved = true;
        PointerHandler* dragger = p->dragger.get();
        if (dragger && !p->dragging) {
            p->dragging = true;
            const PointerEvent e = eventOf(*p, delta);
            PointerHandler* press = p->press.get();
            if (press && press != dragger) {
                // The drag takes the pointer over: the press ends without a click.
                p->press = nullptr;
                engine_->call(*press, "pointerCancel", [&] { press->pointerCancel(e); });
            }
            engine_->call(*dragger, "beginDrag", [&] { dragger->beginDrag(e); });
        }
    }
    p = findPointer(id);
    if (p && p->dragging) {
        if (PointerHandler* dragger = p->dragger.get()) {
            const PointerEvent e = eventOf(*p, delta);
            engine_->call(*dragger, "drag", [&] { dragger->drag(e); });
        }
    }
}

void UiSystem::pointerUp(int id, vec2 pos, bool cancelled) {
    pointerMove(id, pos);
    Pointer* found = findPointer(id);
    if (!found) return;
    const Pointer p = *found;
    std::erase_if(pointers_, [&](const Pointer& q) { return q.id == id; });

    const PointerEvent e = eventOf(p, vec2(0));
    PointerHandler* dragger = p.dragger.get();
    if (p.dragging && dragger) engine_->call(*dragger, "endDrag", [&] { dragger->endDrag(e); });
    PointerHandler* press = p.press.get();
    if (press) {
        if (cancelled) {
            engine_->call(*press, "pointerCancel", [&] { press->pointerCancel(e); });
            return;
        }
        engine_->call(*press, "pointerUp", [&] { press->pointerUp(e); });
    }
    if (cancelled) return;

    // A click: released over the element it was pressed on. Handlers that
    // drag at once (sliders, the joystick) count as clicked when released
    // without moving past the threshold.
    const bool draggedAway = p.moved && p.dragging && dragger != press;
    if (p.onUi) {
        GameObject* pressed = p.pressedObject.get();
        if (!pressed || draggedAway || p.moved) return;
        const int hit = hitIndex(pos);
        GameObject* now = hit >= 0 ? elements_[size_t(hit)].object : nullptr;
        if (!now || !now->transform().isChildOf(&pressed->transform())) return;
        if (press) engine_->call(*press, "pointerClick", [&] { press->pointerClick(e); });
        callTap(*pressed);
        return;
    }
    // Nothing of the UI was pressed: a tap may reach the world.
    if (p.moved) return;
    if (GameObject* world = raycast2D(pos)) callTap(*world);
}

void UiSystem::callTap(GameObject& object) {
    Ref<GameObject> keep(&object);
    std::vector<Ref<Component>> targets;
    for (auto& c : object.components()) targets.emplace_back(c.get());
    for (auto& r : targets) {
        Component* c = r.get();
        if (c && keep && c->isActiveAndEnabled()) engine_->call(*c, "onTap", [&] { c->onTap(); });
    }
}

void UiSystem::routePointers() {
    const Input& in = engine_->input();

    // The mouse's left button.
    const vec2 mouse = in.mousePosition();
    const bool down = in.getMouseButtonDown(MouseButton::Left), up = in.getMouseButtonUp(MouseButton::Left);
    const bool held = in.getMouseButton(MouseButton::Left);
    if (down && up && held) {
        // Released and pressed again within one frame.
        pointerUp(kMousePointer, mouse, false);
        pointerDown(kMousePointer, mouse);
    } else {
        if (down) pointerDown(kMousePointer, mouse);
        if (findPointer(kMousePointer)) pointerMove(kMousePointer, mouse);
        if (up) pointerUp(kMousePointer, mouse, false);
    }

    // Touches; one that began and ended between two frames arrives ended.
    for (const Touch& t : in.touches()) {
        const bool known = findPointer(t.id) != nullptr;
        switch (t.phase) {
        case TouchPhase::Began:
            pointerDown(t.id, t.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!known) pointerDown(t.id, t.position);
            else pointerMove(t.id, t.position);
            break;
        case TouchPhase::Ended:
            if (!known) pointerDown(t.id, t.position);
            pointerUp(t.id, t.position, false);
            break;
        case TouchPhase::Cancelled:
            if (known) pointerUp(t.id, t.position, true);
            break;
        }
    }
    // Touches that vanished without ending (input reset on focus loss).
    for (size_t i = 0; i < pointers_.size();) {
        const int id = pointers_[i].id;
        if (id >= 0 && !in.touch(id)) {
            pointerUp(id, pointers_[i].position, true);
            continue;
        }
        if (id == kMousePointer && !held && !up) {
            pointerUp(id, pointers_[i].position, true);
            continue;
        }
        ++i;
    }

    // The scenario runner's clicks and taps.
    std::vector<Virtual>& queued = virtualsNow_;
    queued.clear();
    queued.swap(virtuals_);
    for (const Virtual& v : queued) {
        if (v.directTap) {
            if (GameObject* go = v.directTap.get()) callTap(*go);
            continue;
        }
        pointerDown(kVirtualPointer, v.position);
        pointerUp(kVirtualPointer, v.position, false);
    }
}

void UiSystem::frameStart() {
    listBuilt_ = false;
    layout();
    routePointers();
    const float dt = float(engine_->time().unscaledDeltaTime);
    updateScratch_.assign(handlers_.begin(), handlers_.end());
    for (auto& h : updateScratch_)
        if (PointerHandler* p = h.get()) engine_->call(*p, "uiUpdate", [&] { p->uiUpdate(dt); });
}

// ---- Scenario helpers ----------------------------------------------------------------

std::string UiSystem::click(GameObject& object) {
    if (!object.activeInHierarchy()) return "\"" + object.path() + "\" is not active";
    layout();
    auto it = std::find_if(elements_.begin(), elements_.end(), [&](const Element& e) { return e.object == &object; });
    if (it == elements_.end()) return "\"" + object.path() + "\" is not on an active canvas";
    const Rect r = it->clip >= 0 ? it->screenRect.intersect(clips_[size_t(it->clip)]) : it->screenRect;
    if (r.empty()) return "\"" + object.path() + "\" has no area on the screen (scaled to zero or clipped away)";
    const vec2 at = r.center();
    const int hit = hitIndex(at);
    if (hit < 0) return "nothing at the centre of \"" + object.path() + "\" takes pointers (no graphic with raycastTarget)";
    GameObject* top = elements_[size_t(hit)].object;
    if (!top->transform().isChildOf(&object.transform()) && !object.transform().isChildOf(&top->transform()))
        return "\"" + object.path() + "\" is covered by \"" + top->path() + "\"";
    virtuals_.push_back({at, nullptr});
    return {};
}

std::string UiSystem::tap(GameObject& object) {
    if (!object.activeInHierarchy()) return "\"" + object.path() + "\" is not active";
    Collider2D* collider = object.getComponent<Collider2D>();
    if (!collider || !collider->isActiveAndEnabled()) return "\"" + object.path() + "\" has no enabled 2D collider";
    vec2 pixel;
    vec3 origin, direction;
    if (!screenRay(vec2(0), origin, direction)) {
        // No camera to look through: the tap goes straight to the object.
        virtuals_.push_back({vec2(0), &object});
        return {};
    }
    if (!worldToScreen(collider->worldCenter(), pixel)) return "\"" + object.path() + "\" is behind the camera";
    const PointerTarget target = pointerAt(pixel);
    if (target.ui) return "\"" + object.path() + "\" is covered by the UI element \"" + target.ui->path() + "\"";
    if (target.world != &object)
        return "\"" + object.path() + "\" is hidden behind \"" + (target.world ? target.world->path() : "nothing") + "\"";
    virtuals_.push_back({pixel, nullptr});
    return {};
}

void UiSystem::tapAt(vec2 pixel) { virtuals_.push_back({pixel, nullptr}); }

// ---- Drawing -----------------------------------------------------------------------

const UiDrawList& UiSystem::drawList() {
    if (!listBuilt_ || listFrame_ != engine_->time().frameCount) buildDrawList();
    return list_;
}

void UiSystem::draw() { drawList(); }

void UiSystem::buildDrawList() {
    listBuilt_ = true;
    listFrame_ = engine_->time().frameCount;
    layout();
    // Glyphs added while drawing may grow or reset the atlas and so move the
    // ones already placed; a second pass then finds every glyph in place.
    for (int pass = 0; pass < 2; ++pass) {
        const int height = atlas_.height();
        const uint64_t generation = atlas_.generation();
        list_.clear();
        list_.setScreenSize(screenSize());
        list_.setGlyphAtlas(&atlas_);
        drawElements(list_);
        drawOverlay();
        if (atlas_.height() == height && atlas_.generation() == generation) break;
    }
}

void UiSystem::drawElements(UiDrawList& list) {
    // Pressed buttons shrink everything under them about their centre.
    std::vector<PressLook>& presses = pressLooks_;
    presses.clear();
    int clip = -1;
    bool clipPushed = false;
    for (size_t i = 0; i < elements_.size(); ++i) {
        const Element& e = elements_[i];
        while (!presses.empty() && i >= presses.back().end) presses.pop_back();
        UiFrame look = presses.empty() ? UiFrame{} : presses.back().look;
        if (Button* b = e.object->getComponent<Button>(); b && b->isActiveAndEnabled() && b->pressAmount() > 0) {
            const float k = b->drawnScale();
            const vec2 c = look.apply(e.screenRect.center());
            UiFrame around{vec2(k), c - c * k};
            look = {around.scale * look.scale, around.apply(look.offset)};
            presses.push_back({e.end, look});
        }
        if (e.clip != clip) {
            if (clipPushed) list.popClip();
            clipPushed = e.clip >= 0;
            if (clipPushed) list.pushClip(clips_[size_t(e.clip)]);
            clip = e.clip;
        }
        // Rows scrolled out of their viewport would be clipped away whole.
        if (e.clip >= 0 && clips_[size_t(e.clip)].intersect(e.screenRect).empty() && !e.screenRect.empty()) continue;
        UiDrawContext ctx{list, *this, look.apply(e.screenRect), {look.scale * e.frame.scale, look.apply(e.frame.offset)}};
        for (auto& comp : e.object->components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (g && g->isActiveAndEnabled()) engine_->call(*g, "draw", [&] { g->draw(ctx); });
        }
    }
    if (clipPushed) list.popClip();
}

void UiSystem::drawOverlay() {
    const float height = screenSize().y;
    for (Component* c : engine_->callOrder()) {
        if (!c->isActiveAndEnabled()) continue;
        gui_->begin(height);
        engine_->call(*c, "onGui", [&] { c->onGui(*gui_); });
    }
}

}  // namespace engine
