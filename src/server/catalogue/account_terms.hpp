// The figures that every account lives by: levels, energy, ornaments and the price of a new nick.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "protocol/account/profile_fwd.hpp"

namespace mg::server {

// An avatar, a frame or a card back.
struct Ornament {
    int id = 0;
    int level = 0;  // everybody of this level has it; 0 if no level gives it
    int gold = 0;
    int silver = 0;
};

struct AccountTerms {
    // Reads account.json. Throws DataError.
    static AccountTerms Load(const std::filesystem::path& directory);

    int LevelAt(int experience) const;
    int MaxEnergyAt(int experience) const { return firstMaxEnergy + (LevelAt(experience) - 1) * energyPerLevel; }

    std::vector<int> levels;  // the experience at which each begins, rising from 0
    std::map<protocol::profile::GameFeatureType, int> featureLevels;

    int startingSilver = 0;
    int startingGold = 0;
    int startingGems = 0;

    int firstMaxEnergy = 0;
    int energyPerLevel = 0;
    std::chrono::seconds energyInterval{};
    std::chrono::seconds refillPeriod{};   // after which refills are at their lowest price again
    std::chrono::seconds videoInterval{};  // between two refills for a video

    std::chrono::seconds nickInterval{};  // between free changes
    int nickGold = 0;

    std::vector<Ornament> avatars;
    std::vector<Ornament> frames;
    std::vector<Ornament> cardBacks;
    // How an ornament of a level is earned, by language, with {0} for the level. English is always there.
    std::map<std::string, std::string> howToEarn;

    // In the language if there is one, else in English.
    std::string HowToEarn(const std::string& language, int level) const;
};

}  // namespace mg::server
