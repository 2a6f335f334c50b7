// Loads the player's profile after the login, keeps energy and experience live, and carries the windows' requests.
// A callback that takes a pointer gets null if the request failed; the others are not called then, unless they say so.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/service/base_service.hpp"
#include "protocol/account/profile.hpp"

namespace mg::account {

// Forward declarations are enough for the references and the shared pointer below, so code that
// includes this header does not depend on the full definitions.
class ChangeNickNetworkMicroService;
class ClientCustomDataMicroService;
class UserProfile;

namespace profile = protocol::profile;

// Its public methods fall into two kinds: requests, whose answers come later through a callback,
// and the Change methods for energy and experience, which write to the profile at once.
class UserProfileService : public net::BaseService<profile::UserProfileMessage> {
public:
    // Stands for the logged-in player in UserExperienceRequest only. The profile and statistic
    // requests send the id they are given, so they need a real one.
    static constexpr std::int64_t kOwnUser = -1;

    explicit UserProfileService(net::AppService& appService);

    // Both micro services are registered in OnAllServicesRegistered, so neither accessor is of use
    // before that.
    ChangeNickNetworkMicroService& Nick() const;
    ClientCustomDataMicroService& CustomData() const;

    void OnAllServicesRegistered() override;
    // Returns before the data is there. Loading is complete only when the chain of answers calls
    // the base class's version.
    void InitServiceData() override;

    // These three leave the player's own profile alone.
    void UserProfileRequest(std::int64_t userId, net::Callback<const profile::ProfileResponse*> callback);
    void UserExperienceRequest(std::int64_t userId, net::Callback<const profile::UserExperienceResponse*> callback);
    void UserGameStatisticRequest(std::int64_t userId,
                                  net::Callback<const profile::UserGameStatisticResponse*> callback);

    // The lists are empty after a refusal or a failure.
    void UserAvatarsCollectionRequest(net::Callback<std::vector<profile::UserAvatarInfo>> callback);
    void UserCardBackCollectionRequest(net::Callback<std::vector<profile::UserCardsBackInfo>> callback);
    // The callback also gets refusals, so it must look at the result before it shows the new
    // avatar as chosen.
    void SetUserAvatarRequest(int avatarId, net::Callback<profile::SetUserAvatarResponse> callback = {});
    void SetUserCardBackRequest(int cardBackId, net::Callback<profile::SetUserCardsBackResponse> callback = {});

    void PlatformAccountLinkRequest(net::Callback<const profile::PlatformAccountLinkRespose*> callback);
    void CreatePlatformAccountLinkRequest(profile::AccountLinkPlatform platform, std::string token,
                                          std::string accountId, std::string nick,
                                          net::Callback<const profile::CreatePlatformAccountLinkResponse*> callback);
    // isNewLink is handed to the server unchanged; nothing on the client depends on it.
    void ConfirmPlatformAccountLinkRequest(profile::AccountLinkPlatform platform, std::string token,
                                           std::string accountId, std::string nick, bool isNewLink,
                                           net::Callback<const profile::ConfirmPlatformAccountLinkResponse*> callback);
    void ResetPlatformAccountLinkRequest(profile::AccountLinkPlatform platform,
                                         net::Callback<const profile::ResetPlatformAccountLinkResponse*> callback);

    // Calls back after a failure too, with null.
    void SendApplicationReview(int rating, std::string comments,
                               net::Callback<const profile::AddApplicationReviewResponse*> callback = {});
    void CheckApplicationReview(net::Callback<const profile::CheckApplicationReviewResponse*> callback);

    // Completes after a failure too.
    void ChangeLocaleOnServer(std::function<void()> onComplete = {});
    // Applies the answer through ChangeUserEnergy, and changes nothing if the answer has no energy
    // record.
    void UserEnergyRequest();
    // Replaces the countdown and the recovery routine along with the numbers. New figures from the
    // server should come through here: setting Energy alone would leave the timer running on the
    // old ones.
    void ChangeUserEnergy(const profile::UserEnergy& energy);
    // May raise the level-up events, as UserInfo::Update decides.
    void ChangeUserExperience(const profile::UserExperience& exp);

private:
    // Gives true when the message was handled, here or in the base class.
    bool HandleServerMessage(const profile::UserProfileMessage& message) override;

    void OnOwnProfile(const profile::ProfileResponse* response);
    void ChangeTimeZoneRequest();
    // The callback is the next step of the login, and is held back if the list is refused.
    void GameFeaturesAccessLevelsRequest(std::function<void()> callback);
    // Calls onFinish whatever the check says, so a failed check does not hold up the login.
    void InitApplicationReviewInfo(std::function<void()> onFinish);

    void UpdatePushToken();
    void OnTokenReceived(const std::string& token);
    void SendPushNotificationTokenToServer(const std::string& token);

    Routine RecoverEnergy(profile::UserEnergy energy);
    void IncrementUserEnergy();

    // Shared ownership keeps the profile alive for late answers, even after a logout has replaced
    // the current one.
    std::shared_ptr<UserProfile> _profile;
    // The one recovery routine in progress. ChangeUserEnergy stops it before it starts the next.
    RoutineHandle _energyTimer;
    Subscription _pushMessages;
};

}  // namespace mg::account
