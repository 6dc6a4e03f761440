#pragma once
// UiSystem: the engine service of the user interface.
//
// Each frame, at frame start (after input, before start and the physics
// steps, so what a pointer does is seen by the whole frame):
//   1. every canvas is fitted to the screen and laid out, top-down;
//   2. pointers are routed: the mouse's left button and every touch, plus
//      the scenario runner's virtual clicks and taps. A press goes to the
//      topmost UI element under the pointer that accepts pointers (an
//      enabled graphic with raycastTarget, inside its scroll view's clip);
//      its handlers get press, drag, release and click (see PointerRouter).
//      A tap (a press released without dragging) that hit no UI element is
//      then tried on the 2D colliders through the main camera, and onTap is
//      called on every component of the nearest object hit. A click on a UI
//      element also calls onTap on the components of the element pressed;
//   3. buttons whose shortcut key went down are clicked, those the topmost
//      UI element at their centre belongs to (see Button).
// At draw time the canvases are laid out again (the frame's scripts moved
// things) and the draw list is built: canvases by sort order, each in
// hierarchy order, then the immediate-mode overlay from every component's
// onGui. Headless, the same happens; only the renderer is missing.

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Button;
class Canvas;
class Collider2D;
class Graphic;
class Gui;

enum class FontStyle { Normal, Bold };

// How the camera that taps go through sees the world. Unset, the UI system
// uses the engine's main Camera (the one tagged "MainCamera").
struct UiCamera {
    // The ray through a screen pixel; false when there is no camera.
    std::function<bool(vec2 pixel, vec3& origin, vec3& direction)> screenRay;
    // The screen pixel of a world point; false when it is behind the camera.
    std::function<bool(vec3 world, vec2& pixel)> worldToScreen;
};

class UiSystem : public EngineService {
public:
    // Fonts are read from fontDir (DejaVu Sans and DejaVu Sans Bold).
    explicit UiSystem(Engine& engine, std::string fontDir = "/usr/share/fonts/truetype/dejavu");
    ~UiSystem() override;

    // The UI system of a component's engine; logs one warning (per warned
    // flag) and returns null when the engine has none.
    static UiSystem* find(Component& c, bool& warned);

    void frameStart() override;
    void sceneLoaded(Scene& scene) override;
    void draw() override;

    // ---- Screen ----------------------------------------------------------------
    vec2 screenSize() const;
    // The part of the screen not covered by notches and rounded corners, in
    // pixels; the whole screen unless set.
    Rect safeArea() const;
    void setSafeArea(std::optional<Rect> area) { safeArea_ = area; }
    // Bands along the bottom and top of the safe area that banner adverts
    // cover (pixels), and the part of the safe area they leave free, which
    // every canvas but the banners' own lays itself out in. The bands are
    // those of the strips shown, and those the game keeps for a banner it
    // wants (so the screens stand still while a banner loads or refreshes).
    void setBannerBands(float bottom, float top) {
        shownBottom_ = std::max(0.0f, bottom);
        shownTop_ = std::max(0.0f, top);
    }
    void setWantedBannerBands(float bottom, float top) {
        wantedBottom_ = std::max(0.0f, bottom);
        wantedTop_ = std::max(0.0f, top);
    }
    float bannerBottom() const { return std::max(shownBottom_, wantedBottom_); }
    float bannerTop() const { return std::max(shownTop_, wantedTop_); }
    Rect clearArea() const;
    // Screen density: dots per inch, and the conversion to density-independent
    // pixels (1 dp = 1 px at 160 dpi).
    float dpi() const { return dpi_; }
    void setDpi(float dpi) { dpi_ = dpi > 0 ? dpi : 160; }
    float pixelsToDp(float pixels) const { return pixels * 160.0f / dpi_; }
    float dpToPixels(float dp) const { return dp * dpi_ / 160.0f; }
    // Pixels per dp (1 on an ordinary desktop screen, 2 on a high-density one).
    float dpScale() const { return dpi_ / 160.0f; }
    void setDpScale(float pixelsPerDp) { setDpi(pixelsPerDp * 160.0f); }

    // ---- Text --------------------------------------------------------------------
    const Font& font(FontStyle style) const { return style == FontStyle::Bold ? bold_ : regular_; }
    GlyphAtlas& glyphAtlas() { return atlas_; }
    // Appends the texts the game may show in any scene (its messages in the
    // current language). When a scene loads, the letters of the scene's texts
    // and the digits are put into the atlas at the size each of its texts
    // has on the screen, and for a text waiting to be shown (inactive, or
    // scaled to nothing) these texts' letters too, so showing a message or a
    // counter later draws no letter for the first time.
    std::function<void(std::string& out)> gameTexts;
    // The same preparation for a scene now, or for a scene file's dormant
    // objects while it waits to be opened (read in the background), so that
    // opening it draws no letter for the first time.
    void prepareLetters(const Scene& scene);

    // ---- Layout ------------------------------------------------------------------
    // Fits and lays out every canvas now.
    void layout();

