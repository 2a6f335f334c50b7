/*
 * Fills the hints that explain a battle pass award, each from the award's value as text. Coins
 * show it as a grouped number, a safe uses it as the name that finds its picture and contents, and
 * the simple hint passes it to a reward item and shows that item's description. Labels and
 * pictures that are not set are skipped, and the rest is still filled.
 */
#include "modes/arena/pass/battle_pass_reward_hints.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/render/image.hpp"
#include "engine/text/grouped_number.hpp"
#include "engine/text/text.hpp"
#include "game/rewards/safe_offers.hpp"
#include "net/hub/app_service.hpp"

namespace mg::modes {

MG_COMPONENT(BattlePassRewardHint, ui::Hint, _awardType);
MG_COMPONENT(CoinsRewardHint, BattlePassRewardHint, _coinsText);
MG_COMPONENT(SafeRewardHint, BattlePassRewardHint, _title, _safeImage);
MG_COMPONENT(SimpleBattlePassRewardHint, BattlePassRewardHint, _title, _battlePassRewardItem);

void CoinsRewardHint::Init(const std::string& awardValue) {
    if (_coinsText) _coinsText->SetLiteral(GroupedNumber(awardValue));
}

void SafeRewardHint::Init(const std::string& awardValue) {
    if (_safeImage) _safeImage->sprite = app::ResourceManager::Instance().GetSafeSprite(awardValue);
    if (_title) _title->SetText(BuildHint(awardValue));
}

std::string SafeRewardHint::BuildHint(const std::string& safeName) {
    auto* hub = net::AppService::FindCurrent();
    auto* store = hub ? hub->Find<game::ISafeOffers>() : nullptr;
    if (!store) return {};
    const auto& safes = store->Safes();
    // The name must equal the enum name exactly, case included. No match gives an empty text, as
    // does a missing hub or store.
    const auto safe = std::ranges::find_if(safes, [&](const auto& info) { return EnumName(info.type) == safeName; });
    if (safe == safes.end()) return {};
    // Gold is passed as 0, so its line does not appear for a safe found this way.
    return BuildHint(safeName, safe->silverBonus, 0, safe->cardExperience, safe->cardNumbers);
}

std::string SafeRewardHint::BuildHint(const std::string& safeName, int silver, int gold, int unitExp, int unitsCount) {
    const std::string title = app::L10n("battle_pass_award_type_safe_title_" + core::ToLower(safeName));
    // The parts are joined without a separator, so line breaks between them have to come from the
    // localized texts; those left at the end are trimmed below.
    std::string lines;
    if (silver > 0) lines += app::L10n("battle_pass_award_type_safe_item_silver", silver);
    if (gold > 0) lines += app::L10n("battle_pass_award_type_safe_item_gold", gold);
    if (unitExp > 0) {
        // A count of 0 or 1 takes the wording without a number of units; 3 units take the one that
        // names it.
        lines += unitsCount > 1 ? app::L10n("battle_pass_award_type_safe_item_units_exp", unitExp, unitsCount)
                                : app::L10n("battle_pass_award_type_safe_item_unit_exp", unitExp);
    }
    while (!lines.empty() && (lines.back() == '\n' || lines.back() == '\r')) lines.pop_back();
    return app::L10n("battle_pass_award_type_safe_hint", title, lines);
}

void SimpleBattlePassRewardHint::Init(const std::string& awardValue) {
    if (!_battlePassRewardItem) return;
    // Init may run again for another award, and the flag keeps it to one subscription.
    if (!std::exchange(_listening, true)) {
        _battlePassRewardItem->OnDescriptionChanged.Subscribe(this, [this](const std::string& description) {
            if (_title) _title->SetText(description);
        });
    }
    _battlePassRewardItem->Init(awardValue, AwardType());
    // Read directly as well, so the title is set even if the item's Init raises no change.
    if (_title) _title->SetText(_battlePassRewardItem->Description());
}

}  // namespace mg::modes
