/*
 * Holds the player's state for the current world and tells listeners when it changes. The code
 * that writes a value also prepares what its listeners read with it, so the order of the
 * assignments and the events matters: the figures that belong together are stored first and the
 * event is raised last. Shared hands out the world's one profile, and Clear puts a fresh one in
 * its place without touching the old object, which lives on for those who still hold it.
 */
#include "account/profile/user_profile.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "app/analytics/analytics.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "core/server_time.hpp"
#include "engine/scene/world.hpp"
#include "protocol/account/profile.hpp"
#include "protocol/cards/shop.hpp"
#include "protocol/modes/arena.hpp"

namespace mg::account {
namespace {

// Starts with a profile already made, so that assigning {} in Clear leaves an empty profile and
// not a null pointer.
struct CurrentProfile {
    std::shared_ptr<UserProfile> profile = std::make_shared<UserProfile>();
};

std::int64_t LocalMillis() {
    return core::ToJavaMillis(Clock::Current().LocalNow());
}

}  // namespace

// Moves the current figures into the Last ones before it stores the new. From level 5 to 6,
// LastLevel is 5, so OnLevelUp follows OnUserInfoChanged. On the first call the Last figures are
// then overwritten with the new ones, so a login at level 5 compares 5 with 5 and raises no
// level-up.
void UserInfo::Update(const protocol::profile::UserExperience& exp) {
    const bool isFirst = !_level;
    OnUpdateExperienceAnimationShown();
    _level = exp.level;
    app::Settings().CachedUserLevel.SetValue(exp.level);
    Experience = exp.currExperience;
    NextLevelExperience = exp.nextLevelExperience;
    CurrLevelExperience = exp.currLevelExperience;
    // What a login brings is no gain.
    if (isFirst) OnUpdateExperienceAnimationShown();

    // Decided ahead of the event, whose listeners may mark the change as shown.
    const bool hasRisen = LastLevel < exp.level;
    OnUserInfoChanged.Raise(*this);
    if (!hasRisen) return;
    app::Analytics::LogEventLevelUpForFunnels(exp.level);
    OnLevelUp.Raise(exp.level);
}

void UserInfo::OnUpdateExperienceAnimationShown() {
    LastLevel = Level();
    LastExperience = Experience;
    LastNextLevelExperience = NextLevelExperience;
    LastCurrLevelExperience = CurrLevelExperience;
}

void Rank::UpdateLeagueRank(const protocol::arena::UserRank& rank) {
    LeagueNumber.SetValue(rank.leagueNumber);
    LeagueStars.SetValue(rank.stars);
    LeagueMaxStars.SetValue(rank.maxStars);
    LeagueRating.SetValue(rank.rating);
}

protocol::arena::UserRank Rank::AsUserRank() const {
    return {.leagueNumber = LeagueNumber.Value(),
            .stars = LeagueStars.Value(),
            .rating = LeagueRating.Value(),
            .maxStars = LeagueMaxStars.Value()};
}

// Starts from an empty table each time. After a duplicate the entries read before it stay in the
// table, so a caller must not go on when this gives false.
bool GameFeatures::Init(const std::vector<protocol::profile::GameFeatureEntry>& entries) {
    _levels.clear();
    for (const auto& entry : entries) {
        if (_levels.emplace(entry.type, entry.level).second) continue;
        LogError("The server lists the feature {} twice", entry.type);
        return false;
    }
    return true;
}

int GameFeatures::LevelRequired(GameFeatureType type) const {
    const auto found = _levels.find(type);
    return found == _levels.end() ? 0 : found->second;
}

std::int64_t AmplificationUserProperty::DurationInMillis() const {
    return _endTimeInMillis - LocalMillis();
}

// finishedTime is the time left, not a moment: with the clock at 1000 and 500 left, the end is
// 1500, and DurationInMillis at 1200 gives 300. The end is stored ahead of SetValue, so that
// listeners of the type already read the new end.
void AmplificationUserProperty::Update(const protocol::shop::UserAmplificationInfo* info) {
    if (!info) return;
    // A wait that the server calls endless must not wrap round into the past.
    const std::int64_t now = LocalMillis();
    const std::int64_t left = std::max<std::int64_t>(info->finishedTime, 0);
    _endTimeInMillis =
        left > std::numeric_limits<std::int64_t>::max() - now ? std::numeric_limits<std::int64_t>::max() : now + left;
    SetValue(info->type);
}

void AmplificationUserProperty::Reset() {
    // Ending now makes HasActive false at once. The type keeps its value, so the listeners have to
    // be notified by hand.
    _endTimeInMillis = LocalMillis();
    NotifyValueChanged();
}

const std::shared_ptr<UserProfile>& UserProfile::Shared() {
    return World::Current().Local<CurrentProfile>().profile;
}

void UserProfile::Clear() {
    World::Current().Local<CurrentProfile>() = {};
}

core::UserProperty<std::int64_t>& UserProfile::Money(MoneyType type) {
    switch (type) {
    case MoneyType::SILVER: return Silver;
    case MoneyType::GOLD: return Gold;
    case MoneyType::GEM: return Gem;
    }
    throw std::out_of_range(fmt::format("{} is no currency", int(type)));
}

}  // namespace mg::account
