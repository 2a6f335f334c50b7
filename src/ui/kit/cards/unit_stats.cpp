/*
 * Writes a unit's attack, ability and health into labels, and describes what the next level adds.
 * The overloads of UnitStats::Init all end in the one that takes three numbers, and differ in what
 * they do with the next level's label. Stat handles a single number and compares each update with
 * the one before to decide whether to play its particles.
 */
#include "ui/kit/cards/unit_stats.hpp"

#include "app/localization/l10n.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "protocol/cards/cards.hpp"
#include "ui/kit/lock_item_manager.hpp"

namespace mg::ui {

MG_COMPONENT(UnitStats, Component, _attack, _ability, _health, _nextLevelStatsText, _abilityLockItemManager,
             _customNextLevelStatsAttack, _customNextLevelStatsAbility, _customNextLevelStatsHealth);
MG_COMPONENT(Stat, Component, _statText, _levelUpParticles, UpdateStat);

namespace {

// A gain of zero yields an empty string, so that stat drops out of the sentence; a negative one is
// still written.
std::string GainText(int gain, std::string_view customKey, std::string_view usualKey) {
    return gain == 0 ? "" : app::L10n(customKey.empty() ? usualKey : customKey, gain);
}

}  // namespace

void UnitStats::Init(const protocol::cards::UnitCardInfo& unitCardInfo, bool showNextLevelStats) {
    // Checked before anything else, since building the label reads the card too.
    if (!unitCardInfo.unitCard) throw std::invalid_argument("Can`t show unit stats, because card is null");
    if (_nextLevelStatsText) _nextLevelStatsText->SetText(BuildNextLevelStatsLabel(unitCardInfo, showNextLevelStats));
    const auto& card = *unitCardInfo.unitCard;
    Init(card.attackValue, card.abilityValue, card.healthValue);
}

void UnitStats::Init(const protocol::card::UnitCard& card) {
    if (_nextLevelStatsText) _nextLevelStatsText->Object().SetActive(false);
    Init(card.attackValue, card.abilityValue, card.healthValue);
}

void UnitStats::Init(int attack, int ability, int health) {
    _attack->SetText(std::to_string(attack));
    // A missing ability is left blank, while zero attack or health is written as 0.
    if (_ability) _ability->SetText(ability != 0 ? std::to_string(ability) : "");
    _health->SetText(std::to_string(health));
    if (_abilityLockItemManager) _abilityLockItemManager->SetLocked(ability == 0);
}

// Empty unless at least one stat grows. Going from 10, 0, 50 to 12, 0, 55 gives gains of 2, 0 and
// 5, so the ability's part is empty. A card the user doesn't own gets a general text without
// numbers.
std::string UnitStats::BuildNextLevelStatsLabel(const protocol::cards::UnitCardInfo& unitCardInfo, bool show) const {
    if (!show) return "";
    const int attack = unitCardInfo.nextLevelAttackValue - unitCardInfo.unitCard->attackValue;
    const int ability = unitCardInfo.nextLevelAbilityValue - unitCardInfo.unitCard->abilityValue;
    const int health = unitCardInfo.nextLevelHealthValue - unitCardInfo.unitCard->healthValue;
    if (attack <= 0 && ability <= 0 && health <= 0) return "";
    if (!unitCardInfo.isUserOwned) return app::L10n("unit_stats_next_level_stats_text_user_not_owned");
    return app::L10n("unit_stats_next_level_stats_text_user_owned",
                     GainText(attack, _customNextLevelStatsAttack, "unit_stats_next_level_stats_attack"),
                     GainText(ability, _customNextLevelStatsAbility, "unit_stats_next_level_stats_ability"),
                     GainText(health, _customNextLevelStatsHealth, "unit_stats_next_level_stats_health"));
}

void Stat::UpdateStat(int value, int nextLevelDiffValue) {
    // Looks at the gain announced by the previous call, so this must run before the fields are
    // overwritten. UpdateStat(10, 2) followed by UpdateStat(12, 3) plays the particles and shows
    // 12 + 3. The first call never plays them, as the gain starts at 0.
    if (_nextLevelDiff > 0 && _levelUpParticles && value != _currentValue) _levelUpParticles->Play();
    _currentValue = value;
    _nextLevelDiff = nextLevelDiffValue;
    const std::string gain = _nextLevelDiff >= 1 ? fmt::format(" + {}", _nextLevelDiff) : "";
    _statText->SetText(fmt::format("{0}<color=#00ff00>{1}</color>", value, gain));
    // A stat of zero hides the whole object, and a later nonzero value brings it back.
    Object().SetActive(value != 0);
}

}  // namespace mg::ui
