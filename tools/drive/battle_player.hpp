// Plays the open battle as a player would: it waits for its turn, picks one of the moves that the server allows, and
// makes it with the pointer.
#pragma once

#include <cstdint>
#include <memory>

namespace mg::battle {
class BattleWindow;
}

namespace mg::drive {

class Driver;

// The open battle; null once its result is on show.
battle::BattleWindow* OpenBattle();

class BattlePlayer {
public:
    BattlePlayer(Driver& driver, std::uint32_t seed);
    ~BattlePlayer();

    // To the battle's end. Throws a Failure if the board and the server disagree, or the battle never ends.
    void Play();
    // One move, if the human has a choice to make now, as a tutorial leads it: of the moves whose presses get through
    // the tutorial's sheet, the kind that its step asks for if there is one. Whether a move was begun.
    bool MoveWhereLed();

private:
    class Moves;
    std::unique_ptr<Moves> _moves;
};

}  // namespace mg::drive
