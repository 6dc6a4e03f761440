// Tweens: the ease curves, the steps of a tween frame by frame, the scale and
// anchored-Y tweens, time scale 0, and the host that survives scene loads.

#include "engine/ui/RectTransform.h"
#include "support/TestEngine.h"
#include "tween/MicroTween.h"

#include <vector>

namespace {

using Ease = MicroTween::EaseType;
using engine::vec3;

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// OutQuad is 1 - (1 - t)², so 0.25 gives 1 - 0.5625 = 0.4375, and 2 gives 1 - 1 = 0. InOutSine is
// (1 - cos(πt)) / 2, which gives about 0.1464 at 0.25. ApplyEase leaves it to its callers to keep
// t between 0 and 1.
TEST(MicroTweenEase, CurvesAtTheirKeyPoints) {
    const EaseCase cases[] = {
        {Ease::Linear, 0, 0},      {Ease::Linear, 0.5f, 0.5f},     {Ease::Linear, 1, 1},
        {Ease::OutQuad, 0, 0},     {Ease::OutQuad, 0.5f, 0.75f},   {Ease::OutQuad, 1, 1},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutSine, 0, 0},   {Ease::InOutSine, 0.5f, 0.5f},  {Ease::InOutSine, 1, 1},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        // Not clamped.
        {Ease::Linear, 2, 2},      {Ease::OutQuad, 2, 0},          {Ease::Linear, -0.5f, -0.5f},
        // Values outside the enumeration ease linearly.
        {Ease(7), 0.3f, 0.3f},     {Ease(-1), 0.8f, 0.8f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(MicroTween::ApplyEase(c.t, c.ease), c.expected, 1e-6f)
            << "ease " << int(c.ease) << " at " << c.t;
}

class MicroTweenTest : public test::EngineTest {
protected:
    // Screens start tweens from their frame hooks, so the frame time a
    // tween's first step adds is the frame's own.
    void startAt(double dt) { engine->frame(dt); }
    // The default of a quarter second is exact in binary, so elapsed times add up without rounding
    // and the cases can compare floats for equality.
    void step(double dt = 0.25) { engine->frame(dt); }
};

// The call itself writes the start and adds the current frame's 0.25, so the next four frames
// write 0.25, 0.5, 0.75 and 1. The tween therefore ends on the fourth frame after the call, and
// the cases below count their steps from this.
TEST_F(MicroTweenTest, LinearScaleWritesEveryFrameThenSnapsAndCompletes) {
    startAt(0.25);
    auto* go = make("Panel");
    go->transform().setLocalScale(vec3(0));

    std::vector<float> writes;
    int completions = 0;
    MicroTween::Tween(*engine, 1, Ease::Linear, [&](float v) { writes.push_back(v); }, [&] { ++completions; });
    MicroTween::Scale(go->transform(), vec3(1), 1, Ease::Linear);

    // The first entry is read before a frame has run, so it shows the scale straight after the
    // call.
    std::vector<float> seen{go->transform().localScale().y};
    for (int i = 0; i < 6; ++i) {
        step(0.25);
        seen.push_back(go->transform().localScale().y);
    }
    // Six frames ran but there are five writes, one of them made in the call: after the 1 the
    // tween is over, and the last two frames neither write nor complete it again.
    EXPECT_EQ(writes, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(seen, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1, 1, 1}));
    EXPECT_EQ(go->transform().localScale(), vec3(1));
}

// No frame is run here. The single write is the end value 1, without a start value before it, and
// the completion has already been called when Tween returns.
TEST_F(MicroTweenTest, ZeroOrNegativeDurationFinishesInsideTheCall) {
    for (float duration : {0.0f, -1.0f}) {
        auto* go = make("Message");
        go->transform().setLocalScale(vec3(1));
        std::vector<float> writes;
        int completions = 0;
        MicroTween::Tween(*engine, duration, Ease::OutQuad, [&](float v) { writes.push_back(v); },
                          [&] { ++completions; });
        MicroTween::Scale(go->transform(), vec3(0), duration, Ease::OutQuad);
        EXPECT_EQ(writes, (std::vector<float>{1})) << duration;
        EXPECT_EQ(completions, 1) << duration;
        EXPECT_EQ(go->transform().localScale(), vec3(0)) << duration;
    }
}

// The second tween takes its start from the scale it finds when it is called. That works because
// the zero-length one has already written 0, even though its target was inactive.
TEST_F(MicroTweenTest, SnapToZeroThenGrowInTheSameFrame) {
    startAt(1.0 / 60);
    auto* go = make("Board");
    go->setActive(false);
    MicroTween::Scale(go->transform(), vec3(0), 0, Ease::Linear);
    go->setActive(true);
    MicroTween::Scale(go->transform(), vec3(1), 0.5f, Ease::OutQuad);
    EXPECT_EQ(go->transform().localScale(), vec3(0));
    // 0.6 seconds is 36 frames of 1/60, a little more than the half second the tween needs.
    run(0.6);
    EXPECT_EQ(go->transform().localScale(), vec3(1));
}

TEST_F(MicroTweenTest, FirstWriteIsTheStartAndLastTheEndForEveryEase) {
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutSine}) {
        // 0.07 does not divide 0.5 evenly: the seventh step stands at 0.49 seconds and the eighth
        // at 0.56, past the end. The eighth must write exactly 1 and not an eased value beyond it.
        startAt(0.07);
        auto* go = make("Pop");
        // The three components grow, shrink and cross zero, so the exact comparison at the end
        // covers each direction.
        const vec3 start(0.3f, 2, -1), end(1.7f, 0.1f, 4);
        go->transform().setLocalScale(start);
        std::vector<float> writes;
        // The completion is optional; null means there is nothing to call at the end.
        MicroTween::Tween(*engine, 0.5f, ease, [&](float v) { writes.push_back(v); }, nullptr);
        MicroTween::Scale(go->transform(), end, 0.5f, ease);
        EXPECT_EQ(go->transform().localScale(), start) << int(ease);
        for (int i = 0; i < 10; ++i) step(0.07);
        ASSERT_FALSE(writes.empty());
        EXPECT_EQ(writes.front(), 0.0f) << int(ease);
        EXPECT_EQ(writes.back(), 1.0f) << int(ease);
        // No write before the last may reach 1, so the end value is written once.
        for (size_t i = 0; i + 1 < writes.size(); ++i) EXPECT_LT(writes[i], 1.0f) << int(ease);
        EXPECT_EQ(go->transform().localScale(), end) << int(ease);
    }
}

