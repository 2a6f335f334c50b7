// What the store sells for the game's own money: safes, amplifications, silver and collectible items.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "protocol/cards/shop.hpp"

namespace mg::server {

class Catalogue;
struct AccountTerms;

// A safe, and what opening it gives.
struct SafeTerms {
    protocol::shop::SafeType type{};
    int gold = 0;  // 0 for the one that opens for a video
    int silver = 0;
    int gems = 0;
    int units = 0;           // owned units that gain experience
    int unitExperience = 0;  // for each of them
    int newCardChance = 0;   // in thousandths of a percent
    int newCardExperience = 0;
};

// One length of an amplification at one price.
struct AmplificationPrice {
    int id = 0;
    std::chrono::hours duration{};
    int gold = 0;        // the ordinary price
    int discounted = 0;  // what is charged
};

struct AmplificationTerms {
    protocol::shop::AmplificationType type{};
    int energySpeedBonus = 0;
    int additionalEnergy = 0;
    int moneyBonus = 0;       // percent more silver from adventure battles
    int experienceBonus = 0;  // percent more account experience from them
    int autoBattleDiscount = 0;
    std::vector<AmplificationPrice> prices;
};

struct SilverPack {
    int id = 0;
    int silver = 0;
    int gold = 0;
};

// A skin, a gold spell, an avatar, a frame or a card back, for gems.
struct CollectibleTerms {
    int id = 0;
    protocol::shop::CollectibleStoreItemType type{};
    std::string card;  // the card that a skin or gold spell is for
    int number = 0;    // of the skin, avatar, frame or card back
    int gems = 0;
};

struct StoreTerms {
    // Reads store.json. Every card, skin and ornament must exist. Throws DataError.
    static StoreTerms Load(const std::filesystem::path& directory, const Catalogue& catalogue,
                           const AccountTerms& account);

    const SafeTerms* FindSafe(protocol::shop::SafeType type) const;
    // The amplification that sells at this price, or null.
    const AmplificationTerms* FindAmplification(int priceId, const AmplificationPrice** price) const;
    const AmplificationTerms* FindAmplification(protocol::shop::AmplificationType type) const;
    const SilverPack* FindSilver(int id) const;
    const CollectibleTerms* FindCollectible(int id) const;

    std::vector<SafeTerms> safes;  // in the order shown, with exactly one that opens for a video
    std::chrono::seconds safeVideoInterval{};
    std::vector<AmplificationTerms> amplifications;
    std::vector<SilverPack> silver;
    std::vector<CollectibleTerms> collectibles;
};

}  // namespace mg::server
