/*
 * Answers questions about a week of awards without keeping state: which day to show, how far the
 * week has come and how to word an award. The lookups walk the list in its given order, so "first"
 * and "last" mean the order of the list and not the day numbers. The pointers they return lead
 * into the caller's list and must not outlive it.
 */
#include "store/windows/bonus/daily_bonus_awards.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "core/text/string_extensions.hpp"
#include "game/cards/cards_manager.hpp"

namespace mg::store::DailyBonusAwards {
namespace {

using protocol::action::UserLoginAwardInfo;
using enum protocol::action::UserLoginAwardStatus;
using enum protocol::action::UserLoginAwardType;

const UserLoginAwardInfo* First(const Awards& awards, protocol::action::UserLoginAwardStatus status) {
    const auto found = std::ranges::find(awards, status, &UserLoginAwardInfo::status);
    return found == awards.end() ? nullptr : &*found;
}

const UserLoginAwardInfo* Last(const Awards& awards, protocol::action::UserLoginAwardStatus status) {
    const UserLoginAwardInfo* last = nullptr;
    for (const auto& award : awards) {
        if (award.status == status) last = &award;
    }
    return last;
}

template <class Card>
std::string TitleOr(const std::shared_ptr<Card>& card, const std::string& sentName) {
    // An empty title counts as no title, so the text never ends up with a blank name while the
    // server sent one.
    return card && !card->title.empty() ? card->title : sentName;
}

}  // namespace

const UserLoginAwardInfo* FindFull(const Awards& awards) {
    if (const auto* award = FindForRow(awards)) return award;
    return Last(awards, PICKEDUP);
}

const UserLoginAwardInfo* FindForRow(const Awards& awards) {
    if (const auto* award = First(awards, AVAILABLE)) return award;
    return First(awards, UNAVAILABLE);
}

int ProgressIndex(const Awards& awards) {
    const UserLoginAwardInfo* award = First(awards, AVAILABLE);
    if (!award) award = Last(awards, PICKEDUP);
    if (!award) return -1;
    // Addresses are compared, not contents, so two days with equal awards keep their own places.
    return int(std::ranges::find_if(awards, [award](const auto& each) { return &each == award; }) - awards.begin());
}

float ProgressFill(const Awards& awards) {
    if (awards.empty()) return 0;
    // The available day counts as reached: with days 1 and 2 taken and day 3 available out of 7,
    // the index is 2 and the fill 3/7. An index of -1 gives 0.
    return std::clamp(float(ProgressIndex(awards) + 1) / float(awards.size()), 0.f, 1.f);
}

bool HasAvailable(const Awards& awards) {
    return First(awards, AVAILABLE) != nullptr;
}

std::string LayoutTheme(const UserLoginAwardInfo& award) {
    // The number is tested first, so an advanced seventh day is still "big".
    if (award.number >= 7) return "big";
    return award.isAdvanced ? "advanced" : "simple";
}

std::string Description(const UserLoginAwardInfo& award, const game::CardsManager* cards) {
    std::string name = award.awardName;
    switch (award.type) {
    case SAFE:
        // For a safe the sent name is the tail of a localization key, not a title to show.
        name = app::L10n("safe_type_" + award.awardName);
        break;
    case NEW_UNIT:
    case UNIT_SKIN:
        if (cards) name = TitleOr(cards->GetUnitCardInfo(award.awardName), name);
        break;
    case HERO_SKIN:
        if (cards) name = TitleOr(cards->GetHeroCardInfo(award.awardName), name);
        break;
    case SPELL_SKIN:
        if (cards) name = TitleOr(cards->GetSpellCardInfo(award.awardName), name);
        break;
    default:
        break;
    }
    return app::L10n("daily_bonus_window_item_description_" + core::ToStringLower(award.type), name, award.awardValue);
}

}  // namespace mg::store::DailyBonusAwards
