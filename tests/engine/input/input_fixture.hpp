// A bare world with a hand on the mouse. Points are in world space.
#pragma once

#include "engine/input/input.hpp"
#include "engine/world_fixture.hpp"

namespace mg {

class InputTest : public WorldTest {
protected:
    void Send(Input::Report report) {
        input.Push(std::move(report));
        Step();
    }
    void MoveTo(Vec2 point) { Send(Input::Move{point}); }
    void PressAt(Vec2 point) {
        MoveTo(point);
        Send(Input::Press{});
    }
    void Release() { Send(Input::Release{}); }
    void Click(Vec2 point) {
        PressAt(point);
        Release();
    }
    void Strike(KeyCode key) {
        input.Push(Input::KeyDown{key});
        Send(Input::KeyUp{key});
    }

    Input& input = Input::Current();
};

}  // namespace mg
