/*
 * Drives the pointer handler, the swipe controller and drag and drop through whole gestures and
 * compares what they raise with one expected string. The callbacks leave short notes in the
 * KitTest base, and Heard hands these over and empties them, so a table of cases can run on one
 * widget. Some steps go through the driver's pointer, others call the widget directly. Dragging is
 * both a fixture and the handler that supplies the dragged item.
 */
#include "core/text/string_extensions.hpp"
#include "ui/kit/gestures/drag_and_drop.hpp"
#include "ui/kit/gestures/pointer_handler.hpp"
#include "ui/kit/gestures/swipe_controller.hpp"
#include "ui/kit/kit_fixture.hpp"

namespace mg::ui {
namespace {

using Gestures = KitTest;

TEST_F(Gestures, APressIsAClickALongTapOrADrag) {
    auto& handler = Spawn(R"(<Collider size="600"><PointerHandler/></Collider>)").Get<PointerHandler>();
    Watch(handler.OnPointerDownEvent, "down");
    Watch(handler.OnClick, "click");
    Watch(handler.OnLongTap, "long");
    Watch(handler.OnDragEvent, "drag");
    Watch(handler.OnPointerUpEvent, "up");
    Watch(handler.OnCanceled, "cancel");

    // Steps: w waits, d drags and c cancels.
    const struct {
        std::string_view steps;
        bool separate, onlyClicks;
        const char* heard;
    } cases[] = {
        {"", false, false, "down click"},     {"ww", false, false, "down long up"},
        {"dw", false, false, "down drag up"}, {"wd", false, false, "down long drag up"},
        {"wd", true, false, "down long up"},  {"ccw", false, false, "down cancel"},
        {"", false, true, "click"},           {"wd", false, true, ""},
        {"c", false, true, "cancel"},
    };
    // One handler serves the whole table, so a case also relies on the one before it leaving no
    // state behind. In "wd" the wait of 0.4 gives "long", and the drag after it is heard unless
    // separateLongTapAndDrag is set. In "ccw" the second cancel, the wait and the release add
    // nothing.
    for (const auto& each : cases) {
        handler.separateLongTapAndDrag = each.separate;
        handler.SetHandleOnlyPointerClick(each.onlyClicks);
        driver.Press({0, 0});
        for (const char step : each.steps) {
            if (step == 'w') Wait(0.4);
            if (step == 'd') handler.OnDrag({});
            if (step == 'c') handler.Cancel();
        }
        driver.Release();
        EXPECT_EQ(Heard(), each.heard) << each.steps;
    }
}

TEST_F(Gestures, AQuickSwipeHasADirectionAndASlowOneIsNone) {
    auto& swipe = Spawn(R"(<Collider size="600"><SwipeController/></Collider>)").Get<SwipeController>();
    const auto note = [this](SwipeController::SwipeDirection direction) { Note(core::ToText(direction)); };
    swipe.OnSwipe.Subscribe(this, note);
    swipe.OnSwipeSimple.Subscribe(this, note);

    // Both events note into one string, OnSwipe first. At (-200, 200) the two distances tie and
    // the horizontal wins, hence Left and then Horizontal.
    const std::pair<Vec2, const char*> cases[] = {{{-200, 200}, "Left Horizontal"},
                                                  {{200, 50}, "Right Horizontal"},
                                                  {{50, 200}, "Up Veritcal"},
                                                  {{0, -200}, "Down Veritcal"}};
    for (const auto& [to, heard] : cases) {
        driver.Press({0, 0});
        driver.Move(to);
        driver.Release();
        EXPECT_EQ(Heard(), heard);
    }
    driver.Press({0, 0});
    driver.Move({200, 0});
    Wait(0.6);
    driver.Release();
    EXPECT_EQ(Heard(), "");
}

class Dragging : public KitTest, public IDragAndDropHandler {
protected:
    // The member drag is initialised before this body runs, although it is declared further down.
    Dragging() {
        drag.SetDragHandler(this);
        drag.SetDragActivator(std::make_shared<SimpleDragAndDropActivator>([this] { return draggable; },
                                                                           [](Vec2 delta) { return delta.x > 0; }));
    }

    DragData CreateDragData(SceneObject&) override {
        Note("start");
        return {&preview, 7, [this](const DragData&, bool ok) {
                    Note(ok ? "done" : "failed");
                    // Cancelling from inside the end callback must not report a second end; the
                    // tests expect a single "done" or "failed".
                    drag.CancelDrag();
                }};
    }
    void OnDragActivationRejected(DragAndDrop&) override { Note("rejected"); }

    DragAndDrop& drag = Spawn("<DragAndDrop/>").Get<DragAndDrop>();
    SceneObject& preview = Spawn("<Object/>");
    bool draggable = true;
};

TEST_F(Dragging, TheFirstMovementThatIsFarEnoughDecidesForTheWholeGesture) {
    const struct {
        bool draggable;
        std::vector<Vec2> path;
        const char* heard;
    } cases[] = {
        {true, {{4, 0}, {-4, 0}}, ""},
        {true, {{-4, 0}, {5, 0}, {-50, 0}}, "start done"},
        {true, {{-5, 0}, {50, 0}}, "rejected"},
        {false, {{1, 0}, {50, 0}}, "rejected"},
    };
    // A distance of 5 decides and 4 does not. In the first path the step from 4 to -4 is 8 long
    // and still decides nothing, so the distance counts from where the drag began. At -5 the
    // direction is refused, and the later 50 cannot revive the gesture.
    for (const auto& each : cases) {
        draggable = each.draggable;
        drag.OnBeginDrag({});
        for (const Vec2 point : each.path) drag.OnDrag({.position = point});
        drag.OnEndDrag({.position = each.path.back()});
        EXPECT_EQ(Heard(), each.heard);
        EXPECT_FALSE(drag.ItemData());
    }
    // Just the second case started a drag, so the preview still stands at the last point of that
    // path.
    EXPECT_EQ(preview.WorldPosition(), Vec2(-50, 0));
}

TEST_F(Dragging, ADragThatIsCutShortFailsOnceAndDoesNotStartAgain) {
    const std::function<void()> interruptions[] = {[&] { drag.ReturnObjectToPool(drag.Object()); },
                                                   [&] { drag.Object().SetActive(false); }};
    // Both rounds use the same component, so a drag must be able to begin anew after the first
    // interruption.
    for (const auto& interrupt : interruptions) {
        drag.OnBeginDrag({});
        drag.OnDrag({.position = {50, 0}});
        EXPECT_EQ(*DragAndDrop::ItemDataOf<int>({.dragged = &drag.Object()}), 7);
        interrupt();
        drag.OnDrag({.position = {90, 0}});
        drag.OnEndDrag({});
        EXPECT_EQ(Heard(), "start failed");
    }
}

}  // namespace
}  // namespace mg::ui
