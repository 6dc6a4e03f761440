/*
 * Builds the advert card, the press guard and the banner strips out of UI objects on first use,
 * then refills or toggles them as adverts come and go. A card is built once and looked up by
 * object path on each filling, so the names given in makeCard and the paths in fillCard must stay
 * in step. Strips are built whole from one creative and replaced when that creative changes.
 * Changes to the list of strips or their visibility end in reserveBands, which tells the UI system
 * how much of the screen's top and bottom is taken.
 */
#include "engine/services/AdvertOverlay.h"

#include "engine/services/BannerView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {

constexpr vec2 kCardSize{880, 540};  // canvas units of a 1280 x 720 design
constexpr float kCloseSize = 96;     // canvas units: a thumb's width on a phone
const Color kBadgeColor(0.99f, 0.80f, 0.24f, 1);
const Color kBadgeInk(0.16f, 0.12f, 0.05f, 1);

Color faded(Color c, float alpha) { return Color(c.r, c.g, c.b, alpha); }

// Reuses a RectTransform that is already there, so calling it again on an object overwrites the
// earlier layout. The heading and the strip texts depend on this: label() first gives them a rect
// of no extra size, then place() sets the real one.
RectTransform* place(GameObject& go, vec2 anchorMin, vec2 anchorMax, vec2 pivot, vec2 position, vec2 size) {
    auto* rt = go.getComponent<RectTransform>();
    if (!rt) rt = go.addComponent<RectTransform>();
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

// Texts made here do not take presses, so a press on a title or a button's word goes to the panel,
// strip or button behind it. The zero size delta leaves the rect exactly as large as the span
// between its anchors.
Text* label(GameObject& parent, const char* name, float size, vec2 anchorMin, vec2 anchorMax, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    GameObject* go = child(parent, name);
    place(*go, anchorMin, anchorMax, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = go->addComponent<Text>();
    text->fontSize = size;
    text->alignment = alignment;
    text->color = color;
    text->raycastTarget = false;
    return text;
}

// Decorative by default: raycastTarget is switched off so that presses pass through. Surfaces that
// must catch them either add their UiImage directly, as the shade and panel do, or switch it back
// on, as fillStrip does.
UiImage* image(GameObject& go, Color color, float radius) {
    auto* im = go.addComponent<UiImage>();
    im->color = color;
    im->cornerRadius = radius;
    im->raycastTarget = false;
    return im;
}

// pattern with its first "{}" replaced by value (creatives are data: a
// pattern without one is shown as it is).
std::string filled(const std::string& pattern, const std::string& value) {
    // Only the first "{}" is replaced: "Close in {}" with "5" gives "Close in 5", and a second
    // "{}" would stay in the text.
    const size_t at = pattern.find("{}");
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + value + pattern.substr(at + 2);
}

// The "Ad" badge in the top-left corner of a creative, inset by margin.
void badge(GameObject& parent, const AdCreatives& words, const std::string& language, float height, float margin) {
    // The width below is estimated from the length in bytes less a quarter, with a floor of 2.
    // "Ad" counts as 2 and gives 1.32 times the height, "Annuncio" has 8 bytes, counts as 6 and
    // gives 2.76 times. Cyrillic letters take two bytes each in UTF-8, so a Russian word comes out
    // wider than a Latin one of as many letters.
    const std::string& text = words.badge.in(language);
    GameObject* go = child(parent, "Badge");
    // Wide enough for the longest word the badge has ("Реклама", "Annuncio").
    const float width = height * (0.6f + 0.36f * float(std::max<size_t>(2, text.size() - text.size() / 4)));
    place(*go, {0, 1}, {0, 1}, {0, 1}, {margin, -margin}, {width, height});
    image(*go, kBadgeColor, height * 0.3f);
    Text* t = label(*go, "Label", height * 0.62f, {0, 0}, {1, 1}, kBadgeInk);
    t->fontStyle = FontStyle::Bold;
    t->wrap = false;
    t->text = text;
}

}  // namespace

// Creates no objects yet; each group is made by the first call that shows it. Any of the callbacks
// may be left empty, as each is tested before it is called.
AdvertOverlay::AdvertOverlay(Engine& engine, UiSystem& ui, Callbacks callbacks)
    : engine_(engine), ui_(ui), callbacks_(std::move(callbacks)) {}

// The card and strips belong to the kept scene, which outlives the service.
AdvertOverlay::~AdvertOverlay() = default;

// Builds the card with empty texts and leaves it inactive. Creative, language and colours arrive
// in fillCard, and showCard activates the root only after that, so a half-filled card is not
// shown.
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

    Text* heading = label(*root, "Heading", 38, {0.5f, 0.5f}, {0.5f, 0.5f}, Color::white());
    // Replaces the rect from label() with a fixed one standing on the card's top edge: its bottom
    // is 270 + 12 = 282 units above the centre and its top 338, inside the 360 that half the
    // design height allows.
    place(*heading->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, kCardSize.y * 0.5f + 12}, {kCardSize.x, 56});
    heading->fontStyle = FontStyle::Bold;
    heading->gameObject()->setActive(false);

    GameObject* panel = child(*root, "Panel");
    place(*panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCardSize);
    auto* back = panel->addComponent<UiImage>();
    back->cornerRadius = 28;
    back->shadowColor = Color(0, 0, 0, 0.4f);
    back->shadowOffset = {0, -8};
    back->shadowBlur = 24;
    auto* press = panel->addComponent<Button>();
    press->pressScale = 1;
    press->onClick.addListener([this] {
        if (callbacks_.click) callbacks_.click();
    });

    GameObject* picture = child(*panel, "Picture");
    place(*picture, {0.03f, 0.15f}, {0.48f, 0.93f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    image(*picture, Color::white(), 0)->preserveAspect = true;

    // The right half leaves the top-right corner to the close button.
    Text* title = label(*panel, "Title", 40, {0.5f, 0.70f}, {0.86f, 0.90f}, Color::white(), TextAnchor::MiddleLeft);
    title->fontStyle = FontStyle::Bold;
    label(*panel, "Line", 25, {0.5f, 0.47f}, {0.96f, 0.70f}, Color::white(), TextAnchor::MiddleLeft);
    GameObject* action = child(*panel, "Action");
    place(*action, {0.5f, 0.33f}, {0.84f, 0.45f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    image(*action, Color::white(), 30);
    label(*action, "Label", 27, {0, 0}, {1, 1}, Color::white())->fontStyle = FontStyle::Bold;
    Text* gives = label(*panel, "Gives", 23, {0.5f, 0.20f}, {0.96f, 0.31f}, Color::white(), TextAnchor::MiddleLeft);
    gives->fontStyle = FontStyle::Bold;
    // Kept as a reference because setCountdown writes to it repeatedly while the card is up; the
    // other texts are found by path once per filling.
    countdown_ = label(*panel, "Countdown", 23, {0.5f, 0.11f}, {0.96f, 0.20f}, Color::white(), TextAnchor::MiddleLeft);
    label(*panel, "Advertiser", 16, {0.03f, 0.02f}, {0.97f, 0.10f}, Color::white());
    panel_ = panel;

    // On the card's own corner, well inside the screen: a game's buttons
    // sit in the screen's corners (the pause button top right), and a
    // close button there would lie over one of them.
    GameObject* close = child(*root, "Close");
    // The pivot is the button's top-right corner, placed 14 units in from the card's corner at
    // (426, 256) from the centre. The button therefore starts 330 units right of the centre, while
    // the title ends at 0.86 of the width, about 317, so the two do not overlap.
    place(*close, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, kCardSize * 0.5f - vec2(14), {kCloseSize, kCloseSize});
    auto* disc = close->addComponent<UiImage>();
    disc->color = Color(0.16f, 0.13f, 0.11f, 1);
    disc->cornerRadius = kCloseSize * 0.5f;
    disc->outlineWidth = 4;
    disc->outlineColor = Color::white();
    close->addComponent<Button>()->onClick.addListener([this] {
        if (callbacks_.close) callbacks_.close();
    });
    label(*close, "Label", 46, {0, 0}, {1, 1}, Color::white())->text = "✕";
    card_ = root;
}

// Called on showing and again from each setCountdown, so a card already up follows a change of
// screen size, such as a phone being turned.
void AdvertOverlay::fitCard() {
    // The whole card stays on screen, its close button included: scaled by
    // the width on a screen narrower than the design (a phone held
    // upright), by the height on a wider one.
    auto* canvas = card_ ? card_->getComponent<Canvas>() : nullptr;
    if (!canvas) return;
    const vec2 screen = engine_.input().screenSize();
    const vec2 design = canvas->referenceResolution;
    // Compares the two aspect ratios by cross-multiplying, which needs no division by a screen
    // height that could be zero. At 1080 x 1920, 1080 * 720 is less than 1280 * 1920, so the width
    // decides (0); at 2400 x 1080, 1728000 is not less than 1382400, so the height does (1).
    canvas->matchWidthOrHeight = screen.x * design.y < design.x * screen.y ? 0.0f : 1.0f;
}

// Overwrites everything a previous advert left on the card, including colours, visibility and the
// countdown text. Needs makeCard to have run; without a panel it does nothing.
void AdvertOverlay::fillCard(const Card& card) {
    GameObject* panel = panel_.get();
    if (!panel) return;
    const AdCreative& c = card.creative;
    const std::string& lang = card.language;
    // Remembered for setCountdown, which runs long after this Card argument may be gone. The words
    // are held by pointer, so they must stay alive while the card is in use; the language is
    // copied.
    words_ = &card.words;
    language_ = lang;
    if (auto* back = panel->getComponent<UiImage>()) back->color = c.background;
    auto text = [panel](const char* path) -> Text* {
        GameObject* go = panel->scene().find(std::string("AdvertCard/Panel/") + path);
        return go ? go->getComponent<Text>() : nullptr;
    };
    auto set = [&](const char* path, const std::string& value, Color color) {
        if (Text* t = text(path)) {
            t->text = value;
            t->color = color;
        }
    };
    set("Title", c.title.in(lang), c.accent);
    set("Line", c.line.in(lang), c.ink);
    set("Action/Label", c.action.in(lang), Color::white());
    set("Gives", card.gives, c.ink);
    set("Countdown", "", c.ink);
    set("Advertiser", filled(card.words.advertiser.in(lang), card.advertiser), faded(c.ink, 0.75f));
    if (GameObject* action = panel->scene().find("AdvertCard/Panel/Action")) {
        // Hidden when the creative has no call to action in this language nor in Russian, so no
        // empty button shape is left. The gives line and the picture are hidden on the same
        // principle.
        action->setActive(!c.action.in(lang).empty());
        if (auto* im = action->getComponent<UiImage>()) im->color = c.accent;
    }
    if (GameObject* gives = panel->scene().find("AdvertCard/Panel/Gives")) gives->setActive(!card.gives.empty());
    if (GameObject* picture = panel->scene().find("AdvertCard/Panel/Picture")) {
        picture->setActive(c.picture != nullptr);
        if (auto* im = picture->getComponent<UiImage>()) im->sprite = c.picture;
    }
    // The badge's width follows its word, so it is made afresh for each language.
    if (GameObject* old = panel->scene().find("AdvertCard/Panel/Badge")) {
        // An existing badge is kept if its word is already right. Otherwise it is renamed before
        // being destroyed, because a destroyed object can linger as pending and would still answer
        // to the "Badge" path beside the new one.
        if (Text* t = text("Badge/Label"); !t || t->text != card.words.badge.in(lang)) {
            old->setName("BadgeOld");
            engine_.destroy(old);
            badge(*panel, card.words, lang, 34, 18);
        }
    } else {
        badge(*panel, card.words, lang, 34, 18);
    }
    if (GameObject* heading = card_->scene().find("AdvertCard/Heading")) {
        // A card without a format compares unequal to AppOpen, so it gets no heading.
        const bool welcome = card.format == AdFormat::AppOpen;
        heading->setActive(welcome);
        if (Text* t = heading->getComponent<Text>()) t->text = welcome ? card.words.welcomeBack.in(lang) : "";
    }
}

// The order matters: the card must exist before it is fitted and filled, and the countdown is
// written after fillCard, which blanks that text and sets the words and language it reads.
void AdvertOverlay::showCard(const Card& card, double countdown) {
    if (!card_) makeCard();
    fitCard();
    fillCard(card);
    // No real count is negative, so -1 forces the next setCountdown to write. Without it, a card
    // starting at the same second where the last one stopped would keep the blank text from
    // fillCard.
    lastWholeSeconds_ = -1;
    setCountdown(card.format.value_or(AdFormat::Interstitial), countdown);
    card_->setActive(true);
}

void AdvertOverlay::setCountdown(AdFormat format, double secondsLeft) {
    fitCard();
    Text* t = countdown_.get();
    if (!t || !words_) return;
    // Rounded up, so 4.2 seconds reads 5 and 0.3 still reads 1; the "run out" wording appears only
    // at zero. Negative times count as zero.
    const int whole = int(std::ceil(std::max(0.0, secondsLeft)));
    // Calls within the same whole second stop here, which lets the caller report the time as often
    // as it likes without rewriting the text.
    if (whole == lastWholeSeconds_) return;
    lastWholeSeconds_ = whole;
    const std::string seconds = std::to_string(whole);
    if (format == AdFormat::Rewarded)
        t->text = whole > 0 ? filled(words_->rewardIn.in(language_), seconds) : words_->rewardEarned.in(language_);
    else if (format == AdFormat::Interstitial)
        t->text = whole > 0 ? filled(words_->closeIn.in(language_), seconds) : words_->mayClose.in(language_);
    else
        t->text.clear();  // an app-open card closes itself
}

void AdvertOverlay::hideCard() {
    if (GameObject* c = card_.get()) c->setActive(false);
}

// The cover has zero alpha and so draws nothing, but its image is added directly and not through
// image(), which would stop it from taking presses.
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

// Sorted one below the card and the guard, so a full-screen advert covers the strips. With a
// constant pixel size scaled by dpScale, one unit is one dp: at a scale of 2, a 50 dp strip is 100
// pixels high.
void AdvertOverlay::makeBannerCanvas() {
    GameObject* root = engine_.persistentScene().createObject("AdvertBanners");
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortOrder = 29999;
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->scaleFactor = ui_.dpScale();
    canvas->useSafeArea = true;
    // This canvas must ignore the bands that reserveBands reports, or the strips would be pushed
    // away from the edge by their own height.
    canvas->clearOfBanners = false;
    place(*root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    bannerCanvas_ = root;
}

// Fills a newly made, empty strip; it adds children without looking for old ones, so it must run
// once per strip. For 320 x 50 with a picture: pad 4, picture side 42, texts from 54 to 174,
// button from 178 to 242, advertiser line from 246 to 316.
void AdvertOverlay::fillStrip(GameObject& strip, const Card& card, vec2 size) {
    // Laid out in dp from the strip's own size, so any size the banner code
    // asks for (a wide short strip, a narrow tall one) reads the same.
    const AdCreative& c = card.creative;
    const std::string& lang = card.language;
    const float h = size.y, w = size.x;
    const float pad = std::clamp(h * 0.08f, 3.0f, 10.0f);
    // Switched back on after image() turned it off: the strip's background is what catches presses
    // for the Button that setBanner adds.
    image(strip, c.background, 0)->raycastTarget = true;

    GameObject* picture = child(strip, "Picture");
    const float side = h - 2 * pad;
    place(*picture, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {pad, 0}, {side, side});
    image(*picture, Color::white(), 0)->preserveAspect = true;
    picture->getComponent<UiImage>()->sprite = c.picture;
    picture->setActive(c.picture != nullptr);

    // Texts between the picture and the button; the advertiser line at the right edge.
    // The badge sits on the picture's corner; with no picture the texts start clear of it.
    const float left = c.picture ? side + 3 * pad : pad + h * 0.9f;
    const float advertiserWidth = std::clamp(w * 0.14f, 70.0f, 180.0f);
    const float actionWidth = std::clamp(w * 0.16f, 64.0f, 200.0f);
    const float textRight = w - advertiserWidth - actionWidth - 3 * pad;
    const float textWidth = std::max(textRight - left, 40.0f);
    auto text = [&](const char* name, float top, float bottom, float font) {
        Text* t = label(strip, name, font, {0, 0}, {0, 0}, c.ink, TextAnchor::MiddleLeft);
        place(*t->gameObject(), {0, 0}, {0, 0}, {0, 0}, {left, h * bottom}, {textWidth, h * (top - bottom)});
        return t;
    };
    Text* title = text("Title", 0.96f, 0.52f, std::clamp(h * 0.28f, 13.0f, 30.0f));
    title->text = c.title.in(lang);
    title->color = c.accent;
    title->fontStyle = FontStyle::Bold;
    title->wrap = false;
    Text* line = text("Line", 0.52f, 0.04f, std::clamp(h * 0.17f, 10.0f, 19.0f));
    line->text = c.line.in(lang);

    GameObject* action = child(strip, "Action");
    const float actionHeight = std::min(h * 0.56f, 48.0f);
    // Starts one pad after the texts; textRight has already set aside the button, the advertiser
    // line and three pads, so these fit side by side up to the right edge.
    place(*action, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {textRight + pad, 0}, {actionWidth, actionHeight});
    image(*action, c.accent, actionHeight * 0.5f);
    Text* act = label(*action, "Label", std::clamp(actionHeight * 0.42f, 11.0f, 22.0f), {0, 0}, {1, 1}, Color::white());
    act->text = c.action.in(lang);
    act->fontStyle = FontStyle::Bold;
    act->wrap = false;
    action->setActive(!act->text.empty());

    Text* from = label(strip, "Advertiser", std::clamp(h * 0.13f, 9.0f, 13.0f), {1, 0}, {1, 1}, faded(c.ink, 0.7f));
    place(*from->gameObject(), {1, 0}, {1, 1}, {1, 0.5f}, {-pad, 0}, {advertiserWidth, -2 * pad});
    from->text = filled(card.words.advertiser.in(lang), card.advertiser);

    badge(strip, card.words, lang, std::clamp(h * 0.26f, 14.0f, 24.0f), 2);
}

// Works out both bands afresh from the strips now showing, so hiding or removing the last one at
// an edge brings its band back to zero.
void AdvertOverlay::reserveBands() {
    // Every other screen lays itself out clear of the strips shown, so no
    // button or panel of the game lies under an advert.
    float bottom = 0, top = 0;
    for (const Strip& s : strips_) {
        const GameObject* o = s.object.get();
        // A strip already destroyed but not yet gone must not keep its space reserved.
        if (!o || !o->activeSelf() || o->destroyPending()) continue;
        const float height = float(s.banner->size().height) * ui_.dpScale();
        float& band = s.banner->position() == AdPosition::Top ? top : bottom;
        // Strips at the same edge share one band as high as the tallest: 50 and 90 dp at a scale
        // of 2 reserve 180 pixels, not 280.
        band = std::max(band, height);
    }
    ui_.setBannerBands(bottom, top);
}

// Strips are matched by the banner's address, one to a banner. Hiding a banner that has no strip
// does nothing, and showing one with the same creative name only reactivates the old strip without
// refilling it, so a changed language or text under that name is not picked up.
void AdvertOverlay::setBanner(const BannerView& banner, bool visible, const Card& card) {
    for (size_t i = 0; i < strips_.size(); ++i) {
        Strip& s = strips_[i];
        if (s.banner != &banner) continue;
        // The same banner loaded again may show another creative: its strip is made anew.
        if (visible && s.creative != card.creative.name) {
            if (GameObject* o = s.object.get()) engine_.destroy(o);
            strips_.erase(strips_.begin() + long(i));
            // The erase has invalidated s and shifted the indexes, so the loop must end here; the
            // code after it builds the replacement.
            break;
        }
        if (GameObject* o = s.object.get()) o->setActive(visible);
        reserveBands();
        return;
    }
    if (!visible) return;
    if (!bannerCanvas_) makeBannerCanvas();
    // The number keeps rising, so a replacement never shares its name with the strip just
    // destroyed.
    const std::string name = fmt::format("Banner{}", ++stripNumber_);
    GameObject* strip = bannerCanvas_->scene().createObject(name, &bannerCanvas_->transform());
    const bool top = banner.position() == AdPosition::Top;
    // Serves as both anchors and the pivot, so the strip touches its edge and extends inward from
    // it.
    const vec2 anchor{0.5f, top ? 1.0f : 0.0f};
    const vec2 size{float(banner.size().width), float(banner.size().height)};
    place(*strip, anchor, anchor, anchor, {0, 0}, size);
    fillStrip(*strip, card, size);
    // Both the press handler and the strip list keep this address and use it later, so the banner
    // must not move, and removeBanner must be called before it is destroyed.
    const BannerView* b = &banner;
    strip->addComponent<Button>()->onClick.addListener([this, b] {
        if (callbacks_.bannerClick) callbacks_.bannerClick(*b);
    });
    strips_.push_back({&banner, strip, card.creative.name});
    reserveBands();
}

// Does nothing for a banner without a strip. The entry is erased before the bands are recomputed
// so that its height no longer counts.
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
