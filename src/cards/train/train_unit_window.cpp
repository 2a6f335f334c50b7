/*
 * Runs the training of one unit, paid for with silver or by watching a rewarded video. Both ways
 * meet in StartTraining, whose coroutine sends the request and waits for two things: the answer,
 * and the collection's push that carries the unit's new record. The push is then put in the
 * timeline's memory, and the timeline calls back to refresh the page with it. A refusal closes the
 * window.
 */
#include "cards/train/train_unit_window.hpp"

#include <algorithm>

#include "account/profile/spend.hpp"
#include "app/analytics/analytics.hpp"
#include "app/localization/l10n.hpp"
#include "app/themes/theme_switcher.hpp"
#include "cards/info/unit_content_info.hpp"
#include "core/logging/log_service.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/animation/timeline/timeline_player.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/button.hpp"
#include "game/cards/game_card_service.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/account/money.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/timeline/time_machine/time_machine_memory.hpp"
#include "ui/windows/seams.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::cards {
namespace {

const core::LogService kLog("WINDOW");

using protocol::money::MoneyType;

}  // namespace

MG_COMPONENT(TrainUnitWindow, ui::Window, _unitContent, _experience, _experienceForAds, _trainButton,
             _trainsNumberButton, _trainsNumberLabel, _trainUnitTimeline, OnUnitTrained, _trainLockItemManager,
             _themeSwitcher, _trainUnitAdsRewardController, OnTrainButtonClick, OnTrainsNumberButtonClick,
             OnTrainButtonByAdsClick, OnNotEnoughMoneyToUpgradeUnit, OnTrainUnitTimelineUpdateExperience,
             OnTrainUnitTimelineFinished);

// If the store is not found, a silver training is answered with false straight away, which ends in
// closing the window.
void TrainUnitWindow::OnAwake() {
    Window::OnAwake();
    playOpenSound = true;
    playCloseSound = true;
    if (_appService) {
        _gameCardService = _appService->Find<game::GameCardService>();
        _storeService = _appService->Find<game::ITrainingStore>();
    }
}

void TrainUnitWindow::OnDestroy() {
    Window::OnDestroy();
    if (_unitContent) _unitContent->Clear();
}

Routine TrainUnitWindow::InitCoroutine(WindowParameters parameters) {
    // Set before the card is applied, because the choice of label and of theme depends on it.
    _isTrainForAds = parameters.TrainCardInfo.isTrainingByAdv;
    OnTrainCardInfoChanged(std::move(parameters.TrainCardInfo), true);
    // The unit was not in the collection and the window is already closing, so nothing is
    // subscribed.
    if (!_unitInfo) co_return;
    // Once: a window is initialised only when it opens.
    if (_isTrainForAds && _trainUnitAdsRewardController) {
        _trainUnitAdsRewardController->OnRewardedVideoFinished.Subscribe(
            this, [this] { StartTraining([this](auto done) { TrainForAdsOnServer(std::move(done)); }); });
    }
    co_await NextFrame();
}

void TrainUnitWindow::OnTrainCardInfoChanged(game::UserTrainingCardInfo card, bool isInit) {
    // An offer without a list of batches gets one made from its own cost and points, so the rest
    // of the code can count on at least one entry, as costs.front() does.
    if (card.trainCostInfos.empty()) {
        card.trainCostInfos.push_back({.trainNumber = 1, .cost = card.cost, .points = card.points});
    }
    _trainCardInfo = std::move(card);
    const auto& costs = _trainCardInfo.trainCostInfos;
    if (isInit) {
        SetCurrentCostInfo(costs.front());
        _unitInfo = game::CardsManager::Current().GetUnitCardInfo(_trainCardInfo.unitCardName);
        if (!_unitInfo || !_unitInfo->unitCard) {
            kLog.LogWarning("{}: the unit {} of training card {} is not in the collection", Object().name,
                            _trainCardInfo.unitCardName, _trainCardInfo.trainingCardId);
            _unitInfo = nullptr;
            Close();
            return;
        }
        if (_unitContent) _unitContent->Init(_unitInfo, true, false);
    } else {
        // After a training the player's chosen batch is kept if the new card still has it. With x5
        // chosen, a list of 1, 5 and 10 stays on x5, while a list of 1 and 3 falls back to x1. The
        // match is by number, since the cost and points may have changed.
        const int trainNumber = _currentCostInfo ? _currentCostInfo->trainNumber : 0;
        const auto same = std::ranges::find(costs, trainNumber, &game::UserTrainingCardCostInfo::trainNumber);
        SetCurrentCostInfo(same != costs.end() ? *same : costs.front());
    }
    if (_themeSwitcher)
        _themeSwitcher->ApplyTheme(_isTrainForAds ? ThemesList::TrainForAds : ThemesList::TrainForSilver);
}

