// How the daily bonus's views pick the day to show from the week's awards, and what they say about it.
#pragma once

#include <string>

#include "protocol/account/action.hpp"

namespace mg::game {
class CardsManager;
}

namespace mg::store::DailyBonusAwards {

using Awards = protocol::List<protocol::action::UserLoginAwardInfo>;

// The first available award; else the first to come; else the last taken. Null for an empty week.
const protocol::action::UserLoginAwardInfo* FindFull(const Awards& awards);
// The first available award, else the first to come: null when all are taken.
const protocol::action::UserLoginAwardInfo* FindForRow(const Awards& awards);
// The index of the first available award, else of the last taken one, else -1.
int ProgressIndex(const Awards& awards);
// How much of the bar the taken days fill, 0 to 1.
float ProgressFill(const Awards& awards);
bool HasAvailable(const Awards& awards);

// "big" from the seventh day on, else "advanced" or "simple".
std::string LayoutTheme(const protocol::action::UserLoginAwardInfo& award);
// The sentence under the preview. A card the collection lacks goes by the name that the server sent.
std::string Description(const protocol::action::UserLoginAwardInfo& award, const game::CardsManager* cards);

}  // namespace mg::store::DailyBonusAwards
