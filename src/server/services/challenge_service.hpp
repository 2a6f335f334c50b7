// The challenge's parts, and what they share: the run as the client sees it and the reasons for a refusal.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/modes/challenge_fwd.hpp"

namespace mg::server {

class Call;
class Routes;
struct ChallengeRecord;
struct ChallengeTerms;
struct ChallengeBooster;

void AddChallengeBattles(Routes& routes);
void AddChallengeTop(Routes& routes);

// Refuses unless the player's level opens the challenge; then brings the run up to the clock.
ChallengeRecord& OpenChallenge(Call& call);

// What the booster costs for one card at that difficulty; at least a coin.
int CostOf(const ChallengeTerms& terms, const ChallengeBooster& booster, int difficulty);

// The whole run, as the client mirrors it.
protocol::challenge::ChallengeInfo InfoOf(Call& call, const ChallengeRecord& record);
// Milliseconds until the open run ends, or until the next one opens; at least 1.
std::int64_t TimeoutOf(Call& call, const ChallengeRecord& record);

// The card lists of the run: every unit that the player owns, every spell that is spent, the deck, and the opponent.
void DescribeCards(Call& call, const ChallengeRecord& record, protocol::challenge::ChallengeInfo& info);
protocol::challenge::ChallengeCard UnitCard(Call& call, const ChallengeRecord& record, const std::string& name);
protocol::challenge::ChallengeCard SpellCard(Call& call, const ChallengeRecord& record, const std::string& name);
void DescribeLadder(Call& call, int difficulty, protocol::challenge::ChallengeInfo& info);

// The reasons the challenge gives for a refusal, in English. Each goes out in the player's language.
namespace challenge_texts {
inline constexpr std::string_view kClosed = "The challenge opens at a higher level.";
inline constexpr std::string_view kNoRun = "No challenge is running now.";
inline constexpr std::string_view kNotOwned = "You do not have this card.";
inline constexpr std::string_view kBadPlace = "There is no such place in the deck.";
inline constexpr std::string_view kTwice = "A card or a place is in the deck twice.";
inline constexpr std::string_view kFallen = "A fallen unit or a spent spell cannot join the deck.";
inline constexpr std::string_view kNoHero = "The deck needs a hero.";
inline constexpr std::string_view kNoUnit = "The deck needs a living unit.";
inline constexpr std::string_view kBattleRunning = "A battle is running already.";
inline constexpr std::string_view kNoSuchBooster = "There is no such booster.";
inline constexpr std::string_view kNoTarget = "Choose a card for the booster.";
inline constexpr std::string_view kNotInNeed = "The booster cannot help this card.";
inline constexpr std::string_view kNotEnoughCoins = "There are not enough coins.";
inline constexpr std::string_view kNoSuchPack = "There is no such pack of coins.";
inline constexpr std::string_view kNotEnoughGold = "There is not enough gold.";

inline constexpr std::array kAll{kClosed,        kNoRun,          kNotOwned,    kBadPlace,       kTwice,
                                 kFallen,        kNoHero,         kNoUnit,      kBattleRunning,  kNoSuchBooster,
                                 kNoTarget,      kNotInNeed,      kNotEnoughCoins, kNoSuchPack,  kNotEnoughGold};
}  // namespace challenge_texts

}  // namespace mg::server
