// The shop's parts, and what other services ask of it: the running amplification and what it adds to a battle's award.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "protocol/cards/shop_fwd.hpp"
#include "server/catalogue/adventure_map.hpp"
#include "server/frame/results.hpp"
#include "server/store/records.hpp"

namespace mg::server {

class Call;
class Routes;

void AddShopSafes(Routes& routes);
void AddShopBoosts(Routes& routes);
void AddShopCollectibles(Routes& routes);

// The amplification that runs now, if any.
std::optional<protocol::shop::AmplificationType> RunningAmplification(const Player& player, Time now);
// Lengthens the one that runs if it is of this type or stronger, else starts this one now in place of it. The client
// hears of its end.
void StartAmplification(Call& call, protocol::shop::AmplificationType type, Duration length);
// An adventure battle's award with the silver and account experience that the running amplification adds.
BattleAward Amplified(Call& call, BattleAward award);

// The reasons the shop gives for a refusal, in English. Each goes out in the player's language.
namespace shop_texts {
inline constexpr std::string_view kNoSuchTraining = "There is no such training.";
inline constexpr std::string_view kTrainingForVideo = "This training is taken for a video.";
inline constexpr std::string_view kLevelUpFirst = "The unit must reach its next level first.";
inline constexpr std::string_view kNoSuchBatch = "That many trainings are not sold.";
inline constexpr std::string_view kNotEnoughSilver = "There is not enough silver.";
inline constexpr std::string_view kNothingToTrain = "No unit can be trained now.";
inline constexpr std::string_view kTrainingVideoNotReady = "The next video is not ready.";
inline constexpr std::string_view kNoSuchSafe = "There is no such safe.";
inline constexpr std::string_view kSafeForVideo = "This safe opens only for a watched video.";
inline constexpr std::string_view kNotEnoughGold = "There is not enough gold.";
inline constexpr std::string_view kSafeVideoNotReady = "The safe for a video is not ready yet.";
inline constexpr std::string_view kNoSuchPrice = "There is no such price.";
inline constexpr std::string_view kStrongerRunning = "A stronger boost is running already.";
inline constexpr std::string_view kNoSuchPack = "There is no such heap of silver.";
inline constexpr std::string_view kNoSuchItem = "There is no such item.";
inline constexpr std::string_view kOwnedAlready = "You have it already.";
inline constexpr std::string_view kCardFirst = "You need the card itself first.";
inline constexpr std::string_view kNotEnoughGems = "There are not enough gems.";

inline constexpr std::array kAll{kNoSuchTraining,  kTrainingForVideo, kLevelUpFirst,       kNoSuchBatch,
                                 kNotEnoughSilver, kNothingToTrain,   kTrainingVideoNotReady, kNoSuchSafe,
                                 kSafeForVideo,    kNotEnoughGold,    kSafeVideoNotReady,  kNoSuchPrice,
                                 kStrongerRunning, kNoSuchPack,       kNoSuchItem,         kOwnedAlready,
                                 kCardFirst,       kNotEnoughGems};
}  // namespace shop_texts

template <protocol::Enum Code>
[[noreturn]] void Refuse(Code code, std::string_view why) {
    throw Refusal(code, std::string(why));
}

}  // namespace mg::server
