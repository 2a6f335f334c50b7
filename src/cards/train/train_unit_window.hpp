// Spends one of the store's training offers on its unit: a batch of trainings for silver, or one for a watched video.
// Once the server has pushed the trained card, a timeline shows the unit's page with the experience it gained.
#pragma once

#include <functional>
#include <optional>

#include "game/cards/card_records.hpp"
#include "game/cards/training_store.hpp"
#include "ui/windows/progress.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Button;
class Text;
class TimelinePlayer;
}  // namespace mg::inline engine

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class IRewardedVideoController;
class LockItemManager;
class TimeMachineMemory;
}  // namespace mg::ui

namespace mg::game {
class GameCardService;
}

namespace mg::cards {

class UnitContentInfo;

class TrainUnitWindow : public ui::WindowWithParams<game::TrainUnitWindowParameters> {
public:
    enum class ThemesList { TrainForAds, TrainForSilver };
    // What the timeline finds in the memory's UserData.
    static constexpr const char* MK_USER_TRAINING_CARD_INFO = "UserTrainingCardInfo";
    static constexpr const char* MK_UPDATE_CARD_COLLECTION_NOTIFY = "UpdateCardCollectionNotify";
    // The server's part of one training. It calls back once, with whether the training went through.
    using TrainCardOnServerDelegate = std::function<void(std::function<void(bool ok)>)>;

    // When the timeline has shown the gain.
    Event<> OnUnitTrained;

    bool IsTrainForAds() const { return _isTrainForAds; }
    const game::UserTrainingCardInfo& TrainCardInfo() const { return _trainCardInfo; }
    // The chosen batch; none before the window is initialised.
    const std::optional<game::UserTrainingCardCostInfo>& CurrentCostInfo() const { return _currentCostInfo; }

    void OnTrainButtonClick();
    void OnTrainsNumberButtonClick();
    void OnTrainButtonByAdsClick();
    void OnNotEnoughMoneyToUpgradeUnit() { Close(); }
    void OnTrainUnitTimelineUpdateExperience();
    void OnTrainUnitTimelineFinished() { OnUnitTrained.Raise(); }

private:
    void OnAwake() override;
    void OnDestroy() override;
    Routine InitCoroutine(WindowParameters parameters) override;

    void OnTrainCardInfoChanged(game::UserTrainingCardInfo card, bool isInit);
    void SetCurrentCostInfo(std::optional<game::UserTrainingCardCostInfo> costInfo);
    void UpdateButtonContent();
    void UpdateExperienceLabel();
    void StartTraining(TrainCardOnServerDelegate trainCardOnServer);
    Routine TrainUnitCoroutine(TrainCardOnServerDelegate trainCardOnServer);
    void SetTrainActionsEnabled(bool enabled);
    void TrainForSilverOnServer(std::function<void(bool ok)> callback);
    void TrainForAdsOnServer(std::function<void(bool ok)> callback);
    void PlayTimeline(const game::UpdateCardCollectionNotify& notify);
    ui::TimeMachineMemory* Memory() const;

    Handle<UnitContentInfo> _unitContent;
    Handle<Text> _experience;
    Handle<Text> _experienceForAds;
    Handle<Button> _trainButton;
    Handle<Button> _trainsNumberButton;
    Handle<Text> _trainsNumberLabel;
    Handle<TimelinePlayer> _trainUnitTimeline;
    Handle<ui::LockItemManager> _trainLockItemManager;
    Handle<app::ThemeSwitcher> _themeSwitcher;
    Handle<ui::IRewardedVideoController> _trainUnitAdsRewardController;

    std::optional<game::UserTrainingCardCostInfo> _currentCostInfo;
    bool _isTrainForAds = false;
    Handle<game::ITrainingStore> _storeService;
    Handle<game::GameCardService> _gameCardService;
    game::UnitCardPtr _unitInfo;
    RoutineHandle _trainUnitCoroutine;
    game::UserTrainingCardInfo _trainCardInfo;
    // The overlay that stands for the video training's controls being off.
    std::optional<ui::ProgressHold> _progress;
};

}  // namespace mg::cards
