// Explains the safe that a watched video earns, plays the video, and shows the safe's contents once the server gives it.
#pragma once

#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {
class IRewardedVideoController;
}

namespace mg::store {

class StoreService;

class SafeForAdsInfoDialog : public ui::Window {
public:
    bool CreateBackgroundSnapshot() const override { return true; }

    void OnWatchVideoButtonPressed();

private:
    Routine InitCoroutine(std::any parameters) override;
    void UpdateMessage();
    void OnRewardedVideoFinished();

    Handle<Text> _message;
    Handle<ui::IRewardedVideoController> _safeForAdsRewardController;
    StoreService* _storeService = nullptr;  // the hub's, which outlives every window
};

}  // namespace mg::store
