// Bobs, spins and pulses its object for ever, without a clip.
#pragma once

#include <initializer_list>

#include "engine/math/curve.hpp"
#include "engine/scene/component.hpp"

namespace mg::ui {

class AutoMoveAndRotate : public Component {
public:
    enum class Space { Local, World };

    struct CurveSetting {
        Vec2 value{1};
        float speed = 1;  // cycles a second
        Space space = Space::Local;
        bool animateX = false;
        bool animateY = false;
        Curve curve;
        Vec2 pivot{};  // of a move
    };

    CurveSetting move{.speed = 0.2f, .curve = GetDefaultBlendCurve(0, 1, {0, 1, 0, -1, 0})};
    float rotate = 0;  // degrees a second
    CurveSetting scale{.curve = GetDefaultBlendCurve(0, 1, {1, 1.1f, 1})};
    bool ignoreTimescale = false;  // for the rotation
    float startDelay = 0;
    // Starts the curves over on enabling, and puts the object back on disabling.
    bool resetOnDisable = false;

    // Evenly spaced keys, rounded off wherever the cycle turns back.
    static Curve GetDefaultBlendCurve(float minTime, float maxTime, std::initializer_list<float> values);

private:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    void ApplyCurves(double elapsed);
    void Translate(float amount);
    void Scale(float amount);

    double _enableTime = 0;
};

}  // namespace mg::ui
