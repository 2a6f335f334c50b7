// What the battle asks of the game modes that are built on it: the result that ends a battle, and what a challenge run
// adds to its units. The battle knows no mode. Each mode that is there raises its results on the world's
// IModeBattleResults and puts its bonuses in the world (World::Provide); without it, no such result ever comes.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/event.hpp"
#include "ui/windows/window_type.hpp"

namespace mg::ui {
class WindowsManager;
}

namespace mg::battle {

// A mode's result, as it is shown once the battle's last move has played.
struct ModeResult {
    // Shows the result and calls done once the player has seen it; done may come at once, and must come unless the
    // result leads somewhere else (a lost lesson starts the game again).
    std::function<void(ui::WindowsManager& windows, std::function<void()> done)> Show;
    // What the battle writes to its log when the result arrives; nothing when empty.
    std::string Note;
};

// A result shown in a window of its own, opened with what MakeParameters makes of the call that the window makes once
// it has closed. Where the game has no such window, done comes at once.
ModeResult ResultWindow(ui::WindowType type, std::function<std::any(std::function<void()> onClose)> makeParameters);

class IModeBattleResults {
public:
    virtual ~IModeBattleResults() = default;

    // The result of the battle that is being played, as the mode's service hears it.
    Event<const ModeResult&> ResultReceived;
};

// What a challenge run adds to a unit of its battle over the card's own figures.
class IChallengeBonuses {
public:
    struct Bonus {
        int Attack = 0;
        int MaxHealth = 0;
    };

    virtual ~IChallengeBonuses() = default;
    // Of the player's unit of that name, or the opponent's.
    virtual Bonus Of(bool isHumans, std::string_view unit) const = 0;
};

}  // namespace mg::battle
