// A unit's numbers, and what its next level adds to them.
#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "protocol/cards/cards_fwd.hpp"
#include "protocol/table/card_model_fwd.hpp"

namespace mg::inline engine {
class ParticleSystem;
class Text;
}  // namespace mg::inline engine

namespace mg::ui {

class LockItemManager;

class UnitStats : public Component {
public:
    // Throws if the info has no card.
    void Init(const protocol::cards::UnitCardInfo& unitCardInfo, bool showNextLevelStats);
    // Hides the next level's label.
    void Init(const protocol::card::UnitCard& card);
    void Init(int attack, int ability, int health);
    std::string BuildNextLevelStatsLabel(const protocol::cards::UnitCardInfo& unitCardInfo, bool show) const;

private:
    Handle<Text> _attack;
    Handle<Text> _ability;
    Handle<Text> _health;
    Handle<Text> _nextLevelStatsText;
    Handle<LockItemManager> _abilityLockItemManager;  // locked for a unit without an ability
    // Keys that replace the usual ones.
    std::string _customNextLevelStatsAttack;
    std::string _customNextLevelStatsAbility;
    std::string _customNextLevelStatsHealth;
};

// One number with its coming gain, which sparkles when the gain has come.
class Stat : public Component {
public:
    void UpdateStat(int value, int nextLevelDiffValue);

private:
    Handle<Text> _statText;
    Handle<ParticleSystem> _levelUpParticles;
    int _nextLevelDiff = 0;
    int _currentValue = 0;
};

}  // namespace mg::ui
