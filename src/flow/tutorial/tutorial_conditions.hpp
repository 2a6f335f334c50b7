// The questions that the tutorials' steps ask: of the tutorials' memory, and of the running adventure battle.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/conditions/memory_condition.hpp"
#include "engine/scene/handle.hpp"
#include "ui/windows/window_type.hpp"

namespace mg::battle {
class BattleController;
class BattleModel;
}  // namespace mg::battle

namespace mg::flow {

// A comparison of an entry of the tutorials' memory; false while there is no controller.
class TutorialMemoryCondition : public core::MemoryCondition {
protected:
    const core::CustomSerializedDictionary* Memory() const override;
};

// Holds from ten seconds after entering the game with a battle running, and at once without one.
class IsPlayerNotPlayingBattleOnAppStartCondition : public core::ConditionObject {
public:
    static constexpr double kGraceSeconds = 10;
    bool IsConditionMet() const override;
};

// Whether a window of the type is on the screen (open, and covered by no full window), or with `shown` false, whether
// none is: for a step that points into a window, which has nothing to point at while the window is away. The tutorials
// look at such a step again whenever the windows on the screen change.
class WindowShownCondition : public core::ConditionObject {
public:
    ui::WindowType window{};
    bool shown = true;

    bool IsConditionMet() const override;
};

// Whether the window that lies over all the others is of one of the types: for a step that leads from a window into
// the next, which waits while anything, a popup or a dialog too, lies over that window and asks to be answered first.
class TopWindowCondition : public core::ConditionObject {
public:
    std::vector<ui::WindowType> windows;

    bool IsConditionMet() const override;
};

// The player has a deck, which the collection lists for the deck editor to open; false before the decks have come.
class PlayerHasDeckCondition : public core::ConditionObject {
public:
    bool IsConditionMet() const override;
};

// What the adventure battle's conditions share: the battle, and whether the adventure tutorial runs. An asset lives as
// long as the run, so both are kept: the battle until it goes, the answer about the tutorial for good.
class AdventureConditionHelper : public core::ConditionObject {
public:
    bool IsAdventureTutorial() const;
    // Null outside a battle.
    battle::BattleController* BattleController() const;
    battle::BattleModel* BattleModelNeedRefactorIfUsed() const;

protected:
    // The facts that the conditions below compare, read from the battle; empty outside one.
    struct Situation {
        int round = 0;
        bool humanActive = false;
        bool opponentActive = false;
        bool humanCanMove = false;
        int humanMoved = 0, humanNotMoved = 0;
        int opponentMoved = 0, opponentNotMoved = 0;
    };
    std::optional<Situation> Read() const;

private:
    mutable Handle<battle::BattleController> _battleController;
    mutable std::optional<bool> _isAdventureTutorial;
};

// Round 2, and the human may move a unit.
class AdventureAutoMoveExplainPreCondition : public AdventureConditionHelper {
public:
    bool IsConditionMet() const override;
};

// Past round 2, or not the adventure tutorial.
class AdventureAutoMoveExplainSkipCondition : public AdventureConditionHelper {
public:
    bool IsConditionMet() const override;
};

// Round 1, the human may move, and two of the human's units have moved.
class AdventureLastHumanMoveInFirstRoundPreCondition : public AdventureConditionHelper {
public:
    bool IsConditionMet() const override;
};

// Past round 1, more than two of the human's units moved, or not the adventure tutorial.
class AdventureLastHumanMoveInFirstRoundSkipCondition : public AdventureConditionHelper {
public:
    bool IsConditionMet() const override;
};

// Round 1, the opponent's turn, and two of its units have moved or two have not.
class AdventureLastOpponentTwoMoveInFirstRoundPreCondition : public AdventureConditionHelper {
public:
    bool IsConditionMet() const override;
};

// Past round 1, more than two of the opponent's units moved, or not the adventure tutorial.
class AdventureLastOpponentTwoMoveInFirstRoundSkipCondition : public AdventureConditionHelper {
public:
    bool IsConditionMet() const override;
};

// Where the first battle stands, for a step that the battle's resume may find already done: the move that it asks for
// can reach the server just before the game dies, and the battle then comes up with it made. A turn of the human's is
// one blow of one unit, with the hero's ability and cards besides.
enum class BattleTutorialFact {
    HumanTurn,         // it is the human's turn
    UnitReady,         // the human's unit `name` may strike now
    BlowTurnOn,        // the human's turn in which the unit `name` strikes, or has struck, is still on
    HeroAbilityReady,  // the human may use the hero's ability now
    CardInHand,        // the human's hand holds the card `name`
    HandOpen,          // the human's hand is spread out
    UnitChosen,        // the human's unit `name` is the one chosen to act
};

// False outside a battle.
class BattleTutorialCondition : public core::ConditionObject {
public:
    BattleTutorialFact fact = BattleTutorialFact::HumanTurn;
    std::string name;

    bool IsConditionMet() const override;
};

// Some events tell of something that lasts: a click on the resting hand spreads it until it is closed, a unit chosen
// stays chosen, a door opens its window. Whether what the event tells of is so now; false for an event that tells of
// nothing lasting, or of something that is not so. A step that waits for such an event and finds it so when it shows
// goes on as if the event had just come: the player may well have done it before being asked.
bool IsEventOutcomeSo(std::string_view eventName);

}  // namespace mg::flow
