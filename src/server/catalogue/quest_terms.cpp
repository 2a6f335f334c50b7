/*
 * Reads artifacts, story chapters, the daily set and the missions from quests.json, and finds
 * quests and artifacts by name. Load goes in the order of dependence: artifacts come first because
 * chapters refer to them, and each quest list comes before the counts that its size limits. One
 * Reader serves all the quest lists, so that it can refuse a key used twice anywhere in the file.
 * Errors leave as a DataError that carries the path of the bad value.
 */
#include "server/catalogue/quest_terms.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "server/catalogue/catalogue.hpp"
#include "server/catalogue/data_node.hpp"

namespace mg::server {
namespace {

// ReadGoal compares these names exactly, case included. A new goal needs an entry here, a larger
// array size and a mention in ReadGoal's message.
constexpr std::array<std::pair<std::string_view, QuestGoal>, 6> kGoals{{{"WIN", QuestGoal::Win},
                                                                        {"PLAY", QuestGoal::Play},
                                                                        {"CAST", QuestGoal::Cast},
                                                                        {"KILL", QuestGoal::Kill},
                                                                        {"STARS", QuestGoal::Stars},
                                                                        {"ZONE", QuestGoal::Zone}}};

QuestGoal ReadGoal(const DataNode& node) {
    const std::string name = node.Text();
    for (const auto& [known, goal] : kGoals) {
        if (known == name) return goal;
    }
    // Fail never returns, which is why no return statement follows the loop.
    node.Fail("is not one of WIN, PLAY, CAST, KILL, STARS and ZONE");
}

// An award counts as empty only if all five parts are; one card or one silver is enough to pass. A
// new kind of award must be added here, or a quest that gives nothing else would be refused.
bool IsEmpty(const BattleAward& award) {
    return award.silver == 0 && award.gold == 0 && award.experience == 0 && award.unitExperience == 0 &&
           award.cards.empty();
}

// Turns a list node into quest templates and remembers every key it has met. The keys outlive a
// single call to Quests, so a second Reader would not notice a key that the first one had taken.
class Reader {
public:
    explicit Reader(const Catalogue& catalogue) : _catalogue(catalogue) {}

    std::vector<QuestTemplate> Quests(const DataNode& list) {
        std::vector<QuestTemplate> quests;
        for (const DataNode& node : list.Items()) {
            // A quest without a priority gets the number of quests before it in its own list, so
            // the third gets 2. If none in a list has one, the priorities follow the file's order.
            QuestTemplate quest{.key = node["key"].Text(),
                                .goal = ReadGoal(node["goal"]),
                                .mode = node.TextOr("mode"),
                                .target = node["target"].Number(1, 1000),
                                .text = node["text"].Text(),
                                .award = ReadAward(node["award"], _catalogue),
                                .passPoints = node.NumberOr("battlePassPoints"),
                                .priority = node.NumberOr("priority", int(quests.size()))};
            // The insert both tests and records the key: its second is false if any earlier list
            // or entry had it. Find relies on this, as it looks for a key without knowing the
            // list.
            if (quest.key.empty() || !_keys.insert(quest.key).second) node["key"].Fail("must be a key of its own");
            if (quest.text.empty()) node["text"].Fail("cannot be empty");
            if (IsEmpty(quest.award)) node["award"].Fail("gives nothing");
            quests.push_back(std::move(quest));
        }
        // Load uses the size of the daily and mission lists as an upper limit, so an empty list is
        // refused here with a clear reason, not later by a range that no number fits.
        if (quests.empty()) list.Fail("there must be a quest");
        return quests;
    }

private:
    const Catalogue& _catalogue;
    std::set<std::string, std::less<>> _keys;
};

}  // namespace

QuestTerms QuestTerms::Load(const std::filesystem::path& directory, const Catalogue& catalogue) {
    const DataNode root = DataNode::Load(directory / "quests.json");
    Reader reader(catalogue);
    QuestTerms terms;

    for (const DataNode& node : root["artifacts"].Items()) {
        Artifact artifact{.name = node["name"].Text(),
                          .title = node["title"].Text(),
                          .energySpeedBonus = node.NumberOr("energySpeedBonus"),
                          .additionalEnergy = node.NumberOr("additionalEnergy"),
                          .safeUnitExpBonus = node.NumberOr("safeUnitExpBonus")};
        // The name is what chapters refer to, so it must be neither empty nor shared with an
        // artifact already added.
        if (artifact.name.empty() || terms.FindArtifact(artifact.name)) node["name"].Fail("must be a name of its own");
        terms.artifacts.push_back(std::move(artifact));
    }

    // Holds the artifacts that chapters have given so far, so that no two chapters end with the
    // same one. An artifact that no chapter gives is accepted.
    std::set<std::string> awarded;
    for (const DataNode& node : root["story"].Items()) {
        StoryChapter chapter{.description = node["description"].Text(),
                             .artifact = node["artifact"].Text(),
                             .quests = reader.Quests(node["quests"])};
        if (!terms.FindArtifact(chapter.artifact)) node["artifact"].Fail("is not one of the artifacts");
        if (!awarded.insert(chapter.artifact).second) node["artifact"].Fail("is the award of another chapter already");
        terms.chapters.push_back(std::move(chapter));
    }

    const DataNode daily = root["daily"];
    terms.daily = reader.Quests(daily["quests"]);
    // The upper limit is the list just read: with 5 daily quests, perDay may be 1 to 5.
    terms.dailyCount = daily["perDay"].Number(1, int(terms.daily.size()));
    terms.dailyAward = ReadAward(daily["completedAward"], catalogue);

    const DataNode missions = root["missions"];
    // Must be read before the slots, whose limit is one less than the number of missions: 8
    // missions allow 1 to 7 slots. A single mission makes the range 1 to 0, which no number fits,
    // so the file needs at least two.
    terms.missions = reader.Quests(missions["quests"]);
    // A slot is refilled from the missions that no other slot holds.
    terms.missionSlots = missions["slots"].Number(1, int(terms.missions.size()) - 1);
    terms.missionSetSize = missions["setSize"].Number(1);
    terms.missionSetAward = ReadAward(missions["setAward"], catalogue);
    // The gems stand in the same setAward object but are read apart from ReadAward, and are 0 if
    // left out.
    terms.missionSetGems = missions["setAward"].NumberOr("gems");
    terms.rerollGold = missions["rerollGold"].Number();
    terms.freeRerollInterval = std::chrono::seconds(missions["freeRerollSeconds"].Number(1));
    return terms;
}

// Searches daily quests, missions and then chapters. Keys are unique across all three, so the
// order does not affect the result. The pointer leads into one of these vectors and holds while
// they stay unchanged.
const QuestTemplate* QuestTerms::Find(std::string_view key) const {
    for (const auto* list : {&daily, &missions}) {
        const auto found = std::ranges::find(*list, key, &QuestTemplate::key);
        if (found != list->end()) return &*found;
    }
    for (const StoryChapter& chapter : chapters) {
        const auto found = std::ranges::find(chapter.quests, key, &QuestTemplate::key);
        if (found != chapter.quests.end()) return &*found;
    }
    return nullptr;
}

const Artifact* QuestTerms::FindArtifact(std::string_view name) const {
    const auto found = std::ranges::find(artifacts, name, &Artifact::name);
    return found != artifacts.end() ? &*found : nullptr;
}

}  // namespace mg::server