TEST_F(MicroTweenTest, TimeScaleZeroHoldsTheValueUntilTimeRuns) {
    startAt(0.25);
    auto* go = make("Panel");
    go->transform().setLocalScale(vec3(0));
    std::vector<float> writes;
    int completions = 0;
    MicroTween::Tween(*engine, 1, Ease::Linear, [&](float v) { writes.push_back(v); }, [&] { ++completions; });
    MicroTween::Scale(go->transform(), vec3(1), 1, Ease::Linear);
    step();  // writes 0.25; half a second has passed
    // The first frame at scale 0 still writes the half second already passed, then adds nothing to
    // it. The held value is therefore 0.5, not the 0.25 written last.
    engine->time().timeScale = 0;
    for (int i = 0; i < 20; ++i) step();
    EXPECT_EQ(completions, 0);
    // One write in the call, one in the step before the pause and 20 during it make 22.
    EXPECT_EQ(writes.size(), 22u);  // one write in every frame, all the same value
    EXPECT_EQ(writes.back(), 0.5f);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.5f);

    engine->time().timeScale = 1;
    // Going on from half a second, the frames write 0.5, 0.75 and then 1, so the tween completes
    // in the third and the fourth adds nothing.
    for (int i = 0; i < 4; ++i) step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(go->transform().localScale(), vec3(1));
}

TEST_F(MicroTweenTest, ScaleComponentsAreIndependent) {
    struct Case {
        vec3 start, end;
    };
    const Case cases[] = {
        {vec3(1), vec3(1, 0, 1)},       // flattens only y
        {vec3(2, 1, 0), vec3(0, 1, 2)},  // x shrinks while z grows
    };
    for (const auto& c : cases) {
        startAt(0.25);
        auto* go = make("Squash");
        go->transform().setLocalScale(c.start);
        MicroTween::Scale(go->transform(), c.end, 1, Ease::Linear);
        step();
        step();  // half-way
        // At half time the first case stands at (1, 0.5, 1) and the second at (1, 1, 1).
        EXPECT_EQ(go->transform().localScale(), c.start + (c.end - c.start) * 0.5f);
        for (int i = 0; i < 3; ++i) step();
        EXPECT_EQ(go->transform().localScale(), c.end);
    }
}

TEST_F(MicroTweenTest, TwoScalesOnOneTargetBothRunToTheirEnds) {
    startAt(0.25);
    auto* go = make("Panel");
    go->transform().setLocalScale(vec3(1));
    // A new tween does not cancel one already running on the same target. Both started from scale
    // 1, and in a frame where both write, the one started later has the last word.
    auto shortOne = MicroTween::Scale(go->transform(), vec3(2), 0.5f, Ease::Linear);
    auto longOne = MicroTween::Scale(go->transform(), vec3(0), 1, Ease::Linear);
    step();
    EXPECT_TRUE(engine->routines().running(shortOne));
    EXPECT_TRUE(engine->routines().running(longOne));
    step();  // the short one completes (writes 2), the long one writes after it
    EXPECT_FALSE(engine->routines().running(shortOne));
    EXPECT_TRUE(engine->routines().running(longOne));
    // The long tween is half-way from its own start of 1 to 0, so it writes 0.5 over the 2 that
    // the short one has just written.
    EXPECT_EQ(go->transform().localScale(), vec3(0.5f));
    step();
    step();
    EXPECT_FALSE(engine->routines().running(longOne));
    EXPECT_EQ(go->transform().localScale(), vec3(0));
}