    // What does not fit the screen as it is laid out now: every button,
    // panel and text shown that lies partly off the screen or under a banner
    // advert, and every text too long for its box even at its least size,
    // one line each (its path and the rectangles).
    std::vector<std::string> layoutFaults();

    // ---- Pointers ----------------------------------------------------------------
    // Pixels a pointer moves before a press becomes a drag.
    float dragThreshold = 10;

    // The topmost UI element accepting pointers at a pixel, or null.
    GameObject* raycastUi(vec2 pixel);
    // The same from the last layout, without laying out again.
    GameObject* hitObject(vec2 pixel) const;
    // The nearest object whose 2D collider is under a pixel, through the main camera, or null.
    GameObject* raycast2D(vec2 pixel);
    struct PointerTarget {
        GameObject* ui = nullptr;     // what a press there hits first
        GameObject* world = nullptr;  // the 2D collider object a tap there reaches (null when UI is hit)
    };
    PointerTarget pointerAt(vec2 pixel);

    // For the scenario runner. click presses and releases the virtual
    // pointer at the centre of a UI object in the next frame; tap does the
    // same at the screen point of an object's 2D collider (straight to its
    // onTap when there is no camera). Both return an empty text when the
    // pointer will reach the object, or what stands in the way.
    std::string click(GameObject& object);
    std::string tap(GameObject& object);
    // Presses and releases the virtual pointer at a pixel in the next frame.
    void tapAt(vec2 pixel);
    // Calls onTap on every active, enabled component of an object.
    void tapObject(GameObject& object);

    // Replaces the main Camera for taps (tests, special views).
    void setCamera(UiCamera camera) { camera_ = std::move(camera); }

    // ---- Drawing -------------------------------------------------------------
    // The draw list of this frame, built at the first request after the
    // frame's update (draw() asks for it too).
    const UiDrawList& drawList();
    // Builds the draw list now.
    void buildDrawList();

    // ---- Registration (components call these from onEnable / onDisable) ------------
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void addHandler(PointerHandler& handler);
    void removeHandler(PointerHandler& handler);
    // Buttons with a shortcut key.
    void addShortcut(Button& button);
    void removeShortcut(Button& button);
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    size_t canvasCount() const { return canvases_.size(); }

    Engine& engine() const { return *engine_; }

private:
    // One laid-out object of a canvas, in drawing order.
    struct Element {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;  // null: the object spans its parent's rectangle
        Rect screenRect;
        UiFrame frame;
        int clip = -1;                  // index into clips_, or -1
        uint32_t end = 0;               // index after its last descendant
        bool hittable = false;          // holds a graphic that takes pointers
    };
    void sortCanvases();
    void layoutCanvas(Canvas& canvas);
    void walk(Transform& t, const Rect& parentRect, const UiFrame& parentFrame, int clip);
    int hitIndex(vec2 pixel) const;
    // The centre of an object on the screen from the last layout, when it is laid out there.
    std::optional<vec2> centreOf(const GameObject& object) const;
    void pressShortcuts();
    bool shortcutReaches(Button& button) const;
    void drawElements(UiDrawList& list);
    void drawOverlay();
    bool screenRay(vec2 pixel, vec3& origin, vec3& direction);
    bool worldToScreen(vec3 world, vec2& pixel);

    Engine* engine_;
    Font regular_;
    Font bold_;
    GlyphAtlas atlas_;
    UiDrawList list_;
    uint64_t listFrame_ = 0;            // frame the list was built in
    bool listBuilt_ = false;
    std::optional<Rect> safeArea_;
    float shownBottom_ = 0, shownTop_ = 0;
    float wantedBottom_ = 0, wantedTop_ = 0;
    float dpi_ = 160;
    UiCamera camera_;
    bool warnedNoCamera_ = false;
    std::unique_ptr<Gui> gui_;          // kept, so overlay text reuses its storage

    std::vector<Canvas*> canvases_;     // by sort order, then order of arrival
    std::vector<PointerHandler*> handlers_;
    std::vector<Collider2D*> colliders_;
    std::vector<Button*> shortcuts_;
    std::vector<Ref<Button>> shortcutScratch_;  // the buttons a frame's keys click
    std::vector<Element> elements_;     // every canvas of the last layout, drawing order
    std::vector<Rect> clips_;           // scroll views' viewports, screen pixels, nested ones intersected
    PointerRouter pointers_;
    // Handlers may switch objects on or off from their hooks, so the calls
    // walk copies; one for layouts (which listeners may ask for) and one for
    // the per-frame update.
    std::vector<Ref<PointerHandler>> handlerScratch_;
    std::vector<Ref<PointerHandler>> updateScratch_;
    bool inLayout_ = false;
    bool uprightCanvas_ = false;  // the canvas being laid out is upright
    // A pressed button's drawn shrink, for the elements under it.
    struct PressLook {
        uint32_t end;   // index after the button's last descendant
        UiFrame look;   // laid-out pixel to drawn pixel
    };
    std::vector<PressLook> pressLooks_;
};

template <>
inline void registerType<FontStyle>() {
    reflectEnum<FontStyle>("FontStyle", {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
}

}  // namespace engine
