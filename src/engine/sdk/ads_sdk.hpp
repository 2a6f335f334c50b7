// The advertising service: rewarded videos, and its own log of events and purchases. It may call back on any thread.
#pragma once

#include <memory>
#include <vector>

#include "engine/sdk/analytics_sdk.hpp"

namespace mg::inline engine {

// In the sandbox a video reports Shown, then Finished if it was watched to the end, then Closed,
// then Loaded for the next one. Closed repeats the result in its flag, so a reward granted on both
// calls would be paid twice.
class IRewardedVideoAdListener {
public:
    virtual ~IRewardedVideoAdListener() = default;
    virtual void OnRewardedVideoLoaded(bool precache) = 0;
    virtual void OnRewardedVideoFailedToLoad() = 0;
    virtual void OnRewardedVideoShowFailed() = 0;
    virtual void OnRewardedVideoShown() = 0;
    virtual void OnRewardedVideoFinished(double amount, std::string name) = 0;
    virtual void OnRewardedVideoClosed(bool finished) = 0;
    virtual void OnRewardedVideoExpired() = 0;
    virtual void OnRewardedVideoClicked() = 0;
};

struct InAppPurchase {
    std::string sku;
    std::string orderId;
    // Text, unlike the number in Revenue.
    std::string price;
    std::string currency;
    std::int64_t purchaseTimestamp = 0;
    std::string developerPayload;
    std::string purchaseToken;
    std::string purchaseData;
    std::string signature;
    std::string publicKey;
};

class IAdsSdk {
public:
    struct Options {
        // Only a view: the caller keeps the key alive during Initialize, and an implementation
        // that needs it longer has to copy it.
        std::string_view appKey;
        bool verboseLog = false;
        bool autoCacheRewardedVideo = false;
    };
    // The text is JSON for a valid purchase, and otherwise says what is wrong.
    using ValidationCallback = std::function<void(bool isValid, std::string_view text)>;

    virtual ~IAdsSdk() = default;
    // The callback may run before Initialize returns, as it does in the sandbox, so whatever it
    // touches must be ready beforehand.
    virtual void Initialize(const Options& options,
                            std::function<void(const std::vector<std::string>& errors)> onFinished) = 0;

    // Shared ownership lets the service keep the listener alive for late callbacks.
    virtual void SetRewardedVideoListener(std::shared_ptr<IRewardedVideoAdListener> listener) = 0;
    virtual bool IsRewardedVideoLoaded() const = 0;
    virtual bool CanShowRewardedVideo(std::string_view placement) const = 0;
    virtual void ShowRewardedVideo(std::string_view placement) = 0;

    virtual void LogEvent(std::string_view name, const std::optional<EventParameters>& parameters) = 0;
    virtual void SetUserId(std::string_view id) = 0;
    virtual void ValidateInAppPurchase(const InAppPurchase& purchase, ValidationCallback onValidated) = 0;
};

}  // namespace mg::inline engine
