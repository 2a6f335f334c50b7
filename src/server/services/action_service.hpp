// The action service's parts, and the reasons that it gives for a refusal.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "server/frame/switches.hpp"
#include "server/store/records.hpp"
#include "server/store/time.hpp"

namespace mg::server {

class Call;
class Routes;

void AddActionOffers(Routes& routes);
// Whether a test has switched it off.
bool IsWithheld(const Call& call, Offer offer);
// Tells the client that adverts wait, if there are any that the player has not seen and one may open now.
void OfferAdverts(Call& call);
// For the tests: forgets which adverts the player has seen, and lets the session show them all in a row.
void OfferEveryAdvert(Call& call);

// The units of the active deck, which share the experience of an award.
std::vector<std::string> DeckUnits(const Player& player);
// The adventure's battles that the player has won at least once.
int PassedBattles(const Player& player);
// Gives the unit if it is missing, then the experience.
void GiveUnitExperience(Player& player, const std::string& unit, int points);
// Milliseconds left, as the client is told of a time-out.
inline std::int64_t MillisUntil(Time then, Time now) {
    return TimeUntil(then, now).count();
}

// In English. Each goes out in the player's language.
namespace action_texts {
inline constexpr std::string_view kNoEverydayBonus = "There is no free gold now.";
inline constexpr std::string_view kEverydayBonusNotReady = "The free gold is not ready yet.";
inline constexpr std::string_view kNoLoginAwards = "There are no login awards now.";
inline constexpr std::string_view kLoginAwardTaken = "Today's award has been taken. Come back tomorrow.";
inline constexpr std::string_view kNoReturnBonus = "There is no welcome-back bonus for you now.";
inline constexpr std::string_view kNoPromisedUnit = "There is no unit waiting for you.";
inline constexpr std::string_view kWinFirst = "Win a battle first, and the unit is yours.";
inline constexpr std::string_view kNoBeginnerSet = "The beginner's set is not on offer.";
inline constexpr std::string_view kSetNotFree = "The beginner's set is not free.";
inline constexpr std::string_view kNoProgressOffer = "There is no offer for this zone now.";
inline constexpr std::string_view kOfferNotPaid = "The offer has not been paid for.";
inline constexpr std::string_view kNotInOffer = "That unit is not part of the offer.";
inline constexpr std::string_view kNoVideoMoney = "Videos earn no such money.";
inline constexpr std::string_view kVideoNotReady = "The next video is not ready yet.";
inline constexpr std::string_view kNothingToDouble = "There is nothing to double.";

inline constexpr std::array kAll{kNoEverydayBonus, kEverydayBonusNotReady, kNoLoginAwards, kLoginAwardTaken,
                                 kNoReturnBonus,   kNoPromisedUnit,        kWinFirst,       kNoBeginnerSet,
                                 kSetNotFree,      kNoProgressOffer,       kOfferNotPaid,   kNotInOffer,
                                 kNoVideoMoney,    kVideoNotReady,         kNothingToDouble};
}  // namespace action_texts

}  // namespace mg::server
