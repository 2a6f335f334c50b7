// Everything that the client knows about the logged-in player. The services write it, and the windows listen:
//
//     UserProfile::Instance().Gold.OnValueChanged.Subscribe(this, &GoldCounter::Show);
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/server_timer.hpp"
#include "core/reactive/user_property.hpp"
#include "protocol/account/money_fwd.hpp"
#include "protocol/account/profile_fwd.hpp"
#include "protocol/cards/shop_fwd.hpp"
#include "protocol/modes/arena_fwd.hpp"

namespace mg::account {

using protocol::money::MoneyType;
using protocol::profile::GameFeatureType;

// Level and experience. The Last values are those that the player saw last, which a bar animates from.
class UserInfo {
public:
    Event<const UserInfo&> OnUserInfoChanged;
    Event<int> OnLevelUp;

    // 0 until the first update.
    int Level() const { return _level.value_or(0); }
    void Update(const protocol::profile::UserExperience& exp);
    void OnUpdateExperienceAnimationShown();

    // Lifetime totals: where the player stands, where the next level begins and where this one began.
    int Experience = 0, NextLevelExperience = 0, CurrLevelExperience = 0;
    int LastLevel = 0, LastExperience = 0, LastNextLevelExperience = 0, LastCurrLevelExperience = 0;

private:
    std::optional<int> _level;
};

// The place in the arena's leagues.
struct Rank {
    Rank() = default;
    Rank(const protocol::arena::UserRank& rank) { UpdateLeagueRank(rank); }

    void UpdateLeagueRank(const protocol::arena::UserRank& rank);
    // The rank as it stands, in the server's words.
    protocol::arena::UserRank AsUserRank() const;

    core::StrictOnChangeUserProperty<int> LeagueNumber{"LeagueNumber"};
    core::StrictOnChangeUserProperty<int> LeagueStars{"LeagueStars"};
    core::StrictOnChangeUserProperty<int> LeagueMaxStars{"LeagueMaxStars"};
    core::StrictOnChangeUserProperty<int> LeagueRating{"LeagueRating"};
};

// The levels at which the game's features open. One that the server does not list is open from the start.
class GameFeatures {
public:
    explicit GameFeatures(const UserInfo& userInfo) : _userInfo(userInfo) {}

    // Refuses, with an error in the log, a list that names a feature twice.
    [[nodiscard]] bool Init(const std::vector<protocol::profile::GameFeatureEntry>& entries);
    int LevelRequired(GameFeatureType type) const;
    bool IsAvailable(GameFeatureType type) const { return _userInfo.Level() >= LevelRequired(type); }

private:
    const UserInfo& _userInfo;
    std::map<GameFeatureType, int> _levels;
};

class EnergyUserProperty : public core::UserProperty<int> {
public:
    explicit EnergyUserProperty(const core::UserProperty<int>& maxEnergy)
        : UserProperty("Energy"), _maxEnergy(maxEnergy) {}

    bool IsFull() const { return Value() >= _maxEnergy.Value(); }
    // Counts down in real time, and stops at 0.
    std::int64_t FullEnergyRecoverTimeoutInMillis() const { return _untilFull.TimeLeftInMillis(); }
    void SetFullEnergyRecoverTimeoutInMillis(std::int64_t millis) { _untilFull.StartTimerInMillis(millis); }

private:
    const core::UserProperty<int>& _maxEnergy;
    app::ServerTimer _untilFull;
};

// The amplification that was bought last. It runs out by the local wall clock.
class AmplificationUserProperty : public core::UserProperty<protocol::shop::AmplificationType> {
public:
    AmplificationUserProperty() : UserProperty("Amplification") {}

    std::int64_t EndTimeInMillis() const { return _endTimeInMillis; }
    // Negative once it has ended.
    std::int64_t DurationInMillis() const;
    bool HasActive() const { return DurationInMillis() > 0; }

    // Null changes nothing.
    void Update(const protocol::shop::UserAmplificationInfo* info);
    void Reset();

private:
    std::int64_t _endTimeInMillis = 0;
};

// It outlives the main scene. Whoever keeps it beyond one call keeps Shared(), because a logout replaces it.
class UserProfile {
public:
    static UserProfile& Instance() { return *Shared(); }
    static const std::shared_ptr<UserProfile>& Shared();
    // Listeners stay with the old profile, and hear nothing more.
    static void Clear();

    UserProfile() = default;
    UserProfile(const UserProfile&) = delete;

    // Throws for a value that is no currency.
    core::UserProperty<std::int64_t>& Money(MoneyType type);

    core::StrictOnChangeUserProperty<std::string> Nickname{"Nickname"};
    core::UserProperty<std::int64_t> UserId{"UserId"};
    core::UserProperty<int> AvatarId{"AvatarId"};
    core::UserProperty<int> AvatarFrameId{"AvatarFrameId"};
    core::UserProperty<int> CardBackId{"CardBackId"};
    core::UserProperty<int> MaxEnergy{"MaxEnergy"};
    EnergyUserProperty Energy{MaxEnergy};
    account::UserInfo UserInfo;
    Rank UserRank;
    core::UserProperty<std::int64_t> Silver{"SILVER"};
    core::UserProperty<std::int64_t> Gold{"GOLD"};
    core::UserProperty<std::int64_t> Gem{"GEM"};
    core::UserProperty<std::int64_t> ChallengeCoins{"CHALLENGE_COINS"};
    AmplificationUserProperty Amplification;
    core::UserProperty<std::string> Locale{"Locale"};
    core::UserProperty<bool> IsAppRated{"IsAppRated"};
    account::GameFeatures GameFeatures{UserInfo};
    // Lets the next connection of this run resume the login. Never stored.
    std::string sessionData;
};

}  // namespace mg::account
