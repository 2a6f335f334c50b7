#include "engine/sdk/sandbox_ads.hpp"

#include "engine/assets/template.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/sdk/local_reports.hpp"

namespace mg::inline engine {
namespace {

constexpr const char* kVideoTemplate = "sdk/SandboxVideo";
constexpr std::string_view kReceiver = "ads";

class SandboxVideo : public Component {
public:
    Event<SandboxAds::Outcome> OnEnded;

    // The outcome depends on the moment of closing: before the time is up it counts as Closed,
    // afterwards as Watched.
    void Close() { OnEnded.Raise(Over() ? SandboxAds::Outcome::Watched : SandboxAds::Outcome::Closed); }
    void Fail() { OnEnded.Raise(SandboxAds::Outcome::Failed); }

private:
    bool Over() const { return _played >= _seconds; }

    void OnUpdate() override {
        // Ends the updates once the time is up, so _onOver is raised no more than once. It also
        // keeps a length of 0 from reaching the division below.
        if (Over()) return;
        // Capped at the full length: with 4.9 of 5 seconds played, a delta of 0.2 gives 5 and a
        // fill of exactly 1.
        _played = std::min(_played + Clock::Current().RealDelta(), _seconds);
        _progress->fillAmount = _played / _seconds;
        _rays->rotation = _played * _raysSpeed;
        if (Over()) _onOver.Raise();
    }

    float _seconds = 5;
    float _raysSpeed = 0;
    Handle<Image> _progress;
    Handle<SceneObject> _rays;
    Event<> _onOver;
    float _played = 0;
};

}  // namespace

MG_COMPONENT(SandboxVideo, Component, _seconds, _raysSpeed, _progress, _rays, _onOver, Close, Fail);

void SandboxAds::Initialize(const Options&, std::function<void(const std::vector<std::string>&)> onFinished) {
    // Set before the callback, which may already use the service.
    _initialized = true;
    onFinished({});
    // A listener must be set by now, at the latest inside onFinished, to hear this first Loaded.
    if (_listener) _listener->OnRewardedVideoLoaded(false);
}

void SandboxAds::SetRewardedVideoListener(std::shared_ptr<IRewardedVideoAdListener> listener) {
    _listener = std::move(listener);
}

void SandboxAds::ShowRewardedVideo(std::string_view placement) {
    if (!_listener) return;
    if (!CanShowRewardedVideo(placement)) return _listener->OnRewardedVideoShowFailed();

    auto& video = Template(kVideoTemplate).Instantiate<SandboxVideo>();
    // The placement is copied into the handler, as the view may no longer be valid when the video
    // ends.
    video.OnEnded.Subscribe(this, [this, name = std::string(placement)](Outcome outcome) { EndVideo(outcome, name); });
    _video = &video.Object();
    _video->MakeResident();
    _listener->OnRewardedVideoShown();
}

void SandboxAds::EndVideo(Outcome outcome, const std::string& placement) {
    // The video is gone and _video is empty before the listener hears of the end.
    std::exchange(_video, nullptr)->DestroyNow();
    if (outcome == Outcome::Watched) _listener->OnRewardedVideoFinished(1, placement);
    // Watched gives Finished, Closed(true), Loaded; Closed gives Closed(false), Loaded; Failed
    // gives ShowFailed, Loaded, without a Closed.
    if (outcome == Outcome::Failed) {
        _listener->OnRewardedVideoShowFailed();
    } else {
        _listener->OnRewardedVideoClosed(outcome == Outcome::Watched);
    }
    _listener->OnRewardedVideoLoaded(false);
}

void SandboxAds::LogEvent(std::string_view name, const std::optional<EventParameters>& parameters) {
    LocalReports::Current().Add(kReceiver, name, parameters);
}

void SandboxAds::SetUserId(std::string_view id) {
    LocalReports::Current().SetUser(kReceiver, id);
}

// The answer is logged, so it names neither the token nor the signature.
void SandboxAds::ValidateInAppPurchase(const InAppPurchase& purchase, ValidationCallback onValidated) {
    // Only presence is checked. A refused purchase leaves no purchase event in the reports.
    if (purchase.purchaseToken.empty() || purchase.signature.empty()) {
        return onValidated(false, "The purchase has no token or no signature");
    }
    LogEvent("purchase",
             EventParameters{{"sku", purchase.sku}, {"price", purchase.price}, {"currency", purchase.currency}});
    onValidated(true, R"({"sandbox":true})");
}

}  // namespace mg::inline engine
