// Offers a battle that the player has no energy for: for gold, or for a watched video.
#pragma once

#include <functional>
#include <string>

#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {

class IRewardedVideoController;
class IRefillEnergyReward;

class NotEnoughEnergyDialog;

struct NotEnoughEnergyParameters {
    enum class Result { Cancel, StartBattleForGold, StartBattleForViewedRewardedVideo };

    int price = 0;  // in gold
    // Called once, when the dialog closes.
    std::function<void(Result)> resultAction;
    std::string zoneName;
    int battleNumber = 0;
};

class NotEnoughEnergyDialog : public WindowWithParams<NotEnoughEnergyParameters> {
public:
    using Result = NotEnoughEnergyParameters::Result;

    // How long it waits, behind the overlay, for the server to say whether a video would refill the battle.
    static constexpr double kRefillInfoTimeoutSeconds = 30;

    bool ActivateWindowAfterInit() const override { return true; }
    bool ShowProgressDuringInit() const override { return true; }

    void OnBuyButtonClick() { Close(Result::StartBattleForGold); }
    void OnRefillByAdsButtonClick();
    void Close(Result result);
    void Close() override;

private:
    Routine InitCoroutine(WindowParameters parameters) override;
    void OnRewardedVideoFinished();

    Handle<Text> _price;
    Handle<SceneObject> _refillByAdsButton;

    std::function<void(Result)> _resultAction;
    Result _result = Result::Cancel;
    // The cards feature provides the controller; without one, gold is the only way.
    Handle<IRewardedVideoController> _rewardController;
};

}  // namespace mg::ui