void TrainUnitWindow::SetCurrentCostInfo(std::optional<game::UserTrainingCardCostInfo> costInfo) {
    _currentCostInfo = std::move(costInfo);
    UpdateButtonContent();
}

void TrainUnitWindow::UpdateButtonContent() {
    if (_currentCostInfo) {
        UpdateExperienceLabel();
        if (_trainsNumberLabel) _trainsNumberLabel->SetText(fmt::format("x{}", _currentCostInfo->trainNumber));
    }
    // The lock depends on the card and not on the batch, so it is set even without a current
    // batch.
    if (_trainLockItemManager) _trainLockItemManager->SetLocked(_trainCardInfo.maxTrainingReached);
}

// The text for a video training names only the points; the silver one also gives the cost, with
// its digits grouped.
void TrainUnitWindow::UpdateExperienceLabel() {
    const auto points = _currentCostInfo ? fmt::to_string(_currentCostInfo->points) : std::string();
    const auto cost = _currentCostInfo ? core::ToStringGrouped(_currentCostInfo->cost) : std::string();
    if (_isTrainForAds) {
        if (_experienceForAds) _experienceForAds->SetText(app::L10n("train_unit_window_experience_for_ads", points));
    } else if (_experience) {
        _experience->SetText(app::L10n("train_unit_window_experience", points, cost));
    }
}

void TrainUnitWindow::OnTrainsNumberButtonClick() {
    const auto& costs = _trainCardInfo.trainCostInfos;
    if (costs.empty()) return;
    auto at = _currentCostInfo ? std::ranges::find(costs, *_currentCostInfo) : costs.end();
    // Steps through the batches in a circle: 1, 5, 10 and back to 1. A batch that is not in the
    // list also leads to the first. The end check has to come before std::next, which must not be
    // applied to end().
    at = at == costs.end() || std::next(at) == costs.end() ? costs.begin() : std::next(at);
    SetCurrentCostInfo(*at);
}

void TrainUnitWindow::OnTrainButtonClick() {
    if (!_currentCostInfo || !_unitInfo) return;
    // Checked before the training starts, so a batch the player can't afford neither locks the
    // buttons nor starts the coroutine.
    if (!account::Afford(*this, {MoneyType::SILVER, _currentCostInfo->cost}, [this] { Close(); })) return;
    StartTraining([this](auto done) { TrainForSilverOnServer(std::move(done)); });
}

void TrainUnitWindow::OnTrainButtonByAdsClick() {
    // This just starts the video. The training itself begins from OnRewardedVideoFinished,
    // subscribed in InitCoroutine.
    if (_trainUnitAdsRewardController) _trainUnitAdsRewardController->WatchVideo();
}

void TrainUnitWindow::StartTraining(TrainCardOnServerDelegate trainCardOnServer) {
    if (!_unitInfo) return;
    // Stops the training before it, so two coroutines don't both wait and play the timeline.
    _trainUnitCoroutine.Stop();
    _trainUnitCoroutine = StartRoutine(TrainUnitCoroutine(std::move(trainCardOnServer)));
}

Routine TrainUnitWindow::TrainUnitCoroutine(TrainCardOnServerDelegate trainCardOnServer) {
    // Copied, since _unitInfo is replaced when the timeline updates the page.
    const std::string unitName = game::CardName(*_unitInfo);
    std::optional<game::UpdateCardCollectionNotify> pushed;
    // The push may come before the answer, so the window listens from the start; a stopped training stops listening.
    Subscription listening;
    if (_gameCardService) {
        // The callback holds references to unitName and pushed. The subscription is declared after
        // both, so it is destroyed before them when the coroutine ends. Pushes about other units
        // are ignored.
        listening =
            _gameCardService->CardCollectionUpdated.Subscribe([&](const game::UpdateCardCollectionNotify& notify) {
                if (notify.unitCardInfo && game::CardName(*notify.unitCardInfo) == unitName) pushed = notify;
            });
    }
    Pending<bool> ok;
    // Has to come before the request: the callback may run inside the call, as it does when there
    // is no store, and would otherwise enable the actions before they are disabled.
    SetTrainActionsEnabled(false);
    trainCardOnServer(Bound(this, [this, ok](bool isOk) {
        ok(isOk);
        SetTrainActionsEnabled(true);
    }));
    co_await ok.Arrival();
    // The answer only says whether the training succeeded; the new record comes with the push. If
    // the push came first, the condition already holds.
    if (ok.Value()) co_await Until([&] { return pushed.has_value(); });
    // Ends the listening before the push is used, so a later one can't overwrite it.
    listening = {};
    if (!ok.Value()) {
        Close();
        co_return;
    }
    PlayTimeline(*pushed);
}

