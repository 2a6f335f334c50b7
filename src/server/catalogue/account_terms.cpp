#include "server/catalogue/account_terms.hpp"

#include <algorithm>

#include "server/catalogue/data_node.hpp"

namespace mg::server {
namespace {

std::vector<int> ReadLevels(const DataNode& list) {
    std::vector<int> levels;
    for (const DataNode& item : list.Items())
        levels.push_back(levels.empty() ? item.Number(0, 0) : item.Number(levels.back() + 1));
    if (levels.empty()) list.Fail("there must be a level");
    return levels;
}

std::vector<Ornament> ReadOrnaments(const DataNode& list) {
    std::vector<Ornament> ornaments;
    for (const DataNode& item : list.Items())
        ornaments.push_back(
            {item["id"].Number(), item.NumberOr("level"), item.NumberOr("gold"), item.NumberOr("silver")});
    return ornaments;
}

}  // namespace

AccountTerms AccountTerms::Load(const std::filesystem::path& directory) {
    using std::chrono::seconds;
    const DataNode root = DataNode::Load(directory / "account.json");
    const DataNode purse = root["startingPurse"];
    const DataNode energy = root["energy"];
    AccountTerms terms{
        .levels = ReadLevels(root["levels"]),
        .startingSilver = purse["silver"].Number(),
        .startingGold = purse["gold"].Number(),
        .startingGems = purse["gems"].Number(),
        .firstMaxEnergy = energy["max"].Number(1),
        .energyPerLevel = energy["maxPerLevel"].Number(),
        .energyInterval = seconds(energy["secondsPerPoint"].Number(1)),
        .refillPeriod = seconds(energy["refillPeriodSeconds"].Number(1)),
        .videoInterval = seconds(energy["secondsBetweenVideos"].Number()),
        .nickInterval = seconds(root["nick"]["secondsBetweenFreeChanges"].Number()),
        .nickGold = root["nick"]["gold"].Number(1),
        .avatars = ReadOrnaments(root["avatars"]),
        .frames = ReadOrnaments(root["frames"]),
        .cardBacks = ReadOrnaments(root["cardBacks"]),
    };
    const DataNode howToEarn = root["howToEarn"];
    for (const std::string& language : howToEarn.Keys()) {
        const std::string text = howToEarn[language].Text();
        if (text.find("{0}") == text.npos) howToEarn[language].Fail("the text must hold {0}");
        terms.howToEarn[language] = text;
    }
    if (!terms.howToEarn.contains("en")) howToEarn.Fail("English must be there");
    for (const DataNode& item : root["features"].Items())
        terms.featureLevels[item["feature"].Enum<protocol::profile::GameFeatureType>()] = item["level"].Number(1);
    return terms;
}

std::string AccountTerms::HowToEarn(const std::string& language, int level) const {
    const auto found = howToEarn.find(language);
    std::string text = (found != howToEarn.end() ? found : howToEarn.find("en"))->second;
    const auto at = text.find("{0}");
    return text.replace(at, 3, std::to_string(level));
}

int AccountTerms::LevelAt(int experience) const {
    return std::max(1, int(std::ranges::upper_bound(levels, experience) - levels.begin()));
}

}  // namespace mg::server
