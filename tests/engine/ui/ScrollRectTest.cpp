// Scroll views: drag scrolling within bounds, the normalised position, the
// glide after a flick, clipping, and buttons inside the list.

#include "UiTestScene.h"
#include "engine/ui/ScrollRect.h"

namespace {

using engine::Rect;
using engine::vec2;

class ScrollTest : public test::UiTest {
protected:
    ScrollTest() {
        // A 200 x 200 viewport at (100, 100) over a list 600 high, its top at the viewport's top.
        engine::GameObject* view = panel("List", {100, 100, 200, 200});
        scroll = view->addComponent<engine::ScrollRect>();
        scroll->inertia = false;
        engine::GameObject* list = rect("Content", {0, 0, 200, 600}, view);
        content = list->getComponent<engine::RectTransform>();
        content->anchorMin = content->anchorMax = {0, 1};
        content->pivot = {0, 1};
        scroll->content = content;
        // A button near the list's bottom, out of view at first.
        item = button("LastItem", {0, 20, 200, 60}, &clicks, list);
        ui->layout();
    }
    void drag(vec2 from, vec2 to, int steps = 4) {
        touchDown(1, from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            touchMove(1, from + (to - from) * (float(i) / float(steps)));
            frame();
        }
        touchUp(1, to);
        frame();
    }
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::Button* item = nullptr;
    int clicks = 0;
};

TEST_F(ScrollTest, DraggingMovesTheContentWithinItsBounds) {
    EXPECT_FLOAT_EQ(content->screenRect().yMax(), 300);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition, 1);
    drag({200, 150}, {200, 250});
    EXPECT_FLOAT_EQ(content->screenRect().yMax(), 400);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition, 0.75f);
    // Far past the end: the list's bottom stops at the viewport's bottom.
    drag({200, 150}, {200, 900});
    EXPECT_FLOAT_EQ(content->screenRect().y, 100);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition, 0);
    // Sideways is off: the content keeps its x.
    drag({200, 150}, {50, 150});
    EXPECT_FLOAT_EQ(content->screenRect().x, 100);
}

TEST_F(ScrollTest, TheNormalisedPositionScrollsWhenWritten) {
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->screenRect().y, 100);
    // Written as a field (a scene file, the scenario runner): applied at the next layout.
    scroll->verticalNormalizedPosition = 0.5f;
    ui->layout();
    EXPECT_FLOAT_EQ(content->screenRect().yMax(), 500);
    scroll->setVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content->screenRect().yMax(), 300);
}

TEST_F(ScrollTest, ContentOutsideTheViewportIsClippedForPointersAndDrawing) {
    // The item lies below the viewport, at y -280 to -220 on the screen.
    EXPECT_EQ(ui->raycastUi({200, -250}), nullptr);
    EXPECT_NE(ui->click(*item->gameObject()).find("no area on the screen"), std::string::npos);
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_EQ(ui->click(*item->gameObject()), "");
    frame();
    EXPECT_EQ(clicks, 1);
    // Every command of the list's content is clipped to the viewport.
    const engine::UiDrawList& list = ui->drawList();
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_FALSE(list.commands()[0].clipped);
    EXPECT_TRUE(list.commands()[1].clipped);
    EXPECT_EQ(list.commands()[1].clip, Rect(100, 100, 200, 200));
}

TEST_F(ScrollTest, DraggingAButtonScrollsInsteadOfClicking) {
    scroll->setVerticalNormalizedPosition(0);
    ui->layout();
    drag({200, 150}, {200, 120});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(item->held());
    EXPECT_GT(scroll->verticalNormalizedPosition, 0);
    EXPECT_LT(content->screenRect().y, 100);
    // A short wobble under the threshold is still a click.
    drag({200, 150}, {203, 153}, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, AFlickGlidesOnAndSlowsDown) {
    scroll->inertia = true;
    drag({200, 120}, {200, 200}, 4);  // 20 px a frame at the end
    const float released = content->screenRect().y;
    frame();
    const float glide1 = content->screenRect().y - released;
    frame();
    const float glide2 = content->screenRect().y - released - glide1;
    EXPECT_GT(glide1, 0);
    EXPECT_GT(glide2, 0);
    EXPECT_LT(glide2, glide1);
    frames(600);
    EXPECT_EQ(scroll->velocity(), vec2(0));
    EXPECT_LE(content->screenRect().y, 100.001f);
}

}  // namespace
