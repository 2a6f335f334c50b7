// Components that fit their object to the screen and the device, or show how the device is doing.
#include <cmath>

#include "core/scene/vector_math.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/component.hpp"
#include "engine/sdk/sdks.hpp"
#include "engine/text/text.hpp"

namespace mg::core {
namespace {

// Shows so many world units from the middle of the screen to its top, and more on a screen narrower than the ratio.
// The camera is the interface's too, so it is this object that is zoomed.
class CameraSize : public Component {
    void OnAwake() override {
        const Camera& camera = Camera::Current();
        const float ratio = float(_defaultRatioWidth) / float(_defaultRationHeight);
        const float size = std::max(_defaultCameraSize * ratio / camera.Aspect(), _defaultCameraSize);
        Object().scale = Vec2(camera.View().Size().y / 2 / (size * kWorldUnit));
    }

    float _defaultCameraSize = 5.5f;
    int _defaultRatioWidth = 16;
    int _defaultRationHeight = 9;
};

// Makes a top-level object cover exactly what the camera sees.
class CanvasCamera : public Component {
    void OnAwake() override {
        Object().anchorMin = Object().position = Object().size = Vec2(0);
        Object().anchorMax = Vec2(1);
    }
};

// Keeps its object the same height in pixels on every screen.
class CustomScaler : public Component {
    void OnAwake() override {
        const Vec2 screen = Camera::Current().ScreenSize();
        const float factor = _initialHeight / screen.y;
        LogInfo("Screen height {} WIDTH {}", screen.y, screen.x);
        LogInfo("scale {} default scale ({}, {})", factor, Object().scale.x, Object().scale.y);
        Object().scale *= factor;
    }

    float _initialHeight = 1080;
};

class FPSDisplay : public Component {
    static constexpr double kFrequency = 1;
    static constexpr int kSmoothRate = 30;
    static constexpr Color kSlowColor{1, 235 / 255.f, 4 / 255.f};
    static constexpr Color kSmoothColor{0, 1, 0};

    void OnStart() override { StartRoutine(Measure()); }

    Routine Measure() {
        const Clock& clock = Clock::Current();
        _text->SetText("");
        for (;;) {
            const auto firstFrame = clock.Frame();
            const double since = clock.RealTime();
            co_await Seconds(kFrequency);
            const long rate = std::lrint(double(clock.Frame() - firstFrame) / (clock.RealTime() - since));
            _text->SetText(fmt::format("<mspace=0.45em>FPS: {}</mspace>", rate));
            _text->color = rate < kSmoothRate ? kSlowColor : kSmoothColor;
        }
    }

    Handle<Text> _text;
};

// Slides its object between two points of the world as the device turns.
class GyroController : public Component {
    void OnAwake() override { Sdks::Current().gyroscope.enabled = true; }

    void OnUpdate() override {
        const float rate = Sdks::Current().gyroscope.rotationRate;
        if (std::abs(rate) <= _trashHold) return;
        const Vec2 from = Object().WorldPosition();
        const Vec2 limit = rate > 0 ? _rightLimit : _leftLimit;
        const float step = _moveSpeed * kWorldUnit * Clock::Current().Delta();
        Object().SetWorldPosition(InDistance(limit - from, step) ? limit : from + glm::normalize(limit - from) * step);
    }

    Vec2 _rightLimit{0};
    Vec2 _leftLimit{0};
    float _moveSpeed = 0;  // world units a second
    float _trashHold = 0;  // radians a second
};

}  // namespace

MG_COMPONENT(CameraSize, Component, _defaultCameraSize, _defaultRatioWidth, _defaultRationHeight);
MG_COMPONENT(CanvasCamera, Component);
MG_COMPONENT(CustomScaler, Component, _initialHeight);
MG_COMPONENT(FPSDisplay, Component, _text);
MG_COMPONENT(GyroController, Component, _rightLimit, _leftLimit, _moveSpeed, _trashHold);

}  // namespace mg::core
