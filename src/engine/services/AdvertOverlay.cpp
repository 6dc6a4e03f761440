#include "engine/services/AdvertOverlay.h"

#include "engine/services/BannerView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {

constexpr vec2 kCardSize{760, 460};  // canvas units of a 1280 x 720 design

RectTransform* place(GameObject& go, vec2 anchorMin, vec2 anchorMax, vec2 pivot, vec2 position, vec2 size) {
    auto* rt = go.addComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

GameObject* child(GameObject& parent, const char* name) {
    return parent.scene().createObject(name, &parent.transform());
}

Text* label(GameObject& parent, const char* name, float size, vec2 anchorMin, vec2 anchorMax, Color color) {
    GameObject* go = child(parent, name);
    place(*go, anchorMin, anchorMax, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = go->addComponent<Text>();
    text->fontSize = size;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = color;
    text->raycastTarget = false;
    return text;
}

const char* cardTitle(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "Test advert";
        case AdFormat::Rewarded: return "Test rewarded advert";
        case AdFormat::AppOpen: return "Welcome back: test advert";
    }
    return "Test advert";
}

}  // namespace

AdvertOverlay::AdvertOverlay(Engine& engine, UiSystem& ui, Callbacks callbacks)
    : engine_(engine), ui_(ui), callbacks_(std::move(callbacks)) {}

// The card and strips belong to the kept scene, which outlives the service.
AdvertOverlay::~AdvertOverlay() = default;

void AdvertOverlay::makeCard() {
    Scene& kept = engine_.persistentScene();
    GameObject* root = kept.createObject("AdvertCard");
    root->setActive(false);
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortOrder = 30000;
    canvas->referenceResolution = {1280, 720};
    canvas->useSafeArea = false;
    place(*root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});

    GameObject* shade = child(*root, "Shade");
    place(*shade, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    shade->addComponent<UiImage>()->color = Color(0.02f, 0.02f, 0.04f, 0.88f);

    GameObject* panel = child(*root, "Panel");
    place(*panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCardSize);
    auto* image = panel->addComponent<UiImage>();
    image->color = Color(0.96f, 0.93f, 0.85f, 1);
    image->cornerRadius = 24;
    auto* press = panel->addComponent<Button>();
    press->pressScale = 1;
    press->onClick.addListener([this] {
        if (callbacks_.click) callbacks_.click();
    });
    title_ = label(*panel, "Title", 44, {0, 0.55f}, {1, 0.9f}, Color(0.2f, 0.16f, 0.12f, 1));
    countdown_ = label(*panel, "Countdown", 30, {0, 0.1f}, {1, 0.45f}, Color(0.35f, 0.3f, 0.25f, 1));

    // On the card's own corner, well inside the screen: a game's buttons
    // sit in the screen's corners (the pause button top right), and a
    // close button there would lie over one of them.
    GameObject* close = child(*root, "Close");
    place(*close, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, kCardSize * 0.5f - vec2(16), {88, 88});
    auto* disc = close->addComponent<UiImage>();
    disc->color = Color(0.2f, 0.17f, 0.14f, 1);
    disc->cornerRadius = 44;
    close->addComponent<Button>()->onClick.addListener([this] {
        if (callbacks_.close) callbacks_.close();
    });
    label(*close, "Label", 44, {0, 0}, {1, 1}, Color::white())->text = "X";
    card_ = root;
}

void AdvertOverlay::fitCard() {
    // The whole card stays on screen, its X included: scaled by the width on
    // a screen narrower than the design (a phone held upright), by the
    // height on a wider one.
    auto* canvas = card_ ? card_->getComponent<Canvas>() : nullptr;
    if (!canvas) return;
    const vec2 screen = engine_.input().screenSize();
    const vec2 design = canvas->referenceResolution;
    canvas->matchWidthOrHeight = screen.x * design.y < design.x * screen.y ? 0.0f : 1.0f;
}

void AdvertOverlay::showCard(AdFormat format, const std::string& adUnitId, double countdown) {
    if (!card_) makeCard();
    fitCard();
    if (Text* t = title_.get()) t->text = cardTitle(format);
    lastWholeSeconds_ = -1;
    setCountdown(format, countdown);
    card_->setActive(true);
}

