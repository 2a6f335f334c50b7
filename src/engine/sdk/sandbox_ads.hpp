// The desktop's advertising service: a short stand-in video that says what it is, and can be finished, closed or
// failed.
#pragma once

#include "engine/scene/scene_object.hpp"
#include "engine/sdk/ads_sdk.hpp"

namespace mg::inline engine {

// Works out whether a rewarded video can be shown from two pieces of state: the initialized flag,
// which starts false, and the handle to the video that is now open. While that handle holds an
// object no further video is offered, and the placement name makes no difference to the answer.
class SandboxAds : public IAdsSdk, public Tracked {
public:
    enum class Outcome { Watched, Closed, Failed };

    void Initialize(const Options& options, std::function<void(const std::vector<std::string>&)> onFinished) override;

    void SetRewardedVideoListener(std::shared_ptr<IRewardedVideoAdListener> listener) override;
    bool IsRewardedVideoLoaded() const override { return _initialized && !_video; }
    bool CanShowRewardedVideo(std::string_view) const override { return IsRewardedVideoLoaded(); }
    void ShowRewardedVideo(std::string_view placement) override;

    void LogEvent(std::string_view name, const std::optional<EventParameters>& parameters) override;
    void SetUserId(std::string_view id) override;
    void ValidateInAppPurchase(const InAppPurchase& purchase, ValidationCallback onValidated) override;

private:
    void EndVideo(Outcome outcome, const std::string& placement);

    std::shared_ptr<IRewardedVideoAdListener> _listener;
    // A Handle learns when its object is gone, so a video that has been destroyed counts as loaded
    // again.
    Handle<SceneObject> _video;
    bool _initialized = false;
};

}  // namespace mg::inline engine
