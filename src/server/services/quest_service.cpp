// Quests and missions: the lists, their awards, the exchange of a mission, and the artifacts of finished chapters.
#include "server/services/quest_service.hpp"

#include <algorithm>

#include "protocol/account/profile.hpp"
#include "protocol/modes/quest.hpp"
#include "server/frame/routes.hpp"
#include "server/player/account.hpp"
#include "server/services/quest_service_book.hpp"
#include "server/services/arena_service.hpp"
#include "server/services/services.hpp"
#include "server/services/shop_service.hpp"

namespace mg::server {
namespace {

namespace wire = protocol::quest;
using wire::ResultCode;
using namespace quest_texts;

// Fits any wire card that has these two fields, so the caller names the type it needs.
template <class Card>
Card CardOnWire(const GainedCard& card) {
    return {.name = card.name, .levelOrExp = card.amount};
}

// Leaves out the battle pass points, which are not among the gains; PickUp fills them in.
wire::PickUpQuestAwardResponse WithGains(const Gains& gains) {
    wire::PickUpQuestAwardResponse answer{.goldAward = gains.gold,
                                          .silverAward = gains.silver,
                                          .accExpAward = gains.experience};
    for (const GainedCard& card : gains.cards) {
        // A reference to one of the answer's own lists, so the card lands in the answer. Whatever
        // is neither unit nor hero goes with the spells.
        auto& list = card.type == CardType::UNIT   ? answer.unitCards
                     : card.type == CardType::HERO ? answer.heroCards
                                                   : answer.spellCards;
        list.push_back(CardOnWire<wire::QuestAwardCard>(card));
    }
    return answer;
}

wire::QuestsResponse List(Call& call, const wire::QuestsRequest&) {
    // The refresh comes before the book is read, so the lists are up to date when they are sent.
    // The other requests that read or change the book do the same.
    RefreshQuests(call);
    QuestBookView book(call);
    return {.storyQuestsInfo = book.Story(), .dailyQuestsInfo = book.Daily(), .missionsInfo = book.Missions()};
}

void PickUp(Call& call, const wire::PickUpQuestAwardRequest& request) {
    RefreshQuests(call);
    QuestBookView book(call);
    const auto found = book.FindEntry(request.questId);
    if (!found) throw Refusal(ResultCode::QUEST_NOT_FOUND, std::string(kNoSuchQuest));
    // A copy, so that the status and the id for Finish stay as they were found, whatever handing
    // out the award does to the book.
    const QuestEntry entry = *found->entry;
    // Finished is tested first to give a picked-up quest its own message; the next line would
    // refuse it as well, but as not completed.
    if (entry.status == kFinished) throw Refusal(ResultCode::QUEST_AWARD_FAILED, std::string(kPickedUp));
    if (entry.status != kCompleted) throw Refusal(ResultCode::QUEST_AWARD_FAILED, std::string(kNotCompleted));

    const QuestTemplate& quest = book.TemplateOf(entry);
    auto answer = WithGains(book.Give(quest.award));
    answer.battlePassPoints = quest.passPoints;
    // The answer goes out before the pass points are given and the quest is finished, so whatever
    // those two send comes after it. The pass points are set just above, as the answer is moved
    // away here.
    call.Answer(std::move(answer));
    if (quest.passPoints > 0) GivePassPoints(call, quest.passPoints);
    // Marks the quest as picked up. Without it the entry would stay completed and its award could
    // be fetched again.
    book.Finish(found->type, entry.id);
}

wire::RerollMissionResponse Reroll(Call& call, const wire::RerollMissionRequest& request) {
    RefreshQuests(call);
    QuestBookView book(call);
    if (!book.MissionsOpen()) throw Refusal(ResultCode::POSSIBLE_MISSIONS_NOT_AVAILABLE, std::string(kMissionsClosed));
    // Points into the book itself, so Redraw replaces the mission in place and the answer below
    // shows the new one.
    QuestEntry* mission = book.Mission(request.missionNumber);
    if (!mission) throw Refusal(ResultCode::QUEST_NOT_FOUND, std::string(kNoSuchMission));
    if (mission->status != kInProgress)
        throw Refusal(ResultCode::ADD_NEW_MISSION_FAILED, std::string(kMissionCompleted));

    const QuestTerms& terms = call.content.quests;
    QuestBook& quests = call.Me().quests;
    // The free exchange is used first, and it sets the time of the next one. An exchange paid in
    // gold leaves that time as it is.
    if (call.now >= quests.freeRerollAt) {
        quests.freeRerollAt = call.now + terms.freeRerollInterval;
    } else if (!Spend(call.Me().purse.gold, terms.rerollGold)) {
        throw Refusal(ResultCode::ADD_NEW_MISSION_FAILED, std::string(shop_texts::kNotEnoughGold));
    }
    if (!book.Redraw(*mission))
        throw Refusal(ResultCode::POSSIBLE_MISSIONS_NOT_AVAILABLE, std::string(kNoOtherMission));
    // Built last, so both the mission and the remaining time are those after the exchange.
    return {.rolledMission = book.OnWire(wire::QuestType::MISSION, *mission),
            .rerollGoldCost = terms.rerollGold,
            .freeRerollTimeout = book.FreeRerollSeconds()};
}

wire::ArtifactsResponse Artifacts(Call& call, const wire::ArtifactsRequest&) {
    wire::ArtifactsResponse answer;
    for (const Artifact& artifact : call.content.quests.artifacts) {
        // Only the title is translated. The name goes out unchanged, and PlayersArtifacts sends
        // the same name to say which ones a player has.
        answer.artifacts.push_back({.name = artifact.name,
                                    .userGameEnergySpeedBonus = artifact.energySpeedBonus,
                                    .additionalUserGameEnergy = artifact.additionalEnergy,
                                    .safeUnitExpBonus = artifact.safeUnitExpBonus,
                                    .title = call.Translate(artifact.title)});
    }
    return answer;
}

// In the catalogue's order.
wire::UserArtifactsResponse PlayersArtifacts(Call& call, const wire::UserArtifactsRequest& request) {
    const Player player = call.Somebody(request.userId);
    wire::UserArtifactsResponse answer;
    // Goes through the catalogue and not through the player's own set, so a name that the
    // catalogue no longer has is left out.
    for (const Artifact& artifact : call.content.quests.artifacts) {
        if (player.quests.artifacts.contains(artifact.name)) answer.artifactNames.push_back(artifact.name);
    }
    return answer;
}

// The game keeps no achievements.
wire::UserAchievementsResponse Achievements(Call& call, const wire::UserAchievementsRequest& request) {
    call.Somebody(request.userId);
    return {};
}

}  // namespace

// Sums up one battle from the view of the table's own seat, ready for AdvanceQuests. A tutorial
// battle yields empty events, so it counts towards nothing.
QuestEvents EventsOf(const Table& table) {
    const rules::BattleState& battle = table.battle;
    if (battle.tutorial) return {};
    const int seat = table.terms.seat;
    // A battle that this seat did not win still counts as played: wins is 0 and plays is 1.
    QuestEvents events{.mode = table.terms.gameType,
                       .wins = battle.winner == seat ? 1 : 0,
                       .plays = 1,
                       .spellsCast = table.tally.spellsCast};
    for (const rules::Unit& unit : battle.units) {
        // Counts only dead units on the other side that came from a card. Own losses and units
        // without a card are not kills.
        if (unit.card && rules::SeatOf(unit.place) != seat && !unit.Alive()) ++events.kills;
    }
    return events;
}

void RefreshQuests(Call& call) {
    QuestBookView(call).Refresh();
}

void AdvanceQuests(Call& call, const QuestEvents& events) {
    QuestBookView book(call);
    // Refreshed first, so the events count for the quests that are current now and not for
    // outdated ones.
    book.Refresh();
    book.Advance(events);
}

// The number has to be a value of wire::QuestType, as the cast does not check it. The result is
// whatever CompleteFirst reports.
bool CompleteQuest(Call& call, int questType) {
    QuestBookView book(call);
    book.Refresh();
    return book.CompleteFirst(static_cast<wire::QuestType>(questType));
}

void BringQuestsNear(Call& call, QuestGoal goal, int left) {
    QuestBookView book(call);
    book.Refresh();
    book.BringNear(goal, left);
}

void AddQuestService(Routes& routes) {
    routes.Serve<wire::GameQuestServiceMessage>("quest");
    routes.Add(List);
    // PickUp answers through the call and returns nothing, so its answer type is given here. The
    // others are known by what they return.
    routes.Add<wire::PickUpQuestAwardResponse>(PickUp);
    routes.Add(Reroll);
    routes.Add(Artifacts);
    routes.Add(PlayersArtifacts);
    routes.Add(Achievements);
}

}  // namespace mg::server
