// Shows rewarded videos and tells, on the frame loop, when one is ready and when one was watched to its end.
#pragma once

#include <string>
#include <string_view>

#include "app/services/all_services.hpp"
#include "engine/scene/component.hpp"
#include "engine/sdk/ads_sdk.hpp"

namespace mg::app {

class IRewardedVideoService : public IService {
public:
    // Only on a real change.
    Event<bool> RewardedVideoAvailableChanged;
    // The reward's amount and name, as the SDK gives them.
    Event<double, std::string> RewardedVideoFinished;

    virtual bool IsVideoAvailable() const = 0;
    // Only logs if no video can be shown.
    virtual void ShowRewardedVideo(std::string_view placementName) = 0;
};

class SdkRewardedVideoService : public IRewardedVideoService, public IRewardedVideoAdListener, public Tracked {
public:
    void Init();

    bool IsVideoAvailable() const override { return _isVideoAvailable; }
    void ShowRewardedVideo(std::string_view placementName) override;

private:
    void OnRewardedVideoLoaded(bool precache) override;
    void OnRewardedVideoFailedToLoad() override;
    void OnRewardedVideoShowFailed() override;
    void OnRewardedVideoShown() override;
    void OnRewardedVideoFinished(double amount, std::string name) override;
    void OnRewardedVideoClosed(bool finished) override;
    void OnRewardedVideoExpired() override;
    void OnRewardedVideoClicked() override;

    void SetVideoAvailable(bool available);

    bool _isVideoAvailable = false;
};

// A window's handle on the service, for one placement. It hears of every finished video, whatever its placement.
class SdkRewardedVideoPlayer : public Component {
public:
    std::string placementName;
    Event<bool> OnRewardedVideoAvailableChanged;
    Event<double, std::string> OnRewardedVideoFinished;

    bool IsVideoAvailable() const;
    void ShowRewardedVideo();

private:
    void OnAwake() override;
};

using RewardedVideoPlayer = SdkRewardedVideoPlayer;

}  // namespace mg::app