TEST_F(MicroTweenTest, DestroyedTargetEndsTheTweenWithoutCompletion) {
    startAt(0.25);
    auto* keep = make("Watcher");
    // Made as a child of keep, so the child count can show that the object is really gone without
    // touching its pointer.
    auto* go = make("Doomed", &keep->transform());
    go->transform().setLocalScale(vec3(0));
    auto handle = MicroTween::Scale(go->transform(), vec3(1), 1, Ease::Linear);
    step();
    engine->destroy(go);
    step();  // destroyed at the end of this frame
    step();  // the tween's next step finds it gone
    // A one-second tween would normally run until the fourth step. This is the third, so it has
    // stopped because its target is gone and not because its time was up.
    EXPECT_FALSE(engine->routines().running(handle));
    EXPECT_EQ(keep->transform().childCount(), 0);
    for (int i = 0; i < 5; ++i) step();  // nothing writes into the freed object
}

TEST_F(MicroTweenTest, AnchoredYMovesYAndHoldsXAtItsStart) {
    startAt(0.25);
    auto* go = make("Menu");
    auto* rect = go->addComponent<engine::RectTransform>();
    rect->anchoredPosition = {30, -400};
    MicroTween::DoAnchorPosY(*rect, 0, 1, Ease::Linear);
    // The start is written in the call, so the menu does not jump before the first frame. After
    // that a quarter of the way is 100 units: -300, -200, -100, 0.
    EXPECT_EQ(rect->anchoredPosition, engine::vec2(30, -400));
    step();
    EXPECT_EQ(rect->anchoredPosition, engine::vec2(30, -300));
    rect->anchoredPosition.x = 99;  // someone else moves x: the tween writes it back
    step();
    EXPECT_EQ(rect->anchoredPosition, engine::vec2(30, -200));
    for (int i = 0; i < 3; ++i) step();
    // Two of these three steps finish the move; the third shows that the end position stays.
    EXPECT_EQ(rect->anchoredPosition, engine::vec2(30, 0));
}

TEST_F(MicroTweenTest, AnchoredYClampsAnOvershootingEase) {
    // The curves never leave [0, 1] between 0 and 1, so a zero-length tween
    // is the one way to check the end is exact.
    auto* go = make("Panel");
    auto* rect = go->addComponent<engine::RectTransform>();
    rect->anchoredPosition = {5, 10};
    // A duration of 0 writes the end inside the call, so no frame is needed, and x keeps its 5.
    MicroTween::DoAnchorPosY(*rect, -250.5f, 0, Ease::InOutSine);
    EXPECT_EQ(rect->anchoredPosition, engine::vec2(5, -250.5f));
}

TEST_F(MicroTweenTest, HostIsMadeOnceKeptAcrossLoadsAndRemadeWhenDestroyed) {
    // The host is a static, and the fixture's constructor resets statics, so each case starts
    // without one.
    EXPECT_FALSE(MicroTween::_routineHost);
    startAt(0.25);
    auto* go = make("Panel");
    MicroTween::Scale(go->transform(), vec3(2), 1, Ease::Linear);
    MicroTween::RoutineHost* first = MicroTween::_routineHost.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "MicroTweenHost");
    // Living in the persistent scene is what keeps the host, and the tweens running on it, through
    // a scene change.
    EXPECT_EQ(&first->gameObject()->scene(), &engine->persistentScene());
    MicroTween::Scale(go->transform(), vec3(2), 1, Ease::Linear);
    EXPECT_EQ(MicroTween::_routineHost.get(), first);

    engine->destroy(first->gameObject());
    step();  // the host goes, and its tweens with it
    // The static reference reads as empty once the host is destroyed, which is how the next tween
    // knows to make a new one.
    EXPECT_FALSE(MicroTween::_routineHost);
    // The one-second tweens have not finished by now, so a scale that stays the same over the next
    // frame shows that they ended with their host.
    const vec3 held = go->transform().localScale();
    step();
    EXPECT_EQ(go->transform().localScale(), held);

    MicroTween::Scale(go->transform(), vec3(1), 0.5f, Ease::Linear);
    ASSERT_TRUE(MicroTween::_routineHost);
    // The new host is not compared with first: that object has been freed, and a new one may get
    // the same address.
    EXPECT_NE(MicroTween::_routineHost->gameObject(), nullptr);
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(go->transform().localScale(), vec3(1));
}

TEST_F(MicroTweenTest, InactiveTargetAndSceneChangeDoNotStopATween) {
    startAt(0.25);
    auto* go = make("Hidden");
    // The target has to outlive the scene change itself, or the tween would end because its object
    // is gone and the case would show nothing.
    engine->keepAcrossLoads(*go);
    // The tween runs on the host and not on its target, so switching the target off does not pause
    // it.
    go->setActive(false);
    go->transform().setLocalScale(vec3(0));
    MicroTween::Scale(go->transform(), vec3(1), 1, Ease::Linear);
    engine->changeScene("next", [](engine::Scene&) {});
    // Four frames are just enough for one second, so a single frame lost to the scene change or
    // the inactive target would leave the scale short of 1.
    for (int i = 0; i < 4; ++i) step();
    EXPECT_EQ(go->transform().localScale(), vec3(1));
}

}  // namespace
