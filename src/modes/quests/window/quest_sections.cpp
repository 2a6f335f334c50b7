/*
 * Turns quest records into items on screen and keeps them in step with later pushes. A section's
 * Init sets the progress bar and texts, then passes its records to AddQuests, which fills _quests,
 * the table from quest id to item. The story and daily sections make their items from a template
 * and order them by status, while the mission section fills slots that bring their own items and
 * rebuilds the table from them. Pushes find their item through that table, so one for an unknown
 * id moves the progress bar but no item.
 */
#include "modes/quests/window/quest_sections.hpp"

#include <algorithm>

#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/scene/transform_ext.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "protocol/modes/quest.hpp"
#include "ui/kit/progress_bars.hpp"
#include "ui/kit/text_timer.hpp"

namespace mg::modes {

MG_COMPONENT(QuestSection, Component, _progressBar, _questContainer, _questItem, _description, _sortItemsByStatus);
MG_COMPONENT(DailyQuestSection, QuestSection, _dailyBonusText, _nextQuestsTimer);
MG_COMPONENT(StoryQuestSection, QuestSection, _infoTitle, _infoText, _noMoreChaptersFrame, _isCustomTitles);
MG_COMPONENT(MissionQuestSection, QuestSection, _slots);

using quest::QuestStatus;

namespace {

// A lower rank stands nearer the front. A status outside the three cases gets 3 and so lands
// behind the finished quests.
int StatusRank(QuestStatus status) {
    switch (status) {
        case QuestStatus::COMPLETED: return 0;
        case QuestStatus::IN_PROGRESS: return 1;
        case QuestStatus::FINISHED: return 2;
    }
    return 3;
}

// The server breaks a chapter's text with a backslash and an n.
std::string WithLineBreaks(std::string text) {
    // Each pass swaps two characters for one, so the search goes on at at + 1, just behind the new
    // line break. With the mark at position 1 it is replaced there, and the next search starts at
    // 2.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

std::vector<QuestPtr> Shared(const protocol::List<quest::QuestInfo>& quests) {
    return quests.ShareAll();
}

}  // namespace

// -- QuestSection --

bool QuestSection::QuestComparer(const quest::QuestInfo& left, const quest::QuestInfo& right) {
    // Pairs compare by rank first and look at the priority only when the ranks are equal. A
    // completed quest of priority 9 gives (0, 9) and precedes one in progress of priority 1, which
    // gives (1, 1).
    return std::pair(StatusRank(left.questStatus), left.priority) <
           std::pair(StatusRank(right.questStatus), right.priority);
}

// Starts the section over: the old items and the table go together, because an id left in the
// table would make AddQuests skip the new quest as a repeat.
void QuestSection::InitQuests(const protocol::List<quest::QuestInfo>& quests) {
    if (_questContainer) core::Clear(*_questContainer);
    _quests.clear();
    AddQuests(Shared(quests));
}

void QuestSection::AddQuests(const std::vector<QuestPtr>& quests) {
    if (!_questContainer || !_questItem) return LogError("A quest section without its container or item template");
    for (const QuestPtr& each : quests) {
        if (_quests.contains(each->questId)) {
            LogError("Quest {} is listed twice; the second is left out", each->questId);
            continue;
        }
        auto& item = _questItem.Instantiate<QuestItem>(_questContainer);
        // The item gets its record before the sort below, which passes over items without one.
        item.Init(each);
        _quests[each->questId] = &item;
    }
    // One sort after the whole batch is enough, as the order depends on the records and not on
    // when they were added.
    if (_sortItemsByStatus) Sort();
}

// Works on the container's children and not on _quests, which is ordered by id. The sort is
// stable, so quests equal in status and priority keep their present places and do not jump about
// at an update.
void QuestSection::Sort() {
    if (!_questContainer) return;
    std::vector<QuestItem*> items;
    for (SceneObject* child : _questContainer->Children()) {
        if (auto* item = child->Find<QuestItem>(); item && item->Info()) items.push_back(item);
    }
    std::ranges::stable_sort(items, [](const QuestItem* left, const QuestItem* right) {
        return QuestComparer(*left->Info(), *right->Info());
    });
    // Places are given out from the front, so moving an item to its index does not disturb those
    // already placed. Children that hold no quest end up behind the items.
    for (int index = 0; index < int(items.size()); ++index) items[std::size_t(index)]->Object().SetSiblingIndex(index);
}

void QuestSection::InitProgress(int maxProgress, int currProgress) {
    if (_progressBar) _progressBar->Init(maxProgress, currProgress);
}

void QuestSection::UpdateProgress(int progress) {
    if (_progressBar) _progressBar->UpdateProgress(progress);
}

void QuestSection::SetDescription(const std::string& text) {
    if (_description) _description->SetText(text);
}

// Gives null for an id that is not in the table, so callers have to check.
QuestItem* QuestSection::GetQuest(std::int64_t questId) const {
    const auto found = _quests.find(questId);
    return found == _quests.end() ? nullptr : found->second.Get();
}

// Two progress values come with the push: currQuestProgress belongs to the one quest,
// questsProgress to the section's bar. The bar moves even when the quest has no item here.
void QuestSection::OnQuestChanged(const quest::QuestUpdatedNotification& notification) {
    if (QuestItem* item = GetQuest(notification.questId); item && item->Info()) {
        item->UpdateStatus(notification.status);
        item->UpdateProgress(notification.currQuestProgress);
    }
    UpdateProgress(notification.questsProgress);
    // A new status can change the rank. The comparison reads the status from the shared record and
    // not from the push, so the record must already carry the change by now.
    if (_sortItemsByStatus) Sort();
}

void QuestSection::OnQuestRemoved(const quest::QuestUpdatedNotification& notification) {
    if (QuestItem* item = GetQuest(notification.questId)) {
        // The table entry goes before the object, so no lookup can reach an item that is being
        // destroyed.
        _quests.erase(notification.questId);
        // Destroyed at once, because the sort below walks the container's children and should not
        // meet this item again.
        item->Object().DestroyNow();
    }
    UpdateProgress(notification.questsProgress);
    if (_sortItemsByStatus) Sort();
}

// -- DailyQuestSection --

void DailyQuestSection::Init(const quest::DailyQuestsInfo* dailyQuests, std::int64_t timeLeftInMillis) {
    if (!dailyQuests) return;
    // Set before InitQuests, since AddQuests reads the flag to decide whether to sort.
    _sortItemsByStatus = true;
    InitProgress(dailyQuests->maxProgress, dailyQuests->currProgress);
    InitQuests(dailyQuests->quests);
    SetDescription(app::L10n("quest_section_daily_description", dailyQuests->maxProgress));
    SetDailyBonusActive(dailyQuests->isDailyBonusActive);
    if (!_nextQuestsTimer) return;
    _nextQuestsTimer->SetActive(dailyQuests->nextQuestsTimeout > 0);
    if (dailyQuests->nextQuestsTimeout > 0) _nextQuestsTimer->StartTimer(timeLeftInMillis);
}

void DailyQuestSection::SetDailyBonusActive(bool isActive) {
    if (_dailyBonusText) _dailyBonusText->SetText(app::L10n("quest_section_daily_info_title", isActive ? 2 : 1));
}

// -- StoryQuestSection --

void StoryQuestSection::Init(const quest::StoryQuestsInfo* storyQuests, const quest::ArtifactInfo* artifact) {
    // Without a chapter the texts and items are left as they are, and just the frame at the end is
    // set.
    if (storyQuests) {
        _sortItemsByStatus = true;
        InitProgress(storyQuests->maxProgress, storyQuests->currProgress);
        const int chapter = storyQuests->storyChapterNumber;
        // A missing artifact does not stop the chapter: its quests still show, with an empty title
        // when titles are not custom, and with the bonus text left unchanged.
        if (!artifact) LogError("Story chapter {} names an unknown artifact '{}'", chapter, storyQuests->artifactName);
        // Custom titles come from localization keys built with the chapter number, so chapter 3
        // needs quest_window_story_3_title and quest_window_story_3_artifact_title. Otherwise the
        // record's own texts are shown literally, without a lookup.
        if (_isCustomTitles) {
            SetDescription(app::L10n(fmt::format("quest_window_story_{}_title", chapter)));
            if (_infoTitle) _infoTitle->SetText(app::L10n(fmt::format("quest_window_story_{}_artifact_title", chapter)));
        } else {
            if (_description) _description->SetLiteral(WithLineBreaks(storyQuests->description));
            if (_infoTitle) _infoTitle->SetLiteral(artifact ? std::string_view(artifact->title) : std::string_view());
        }
        if (_infoText && artifact) {
            _infoText->SetText(app::L10n("quest_section_story_artifact_description", artifact->additionalUserGameEnergy,
                                         artifact->safeUnitExpBonus, artifact->userGameEnergySpeedBonus));
        }
        if (auto* themes = Object().Find<app::ThemeSwitcher>()) themes->ApplyTheme(fmt::format("chapter{}", chapter));
        InitQuests(storyQuests->quests);
    }
    if (_noMoreChaptersFrame) core::SetActiveExclusive(*_noMoreChaptersFrame, storyQuests == nullptr);
}

// -- MissionQuestSection --

void MissionQuestSection::Init(const quest::MissionsInfo* missionInfo) {
    const bool available =
        account::UserProfile::Instance().GameFeatures.IsAvailable(protocol::profile::GameFeatureType::MISSION);
    // Every slot's item learns whether missions are open before the record is checked, so the
    // slots show the right state even when there is no mission record.
    for (const auto& slot : _slots) {
        if (auto* item = slot ? slot->MissionItem() : nullptr) item->Available(available);
    }
    if (!missionInfo) return;
    InitProgress(missionInfo->maxProgress, missionInfo->currProgress);
    SetDescription(app::L10n("quest_section_mission_description", missionInfo->maxProgress));
    if (available) AddQuests(Shared(missionInfo->missions));
}

// Replaces the template path of the base: no item is created and none is sorted. Slots not named
// by the list keep their missions, so the same call serves the first fill and later additions.
void MissionQuestSection::AddQuests(const std::vector<QuestPtr>& quests) {
    for (const QuestPtr& mission : quests) PutMissionToSlot(mission);
    RefreshQuestsList();
}

// The new mission takes over the slot with its number. If slot 2 held quest 15 and quest 42
// arrives with number 2, the rebuild drops 15 from the table and leads 42 to the same item. A null
// mission just rebuilds the table.
void MissionQuestSection::OnMissionRerolled(QuestPtr rolledMission) {
    if (rolledMission) PutMissionToSlot(rolledMission);
    RefreshQuestsList();
}

// The emptied slot leaves the table only at its next rebuild, so a later push for it finds an item without a quest.
void MissionQuestSection::OnQuestRemoved(const quest::QuestUpdatedNotification& notification) {
    if (QuestItem* item = GetQuest(notification.questId); item && item->Info()) {
        // The slot number comes from the record the item still holds, so it is read before Clear
        // takes that record away. The item itself stays, as it belongs to the slot.
        if (auto* slot = GetSlot(item->Info()->missionNumber)) slot->Clear();
    }
    UpdateProgress(notification.questsProgress);
}

MissionQuestSlot* MissionQuestSection::GetSlot(int missionNumber) const {
    for (const auto& slot : _slots) {
        if (slot && slot->SlotNumber() == missionNumber) return slot;
    }
    return nullptr;
}

// A mission whose number matches no slot is logged and not shown.
void MissionQuestSection::PutMissionToSlot(const QuestPtr& mission) {
    if (auto* slot = GetSlot(mission->missionNumber)) return slot->SetQuest(mission);
    LogError("Slot with the given mission number not found: {}", mission->missionNumber);
}

// Built anew from what the slots hold, so ids of replaced or cleared missions drop out without
// being tracked one by one.
void MissionQuestSection::RefreshQuestsList() {
    _quests.clear();
    for (const auto& slot : _slots) {
        if (!slot) continue;
        if (const QuestPtr held = slot->Quest()) _quests[held->questId] = slot->MissionItem();
    }
}

}  // namespace mg::modes
