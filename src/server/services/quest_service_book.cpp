/*
 * Hands out, advances and closes a player's story, daily and mission quests in the QuestBook that
 * the call's player holds, and pushes each change as it happens. Refresh comes first: it drops the
 * entries whose template is gone, which the other methods rely on when they look templates up, and
 * then fills the lists. Events and the driver's shortcuts go through Progress, which takes a quest
 * as far as completed, and then through CheckDailySet. Finish takes a quest on to finished and
 * sets off what follows from it: the next chapter, or a mission set's award and new missions.
 */
#include "server/services/quest_service_book.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "protocol/account/profile.hpp"
#include "server/player/teams.hpp"

namespace mg::server {
namespace {

namespace wire = protocol::quest;
using wire::QuestType;
using namespace quest_texts;

// Daily sets change at the player's midnight.
Time NextMidnight(Time now, int timeZoneMinutes) {
    // The day is cut in local time and the result shifted back. With an offset of 120 minutes,
    // 23:30 UTC on the 1st is 01:30 on the 2nd for the player, so the next midnight is 22:00 UTC
    // on the 2nd. The result is later than now, even exactly at midnight.
    const std::chrono::minutes offset(timeZoneMinutes);
    const auto today = std::chrono::floor<std::chrono::days>(now + offset);
    return Time(today + std::chrono::days(1)) - offset;
}

// Counts finished quests as well as completed ones, so picking up an award does not lower the
// count. This relies on the order of the status constants.
int CountDone(const std::vector<QuestEntry>& entries) {
    return int(std::ranges::count_if(entries, [](const QuestEntry& entry) { return entry.status >= kCompleted; }));
}

}  // namespace

void QuestBookView::Refresh() {
    QuestBook& book = Book();
    // A quest that the content no longer has cannot be shown or awarded.
    for (auto* list : {&book.story, &book.daily, &book.missions})
        std::erase_if(*list, [&](const QuestEntry& entry) { return !Terms().Find(entry.key); });

    // The exchange marks the book as started and tells whether it already was, so the first
    // chapter is handed out here just once; later ones come from Finish.
    if (!std::exchange(book.started, true)) {
        HandOutChapter();
        HandOutDay();
    } else if (_call.now >= book.dailyUntil) {
        // However many days were missed, a single new set is handed out, since the next limit is
        // reckoned from now.
        HandOutDay();
    }
    // Runs on every refresh, so the slots fill at the first one after the player reaches the
    // opening level.
    if (MissionsOpen()) FillSlots();
}

// A content without a level for missions has them open from the start.
bool QuestBookView::MissionsOpen() {
    const auto& levels = _call.content.account.featureLevels;
    const auto opening = levels.find(protocol::profile::GameFeatureType::MISSION);
    return opening == levels.end() || _call.content.account.LevelAt(_call.Me().experience) >= opening->second;
}

// The three lists draw their ids from one counter, which is why FindEntry can search all of them
// by id alone.
QuestEntry QuestBookView::Issue(const QuestTemplate& quest, int slot) {
    return {.id = ++Book().lastId, .key = quest.key, .slot = slot};
}

void QuestBookView::HandOutChapter() {
    QuestBook& book = Book();
    book.story.clear();
    // Past the last chapter the story stays empty, and Story answers null.
    if (book.chapter >= int(Terms().chapters.size())) return;
    for (const QuestTemplate& quest : Terms().chapters[book.chapter].quests) book.story.push_back(Issue(quest));
}

// A completed quest of the day before stays until its award is picked up; the set goes round the list of daily quests.
void QuestBookView::HandOutDay() {
    QuestBook& book = Book();
    std::vector<QuestEntry> kept;
    for (QuestEntry& entry : book.daily) {
        // Quests in progress and finished ones go. A completed one is kept at each change of day
        // until Finish removes it, with lastDay set so that it counts neither towards the new set
        // nor for events.
        if (entry.status != kCompleted) continue;
        entry.lastDay = true;
        kept.push_back(std::move(entry));
    }
    const auto& pool = Terms().daily;
    const int count = int(pool.size());
    // The start moves on by one set for each set handed out, not for each calendar day. With 5
    // quests and 3 a day, the sets start at 0, 3 and 1 (6 % 5). The product is widened to 64 bits
    // so that a large day number does not overflow.
    const int start = int(std::int64_t{book.day} * Terms().dailyCount % count);
    for (int i = 0, taken = 0; i < count && taken < Terms().dailyCount; ++i) {
        const QuestTemplate& quest = pool[(start + i) % count];
        // A quest still held from before is passed over for the next in the pool, so no key is in
        // the list twice. When the pool runs out, the set is smaller than dailyCount.
        if (std::ranges::count(kept, quest.key, &QuestEntry::key)) continue;
        kept.push_back(Issue(quest));
        ++taken;
    }
    book.daily = std::move(kept);
    ++book.day;
    // Opens the set's own award again for the new day.
    book.dailyDone = false;
    book.dailyUntil = NextMidnight(_call.now, _call.Me().timeZoneMinutes);
}

void QuestBookView::FillSlots() {
    for (int slot = 1; slot <= Terms().missionSlots; ++slot) {
        if (Mission(slot)) continue;
        QuestEntry mission{.slot = slot};
        // Each mission joins the list before the next slot is drawn, because Redraw looks there
        // for the keys to avoid. If it finds none, the slot stays empty until a later fill.
        if (Redraw(mission)) Book().missions.push_back(std::move(mission));
    }
}

bool QuestBookView::Redraw(QuestEntry& mission) {
    QuestBook& book = Book();
    const auto& pool = Terms().missions;
    const int count = int(pool.size());
    for (int i = 0; i < count; ++i) {
        // The search begins where the last draw ended and goes round the pool once: with 4
        // missions and missionsDrawn at 3 it tries 3, 0, 1, 2. The stored position may equal
        // count, which the remainder brings back to 0.
        const int at = (book.missionsDrawn + i) % count;
        const QuestTemplate& quest = pool[at];
        if (quest.key == mission.key || std::ranges::count(book.missions, quest.key, &QuestEntry::key)) continue;
        book.missionsDrawn = at + 1;
        // Only the slot carries over; id and key are new and the old progress is gone. When no
        // quest is found, the mission is left as it was.
        mission = Issue(quest, mission.slot);
        return true;
    }
    return false;
}

// What the client is told.

int QuestBookView::ListProgress(QuestType type) {
    const QuestBook& book = Book();
    switch (type) {
    case QuestType::STORY:
        return CountDone(book.story);
    case QuestType::DAILY:
        // Quests of an earlier day are left out, to match the maximum that Daily reports.
        return int(std::ranges::count_if(
            book.daily, [](const QuestEntry& entry) { return !entry.lastDay && entry.status >= kCompleted; }));
    case QuestType::MISSION:
        // Finished missions leave the list, so a counter keeps the progress of the set. It moves
        // when the award is picked up, not when the mission is completed.
        return book.missionsDone;
    }
    return 0;
}

const QuestTemplate& QuestBookView::TemplateOf(const QuestEntry& entry) const {
    return *Terms().Find(entry.key);  // Refresh has dropped every other
}

wire::QuestInfo QuestBookView::OnWire(QuestType type, const QuestEntry& entry) {
    const QuestTemplate& quest = TemplateOf(entry);
    // The client's status values lie one above the book's: kInProgress (0) goes out as 1 and
    // kFinished (2) as 3.
    wire::QuestInfo record{.questId = entry.id,
                           .questType = type,
                           .questStatus = static_cast<wire::QuestStatus>(entry.status + 1),
                           .currProgress = entry.progress,
                           .maxProgress = quest.target,
                           .mainDescription = _call.Translate(quest.text),
                           .isPrevDailyQuest = entry.lastDay,
                           .missionNumber = entry.slot,
                           .battlePassPoints = quest.passPoints,
                           .priority = quest.priority};
    std::vector<std::string> lines;
    const auto add = [&](wire::QuestAwardType kind, int amount, std::string_view line) {
        // An amount of zero adds neither an award item nor a line, so the joined description has
        // no empty parts.
        if (amount <= 0) return;
        record.awardInfos.push_back({.type = kind, .awardValue = amount});
        lines.push_back(fmt::format(fmt::runtime(_call.Translate(line)), amount));
    };
    add(wire::QuestAwardType::GOLD, quest.award.gold, kGold);
    add(wire::QuestAwardType::SILVER, quest.award.silver, kSilver);
    add(wire::QuestAwardType::ACC_EXP, quest.award.experience, kExperience);
    add(wire::QuestAwardType::UNIT_EXP, quest.award.unitExperience, kUnitExperience);
    // The award items have no kind for a card, so only the text names it.
    for (const CardAward& card : quest.award.cards) {
        const std::string title = _call.Translate(_call.content.catalogue.Find(card.name)->title);
        lines.push_back(fmt::format(fmt::runtime(_call.Translate(kCard)), title));
    }
    record.awardDescription = fmt::format("{}", fmt::join(lines, ", "));
    return record;
}

protocol::Ref<wire::StoryQuestsInfo> QuestBookView::Story() {
    const QuestBook& book = Book();
    if (book.chapter >= int(Terms().chapters.size())) return nullptr;
    const StoryChapter& chapter = Terms().chapters[book.chapter];
    wire::StoryQuestsInfo info{.storyChapterNumber = book.chapter + 1,
                               .description = _call.Translate(chapter.description),
                               .currProgress = ListProgress(QuestType::STORY),
                               .maxProgress = int(book.story.size()),
                               .artifactName = chapter.artifact};
    for (const QuestEntry& entry : book.story) info.quests.push_back(OnWire(QuestType::STORY, entry));
    return info;
}

wire::DailyQuestsInfo QuestBookView::Daily() {
    const QuestBook& book = Book();
    // The list below also holds quests kept from earlier days, but the totals do not: with 3 new
    // quests and 1 kept, the client gets 4 quests and a maximum of 3.
    wire::DailyQuestsInfo info{.currProgress = ListProgress(QuestType::DAILY),
                               .maxProgress = int(std::ranges::count(book.daily, false, &QuestEntry::lastDay)),
                               .nextQuestsTimeout = TimeUntil(book.dailyUntil, _call.now).count()};
    for (const QuestEntry& entry : book.daily) info.quests.push_back(OnWire(QuestType::DAILY, entry));
    return info;
}

wire::MissionsInfo QuestBookView::Missions() {
    const bool open = MissionsOpen();
    // While missions are closed the client sees no slots and no missions, even if the book holds
    // some.
    wire::MissionsInfo info{.numberOfMissions = open ? Terms().missionSlots : 0,
                            .rerollGoldCost = Terms().rerollGold,
                            .currProgress = ListProgress(QuestType::MISSION),
                            .maxProgress = Terms().missionSetSize,
                            .freeRerollTimeout = FreeRerollSeconds()};
    if (open) {
        for (const QuestEntry& entry : Book().missions) info.missions.push_back(OnWire(QuestType::MISSION, entry));
    }
    return info;
}

// Rounded up, so that a reroll offered as free is free.
std::int64_t QuestBookView::FreeRerollSeconds() {
    const Duration left = TimeUntil(Book().freeRerollAt, _call.now);
    return std::chrono::ceil<std::chrono::seconds>(left).count();
}

// The entry points into one of the book's vectors, so it must not be used after that list has been
// added to or erased from.
std::optional<QuestBookView::Found> QuestBookView::FindEntry(std::int64_t id) {
    QuestBook& book = Book();
    for (auto [type, list] : {std::pair{QuestType::STORY, &book.story}, std::pair{QuestType::DAILY, &book.daily},
                              std::pair{QuestType::MISSION, &book.missions}}) {
        const auto found = std::ranges::find(*list, id, &QuestEntry::id);
        if (found != list->end()) return Found{type, &*found};
    }
    return std::nullopt;
}

QuestEntry* QuestBookView::Mission(int slot) {
    auto& missions = Book().missions;
    const auto found = std::ranges::find(missions, slot, &QuestEntry::slot);
    return found != missions.end() ? &*found : nullptr;
}

// Awards and progress.

Gains QuestBookView::Give(const BattleAward& award) {
    std::vector<std::string> units;
    // Without an active team the list of units stays empty, and the award is given all the same.
    if (const auto team = ActiveTeam(_call.Me())) {
        for (const TeamCard& unit : team->units) units.push_back(unit.name);
    }
    Gains gains;
    GiveAward(_call.Me(), _call.content, award, units, gains);
    return gains;
}

void QuestBookView::Finish(QuestType type, std::int64_t id) {
    QuestBook& book = Book();
    // The id must be that of a held quest; nothing here checks it. The reference ends when its
    // list is erased from or refilled below, so the update copies what it needs now and the later
    // steps compare ids.
    QuestEntry& entry = *FindEntry(id)->entry;
    entry.status = kFinished;
    const wire::QuestUpdatedNotification update{.questId = id,
                                                .status = wire::QuestStatus::FINISHED,
                                                .currQuestProgress = entry.progress,
                                                .questType = type};
    // The list's progress is read at the moment of the call, so where each branch calls this
    // decides which count the client gets.
    const auto tell = [&] {
        auto told = update;
        told.questsProgress = ListProgress(type);
        _call.Send(std::move(told));
    };

    if (type == QuestType::DAILY) {
        // A quest of today stays in the list as finished until the day changes, because the set's
        // totals still count it.
        if (entry.lastDay) std::erase_if(book.daily, [&](const QuestEntry& held) { return held.id == id; });
        tell();
    } else if (type == QuestType::STORY) {
        // Told before the next chapter replaces the list, or the count would be that of the new
        // chapter.
        tell();
        // The chapter ends when every award has been picked up, not when the last quest is
        // completed.
        if (std::ranges::all_of(book.story, [](const QuestEntry& held) { return held.status == kFinished; })) {
            const StoryChapter& chapter = Terms().chapters.at(book.chapter);
            book.artifacts.insert(chapter.artifact);
            // The raised index is also the one-based number of the chapter just ended: index 0
            // becomes 1. Story, called after the hand-out, describes the next chapter, or is null
            // after the last.
            const int number = ++book.chapter;
            HandOutChapter();
            _call.Send(wire::StoryQuestsCompletedNotification{
                .storyChapterNumber = number, .storyQuestsInfo = Story(), .artifactName = chapter.artifact});
        }
    } else {
        std::erase_if(book.missions, [&](const QuestEntry& held) { return held.id == id; });
        const bool setDone = ++book.missionsDone >= Terms().missionSetSize;
        // Reset before the update is sent, so the mission that completes a set of 5 reports a
        // progress of 0, not 5.
        if (setDone) book.missionsDone = 0;
        tell();
        if (setDone) {
            const Gains gains = Give(Terms().missionSetAward);
            _call.Me().purse.gems += Terms().missionSetGems;
            wire::MissionsCompletedNotification award{.silverBonus = gains.silver,
                                                      .cardExperience = Terms().missionSetAward.unitExperience,
                                                      .gemBonus = Terms().missionSetGems};
            for (const GainedCard& card : gains.cards) {
                // Names only the unit cards that the player already had; new cards and other types
                // are left out.
                if (card.type == CardType::UNIT && !card.isNew) award.cardNames.push_back(card.name);
            }
            _call.Send(std::move(award));
        }
        // FillSlots only appends, so whatever lies beyond the old size is new. A size is kept
        // rather than an iterator, which a growing vector would invalidate.
        const auto before = book.missions.size();
        FillSlots();
        wire::NewMissionsAddedNotification added;
        for (auto at = book.missions.begin() + std::ptrdiff_t(before); at != book.missions.end(); ++at)
            added.missions.push_back(OnWire(QuestType::MISSION, *at));
        if (!added.missions.empty()) _call.Send(std::move(added));
    }
}

// Takes the new total, not an increase, and cuts it to the target: a quest at 8 of 10 that gains 5
// is set to 10 and completed. A total that is no higher, or a quest already completed, changes and
// sends nothing.
bool QuestBookView::Progress(QuestType type, QuestEntry& entry, int progress) {
    const int target = TemplateOf(entry).target;
    progress = std::min(progress, target);
    if (entry.status != kInProgress || progress <= entry.progress) return false;
    entry.progress = progress;
    // Set before the push, whose list progress is to count this quest already.
    if (progress == target) entry.status = kCompleted;
    _call.Send(wire::QuestUpdatedNotification{.questId = entry.id,
                                              .status = static_cast<wire::QuestStatus>(entry.status + 1),
                                              .currQuestProgress = progress,
                                              .questType = type,
                                              .questsProgress = ListProgress(type)});
    return entry.status == kCompleted;
}

void QuestBookView::Advance(const QuestEvents& events) {
    const auto amountFor = [&](QuestGoal goal) {
        switch (goal) {
        case QuestGoal::Win: return events.wins;
        case QuestGoal::Play: return events.plays;
        case QuestGoal::Cast: return events.spellsCast;
        case QuestGoal::Kill: return events.kills;
        case QuestGoal::Stars: return events.stars;
        case QuestGoal::Zone: return events.zones;
        }
        return 0;
    };
    QuestBook& book = Book();
    const bool missionsOpen = MissionsOpen();
    for (auto [type, list] : {std::pair{QuestType::STORY, &book.story}, std::pair{QuestType::DAILY, &book.daily},
                              std::pair{QuestType::MISSION, &book.missions}}) {
        // Missions handed out earlier stand still while missions are closed.
        if (type == QuestType::MISSION && !missionsOpen) continue;
        for (QuestEntry& entry : *list) {
            const QuestTemplate& quest = TemplateOf(entry);
            // A quest without a mode counts events from every mode.
            if (entry.lastDay || (!quest.mode.empty() && quest.mode != events.mode)) continue;
            if (const int amount = amountFor(quest.goal); amount > 0) Progress(type, entry, entry.progress + amount);
        }
    }
    // Checked once after all the lists, so the push for the set follows those of its quests.
    CheckDailySet();
}

// Completing the whole daily set earns an award of its own, once a day.
void QuestBookView::CheckDailySet() {
    QuestBook& book = Book();
    if (book.dailyDone) return;
    const bool allDone = std::ranges::all_of(
        book.daily, [](const QuestEntry& entry) { return entry.lastDay || entry.status >= kCompleted; });
    // all_of is also true when the list is empty or holds only quests of earlier days; without the
    // count, that would earn the award.
    if (!allDone || std::ranges::count(book.daily, false, &QuestEntry::lastDay) == 0) return;
    // Completed quests are enough here, with their awards still waiting. The flag lasts until
    // HandOutDay clears it.
    book.dailyDone = true;
    Give(Terms().dailyAward);
    _call.Send(wire::DailyQuestsCompletedNotification{.dailyQuestsInfo = Daily()});
}

void QuestBookView::BringNear(QuestGoal goal, int left) {
    QuestBook& book = Book();
    for (auto [type, list] : {std::pair{QuestType::STORY, &book.story}, std::pair{QuestType::DAILY, &book.daily},
                              std::pair{QuestType::MISSION, &book.missions}}) {
        for (QuestEntry& entry : *list) {
            const QuestTemplate& quest = TemplateOf(entry);
            // With a target of 10 and 1 left, the quest goes to 9; one already at 9 or more stays,
            // and 0 left completes it. Unlike Advance, this ignores the quest's mode.
            if (quest.goal == goal && !entry.lastDay) Progress(type, entry, quest.target - left);
        }
    }
    CheckDailySet();
}

bool QuestBookView::CompleteFirst(QuestType type) {
    QuestBook& book = Book();
    auto& list = type == QuestType::STORY ? book.story : type == QuestType::DAILY ? book.daily : book.missions;
    for (QuestEntry& entry : list) {
        if (entry.status != kInProgress || entry.lastDay) continue;
        Progress(type, entry, TemplateOf(entry).target);
        CheckDailySet();
        return true;
    }
    return false;
}

}  // namespace mg::server
