/*
 * Draws quests as list items, mission slots, an award hint and a button with a counter. A
 * QuestItem keeps a shared quest record, picks one of its state objects by status and fills in
 * that object's texts; clicks go to the QuestWindow found among its parents. MissionQuestItem adds
 * two states that need no quest: an empty slot and missions that are still locked.
 * QuestDescription turns the awards into localized text, while QuestButton counts through the
 * quest service and does not touch the items.
 */
#include "modes/quests/window/quest_items.hpp"

#include <fmt/format.h>

#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
#include "app/services/all_services.hpp"
#include "core/scene/rect_transform_ext.hpp"
#include "core/scene/transform_ext.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"
#include "modes/quests/window/quest_window.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/cards/cards.hpp"
#include "protocol/modes/quest.hpp"
#include "ui/kit/image_with_text.hpp"

namespace mg::modes {

MG_COMPONENT(QuestItem, Component, _activeState, _completedState, _finishedState, _progress, _awardInfo, OnActiveClicked,
             OnCompletedClicked);
MG_COMPONENT(MissionQuestItem, QuestItem, _slotEmpty, _missionsNotAvailable, OnChangeQuestButtonClicked);
MG_COMPONENT(MissionQuestSlot, Component, _slotNumber, _missionItem);
MG_COMPONENT(QuestDescription, ui::Hint, _message);
MG_COMPONENT(QuestButton, Component, _completedQuestCount, _questTypes);

using quest::QuestAwardType;
using quest::QuestStatus;

// -- QuestItem --

void QuestItem::OnAwake() {
    _questWindow = Object().FindInParents<QuestWindow>();
}

// Needs a quest, as the pointer is read at once; MissionQuestItem::Init catches null before it
// gets here. _info is set first because both updates read it.
void QuestItem::Init(QuestPtr info) {
    _info = std::move(info);
    UpdateStatus(_info->questStatus);
    UpdateProgress(_info->currProgress);
}

void QuestItem::UpdateProgress(int progress) {
    if (_progress && _info) _progress->SetLiteral(fmt::format("{}/{}", progress, _info->maxProgress));
}

void QuestItem::UpdateStatus(QuestStatus status) {
    // Any status other than FINISHED and COMPLETED falls back to the active state, though the
    // award text is written for IN_PROGRESS alone.
    SceneObject* state = status == QuestStatus::FINISHED    ? _finishedState.Get()
                         : status == QuestStatus::COMPLETED ? _completedState.Get()
                                                            : _activeState.Get();
    if (status == QuestStatus::IN_PROGRESS && _awardInfo && _info)
        _awardInfo->SetText(app::L10n("quest_award_info", _info->awardDescription));
    ShowState(state);
}

void QuestItem::ShowState(SceneObject* state) {
    if (!state) return;
    core::SetActiveExclusive(*state, true);
    if (!_info) return;
    if (SceneObject* description = core::Find(*state, "Description", true)) {
        if (auto* text = description->Find<Text>()) text->SetLiteral(_info->mainDescription);
    }
    if (SceneObject* points = core::Find(*state, "BattlePassWinPoints", true)) {
        // Inactive children are searched too: a quest worth 0 points hides this object, and its
        // text must still be found when the item is given another quest.
        if (auto* text = points->FindInChildren<Text>(Inactive::Include)) {
            points->SetActive(_info->battlePassPoints > 0);
            text->SetLiteral(std::to_string(_info->battlePassPoints));
        }
    }
}

void QuestItem::OnActiveClicked() {
    if (!_questWindow || !_info) return;
    _questWindow->ShowQuestDescription(*_info, core::GetScreenRect(Object()).Center());
}

void QuestItem::OnCompletedClicked() {
    if (_questWindow && _info) _questWindow->PickUpQuestAward(_info->questId);
}

// -- MissionQuestItem --

void MissionQuestItem::Available(bool isAvailable) {
    // Stored before the update, which chooses what to show from this flag and _info.
    _isAvailable = isAvailable;
    UpdateStatus(_info ? _info->questStatus : QuestStatus{});
}

void MissionQuestItem::Init(QuestPtr info) {
    if (info) return QuestItem::Init(std::move(info));
    // Clears the old quest, so that the slot shows as empty and the click handlers, which test
    // _info, do nothing.
    _info = nullptr;
    UpdateStatus(QuestStatus{});
}

// Ignores the status it is given, which is why callers without a quest can pass an empty one.
// Availability comes first: a locked slot shows the required level even if a quest is held. An
// available slot shows its quest, or the empty state when it has none.
void MissionQuestItem::UpdateStatus(QuestStatus) {
    if (_isAvailable && _info) return QuestItem::UpdateStatus(_info->questStatus);
    if (_isAvailable) {
        if (_slotEmpty) core::SetActiveExclusive(*_slotEmpty, true);
        return;
    }
    if (!_missionsNotAvailable) return;
    core::SetActiveExclusive(*_missionsNotAvailable, true);
    if (auto* text = _missionsNotAvailable->FindInChildren<Text>(Inactive::Include)) {
        const int level =
            account::UserProfile::Instance().GameFeatures.LevelRequired(protocol::profile::GameFeatureType::MISSION);
        text->SetText(app::L10n("quest_section_mission_not_available_item", level));
    }
}

void MissionQuestItem::OnChangeQuestButtonClicked() {
    if (_questWindow && _info) _questWindow->RerollMission(_info->missionNumber);
}

// -- MissionQuestSlot --

MissionQuestItem* MissionQuestSlot::MissionItem() {
    // Looked up on first use and then kept; inactive children count, so a hidden item is found as
    // well.
    if (!_missionItem) _missionItem = Object().FindInChildren<MissionQuestItem>(Inactive::Include);
    return _missionItem;
}

QuestPtr MissionQuestSlot::Quest() {
    auto* item = MissionItem();
    return item ? item->Info() : nullptr;
}

void MissionQuestSlot::SetQuest(QuestPtr mission) {
    if (auto* item = MissionItem()) item->Init(std::move(mission));
}

// -- QuestDescription --

void QuestDescription::Init(const quest::QuestInfo& questInfo) {
    if (!_cardsManager) _cardsManager = app::AllServices::Find<game::CardsManager>();
    if (_message) _message->SetText(BuildDescription(questInfo));
}

std::string QuestDescription::BuildDescription(const quest::QuestInfo& questInfo) const {
    // Without a list of awards, the ready-made text of the quest is shown instead.
    if (questInfo.awardInfos.empty()) return questInfo.awardDescription;
    std::string joined;
    for (const auto& award : questInfo.awardInfos) {
        if (!joined.empty()) joined += ' ';
        // The markup keeps the words of one award together on a line, so that a break can fall
        // only at the space between two awards.
        joined += fmt::format("<nobr>{}</nobr>", BuildAwardDescription(award));
    }
    return app::L10n("quest_description_awards", joined);
}

// A skin is named by its card and number; every other award's text is sent as it is.
std::string QuestDescription::BuildAwardDescription(const quest::QuestAwardInfo& award) const {
    // For a skin this is the card's name, which also stays as the text when the skin cannot be
    // found.
    std::string text = award.awardValue2;
    if (award.type == QuestAwardType::HERO_SKIN || award.type == QuestAwardType::UNIT_SKIN) {
        const auto skin = !_cardsManager ? nullptr
                          : award.type == QuestAwardType::HERO_SKIN
                              ? _cardsManager->GetHeroCardSkinInfo(award.awardValue2, award.awardValue)
                              : _cardsManager->GetUnitCardSkinInfo(award.awardValue2, award.awardValue);
        if (skin) {
            text = skin->title;
        } else {
            LogWarning("Quest award names an unknown skin {} of {}", award.awardValue, award.awardValue2);
        }
    }
    // The text key ends in the award type in lower case, so each type needs a localized text of
    // its own.
    const std::string key = "quest_description_award_" + core::ToStringLower(award.type);
    // Escaped because the result is shown as rich text, where markup characters inside a name
    // would be read as tags.
    return app::L10n(key, award.awardValue, EscapeRichText(text));
}

// -- QuestButton --

void QuestButton::OnAwake() {
    auto* hub = net::AppService::FindCurrent();
    _gameQuestService = hub ? hub->Find<GameQuestService>() : nullptr;
    if (_gameQuestService)
        _gameQuestService->QuestUpdatedNotification.Subscribe(this, [this](const auto&) { RefreshLabel(); });
    // Sets the counter once at the start; after that it changes when a quest update is raised.
    // Without the service the count is 0 and the counter is hidden.
    RefreshLabel();
}

void QuestButton::RefreshLabel() {
    const int count = _gameQuestService ? _gameQuestService->GetCompletedQuestCount(_questTypes) : 0;
    if (!_completedQuestCount) return;
    _completedQuestCount->SetActive(count != 0);
    _completedQuestCount->SetText(std::to_string(count));
}

}  // namespace mg::modes
