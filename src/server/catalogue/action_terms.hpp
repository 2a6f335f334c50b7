// The bonuses and offers that the server hands out: the everyday gold, the week of login awards, the welcome back, the
// beginner's set, the zones' offers and money for watched videos.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/account/action_fwd.hpp"
#include "protocol/cards/shop_fwd.hpp"

namespace mg::server {

class Catalogue;
struct AccountTerms;
struct AdventureMap;

// One day of the login week. What `name` and `value` mean depends on the type: a card and its experience, a skin's
// card and number, an ornament's id, or an amount.
struct LoginDay {
    protocol::action::UserLoginAwardType type{};
    std::string name;
    int value = 0;
    bool advanced = false;
    // What a safe holds, besides `value` experience for each unit of the active deck.
    int silver = 0;
    int gold = 0;
};

struct BeginnerSetTerms {
    std::string content;  // as the payment service sells it
    int fromLevel = 1;
    std::chrono::hours lasts{};
    std::string unit;
    int unitExperience = 0;
    std::string heroSkinOf;  // none if empty
    int heroSkin = 0;
    std::string goldSpell;   // none if empty
    int gold = 0;
    int discountPercent = 0;  // only shown
    bool free = false;
    int refundGold = 0;  // for a set that is bought again
};

struct ProgressOfferTerms {
    int zoneLevel = 0;
    std::vector<std::string> units;  // the buyer picks one
    int unitExperience = 0;
    int silver = 0;
    int gold = 0;
    std::vector<int> cardBacks;
    int discountPercent = 0;
};

struct VideoMoney {
    std::string money;  // "silver" or "gold"
    int award = 0;
    std::chrono::minutes between{};
};

struct ActionTerms {
    // Reads offers.json. Throws DataError.
    static ActionTerms Load(const std::filesystem::path& directory, const Catalogue& catalogue,
                            const AccountTerms& account, const AdventureMap& adventure);

    // Null if the zone level has no offer.
    const ProgressOfferTerms* ProgressOfferAt(int zoneLevel) const;
    const VideoMoney* VideoMoneyIn(std::string_view money) const;
    // The contents that are sold for real money besides gold and gems.
    std::vector<std::string> PaidContents() const { return {beginnerSet.content, progressOfferContent}; }

    int everydayGold = 0;
    std::chrono::hours everydayInterval{};

    std::vector<LoginDay> loginDays;  // seven

    std::chrono::hours awayForReturn{};  // how long a player must have been away to be welcomed back
    protocol::shop::AmplificationType returnAmplification{};
    std::chrono::hours returnAmplificationLasts{};
    std::chrono::hours returnOfferStands{};

    int beginnerHighestLevel = 0;  // a returning player up to this level is promised a unit
    std::string beginnerUnit;
    int beginnerUnitLevel = 1;
    int beginnerUnitPoints = 0;

    BeginnerSetTerms beginnerSet;

    std::string progressOfferContent;
    std::chrono::hours progressOfferLasts{};
    int progressOfferRefundGold = 0;
    std::vector<ProgressOfferTerms> progressOffers;

    std::vector<VideoMoney> videoMoney;
};

}  // namespace mg::server
