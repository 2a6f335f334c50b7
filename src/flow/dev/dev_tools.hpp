// Small tools for developers' test scenes: open a window, reload the scene, copy an effect, switch units on and off.
// Their keys reach them only while no text field has the keyboard.
#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "ui/windows/window_type.hpp"

namespace mg::inline engine {
class Image;
}

namespace mg::flow {

class TestWindowOpener : public Component {
public:
    void OpenWindow();

    ui::WindowType WindowType = ui::WindowType::Help;
};

// R loads the scene again.
class SceneReloader : public Component {
private:
    void OnUpdate() override;
};

// Space copies the effect under this object, and the copy goes after a while.
class test_start_animations : public Component {
public:
    Handle<SceneObject> ObjectCardEffect;
    float TimeDestroy = 3;

private:
    void OnUpdate() override;
};

class temp_destroy_object_test_card : public Component {
public:
    void Erase(float seconds);

private:
    Routine DestroyAfter(float seconds);
};

// A button that switches a set of units on and off, red while they show.
class temp_SelectUnitTestRoom : public Component {
public:
    void SelectUnitInTestRoom();
    void SetUnitActive(bool isActive);

private:
    void Tint(bool active);

    std::vector<Handle<SceneObject>> _unit{{}, {}};
    Handle<Image> _image;  // the object's own, if empty
};

}  // namespace mg::flow
