/*
 * Backs the test scenes' buttons and keys. Two of the components poll the keyboard on update,
 * while the others act when they are called. The effect copier and the timed destroyer work as a
 * pair: the first clones an object and adds the second to the clone, which then destroys its own
 * object once the delay is over.
 */
#include "flow/dev/dev_tools.hpp"

#include "engine/device/log.hpp"
#include "engine/input/input.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/world.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {

MG_COMPONENT(TestWindowOpener, Component, WindowType, OpenWindow);
MG_COMPONENT(SceneReloader, Component);
MG_COMPONENT(test_start_animations, Component, ObjectCardEffect, TimeDestroy);
MG_COMPONENT(temp_destroy_object_test_card, Component, Erase);
MG_COMPONENT(temp_SelectUnitTestRoom, Component, _unit, _image, SelectUnitInTestRoom, SetUnitActive);

void TestWindowOpener::OpenWindow() {
    if (auto* windows = World::Current().Find<ui::WindowsManager>()) return windows->OpenWindow(WindowType);
    LogWarning("The scene has no window manager");
}

void SceneReloader::OnUpdate() {
    if (Input::Current().KeyPressed(KeyCode::R)) World::Current().LoadScene(World::Current().SceneName());
}

void test_start_animations::OnUpdate() {
    if (!Input::Current().KeyPressed(KeyCode::Space) || !ObjectCardEffect) return;
    // The template itself stays, so a further press makes another copy with a timer of its own.
    SceneObject& copy = Clone(*ObjectCardEffect, &Object());
    copy.Add<temp_destroy_object_test_card>().Erase(TimeDestroy);
}

void temp_destroy_object_test_card::Erase(float seconds) {
    StartRoutine(DestroyAfter(seconds));
}

Routine temp_destroy_object_test_card::DestroyAfter(float seconds) {
    co_await Seconds(seconds);
    Object().Destroy();
}

void temp_SelectUnitTestRoom::SelectUnitInTestRoom() {
    for (const auto& unit : _unit) {
        if (!unit) continue;
        // Each unit flips by its own flag, so a mixed set stays mixed. The last unit that is set
        // decides the tint, by its state in the hierarchy: switched on beneath an inactive parent,
        // it gives white.
        unit->SetActive(!unit->Active());
        Tint(unit->ActiveInHierarchy());
    }
}

void temp_SelectUnitTestRoom::SetUnitActive(bool isActive) {
    for (const auto& unit : _unit) {
        if (!unit) continue;
        unit->SetActive(isActive);
        Tint(isActive);
    }
}

void temp_SelectUnitTestRoom::Tint(bool active) {
    Image* image = _image ? _image.Get() : Object().Find<Image>();
    if (image) image->color = active ? Color(1, 0, 0, 1) : Color(1, 1, 1, 1);
}

}  // namespace mg::flow
