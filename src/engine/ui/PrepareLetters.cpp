// UiSystem's letter preparation when a scene loads: each text's size on the
// screen, and every letter it may show put into the atlas at that size.

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The text's size on the screen in pixels as the scene holds it (its
// canvas fitted to the screen, every scale on the way as in the file, a
// scale of 0 taken as 1); 0 outside any canvas. hidden tells whether the
// text waits to be shown: inactive, or under a scale of 0.
int restingSize(const Text& text, vec2 screen, const Rect& safeArea, const Rect& clearArea, bool& hidden) {
    hidden = !text.gameObject()->activeInHierarchy();
    float scale = 1;
    float below = 1;  // the scales under the topmost canvas found so far
    Canvas* canvas = nullptr;
    for (Transform* t = text.transform(); t; t = t->parent()) {
        GameObject& go = *t->gameObject();
        if (Canvas* c = go.getComponent<Canvas>()) {
            canvas = c;
            below = scale;
        }
        // A panel scaled to nothing waits to pop in to its full size.
        const float s = std::abs(t->localScale().y);
        if (go.getComponent<RectTransform>() && s > 0) scale *= s;
        if (s == 0) hidden = true;
    }
    if (!canvas) return 0;
    canvas->fit(screen, safeArea, clearArea);
    return int(std::lround(text.fontSize * below * canvas->screenScale()));
}

}  // namespace

void UiSystem::sceneLoaded(Scene& scene) { prepareLetters(scene); }

void UiSystem::prepareLetters(const Scene& scene) {
    std::vector<Text*> texts;
    scene.forEachObject([&](GameObject& go) { go.getComponents<Text>(texts); });
    if (texts.empty()) return;
    // A text on the screen at load keeps its letters and may change its
    // number; one shown later (a message, a result panel) may show any of
    // the game's messages.
    std::string letters = "0123456789";
    for (const Text* t : texts) letters += t->text;
    std::vector<char32_t> shown, any;
    decodeUtf8(letters, shown);
    if (gameTexts) gameTexts(letters);
    decodeUtf8(letters, any);
    for (std::vector<char32_t>* set : {&shown, &any}) {
        std::sort(set->begin(), set->end());
        set->erase(std::unique(set->begin(), set->end()), set->end());
    }

    struct Done {
        FontStyle style;
        int size;
        bool hidden;
        bool operator==(const Done&) const = default;
    };
    std::vector<Done> done;
    for (const Text* t : texts) {
        bool hidden = false;
        const int size = restingSize(*t, screenSize(), safeArea(), clearArea(), hidden);
        const Done key{t->fontStyle, size, hidden};
        if (size <= 0 || std::find(done.begin(), done.end(), key) != done.end()) continue;
        done.push_back(key);
        const Font& f = font(t->fontStyle);
        if (f.loaded()) glyphAtlas().prepare(f, size, hidden ? any : shown);
    }
}

}  // namespace engine
