/*
 * Lays out the canvases, finds what lies under a pointer and builds the frame's draw list. Layout
 * flattens the object trees into elements_, parents before children, each with its screen
 * rectangle, its clip and the end of its subtree; drawing reads that array forwards and hit
 * testing backwards, so what is painted last is hit first. frameStart lays out, routes pointers,
 * presses shortcut buttons and then updates the handlers. The draw list is built on demand, with
 * the overlay after the canvases. Indices into elements_ and clips_ hold until the next layout.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Gui.h"
#include "engine/ui/PortraitRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

// A font that fails to load is logged and does not stop the construction. The overlay's Gui is
// given list_, the same list the canvases draw into.
UiSystem::UiSystem(Engine& engine, std::string fontDir) : engine_(&engine), pointers_(*this) {
    std::string error;
    if (!regular_.load(fontDir + "/DejaVuSans.ttf", error))
        engine.log().error("UI: {}; text is laid out but not drawn (the font comes with fonts-dejavu-core)", error);
    if (!bold_.load(fontDir + "/DejaVuSans-Bold.ttf", error))
        engine.log().error("UI: {}; bold text is laid out but not drawn (the font comes with fonts-dejavu-core)", error);
    elements_.reserve(256);
    gui_ = std::make_unique<Gui>(*this, list_, screenSize().y);
}

// Destroying the unique_ptr to Gui needs the complete type, which Gui.h provides here.
UiSystem::~UiSystem() = default;

// Returns null when the engine has no UI system. The caller keeps the warned flag, so the warning
// comes once for each flag and not on every call.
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

// Without a safe area set this is the whole screen; one that reaches past the screen is cut to it.
Rect UiSystem::safeArea() const {
    const vec2 s = screenSize();
    const Rect screen{0, 0, s.x, s.y};
    return safeArea_ ? safeArea_->intersect(screen) : screen;
}

// With a safe height of 1000 and banners of 600 below and 50 above, the lower one counts as 450
// and a height of 500 remains. Two oversized banners still leave a tenth.
Rect UiSystem::clearArea() const {
    const Rect safe = safeArea();
    // A band taller than the area would leave nothing: the bands are shared
    // out so at least a sliver stays to lay out in.
    const float bottom = std::min(bannerBottom(), safe.height * 0.45f);
    const float top = std::min(bannerTop(), safe.height * 0.45f);
    return {safe.x, safe.y + bottom, safe.width, safe.height - bottom - top};
}

// ---- Registration ------------------------------------------------------------------

void UiSystem::addCanvas(Canvas& canvas) {
    // A canvas entered twice would be laid out, and so drawn, twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}
void UiSystem::removeCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

// Adding a handler again changes nothing; a second entry would run its hooks twice in a pass.
void UiSystem::addHandler(PointerHandler& h) {
    if (std::find(handlers_.begin(), handlers_.end(), &h) == handlers_.end()) handlers_.push_back(&h);
}
void UiSystem::removeHandler(PointerHandler& h) { std::erase(handlers_, &h); }

// Registered once, so that one key press does not press the button twice.
void UiSystem::addShortcut(Button& b) {
    if (std::find(shortcuts_.begin(), shortcuts_.end(), &b) == shortcuts_.end()) shortcuts_.push_back(&b);
}
void UiSystem::removeShortcut(Button& b) { std::erase(shortcuts_, &b); }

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

// Rebuilds elements_ and clips_ from the canvases. The guard also protects handlerScratch_, which
// a nested call would otherwise overwrite while it is being looped over.
void UiSystem::layout() {
    // A hook asking for a layout gets the one under way.
    if (inLayout_) return;
    inLayout_ = true;
    // The hooks run over a copy, so they may register or remove handlers. The same copy serves
    // afterLayout: a handler added by a hook waits for the next layout.
    handlerScratch_.assign(handlers_.begin(), handlers_.end());
    for (auto& h : handlerScratch_)
        if (PointerHandler* p = h.get()) engine_->call(*p, "beforeLayout", [&] { p->beforeLayout(); });

    // Cleared after the beforeLayout hooks, which therefore still see the elements of the previous
    // layout.
    elements_.clear();
    clips_.clear();
    sortCanvases();
    for (Canvas* c : canvases_) {
        // A canvas inside another is laid out as part of it.
        Transform* parent = c->transform()->parent();
        if (parent && parent->gameObject()->getComponentInParent<Canvas>()) continue;
        layoutCanvas(*c);
    }

    // inLayout_ is still set here, so a hook that asks for a layout returns at once and reads the
    // finished elements.
    for (auto& h : handlerScratch_)
        if (PointerHandler* p = h.get()) engine_->call(*p, "afterLayout", [&] { p->afterLayout(); });
    inLayout_ = false;
}

// The canvas must be fitted first: its scale, origin and area are read from the result. It becomes
// the first element of its own tree and has no clip.
void UiSystem::layoutCanvas(Canvas& canvas) {
    canvas.fit(screenSize(), safeArea(), clearArea());
    uprightCanvas_ = canvas.upright();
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
    // Marks the element as worth testing; hitIndex looks at the graphics again, since they may
    // have been turned off after the layout.
    for (auto& comp : go.components())
        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->raycastTarget && g->isActiveAndEnabled()) e.hittable = true;
    for (Transform* child : go.transform().children()) walk(*child, area, frame, -1);
    // Reached by index because the children may have moved the vector's storage, which leaves e
    // dangling. The end is one past the last descendant: a canvas at index 0 with three
    // descendants ends at 4.
    elements_[index].end = uint32_t(elements_.size());
}

// Adds the object and then its children, depth first. An inactive object, or one about to be
// destroyed, adds nothing and takes its whole subtree with it, so none of it is drawn or hit.
void UiSystem::walk(Transform& t, const Rect& parentRect, const UiFrame& parentFrame, int clip) {
    GameObject& go = *t.gameObject();
    if (!go.activeSelf() || go.destroyPending()) return;

    RectTransform* rt = go.getComponent<RectTransform>();
    // An object without a RectTransform hands its parent's rectangle and frame on to its children.
    Rect rect = parentRect;
    UiFrame frame = parentFrame;
    // Applied before place, so that the placement below works from what apply leaves in the
    // RectTransform.
    if (rt)
        if (auto* upright = go.getComponent<PortraitRect>()) upright->apply(*rt, uprightCanvas_);
    if (rt) {
        rt->place(parentRect, parentFrame);
        rect = rt->localRect();
        frame = rt->frame();
    }
    const size_t index = elements_.size();
    {
        // The reference lives in its own block because the recursion below may move the elements.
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
    // The clip applies to the children, while the element itself keeps the clip it came with. Each
    // stored rectangle is already cut to the outer ones, so a later test needs a single lookup.
    if (rt && rt->clipsChildren()) {
        const Rect own = elements_[index].screenRect;
        clips_.push_back(clip >= 0 ? clips_[size_t(clip)].intersect(own) : own);
        childClip = int(clips_.size()) - 1;
    }
    for (size_t i = 0; i < t.children().size(); ++i) walk(*t.children()[i], rect, frame, childClip);
    elements_[index].end = uint32_t(elements_.size());
}

// ---- Checks -------------------------------------------------------------------------

std::vector<std::string> UiSystem::layoutFaults() {
    // Works on a fresh layout and returns one message per fault; an element can have several, and
    // an empty list means none was found.
    layout();
    std::vector<std::string> faults;
    const vec2 screen = screenSize();
    const Rect safe = safeArea();
    // A banner of no height makes an empty band, which the height test below passes over.
    const Rect bottomBand{safe.x, safe.y, safe.width, bannerBottom()};
    const Rect topBand{safe.x, safe.y + safe.height - bannerTop(), safe.width, bannerTop()};
    constexpr float slack = 1;  // a pixel of rounding
    auto show = [](const Rect& r) { return fmt::format("[{:.0f}, {:.0f}, {:.0f} x {:.0f}]", r.x, r.y, r.width, r.height); };
    for (const Element& e : elements_) {
        // Rows of a scroll view may lie outside it: the view is what must fit.
        if (e.clip >= 0 || e.screenRect.width < slack || e.screenRect.height < slack) continue;
        const auto* button = e.object->getComponent<Button>();
        const auto* text = e.object->getComponent<Text>();
        const auto* image = e.object->getComponent<UiImage>();
        // A panel or card that shows (a full-screen shade spans the canvas, so it passes).
        const bool panel = image && image->isActiveAndEnabled() && image->color.a > 0.05f;
        // Invisible elements are not judged: an image needs an alpha above 0.05, a text needs
        // letters and some alpha. An enabled button counts whatever its look.
        const bool checked = (button && button->isActiveAndEnabled()) || panel ||
                             (text && text->isActiveAndEnabled() && !text->text.empty() && text->color.a > 0);
        if (!checked || !e.object->activeInHierarchy()) continue;
        // The climb does not stop at the first canvas, so root ends as the outermost one, whose
        // settings apply to canvases nested in it.
        Canvas* root = nullptr;
        for (Transform* t = &e.object->transform(); t; t = t->parent())
            if (auto* c = t->gameObject()->getComponent<Canvas>()) root = c;
        // The banners' own strips are what the others keep clear of.
        if (!root || !root->clearOfBanners) continue;
        const Rect& r = e.screenRect;
        if (r.x < -slack || r.y < -slack || r.x + r.width > screen.x + slack || r.y + r.height > screen.y + slack)
            faults.push_back(fmt::format("{} {} lies off the screen {}", e.object->path(), show(r),
                                         show({0, 0, screen.x, screen.y})));
        if (text && !button) {
            Text* t = e.object->getComponent<Text>();
            // currentLayout comes before overflows because it refreshes the layout that overflows
            // reports on.
            if (t->bestFit && t->currentLayout() && t->overflows())
                faults.push_back(fmt::format("{} \"{}\" does not fit its {} even at size {}", e.object->path(), t->text,
                                             show(r), t->minFontSize));
        }
        if (!root->useSafeArea) continue;
        for (const Rect& band : {bottomBand, topBand}) {
            // The overlap must exceed a pixel in both directions, so an element that merely
            // touches the banner's edge passes.
            const Rect overlap = band.intersect(r);
            if (band.height > 0 && overlap.width > slack && overlap.height > slack)
                faults.push_back(fmt::format("{} {} lies under the banner {}", e.object->path(), show(r), show(band)));
        }
    }
    return faults;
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

// The centre of the visible part, from the last layout. A row from y 80 to 120 in a view that ends
// at 100 gives 90, a point a pointer can reach; a row clipped away whole gives nothing.
std::optional<vec2> UiSystem::centreOf(const GameObject& object) const {
    auto it = std::find_if(elements_.begin(), elements_.end(), [&](const Element& e) { return e.object == &object; });
    if (it == elements_.end()) return std::nullopt;
    const Rect r = it->clip >= 0 ? it->screenRect.intersect(clips_[size_t(it->clip)]) : it->screenRect;
    if (r.empty()) return std::nullopt;
    return r.center();
}

// Answers from the last layout, while raycastUi lays out again first.
GameObject* UiSystem::hitObject(vec2 pixel) const {
    const int i = hitIndex(pixel);
    return i >= 0 ? elements_[size_t(i)].object : nullptr;
}

GameObject* UiSystem::raycastUi(vec2 pixel) {
    layout();
    const int i = hitIndex(pixel);
    return i >= 0 ? elements_[size_t(i)].object : nullptr;
}

GameObject* UiSystem::raycast2D(vec2 pixel) {
    // Leaves before the camera is looked up, so a scene without 2D colliders gets no warning about
    // a missing camera.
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
        // The nearest collider along the ray wins; at equal distances the one registered first
        // stays.
        if (auto d = c->raycast(origin, direction); d && (!best || *d < bestDistance)) {
            best = c->gameObject();
            bestDistance = *d;
        }
    }
    return best;
}

// Gives the world ray through a pixel. A function set in camera_ replaces the main camera. With
// neither, the result is false and the outputs keep their values, so they must not be read.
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
    // False for a point that is not in front of the camera, although pixel has been written by
    // then.
    return p.z > 0;
}

// The UI shields the world: colliders are asked only when no element takes the pixel, so at most
// one of the two targets is set.
UiSystem::PointerTarget UiSystem::pointerAt(vec2 pixel) {
    PointerTarget t;
    t.ui = raycastUi(pixel);
    if (!t.ui) t.world = raycast2D(pixel);
    return t;
}

// ---- Taps ------------------------------------------------------------------------------

void UiSystem::tapObject(GameObject& object) {
    // onTap may destroy the object or its components, so both are held by reference and checked
    // before each call. Components added by a tap are not in the copied list and miss this one.
    Ref<GameObject> keep(&object);
    std::vector<Ref<Component>> targets;
    for (auto& c : object.components()) targets.emplace_back(c.get());
    for (auto& r : targets) {
        Component* c = r.get();
        if (c && keep && c->isActiveAndEnabled()) engine_->call(*c, "onTap", [&] { c->onTap(); });
    }
}

void UiSystem::frameStart() {
    // Makes the next drawList call build again, even if the frame count is the same.
    listBuilt_ = false;
    layout();
    pointers_.route();
    pressShortcuts();
    // Unscaled time keeps the handlers moving while the game's time is slowed or stopped.
    const float dt = float(engine_->time().unscaledDeltaTime);
    // Copied because uiUpdate may add or remove handlers.
    updateScratch_.assign(handlers_.begin(), handlers_.end());
    for (auto& h : updateScratch_)
        if (PointerHandler* p = h.get()) engine_->call(*p, "uiUpdate", [&] { p->uiUpdate(dt); });
}

// ---- Shortcut keys ---------------------------------------------------------------

bool UiSystem::shortcutReaches(Button& b) const {
    if (!b.isActiveAndEnabled() || !b.interactable) return false;
    const std::optional<vec2> at = centreOf(*b.gameObject());
    if (!at) return false;
    const int hit = hitIndex(*at);
    if (hit < 0) return false;
    // A click there goes to the nearest handler above the element hit: it
    // must be this button (a label on it passes the click on; a panel over
    // it, or a button of its own on it, takes the click).
    for (Transform* t = &elements_[size_t(hit)].object->transform(); t; t = t->parent()) {
        for (auto& comp : t->gameObject()->components()) {
            auto* h = dynamic_cast<PointerHandler*>(comp.get());
            if (h && h->isActiveAndEnabled() && h->takesPress()) return h == &b;
        }
        // Nothing above the button's own object can lead back to it, so the climb ends here. A hit
        // outside the button's subtree climbs to the root or meets another handler, and fails too.
        if (t == b.transform()) return false;
    }
    return false;
}

void UiSystem::pressShortcuts() {
    const Input& in = engine_->input();
    bool any = false;
    // A first look at the keys alone, which spares the extra layout in frames without a shortcut
    // press.
    for (Button* b : shortcuts_) any = any || b->shortcutDown(in);
    if (!any) return;
    // Every button is judged by the screen the key was pressed on, so a
    // resume button closing its panel does not uncover a pause button under
    // it for the same key press.
    layout();
    shortcutScratch_.clear();
    for (Button* b : shortcuts_)
        if (b->shortcutDown(in) && shortcutReaches(*b)) shortcutScratch_.emplace_back(b);
    for (auto& r : shortcutScratch_) {
        Button* b = r.get();
        // An earlier press in this loop may have destroyed this button or turned it off.
        if (!b || !b->isActiveAndEnabled()) continue;
        // The object is held by reference since press may destroy it. If it survives, its
        // components get onTap as well.
        Ref<GameObject> pressed(b->gameObject());
        engine_->call(*b, "press", [&] { b->press(); });
        if (GameObject* go = pressed.get()) tapObject(*go);
    }
}

// ---- Scenario helpers ----------------------------------------------------------------

std::string UiSystem::click(GameObject& object) {
    // Queues a tap at the object's visible centre. An empty string means it was queued, otherwise
    // the text says why not; the effect comes when the pointers are routed, not before this
    // returns.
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
    // The hit may be a child, such as a label on a button, or a parent whose graphic lies behind
    // the object. Any other object there covers it.
    if (!top->transform().isChildOf(&object.transform()) && !object.transform().isChildOf(&top->transform()))
        return "\"" + object.path() + "\" is covered by \"" + top->path() + "\"";
    pointers_.queueTap(at);
    return {};
}

std::string UiSystem::tap(GameObject& object) {
    if (!object.activeInHierarchy()) return "\"" + object.path() + "\" is not active";
    Collider2D* collider = object.getComponent<Collider2D>();
    if (!collider || !collider->isActiveAndEnabled()) return "\"" + object.path() + "\" has no enabled 2D collider";
    vec2 pixel;
    vec3 origin, direction;
    // The ray itself is not used: this call only finds out whether there is a camera to look
    // through.
    if (!screenRay(vec2(0), origin, direction)) {
        // No camera to look through: the tap goes straight to the object.
        pointers_.queueDirectTap(object);
        return {};
    }
    if (!worldToScreen(collider->worldCenter(), pixel)) return "\"" + object.path() + "\" is behind the camera";
    // Asks the same question a real tap would: UI first, then the nearest collider. A tap that
    // would land elsewhere is reported and not queued.
    const PointerTarget target = pointerAt(pixel);
    if (target.ui) return "\"" + object.path() + "\" is covered by the UI element \"" + target.ui->path() + "\"";
    if (target.world != &object)
        return "\"" + object.path() + "\" is hidden behind \"" + (target.world ? target.world->path() : "nothing") + "\"";
    pointers_.queueTap(pixel);
    return {};
}

void UiSystem::tapAt(vec2 pixel) { pointers_.queueTap(pixel); }

// ---- Drawing -----------------------------------------------------------------------

const UiDrawList& UiSystem::drawList() {
    // Calls within one frame share the list; a new frame count or a frameStart since the last
    // build makes a new one.
    if (!listBuilt_ || listFrame_ != engine_->time().frameCount) buildDrawList();
    return list_;
}

void UiSystem::draw() { drawList(); }

void UiSystem::buildDrawList() {
    // Both marks are set before the work, so a component that asks for the draw list while being
    // drawn gets the one under way instead of starting another build.
    listBuilt_ = true;
    listFrame_ = engine_->time().frameCount;
    layout();
    // Glyphs added while drawing may grow or reset the atlas and so move the
    // ones already placed; a second pass then finds every glyph in place.
    for (int pass = 0; pass < 2; ++pass) {
        // Texture coordinates are divided by the atlas height, so growth spoils those already
        // written: row 128 of 256 is 0.5, but of 512 it is 0.25. When neither value changes, one
        // pass is enough. Otherwise draw and onGui run twice in the frame, so they should not
        // count frames or step animations.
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

// Draws the elements in layout order. The presses form a stack that follows the tree: an entry
// holds the end index of its button's subtree and is popped when the loop reaches it.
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
            // The centre is taken as already moved by the outer presses, so a pressed button
            // inside another shrinks about where it is seen.
            const vec2 c = look.apply(e.screenRect.center());
            // This offset keeps the centre in place. With k = 0.9 and a centre at x = 100 it is
            // 10, so 100 stays at 100 and 120 moves to 118.
            UiFrame around{vec2(k), c - c * k};
            // Applies the outer look first and this button's shrink after it, folded into one
            // frame for the whole subtree.
            look = {around.scale * look.scale, around.apply(look.offset)};
            presses.push_back({e.end, look});
        }
        // Neighbours with the same clip share one push. The clips are already intersected, so a
        // single one on the list's stack is enough, and the old one is popped before the next goes
        // on.
        if (e.clip != clip) {
            if (clipPushed) list.popClip();
            clipPushed = e.clip >= 0;
            if (clipPushed) list.pushClip(clips_[size_t(e.clip)]);
            clip = e.clip;
        }
        // Rows scrolled out of their viewport would be clipped away whole.
        if (e.clip >= 0 && clips_[size_t(e.clip)].intersect(e.screenRect).empty() && !e.screenRect.empty()) continue;
        // The rectangle and the frame get the same look, so a graphic that draws by either one
        // shrinks with its button.
        UiDrawContext ctx{list, *this, look.apply(e.screenRect), {look.scale * e.frame.scale, look.apply(e.frame.offset)}};
        for (auto& comp : e.object->components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (g && g->isActiveAndEnabled()) engine_->call(*g, "draw", [&] { g->draw(ctx); });
        }
    }
    // Leaves the stack as it was found; otherwise the overlay would be clipped to the last scroll
    // view.
    if (clipPushed) list.popClip();
}

// Offers onGui to the engine's active components, not just those on a canvas. Their commands go
// after the canvases' and so lie on top.
void UiSystem::drawOverlay() {
    const float height = screenSize().y;
    engine_->forEachActive([&](Component& c) {
        if (!c.isActiveAndEnabled()) return;
        gui_->begin(height);
        engine_->call(c, "onGui", [&] { c.onGui(*gui_); });
    });
}

}  // namespace engine
