// The quests that the server hands out: story chapters that each end with an artifact, a daily set, and missions that
// a player may exchange.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "server/catalogue/adventure_map.hpp"

namespace mg::server {

class Catalogue;

// What a quest counts.
enum class QuestGoal {
    Win,     // battles won
    Play,    // battles played to their end
    Cast,    // spells cast
    Kill,    // the opponent's units felled
    Stars,   // adventure stars earned beyond the best of before
    Zone,    // adventure zones walked to their end
};

struct QuestTemplate {
    std::string key;  // unique among all quests
    QuestGoal goal{};
    std::string mode;  // the game type whose battles count; any if empty
    int target = 1;
    std::string text;
    BattleAward award;
    int passPoints = 0;  // for the arena's battle pass
    int priority = 0;  // lower is listed first
};

struct StoryChapter {
    std::string description;
    std::string artifact;
    std::vector<QuestTemplate> quests;
};

struct Artifact {
    std::string name;
    std::string title;
    int energySpeedBonus = 0;
    int additionalEnergy = 0;
    int safeUnitExpBonus = 0;
};

struct QuestTerms {
    // Reads quests.json. Throws DataError.
    static QuestTerms Load(const std::filesystem::path& directory, const Catalogue& catalogue);

    // Null for a key that no quest has.
    const QuestTemplate* Find(std::string_view key) const;
    const Artifact* FindArtifact(std::string_view name) const;

    std::vector<Artifact> artifacts;
    std::vector<StoryChapter> chapters;

    int dailyCount = 0;  // quests in a day's set
    BattleAward dailyAward;  // for completing a whole set
    std::vector<QuestTemplate> daily;

    int missionSlots = 0;
    int missionSetSize = 0;  // missions completed for the set's award
    BattleAward missionSetAward;
    int missionSetGems = 0;
    int rerollGold = 0;
    std::chrono::seconds freeRerollInterval{};
    std::vector<QuestTemplate> missions;
};

}  // namespace mg::server
