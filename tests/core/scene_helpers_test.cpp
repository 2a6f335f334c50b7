/*
 * Tries the scene helpers on small objects made from markup: mirroring a layout, collapsing a
 * scale, pulsing a colour, playing an effect and adapting to the screen and the gyroscope. Where a
 * helper works over time, the test lets the world's time pass and then reads the object's fields.
 */
#include "core/scene/animation_extensions.hpp"
#include "core/scene/rect_transform_ext.hpp"
#include "core/scene/simple_vfx_controller.hpp"
#include "engine/render/camera.hpp"
#include "engine/sdk/sdks.hpp"
#include "engine/text/text.hpp"
#include "engine/world_fixture.hpp"

namespace mg::core {
namespace {

using SceneHelpers = WorldTest;

TEST_F(SceneHelpers, AHintBeyondTheEdgeIsMirroredOntoTheScreen) {
    SceneObject& hint = Make(R"(<Object pivot="0 0.5" size="400 100">
        <Text name="Label" anchor="right" pos="-10 5" size="100" align="Left" padding="8 0 0 0"/></Object>)");
    const SceneObject& label = hint.Child(0);
    hint.anchorMin = hint.anchorMax = Vec2(0);
    // With its pivot on the left edge, the 400 wide hint reaches from 1900 to 2300, and the label
    // near its right end is off the screen.
    hint.position = ScreenPointToAnchoredPosition(hint, {1900, 540});
    EXPECT_FALSE(IsVisible(label));

    FlipLayoutHorizontally(hint);
    EXPECT_TRUE(IsVisible(label));
    // Mirrored, the hint spans 1500 to 1900, and the label stands 10 inside its left edge.
    // Measured from the pivot, now on the right, that is -400 + 10 = -390.
    EXPECT_NEAR(GetScreenRect(label).min.x, 1510, 0.01);
    EXPECT_EQ(GetBoundsIn(label, hint).min, Vec2(-390, -45));
    EXPECT_EQ(label.Get<Text>().align, TextAlign::Right);
    EXPECT_EQ(label.Get<Text>().padding.right, 8);
}

TEST_F(SceneHelpers, AnObjectStaysCollapsedWhileAnyRequestStands) {
    SceneObject& root = Make(R"(<Object scale="2"><TransformScaleCollapser/>
        <GameObjectActivityTracker name="A" onEnabled="Collapse" onDisabled="RestoreScale"/>
        <GameObjectActivityTracker name="B" onEnabled="Collapse" onDisabled="RestoreScale"/></Object>)");
    // Both trackers were enabled from the start, so two requests stand. Switching A off withdraws
    // one, and the scale of 2 returns with the second.
    root.Child(0).SetActive(false);
    EXPECT_EQ(root.scale, Vec2(0));
    root.Child(1).SetActive(false);
    EXPECT_EQ(root.scale, Vec2(2));
}

TEST_F(SceneHelpers, AColourPulsesInItsAnimatedChannelsOnly) {
    const auto& label =
        Make(R"(<Object><Text/><ColorAnimator animateRed="false" colorTarget="SetColor"/></Object>)").Get<Text>();
    // The alpha is at its peak after half a second and back at zero after a whole one; red, left
    // out of the animation, keeps its 1.
    Pass(0.5);
    EXPECT_NEAR(label.color.a, 1, 0.01);
    Pass(0.5);
    EXPECT_NEAR(label.color.a, 0, 0.01);
    EXPECT_EQ(label.color.r, 1);
}

TEST_F(SceneHelpers, AnEffectCallsItsLatestCallbackWhenItEnds) {
    auto& effect = Make(R"(<Object active="false"><SimpleVFXController/>
        <ParticleSystem name="Sparks" bursts="3" duration="0.1" startLifetime="0.5"/></Object>)")
                       .Get<SimpleVFXController>();
    std::string ended;
    effect.Play([&] { ended += "first"; });
    effect.Play([&] { ended += "second"; });
    // The last spark can live until 0.1 + 0.5 = 0.6 s: the effect still runs at 0.3 s and is over
    // at 0.8 s.
    Pass(0.3);
    EXPECT_EQ(ended, "");
    Pass(0.5);
    EXPECT_EQ(ended, "second");
}

TEST_F(SceneHelpers, ObjectsAdaptToTheDevice) {
    Camera::Current().SetScreenSize({720, 540});
    SceneObject& root = Make(R"(<Object><CanvasCamera/>
        <CameraSize name="Board"/><CustomScaler name="Fixed"/>
        <GyroController name="Tilted" rightLimit="50 0" moveSpeed="1" trashHold="0.1"/>
        <Text name="Rate"><FPSDisplay text="."/></Text></Object>)");
    Sdks::Current().gyroscope.rotationRate = 0.2f;
    Pass(1.1);
    // The canvas keeps its width of 1920 and takes the screen's 4:3 shape, so the height is 1920 *
    // 540 / 720 = 1440.
    EXPECT_EQ(root.Size(), Vec2(1920, 1440));
    EXPECT_NEAR(720 / root.Child(0).scale.y, 733.3, 0.1);
    EXPECT_EQ(root.Child(1).scale, Vec2(2));
    // A rate of 0.2 is above the trashHold of 0.1, so the object moves, and it stops at its right
    // limit.
    EXPECT_EQ(root.Child(2).WorldPosition(), Vec2(50, 0));
    EXPECT_EQ(root.Child(3).Get<Text>().PlainText(), "FPS: 60");
}

}  // namespace
}  // namespace mg::core
