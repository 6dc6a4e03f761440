// UiSystem's letter preparation when a scene loads: each text's size on the
// screen, and every letter it may show put into the atlas at that size.

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// The text's size on the screen in pixels as the scene holds it (its
// canvas fitted to the screen, every scale on the way as in the file, a
// scale of 0 taken as 1); 0 outside any canvas.
int restingSize(const Text& text, vec2 screen, const Rect& safeArea) {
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
    }
    if (!canvas) return 0;
    canvas->fit(screen, safeArea);
    return int(std::lround(text.fontSize * below * canvas->screenScale()));
}

}  // namespace

void UiSystem::sceneLoaded(Scene& scene) { prepareLetters(scene); }

void UiSystem::prepareLetters(Scene& scene) {
    std::vector<Text*> texts;
    scene.forEachObject([&](GameObject& go) { go.getComponents<Text>(texts); });
    if (texts.empty()) return;
    std::string letters = "0123456789";
    if (gameTexts) gameTexts(letters);
    for (const Text* t : texts) letters += t->text;
    std::vector<char32_t> codepoints;
    decodeUtf8(letters, codepoints);
    std::sort(codepoints.begin(), codepoints.end());
    codepoints.erase(std::unique(codepoints.begin(), codepoints.end()), codepoints.end());

    std::vector<std::pair<FontStyle, int>> done;
    for (const Text* t : texts) {
        const int size = restingSize(*t, screenSize(), safeArea());
        const std::pair<FontStyle, int> key{t->fontStyle, size};
        if (size <= 0 || std::find(done.begin(), done.end(), key) != done.end()) continue;
        done.push_back(key);
        const Font& f = font(t->fontStyle);
        if (f.loaded()) glyphAtlas().prepare(f, size, codepoints);
    }
}

}  // namespace engine
