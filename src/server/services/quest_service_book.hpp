// The rules of a player's quests, over the record that the call holds: what is handed out when, what counts, what an
// award gives, and what the client is told of it.
#pragma once

#include <cstdint>
#include <optional>

#include "protocol/modes/quest.hpp"
#include "server/catalogue/quest_terms.hpp"
#include "server/frame/call.hpp"
#include "server/player/awards.hpp"
#include "server/services/quest_service.hpp"

namespace mg::server {

// A QuestEntry's status.
constexpr int kInProgress = 0;
constexpr int kCompleted = 1;
constexpr int kFinished = 2;

class QuestBookView {
public:
    using QuestType = protocol::quest::QuestType;

    explicit QuestBookView(Call& call) : _call(call) {}

    void Refresh();
    bool MissionsOpen();

    // Absent once the story is over.
    protocol::Ref<protocol::quest::StoryQuestsInfo> Story();
    protocol::quest::DailyQuestsInfo Daily();
    protocol::quest::MissionsInfo Missions();
    protocol::quest::QuestInfo OnWire(QuestType type, const QuestEntry& entry);
    std::int64_t FreeRerollSeconds();

    struct Found {
        QuestType type{};
        QuestEntry* entry = nullptr;
    };
    std::optional<Found> FindEntry(std::int64_t id);
    QuestEntry* Mission(int slot);
    const QuestTemplate& TemplateOf(const QuestEntry& entry) const;

    // To the player, with unit experience for the units of the active deck.
    Gains Give(const BattleAward& award);
    // The award has been given: the quest is closed, and what that completes follows.
    void Finish(QuestType type, std::int64_t id);
    // Another mission in the same slot, under a new id. False if every other one is held.
    bool Redraw(QuestEntry& mission);

    void Advance(const QuestEvents& events);
    bool CompleteFirst(QuestType type);
    void BringNear(QuestGoal goal, int left);

private:
    QuestBook& Book() { return _call.Me().quests; }
    const QuestTerms& Terms() const { return _call.content.quests; }

    QuestEntry Issue(const QuestTemplate& quest, int slot = 0);
    void HandOutChapter();
    void HandOutDay();
    void FillSlots();
    int ListProgress(QuestType type);
    // Raises the quest's progress, and pushes the change. True if that completed it.
    bool Progress(QuestType type, QuestEntry& entry, int progress);
    void CheckDailySet();

    Call& _call;
};

}  // namespace mg::server
