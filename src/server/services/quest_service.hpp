// The player's quests: what the other services tell them, and what the driver and the tests arrange.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "server/catalogue/quest_terms.hpp"
#include "server/frame/call.hpp"

namespace mg::server {

// What happened that quests may count. A mode sends it once for each battle that ends, the adventure also for its road.
struct QuestEvents {
    std::string mode;  // a game type: ADVENTURE, ARENA, TRIAL...
    int wins = 0;
    int plays = 0;
    int spellsCast = 0;
    int kills = 0;
    int stars = 0;  // adventure stars beyond the best of before
    int zones = 0;  // adventure zones walked to their end
};

// What the human did in a finished battle. Lessons count for nothing.
QuestEvents EventsOf(const Table& table);

// Advances every quest in progress that counts these events, and pushes what changed.
void AdvanceQuests(Call& call, const QuestEvents& events);

// Hands out the first quests, a new daily set when the day is over and missions once they are open. The client hears
// of it when it next asks for its quests.
void RefreshQuests(Call& call);

// Completes the first quest in progress of this kind (1 story, 2 daily, 3 mission), pushing the update. False if there
// is none. For the driver and the tests.
bool CompleteQuest(Call& call, int questType);

// Brings every quest in progress that counts this goal to `left` short of its target, pushing each change. For the
// driver and the tests.
void BringQuestsNear(Call& call, QuestGoal goal, int left);

namespace quest_texts {
inline constexpr std::string_view kNoSuchQuest = "There is no such quest.";
inline constexpr std::string_view kNotCompleted = "That quest is not completed yet.";
inline constexpr std::string_view kPickedUp = "That award has been picked up already.";
inline constexpr std::string_view kMissionsClosed = "Missions open at a higher level.";
inline constexpr std::string_view kNoSuchMission = "There is no mission in that slot.";
inline constexpr std::string_view kMissionCompleted = "Pick up the mission's award before you exchange it.";
inline constexpr std::string_view kNoOtherMission = "There is no other mission to take its place.";
// Award lines, with {0} for the amount.
inline constexpr std::string_view kGold = "{0} gold";
inline constexpr std::string_view kSilver = "{0} silver";
inline constexpr std::string_view kExperience = "{0} experience";
inline constexpr std::string_view kUnitExperience = "{0} experience for each unit of the deck";
inline constexpr std::string_view kCard = "the card {0}";

inline constexpr std::array kAll{kNoSuchQuest,   kNotCompleted,     kPickedUp,       kMissionsClosed,
                                 kNoSuchMission, kMissionCompleted, kNoOtherMission, kGold,
                                 kSilver,        kExperience,       kUnitExperience, kCard};
}  // namespace quest_texts

}  // namespace mg::server