// A video training holds a progress object in place of locking buttons. Disabling twice keeps the
// one that is there, and enabling lets it go.
void TrainUnitWindow::SetTrainActionsEnabled(bool enabled) {
    if (_isTrainForAds) {
        if (enabled) {
            _progress.reset();
        } else if (!_progress) {
            _progress.emplace();
        }
        return;
    }
    if (_trainButton) _trainButton->interactable = enabled;
    if (_trainsNumberButton) _trainsNumberButton->interactable = enabled;
}

// The window locks its own buttons meanwhile, and a refusal closes it.
void TrainUnitWindow::TrainForSilverOnServer(std::function<void(bool ok)> callback) {
    if (!_storeService || !_currentCostInfo) return callback(false);
    // The batch and the card's id are copied, as the answer puts a new card in _trainCardInfo and
    // chooses the current batch anew.
    const game::UserTrainingCardCostInfo batch = *_currentCostInfo;
    const std::int64_t trainingCardId = _trainCardInfo.trainingCardId;
    const bool sent = account::Pay(
        *this, account::Purchase<game::TrainCardResponse>{
                   .price = {MoneyType::SILVER, batch.cost},
                   .item = app::Analytics::ITEM_NAME_TRAIN_UNIT(game::CardName(*_unitInfo)),
                   .send =
                       [&](auto reply) {
                           _storeService->TrainCardRequest(trainingCardId, batch.trainNumber, std::move(reply));
                       },
                   .paid =
                       [this, trainingCardId](const game::TrainCardResponse& response) {
                           const auto& cards = response.trainingCards;
                           const auto same =
                               std::ranges::find(cards, trainingCardId, &game::UserTrainingCardInfo::trainingCardId);
                           // The answer lists several cards; the one with this id replaces the
                           // shown offer. If it is missing, the window keeps the old one.
                           if (same != cards.end()) {
                               if (auto* memory = Memory()) memory->UserData[MK_USER_TRAINING_CARD_INFO] = *same;
                               OnTrainCardInfoChanged(*same, false);
                           }
                       },
                   .settled =
                       [callback](const game::TrainCardResponse* response) {
                           callback(response && account::Succeeded(*response));
                       },
                   .progress = false,
                   .toastRefusal = false});
    // Nothing was sent, so the waiting coroutine is told here and can end.
    if (!sent) callback(false);
}

// The reward's contents are ignored; the new points reach the window by the same push as with
// silver.
void TrainUnitWindow::TrainForAdsOnServer(std::function<void(bool ok)> callback) {
    if (!_trainUnitAdsRewardController) return callback(false);
    _trainUnitAdsRewardController->TakeRewardOnServer(
        [callback](bool isOk, const app::IAdsReward::Rewards&) { callback(isOk); });
}

// The push is stored before the restart, because the timeline's callback reads it from memory.
void TrainUnitWindow::PlayTimeline(const game::UpdateCardCollectionNotify& notify) {
    if (auto* memory = Memory()) memory->UserData[MK_UPDATE_CARD_COLLECTION_NOTIFY] = notify;
    if (_trainUnitTimeline) _trainUnitTimeline->Restart();
}

// Called from the timeline, so the experience changes at its moment in the animation and not when
// the answer arrives. A missing entry, or one of another type, leaves the page as it is.
void TrainUnitWindow::OnTrainUnitTimelineUpdateExperience() {
    auto* memory = Memory();
    if (!memory) return;
    const auto stored = memory->UserData.find(MK_UPDATE_CARD_COLLECTION_NOTIFY);
    if (stored == memory->UserData.end()) return;
    const auto* notify = std::any_cast<game::UpdateCardCollectionNotify>(&stored->second);
    if (!notify || !notify->unitCardInfo) return;
    _unitInfo = notify->unitCardInfo.Share();
    if (_unitContent) _unitContent->Init(_unitInfo, true, false);
}

// Without a timeline the memory is taken from the window's own object. Writers and readers all
// come through here, so they share one memory.
ui::TimeMachineMemory* TrainUnitWindow::Memory() const {
    return ui::TimeMachineMemory::Instance(_trainUnitTimeline ? _trainUnitTimeline->Object() : Object());
}

}  // namespace mg::cards
