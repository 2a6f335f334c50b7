/*
 * Turns happenings in the game into named events and hands them to the advertising SDK and, where
 * there is one, to the analytics SDK. The functions for particular happenings only build a name
 * and parameters; the LogEvent that takes a parameter map is where events leave, and it shortens
 * their names. Nothing is kept between calls, as the SDKs and the feature hooks are looked up
 * afresh each time.
 */
#include "app/analytics/analytics.hpp"

#include "app/services/feature_hooks.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/sdk/sdks.hpp"
#include "protocol/account/profile.hpp"
#include "protocol/cards/shop.hpp"
#include "protocol/modes/adventure.hpp"

namespace mg::app::Analytics {
namespace {

using core::ToLower;

constexpr int kMaxEventNameLength = 40;
constexpr int kBestRating = 5;

// Only the first two letters of the type's name enter the key, so types that share them share
// their keys too. A type named "Battle" with the part "begin" gives "tut_ba_begin".
std::string TutorialKey(TutorialType type, std::string_view part) {
    return ToLower(fmt::format("tut_{}_{}", EnumName(type).substr(0, 2), part));
}

// A slide outside a tutorial has no type and is not reported. The number at the end is the
// command's place as the hook gives it, or -1 while no hook is set.
void LogTutorialSlide(std::string_view verb, std::optional<TutorialType> type, TutorialCommandType command) {
    if (!type) return;
    const auto& indexOf = FeatureHooks::Current().tutorialCommandIndex;
    LogEvent(
        TutorialKey(*type, fmt::format("{}_{}_{}", verb, EnumName(command), indexOf ? indexOf(*type, command) : -1)));
}

}  // namespace

void LogEvent(std::string_view name, const std::optional<EventParameters>& parameters) {
    // The cut takes the middle because the parts that tell events apart, such as a battle number,
    // often stand at the end. Both SDKs get the same shortened name.
    const std::string shortened = core::TruncateMiddle(name, kMaxEventNameLength, '_');
    const Sdks& sdks = Sdks::Current();
    // The advertising SDK is used without a check, so it must be set before the first event; the
    // analytics SDK may be null.
    sdks.ads->LogEvent(shortened, parameters);
    if (sdks.analytics) sdks.analytics->ReportEvent(shortened, parameters);
}

void LogEvent(std::string_view name, std::string parameterName, std::string parameterValue) {
    LogEvent(name, EventParameters{{std::move(parameterName), std::move(parameterValue)}});
}

void SetUserId(std::string_view userId) {
    // Returning here leaves an id that was set earlier in place.
    if (userId.empty()) return;
    const Sdks& sdks = Sdks::Current();
    sdks.crashAnalytics->SetUserId(userId);
    sdks.ads->SetUserId(userId);
    if (sdks.analytics) sdks.analytics->SetUserProfileId(userId);
}

std::string ITEM_NAME_UPGRADE_UNIT(std::string_view unitName) {
    return "upgrade_unit_" + ToLower(unitName);
}

std::string ITEM_NAME_TRAIN_UNIT(std::string_view unitName) {
    return "train_unit_" + ToLower(unitName);
}

std::string ITEM_NAME_GAME_AMPLIFICATION(protocol::shop::AmplificationType type) {
    return "game_amplification_" + core::ToStringLower(type);
}

std::string ITEM_NAME_SAFE(protocol::shop::SafeType type) {
    return "safe_" + core::ToStringLower(type);
}

std::string ITEM_NAME_LEVEL_UP(int level) {
    return fmt::format("level_up_{}", level);
}

void LogEventTutorialStarted(TutorialType tutorialType) {
    LogEvent(TutorialKey(tutorialType, "begin"));
}

void LogEventTutorialComplete(TutorialType tutorialType) {
    // Two events go out: one with the type in its name, and one common to all tutorials with the
    // type as a parameter.
    LogEvent(TutorialKey(tutorialType, "complete"));
    LogEvent("COMPLETED_TUTORIAL", "TUTORIAL_TYPE", core::ToText(tutorialType));
}

void LogEventTutorialSlideShown(std::optional<TutorialType> tutorialType, TutorialCommandType commandType) {
    LogTutorialSlide("show", tutorialType, commandType);
}

void LogEventTutorialSlideHided(std::optional<TutorialType> tutorialType, TutorialCommandType commandType) {
    LogTutorialSlide("hide", tutorialType, commandType);
}

void LogEarnVirtualCurrency(std::string_view currencyName, std::int64_t value) {
    // The amount goes out as text here, whereas the spending event passes it as a number and
    // reports zero and negative amounts too.
    if (value > 0) LogEvent(StandardEvent::kEarnCurrency, ToLower(currencyName), core::ToText(value));
}

void LogEventSpendVirtualCurrency(std::string_view itemName, std::string_view currencyName, std::int64_t value) {
    LogEvent(StandardEvent::kSpendCurrency, EventParameters{{StandardParameter::kItem, ToLower(itemName)},
                                                            {StandardParameter::kCurrency, ToLower(currencyName)},
                                                            {StandardParameter::kValue, value}});
}

void LogEventLogin(std::string_view userId) {
    // The id is set first, so that the login event already belongs to this user. With an empty id
    // the login is still reported.
    SetUserId(userId);
    LogEvent(StandardEvent::kLogin);
}

void LogEventAccountCreated() {
    LogEvent(StandardEvent::kSignUp);
}

void OnApplicationLinkedToSocialPlatform(protocol::profile::AccountLinkPlatform platform) {
    // A Google Play link gives this event and the general one below; other platforms give only the
    // general one.
    if (platform == protocol::profile::AccountLinkPlatform::GOOGLE_PLAY) LogEvent("GPS_Attached");
    LogEvent("LINKED_TO_SOCIAL", "account_link_platform", core::ToText(platform));
}

void LogEventLevelUpForFunnels(int newLevel) {
    // The level is part of both names, so each level is an event of its own: 5 gives "level_up_5"
    // and "ACHIEVED_LEVEL_5".
    LogEvent(ITEM_NAME_LEVEL_UP(newLevel));
    LogEvent(fmt::format("ACHIEVED_LEVEL_{}", newLevel));
}

void LogEventLevelUp(std::string_view characterName, int level) {
    LogEvent(StandardEvent::kLevelUp, EventParameters{{StandardParameter::kLevel, level},
                                                      {StandardParameter::kCharacter, ToLower(characterName)}});
}

void LogEventLevelUp(const protocol::profile::UserProfileMessage& message) {
    const auto& hero = FeatureHooks::Current().activeDeckHero;
    // The message must carry the experience notification, which is dereferenced unchecked. A
    // missing exp gives the level of a default one, and without a hook the character is empty.
    LogEventLevelUp(hero ? hero() : "", message.userExperienceChangedNotification->exp.OrDefault().level);
}

void LogAdventureBattleStarted(std::string_view zoneName, int battleNumber) {
    LogEvent(fmt::format("AdventureBattleStart_{}_b{}", zoneName, battleNumber));
}

void HandleAdventureBattlePassed(const protocol::adventure::BattleInfo& battle,
                                 const protocol::adventure::BattleResultNotify& battleResultNotify) {
    using protocol::adventure::BattleType;
    const std::string& zone = battleResultNotify.zoneName;
    // These two kinds of battle report an extra event, named after the zone and the card pictured,
    // before the win that every passed battle reports.
    if (battle.battleType == BattleType::ADVANCED || battle.battleType == BattleType::BOSS) {
        LogEvent(fmt::format("Boss_{}_{}", zone, battle.pictureCardName));
    }
    LogEvent(fmt::format("AdventureBattleWin_{}_b{}", zone, battleResultNotify.battleNumber));
}

void LogFirstOpen() {
    LogEvent("FirstOpen");
}

void LogRateApp(int starsCount) {
    // 5 gives "RateApp5StarsOpenStore"; another count, such as 3, gives
    // "RateApp3StarsSendComments".
    LogEvent(starsCount == kBestRating ? "RateApp5StarsOpenStore"
                                       : fmt::format("RateApp{}StarsSendComments", starsCount));
}

void LogRateAppDismiss(int starsCount, std::string_view state) {
    LogEvent(fmt::format("RateApp{}StarsDismiss{}", starsCount, state));
}

}  // namespace mg::app::Analytics
