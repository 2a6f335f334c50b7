/*
 * Connects the ads SDK's rewarded videos with the game. The SDK calls a proxy, which posts each
 * call to the frame loop, where the service logs it, updates its availability flag or raises its
 * events. The player component passes those events on to the scene and sends requests to show a
 * video the other way, through the service. The service's state is thus changed on the frame loop,
 * without a lock.
 */
#include "app/ads/rewarded_video_service.hpp"

#include "core/text/string_extensions.hpp"
#include "engine/async/dispatcher.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/sdk/sdks.hpp"

namespace mg::app {
namespace {

using core::ToText;
using Listener = IRewardedVideoAdListener;

template <class... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
    // The message is formatted first and passed as an argument, so braces in its text are not read
    // as placeholders.
    LogInfo("[REWARDED_VIDEO_SERVICE] {}", FormatLog(format, std::forward<Args>(args)...));
}

// Takes the SDK's calls on any thread and repeats them on the frame loop.
class NonUiToUiRewardedVideoAdListenerProxy : public Listener {
public:
    explicit NonUiToUiRewardedVideoAdListenerProxy(Handle<Listener> target) : _target(std::move(target)) {}

    void OnRewardedVideoLoaded(bool precache) override { Post(&Listener::OnRewardedVideoLoaded, precache); }
    void OnRewardedVideoFailedToLoad() override { Post(&Listener::OnRewardedVideoFailedToLoad); }
    void OnRewardedVideoShowFailed() override { Post(&Listener::OnRewardedVideoShowFailed); }
    void OnRewardedVideoShown() override { Post(&Listener::OnRewardedVideoShown); }
    void OnRewardedVideoFinished(double amount, std::string name) override {
        Post(&Listener::OnRewardedVideoFinished, amount, std::move(name));
    }
    void OnRewardedVideoClosed(bool finished) override { Post(&Listener::OnRewardedVideoClosed, finished); }
    void OnRewardedVideoExpired() override { Post(&Listener::OnRewardedVideoExpired); }
    void OnRewardedVideoClicked() override { Post(&Listener::OnRewardedVideoClicked); }

private:
    template <class... Args>
    void Post(void (Listener::*callback)(Args...), Args... args) const {
        // The arguments are copied into the task, because it runs after the SDK's call has
        // returned. The target is checked when the task runs, not when it is posted, so a call
        // that arrives after the service has gone is dropped.
        _dispatcher->Post([target = _target, callback, args...] {
            if (target) (target.Get()->*callback)(args...);
        });
    }

    // Taken when the proxy is made, so Init has to run on the thread whose dispatcher should
    // deliver the calls; the SDK's own threads play no part in the choice.
    const std::shared_ptr<Dispatcher> _dispatcher = Dispatcher::Current();
    const Handle<Listener> _target;
};

}  // namespace

MG_COMPONENT(SdkRewardedVideoPlayer, Component, placementName, OnRewardedVideoAvailableChanged, OnRewardedVideoFinished,
             ShowRewardedVideo);

void SdkRewardedVideoService::Init() {
    IAdsSdk& ads = *Sdks::Current().ads;
    // Asks for the present state, since a video loaded before the listener was set would not be
    // reported to it.
    SetVideoAvailable(ads.IsRewardedVideoLoaded());
    ads.SetRewardedVideoListener(std::make_shared<NonUiToUiRewardedVideoAdListenerProxy>(this));
}

void SdkRewardedVideoService::ShowRewardedVideo(std::string_view placementName) {
    IAdsSdk& ads = *Sdks::Current().ads;
    // The SDK decides for this placement. The service's own flag is logged beside the answer but
    // does not hold the video back.
    const bool canShow = ads.CanShowRewardedVideo(placementName);
    LogInfo("ShowRewardedVideo: placement={} canShow={} IsVideoAvailable={}", placementName, ToText(canShow),
            ToText(_isVideoAvailable));
    if (canShow) ads.ShowRewardedVideo(placementName);
}

void SdkRewardedVideoService::OnRewardedVideoLoaded(bool precache) {
    Log("onRewardedVideoLoaded: precache={}", ToText(precache));
    SetVideoAvailable(true);
}

void SdkRewardedVideoService::OnRewardedVideoFailedToLoad() {
    Log("onRewardedVideoFailedToLoad");
    SetVideoAvailable(false);
}

void SdkRewardedVideoService::OnRewardedVideoShowFailed() {
    Log("onRewardedVideoShowFailed");
}

void SdkRewardedVideoService::OnRewardedVideoShown() {
    Log("onRewardedVideoShown");
}

void SdkRewardedVideoService::OnRewardedVideoFinished(double amount, std::string name) {
    Log("onRewardedVideoFinished: amount={} name={}", amount, name);
    // Subscribers hear of a watched video from here; the closing of the video is logged and raises
    // nothing.
    RewardedVideoFinished.Raise(amount, std::move(name));
}

void SdkRewardedVideoService::OnRewardedVideoClosed(bool finished) {
    Log("onRewardedVideoClosed: finished={}", ToText(finished));
}

void SdkRewardedVideoService::OnRewardedVideoExpired() {
    Log("onRewardedVideoExpired");
}

void SdkRewardedVideoService::OnRewardedVideoClicked() {
    Log("onRewardedVideoClicked");
}

void SdkRewardedVideoService::SetVideoAvailable(bool available) {
    // Stores the new state and compares it with the old in one step, so repeats are silent: two
    // loads in a row raise the event once. The flag is already up to date when subscribers hear of
    // it.
    if (std::exchange(_isVideoAvailable, available) == available) return;
    Log("IsVideoAvailable changed to {}", ToText(available));
    RewardedVideoAvailableChanged.Raise(available);
}

bool SdkRewardedVideoPlayer::IsVideoAvailable() const {
    return AllServices::Get<IRewardedVideoService>().IsVideoAvailable();
}

void SdkRewardedVideoPlayer::ShowRewardedVideo() {
    AllServices::Get<IRewardedVideoService>().ShowRewardedVideo(placementName);
}

void SdkRewardedVideoPlayer::OnAwake() {
    auto& service = AllServices::Get<IRewardedVideoService>();
    // Relays later changes and does not raise the state of the moment, which has to be read
    // through IsVideoAvailable.
    service.RewardedVideoAvailableChanged.Subscribe(
        this, [this](bool available) { OnRewardedVideoAvailableChanged.Raise(available); });
    service.RewardedVideoFinished.Subscribe(
        this, [this](double amount, const std::string& name) { OnRewardedVideoFinished.Raise(amount, name); });
}

}  // namespace mg::app