void AdvertOverlay::setCountdown(AdFormat format, double secondsLeft) {
    fitCard();
    Text* t = countdown_.get();
    if (!t) return;
    const int whole = int(std::ceil(std::max(0.0, secondsLeft)));
    if (whole == lastWholeSeconds_) return;
    lastWholeSeconds_ = whole;
    if (format == AdFormat::Rewarded)
        t->text = whole > 0 ? fmt::format("Reward in {} s", whole) : std::string("Reward earned: close the advert");
    else
        t->text = whole > 0 ? fmt::format("{}", whole) : std::string("You may close the advert");
}

void AdvertOverlay::hideCard() {
    if (GameObject* c = card_.get()) c->setActive(false);
}

void AdvertOverlay::makeGuard() {
    GameObject* root = engine_.persistentScene().createObject("AdvertGuard");
    root->setActive(false);
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortOrder = 30000;
    canvas->useSafeArea = false;
    place(*root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* cover = child(*root, "Cover");
    place(*cover, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    cover->addComponent<UiImage>()->color = Color(0, 0, 0, 0);
    guard_ = root;
}

void AdvertOverlay::showGuard() {
    if (!guard_) makeGuard();
    guard_->setActive(true);
}

void AdvertOverlay::hideGuard() {
    if (GameObject* g = guard_.get()) g->setActive(false);
}

void AdvertOverlay::makeBannerCanvas() {
    GameObject* root = engine_.persistentScene().createObject("AdvertBanners");
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortOrder = 29999;
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->scaleFactor = ui_.dpScale();
    canvas->useSafeArea = true;
    canvas->clearOfBanners = false;
    place(*root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    bannerCanvas_ = root;
}

void AdvertOverlay::reserveBands() {
    // Every other screen lays itself out clear of the strips shown, so no
    // button or panel of the game lies under an advert.
    float bottom = 0, top = 0;
    for (const Strip& s : strips_) {
        const GameObject* o = s.object.get();
        if (!o || !o->activeSelf() || o->destroyPending()) continue;
        const float height = float(s.banner->size().height) * ui_.dpScale();
        float& band = s.banner->position() == AdPosition::Top ? top : bottom;
        band = std::max(band, height);
    }
    ui_.setBannerBands(bottom, top);
}

void AdvertOverlay::setBanner(const BannerView& banner, bool visible) {
    for (Strip& s : strips_)
        if (s.banner == &banner) {
            if (GameObject* o = s.object.get()) o->setActive(visible);
            reserveBands();
            return;
        }
    if (!visible) return;
    if (!bannerCanvas_) makeBannerCanvas();
    const std::string name = fmt::format("Banner{}", ++stripNumber_);
    GameObject* strip = bannerCanvas_->scene().createObject(name, &bannerCanvas_->transform());
    const bool top = banner.position() == AdPosition::Top;
    const vec2 anchor{0.5f, top ? 1.0f : 0.0f};
    place(*strip, anchor, anchor, anchor, {0, 0}, {float(banner.size().width), float(banner.size().height)});
    auto* image = strip->addComponent<UiImage>();
    image->color = Color(0.13f, 0.36f, 0.62f, 1);
    const BannerView* b = &banner;
    strip->addComponent<Button>()->onClick.addListener([this, b] {
        if (callbacks_.bannerClick) callbacks_.bannerClick(*b);
    });
    Text* text = label(*strip, "Label", 16, {0, 0}, {1, 1}, Color::white());
    text->text = fmt::format("Test banner {} x {} dp", banner.size().width, banner.size().height);
    strips_.push_back({&banner, strip});
    reserveBands();
}

void AdvertOverlay::removeBanner(const BannerView& banner) {
    for (size_t i = 0; i < strips_.size(); ++i)
        if (strips_[i].banner == &banner) {
            if (GameObject* o = strips_[i].object.get()) engine_.destroy(o);
            strips_.erase(strips_.begin() + long(i));
            reserveBands();
            return;
        }
}

}  // namespace engine
