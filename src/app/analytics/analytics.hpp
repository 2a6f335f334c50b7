// The events that the game reports about how it is played. Item and currency names may come in any letter case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/settings/tutorial_types.hpp"
#include "engine/sdk/analytics_sdk.hpp"
#include "protocol/account/profile_fwd.hpp"
#include "protocol/cards/shop_fwd.hpp"
#include "protocol/modes/adventure_fwd.hpp"

namespace mg::app::Analytics {

constexpr bool IsInitialized = true;

// A long name is cut in the middle.
void LogEvent(std::string_view name, const std::optional<EventParameters>& parameters = {});
void LogEvent(std::string_view name, std::string parameterName, std::string parameterValue);
// An empty id is ignored.
void SetUserId(std::string_view userId);

std::string ITEM_NAME_UPGRADE_UNIT(std::string_view unitName);
std::string ITEM_NAME_TRAIN_UNIT(std::string_view unitName);
std::string ITEM_NAME_GAME_AMPLIFICATION(protocol::shop::AmplificationType type);
std::string ITEM_NAME_SAFE(protocol::shop::SafeType type);
std::string ITEM_NAME_LEVEL_UP(int level);

void LogEventTutorialStarted(TutorialType tutorialType);
void LogEventTutorialComplete(TutorialType tutorialType);
void LogEventTutorialSlideShown(std::optional<TutorialType> tutorialType, TutorialCommandType commandType);
void LogEventTutorialSlideHided(std::optional<TutorialType> tutorialType, TutorialCommandType commandType);

// Only a positive amount is reported.
void LogEarnVirtualCurrency(std::string_view currencyName, std::int64_t value);
void LogEventSpendVirtualCurrency(std::string_view itemName, std::string_view currencyName, std::int64_t value);

void LogEventLogin(std::string_view userId);
void LogEventAccountCreated();
void OnApplicationLinkedToSocialPlatform(protocol::profile::AccountLinkPlatform platform);

void LogEventLevelUpForFunnels(int newLevel);
void LogEventLevelUp(std::string_view characterName, int level);
// The player's own level, from an experience notification, with the active deck's hero as the character.
void LogEventLevelUp(const protocol::profile::UserProfileMessage& message);

void LogAdventureBattleStarted(std::string_view zoneName, int battleNumber);
void HandleAdventureBattlePassed(const protocol::adventure::BattleInfo& battle,
                                 const protocol::adventure::BattleResultNotify& battleResultNotify);

void LogFirstOpen();
void LogRateApp(int starsCount);
void LogRateAppDismiss(int starsCount, std::string_view state);

}  // namespace mg::app::Analytics
