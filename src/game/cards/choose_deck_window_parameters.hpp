// What the choose-deck window is opened with: whom it tells the outcome, and whether it goes once a deck is chosen.
#pragma once

#include <functional>

namespace mg::game {

struct ChooseDeckWindowParameters {
    // True once the chosen deck is the active one; false when the player backed out.
    std::function<void(bool chosen)> ChooseDeckCallback;
    bool CloseWhenChoosed = false;
};

}  // namespace mg::game
