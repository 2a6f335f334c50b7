#include "ui/windows/toast.hpp"

#include <limits>

#include "engine/animation/clip_player.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/control.hpp"
#include "engine/widgets/layout.hpp"

namespace mg::ui {

MG_COMPONENT(Toast, Component, _message, _plate, _heights, Show, Hided);

void Toast::Show(const std::string& text) {
    _message->SetText(text);
    Object().Get<ClipPlayer>().Play("ShowToast");
}

void Toast::ShowOver(const std::string& text, const SceneObject& window) {
    _message->SetText(text);
    PlaceClearOf(window);
    Object().Get<ClipPlayer>().Play("ShowToast");
}

void Toast::OnAwake() {
    if (_plate) _plateAtRest = _plate->position;
}

void Toast::Hided() {
    _message->SetText("");
}

// Where every height covers something, the one that covers the least.
void Toast::PlaceClearOf(const SceneObject& window) {
    if (!_plate || _heights.empty()) return;
    // Measured where it comes to rest, not where the last one's arrival left it.
    _plate->position = _plateAtRest;
    RebuildLayout(*_plate);
    float best = _heights.front();
    int fewest = std::numeric_limits<int>::max();
    for (const float height : _heights) {
        Object().position.y = height;
        const int covered = Covered(window);
        if (covered < fewest) fewest = covered, best = height;
        if (covered == 0) break;
    }
    Object().position.y = best;
}

// A control as large as a good part of the screen is a backdrop that closes the window, not one to keep clear of.
int Toast::Covered(const SceneObject& window) const {
    const Rect plate = _plate->WorldBounds();
    const Rect screen = Object().Parent() ? Object().Parent()->WorldBounds() : plate;
    const float backdrop = screen.Size().x * screen.Size().y / 4;
    int covered = 0;
    for (const Text* label : window.FindAllInChildren<Text>()) {
        if (!label->Object().ActiveInHierarchy() || label->PlainText().empty()) continue;
        covered += label->Object().WorldBounds().Overlaps(plate);
    }
    for (const Control* control : window.FindAllInChildren<Control>()) {
        const Rect box = control->Object().WorldBounds();
        if (!control->Object().ActiveInHierarchy() || box.Size().x * box.Size().y >= backdrop) continue;
        covered += box.Overlaps(plate);
    }
    return covered;
}

}  // namespace mg::ui
