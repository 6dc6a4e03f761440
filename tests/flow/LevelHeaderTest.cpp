// The menu's tabs: one panel unfolds, the others fold to zero width and stay
// switched on; the menu always starts on Chapter 1.

#include "flow/LevelHeader.h"
#include "support/TestEngine.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::vec3;

// Builds a header with eight panels in this order, presses tabs, and compares the x scale of all
// panels with a list that is 1 at the open one and 0 elsewhere. The order matters because panels
// are known by their index: open2 unfolds 1 and openescape 3. Tests let 0.25 seconds pass before
// comparing exactly, so that the unfolding has ended.
const char* const kNames[] = {"Levels", "Chapter2", "Chapter2locked", "Escape",
                              "Escape2locked", "Free", "Freelocked", "LeaderBoard"};

class LevelHeaderTest : public test::EngineTest {
protected:
    LevelHeaderTest() {
        auto* go = make("Header");
        header = go->addComponent<LevelHeader>();
        for (const char* name : kNames) {
            auto* panel = make(name);
            // Panels begin switched off, so one found active later was switched on by the header.
            panel->setActive(false);
            header->panels.push_back(panel->addComponent<engine::RectTransform>());
        }
    }
    // Scale x of every panel, in list order.
    std::vector<float> widths() const {
        std::vector<float> out;
        for (auto& p : header->panels) out.push_back(p->transform()->localScale().x);
        return out;
    }
    // The expected widths with one panel open: only(3) is 1 at index 3 and 0 at the other seven.
    static std::vector<float> only(size_t open) {
        std::vector<float> out(8, 0.0f);
        out[open] = 1;
        return out;
    }
    LevelHeader* header = nullptr;
};

TEST_F(LevelHeaderTest, TheMenuStartsOnChapterOne) {
    frames(1);
    EXPECT_EQ(LevelHeader::instance.get(), header);
    run(0.25);
    EXPECT_EQ(widths(), only(0));
    EXPECT_TRUE(header->panels[0]->gameObject()->activeSelf());
}

TEST_F(LevelHeaderTest, EachTabUnfoldsItsPanelAndFoldsTheRest) {
    struct Case {
        const char* tab;
        std::function<void(LevelHeader&)> press;
        size_t open;
    };
    const Case cases[] = {
        {"open2", &LevelHeader::open2, 1},
        {"openescape", &LevelHeader::openescape, 3},
        {"openfreemode", &LevelHeader::openfreemode, 5},
        {"openleaderboard", &LevelHeader::openleaderboard, 7},
        {"open1", &LevelHeader::open1, 0},
        {"open1 again", &LevelHeader::open1, 0},
    };
    frames(1);
    run(0.25);
    for (const auto& c : cases) {
        c.press(*header);
        run(0.25);
        EXPECT_EQ(widths(), only(c.open)) << c.tab;
        EXPECT_TRUE(header->panels[c.open]->gameObject()->activeSelf()) << c.tab;
        // Folded panels keep their height and depth; they are not switched off.
        for (auto& p : header->panels) EXPECT_EQ(p->transform()->localScale().y, 1.0f) << c.tab;
    }
}

TEST_F(LevelHeaderTest, TheOpenPanelStaysOpenWhileItsTabIsPressedAgain) {
    frames(1);
    run(0.25);
    header->open1();
    // A single frame is enough to catch an unfolding that starts again from zero, as the width
    // would then be below 1.
    frames(1);
    EXPECT_EQ(header->panels[0]->transform()->localScale(), vec3(1));
}

TEST_F(LevelHeaderTest, TwoTabsWithinAFifthOfASecondEndOnTheSecond) {
    frames(1);
    run(0.25);
    header->open2();
    // Each press comes 0.1 seconds after the one before, while panels are still moving. No earlier
    // movement may write its widths over those of the last tab.
    run(0.1);
    header->openescape();
    run(0.1);
    header->open2();
    run(0.1);
    header->openfreemode();
    run(0.3);
    EXPECT_EQ(widths(), only(5));
}

}  // namespace
