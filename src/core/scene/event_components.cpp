// Components that work only through the events and handlers that a template binds.
#include <cmath>

#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/math/color.hpp"
#include "engine/math/curve.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/component.hpp"

namespace mg::core {
namespace {

// Makes a colour pulse, `speed` times a second.
class ColorAnimator : public Component {
    void OnLateUpdate() override {
        // The remainder runs from 0 up to 1 and starts again, once per pulse. At time 0.75 with
        // speed 2, the product is 1.5 and the remainder 0.5, where the default curve has its peak
        // of 1.
        const float k = _animationCurve.Evaluate(float(std::fmod(Clock::Current().Time() * _speed, 1)));
        // A channel that is not animated is multiplied by 1 and so keeps its base value.
        const Color color =
            _color * Color{_animateRed ? k : 1, _animateGreen ? k : 1, _animateBlue ? k : 1, _animateAlpha ? k : 1};
        _colorTarget.Raise(color);
        _alphaTarget.Raise(color.a);
    }

    Color _color;
    float _speed = 1;
    bool _animateRed = true;
    bool _animateGreen = true;
    bool _animateBlue = true;
    bool _animateAlpha = true;
    // Begins and ends at 0, so the pulse repeats without a jump.
    Curve _animationCurve = Curve::Parse("0: 0; 0.5 smooth: 1; 1 smooth: 0");
    Event<Color> _colorTarget;
    Event<float> _alphaTarget;
};

// Turns its object's life into events.
class GameObjectActivityTracker : public Component {
    void OnAwake() override { _onAwake.Raise(); }
    void OnEnable() override { _onEnabled.Raise(); }
    void OnDisable() override { _onDisabled.Raise(); }
    void OnDestroy() override { _onDestroy.Raise(); }

    Event<> _onAwake;
    Event<> _onEnabled;
    Event<> _onDisabled;
    Event<> _onDestroy;
};

// Shrinks its object to nothing for as long as any request for that stands.
class TransformScaleCollapser : public Component {
    void Collapse() { SetCounter(_collapseCounter + 1); }
    void RestoreScale() { SetCounter(_collapseCounter - 1); }
    // The same counter under another name, so either pair of methods can undo the other's
    // requests.
    void IncrementCollapseCounter() { Collapse(); }
    void DecrementCollapseCounter() { RestoreScale(); }

    // Only the steps between zero and above change the scale. After two collapses, the first
    // restore goes from 2 to 1 and the object stays hidden; the second goes from 1 to 0 and brings
    // it back.
    void SetCounter(int counter) {
        if (counter < 0)
            LogError("Collapse counter can't be less than zero!!! newVal={} ({})", counter, Object().Path());
        const bool wasCollapsed = std::exchange(_collapseCounter, counter) > 0;
        // Saved only on the first request, because a later one would save the zero scale.
        if (!wasCollapsed && counter > 0) _scaleWhenCollapse = std::exchange(Object().scale, Vec2(0));
        // Overwrites whatever scale was set during the collapse.
        if (wasCollapsed && counter <= 0) Object().scale = _scaleWhenCollapse;
    }

    int _collapseCounter = 0;
    // What the object gets back if its counter started above zero, as no scale has been saved
    // then.
    Vec2 _scaleWhenCollapse{1};
};

}  // namespace

MG_COMPONENT(ColorAnimator, Component, _color, _speed, _animateRed, _animateGreen, _animateBlue, _animateAlpha,
             _animationCurve, _colorTarget, _alphaTarget);
MG_COMPONENT(GameObjectActivityTracker, Component, _onAwake, _onEnabled, _onDisabled, _onDestroy);
MG_COMPONENT(TransformScaleCollapser, Component, _collapseCounter, Collapse, RestoreScale, IncrementCollapseCounter,
             DecrementCollapseCounter);

}  // namespace mg::core
