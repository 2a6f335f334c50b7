// Welcomes back a beginner who left for a while, and leads straight to the next battle of the adventure.
#pragma once

#include "ui/windows/window.hpp"

namespace mg::store {

class ReturnBeginnerUserWindow : public ui::Window {
public:
    bool CreateBackgroundSnapshot() const override { return true; }

    void OnPlayButtonPressed();
};

}  // namespace mg::store
