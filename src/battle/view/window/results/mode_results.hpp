// What the battle asks of the game modes that come after it: the arena, the trials and the challenge. Each mode that
// is there installs its part in the world (World::Provide); without it, no such result ever comes.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/event.hpp"
#include "protocol/modes/arena.hpp"
#include "protocol/modes/challenge.hpp"
#include "protocol/modes/trial.hpp"

namespace mg::battle {

// The results that end a battle of those modes, as their services hear them.
class IModeBattleResults {
public:
    virtual ~IModeBattleResults() = default;

    Event<const protocol::arena::GameArenaResultNotify&> ArenaResultNotify;
    Event<const protocol::trial::GameTrialResultNotify&> TrialBattleResultNotify;
    // Raised after the challenge has taken the result into its state.
    Event<const protocol::challenge::ChallengeBattleResultNotify&> OnBattleResultReceived;
};

// One card of a challenge run, as the run's windows show it.
struct ChallengeCardData {
    std::string name;
    protocol::challenge::CardType type = protocol::challenge::CardType::UNIT;
    int PlaceOrIndexInDeck = 0;
    int SkinNumber = 0;
    int Health = 0;
    int MaxHealth = 0;
    int Level = 0;
    int AttackBuff = 0;
    int MaxHealthBuff = 0;
};

struct ChallengeDeck {
    std::vector<ChallengeCardData> Units;
    std::vector<ChallengeCardData> Spells;
};

// The challenge run as it stands: the decks of this battle, and the cards that the player has for runs.
class IChallengeState {
public:
    virtual ~IChallengeState() = default;

    virtual const ChallengeDeck& UserDeck() const = 0;
    virtual const ChallengeDeck& EnemyDeck() const = 0;
    virtual const std::vector<ChallengeCardData>& UserUnits() const = 0;
    virtual const std::vector<ChallengeCardData>& UserSpells() const = 0;
};

}  // namespace mg::battle
