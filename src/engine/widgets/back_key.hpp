// Lets a panel that lies over the whole game, windows and all, answer Escape as a dialog does: while the panel is
// active, the back key raises OnBack and reaches nothing below it.
#pragma once

#include "engine/input/keyboard.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace mg::inline engine {

class BackKey : public Component, public IBackKeyTaker {
public:
    void OnBackKey() override { OnBack.Raise(); }

    Event<> OnBack;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace mg::inline engine
