/*
 * Fills the shared profile from the server's answers after a login and keeps it current from
 * notifications and from a local energy timer. InitServiceData sends several requests at once, but
 * only the chain of own profile, feature levels and review check leads to the base class's
 * InitServiceData, which counts the data as loaded. Energy and experience pass through
 * ChangeUserEnergy and ChangeUserExperience whether they were asked for or pushed. The requests
 * made for windows mostly forward the answer, and a few also write an accepted change into the
 * profile before they call back.
 */
#include "account/profile/user_profile_service.hpp"

#include "account/profile/change_nick_network_micro_service.hpp"
#include "account/profile/client_custom_data_micro_service.hpp"
#include "account/profile/user_profile.hpp"
#include "app/analytics/analytics.hpp"
#include "app/client_info.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "core/logging/proto_extensions.hpp"
#include "engine/sdk/sdks.hpp"
#include "net/hub/app_service.hpp"

namespace mg::account {
namespace {

using protocol::IsOk;

std::string LocaleName() {
    return app::Settings().Locale.GetValue().Name;
}

// The platform's name is put in upper case to match the names of the enum, so a platform that can
// send reviews needs an entry there.
profile::ApplicationReviewPlatform ReviewPlatform() {
    return protocol::ParseEnum<profile::ApplicationReviewPlatform>(core::ToUpper(app::Utils::Platform)).value();
}

// A missing result gives false, so a caller that wants to treat it otherwise has to test for it
// first.
bool SaysAlreadyRated(const protocol::Ref<profile::OperationResult>& result) {
    return result && result->resultCode == profile::ResultCode::APPLICATION_REVIEW_ALREADY_ADDED;
}

// Serves the list requests that differ only in their types: the member pointer picks the field of
// the response that holds the items, and what names the list in the log. A refusal and a failed
// request both end in an empty list, so the callback can't tell them from a player who owns
// nothing.
template <class Request, class Item>
void RequestList(const UserProfileService& service, std::string_view what,
                 protocol::List<Item> Request::Response::* list, net::Callback<std::vector<Item>> callback) {
    service.Request(
        Request{},
        [=](const Request::Response& response) {
            if (IsOk(response)) return callback((response.*list).ToVector());
            LogInfo("Can't request {} list: {}", what, core::ProtoToString(response));
            callback({});
        },
        [=](net::RequestErrorType error) {
            LogInfo("Can't request {} list, err: {}", what, EnumName(error));
            callback({});
        });
}

void LogPushMessage(const PushMessage& message) {
    const auto entry = [](const auto& pair) { return fmt::format("[{}, {}]", pair.first, pair.second); };
    LogInfo("OnMessageReceived(): Received a new message from: {} sender={} link={} data={}", message.from,
            message.sender, message.link, core::ToStringAllSimple(message.data, entry, ","));
}

}  // namespace

// Keeps the profile that is current at construction. If UserProfile::Clear replaces it later,
// answers that are still on their way are written to the old profile and not to the next player's.
UserProfileService::UserProfileService(net::AppService& appService)
    : BaseService(appService, "User Profile Service"), _profile(UserProfile::Shared()) {}

ChangeNickNetworkMicroService& UserProfileService::Nick() const {
    return *Handle(GetMicroService<ChangeNickNetworkMicroService>());
}

ClientCustomDataMicroService& UserProfileService::CustomData() const {
    return *Handle(GetMicroService<ClientCustomDataMicroService>());
}

void UserProfileService::OnAllServicesRegistered() {
    RegisterMicroService<ChangeNickNetworkMicroService>(*this);
    RegisterMicroService<ClientCustomDataMicroService>(*this);
}

// UserId must be in the profile before this runs, because the profile request sends it. Energy,
// experience and the push token are not waited for, so the data can count as loaded before they
// arrive.
void UserProfileService::InitServiceData() {
    ChangeTimeZoneRequest();
    UserProfileRequest(_profile->UserId, std::bind_front(&UserProfileService::OnOwnProfile, this));
    UpdatePushToken();
    UserEnergyRequest();
    UserExperienceRequest(kOwnUser, [this](const profile::UserExperienceResponse* response) {
        if (response && response->exp) ChangeUserExperience(*response->exp);
    });
}

// Where this chain stops, the data never counts as loaded, and the hub fails the login at its time limit.
void UserProfileService::OnOwnProfile(const profile::ProfileResponse* response) {
    if (!response || !response->profile) return;
    _profile->AvatarId.SetValue(response->profile->avatarId);
    _profile->CardBackId.SetValue(response->profile->cardBackId);
    // Each step starts from the callback of the one before: feature levels first, then the review
    // check, and the base class last.
    GameFeaturesAccessLevelsRequest([this] { InitApplicationReviewInfo([this] { BaseService::InitServiceData(); }); });
}

// The callback runs only when Init accepts the list. A list that names a feature twice therefore
// stops the login chain here.
void UserProfileService::GameFeaturesAccessLevelsRequest(std::function<void()> callback) {
    Request(profile::FeatureAccessLevelsRequest{}, [=, this](const profile::FeatureAccessLevelsResponse& response) {
        if (_profile->GameFeatures.Init(response.featureLevels.ToVector())) callback();
    });
}

// A failed check counts as rated: better never to ask than to ask twice.
void UserProfileService::InitApplicationReviewInfo(std::function<void()> onFinish) {
    CheckApplicationReview([=, this](const profile::CheckApplicationReviewResponse* response) {
        // True for no answer, for an answer without a result and for a review that was already
        // added. An answer with another result code gives false, and the player can still be
        // asked.
        _profile->IsAppRated.SetValue(!response || !response->result || SaysAlreadyRated(response->result));
        onFinish();
    });
}

void UserProfileService::ChangeTimeZoneRequest() {
    // Dividing by one minute gives a plain signed count: UTC+5:30 is sent as 330 and UTC-3 as
    // -180.
    const int minutes = int(Clock::Current().UtcOffset() / std::chrono::minutes(1));
    LogInfo("TimeZone offset in minutes: {}", minutes);
    Request(profile::ChangeTimeZoneRequest{.timeZoneOffset = minutes});
}

// The name is read from the settings again when the request completes, so the profile gets the
// language that is set at that time, even if it changed during the wait. It is set ahead of
// onComplete, which can rely on it.
void UserProfileService::ChangeLocaleOnServer(std::function<void()> onComplete) {
    RequestWithDefaultErrorHandling(profile::ChangeLocaleRequest{.locale = LocaleName()}, [=, this] {
        _profile->Locale.SetValue(LocaleName());
        if (onComplete) onComplete();
    });
}

// One message may carry both notifications, so neither check excludes the other. A notification
// without its inner record changes nothing but still counts as handled; the base class is asked
// only when both are absent.
bool UserProfileService::HandleServerMessage(const profile::UserProfileMessage& message) {
    const auto& energy = message.userEnergyChangedNotification;
    const auto& experience = message.userExperienceChangedNotification;
    if (energy && energy->energy) ChangeUserEnergy(*energy->energy);
    if (experience && experience->exp) {
        // Reported before the update, while the profile still holds the previous level and
        // experience.
        app::Analytics::LogEventLevelUp(message);
        ChangeUserExperience(*experience->exp);
    }
    return energy || experience || BaseService::HandleServerMessage(message);
}

void UserProfileService::UserEnergyRequest() {
    Request(profile::UserEnergyRequest{}, [this](const profile::UserEnergyResponse& response) {
        if (response.energy) ChangeUserEnergy(*response.energy);
    });
}

// The time until full is the rest of the current step plus a whole step for each further point.
// With 7 of 10 energy, 60000 ms left in this step and 300000 ms a step, 3 points are missing,
// which gives 60000 + 2 * 300000 = 660000 ms. At or above the maximum it is 0.
void UserProfileService::ChangeUserEnergy(const profile::UserEnergy& energy) {
    // The recovery that is under way works from older figures. Left running, it would add its
    // points on top of those of the new one.
    _energyTimer.Stop();
    // The countdown goes first, so that those who hear of the new energy read the time that belongs to it.
    const std::int64_t missing = std::int64_t(energy.maxEnergy) - energy.currEnergy;
    _profile->Energy.SetFullEnergyRecoverTimeoutInMillis(
        missing > 0 ? energy.currIncreaseTimeout + (missing - 1) * energy.increaseTimeout : 0);
    // The maximum is set before the energy, so that a listener of Energy that calls IsFull
    // compares it with the new maximum.
    _profile->MaxEnergy.SetValue(energy.maxEnergy);
    _profile->Energy.SetValue(energy.currEnergy);
    _energyTimer = Hub().StartRoutine(RecoverEnergy(energy));
}

// Adds a point after each wait until the energy is full: the first wait is what is left of the
// current step, the later ones are whole steps. With 7 of 10 it waits three times and ends, and
// with full energy it ends without waiting. The record is taken by value because the routine
// outlives the message that brought it.
Routine UserProfileService::RecoverEnergy(profile::UserEnergy energy) {
    for (auto wait = energy.currIncreaseTimeout; !_profile->Energy.IsFull(); wait = energy.increaseTimeout) {
        co_await RealTime(std::chrono::milliseconds(wait));
        IncrementUserEnergy();
    }
}

// Only the number changes here. The countdown until full was set for the whole recovery and runs
// on by itself.
void UserProfileService::IncrementUserEnergy() {
    _profile->Energy.SetValue(_profile->Energy + 1);
}

void UserProfileService::ChangeUserExperience(const profile::UserExperience& exp) {
    _profile->UserInfo.Update(exp);
}

// The subscription is kept in a member because messages arrive long after this call. The token
// comes later too, and Bound ties its callback to this service, so that it does not run on one
// that is gone. An error is only logged, and the login does not depend on it.
void UserProfileService::UpdatePushToken() {
    IPushMessaging& messaging = *Sdks::Current().pushMessaging;
    _pushMessages = messaging.MessageReceived.Subscribe(LogPushMessage);
    LogInfo("[UpdatePushToken] requesting token using async Task");
    messaging.RequestToken(Bound(this, [this](const PushTokenResult& result) {
        LogInfo("[UpdatePushToken] request token async Task completed");
        if (result.error) {
            return LogInfo("[UpdatePushToken] request token async Task completed with error: {}", *result.error);
        }
        LogInfo("[UpdatePushToken] request token async Task completed successfully");
        OnTokenReceived(result.token);
    }));
}

// An empty token is dropped here, so the server keeps whatever it had.
void UserProfileService::OnTokenReceived(const std::string& token) {
    if (!token.empty()) SendPushNotificationTokenToServer(token);
}

// The answer is only logged: a refusal has no effect on the client.
void UserProfileService::SendPushNotificationTokenToServer(const std::string& token) {
    using TokenRequest = profile::SetPushNotificationTokenRequest;
    Request(
        TokenRequest{.transport = TokenRequest::PushTransport::GOOGLE_CLOUD_MESSAGING, .pushNotificationToken = token},
        [](const profile::SetPushNotificationTokenResponse& response) {
            LogInfo("SendPushNotificationTokenToServer response: {}", core::ProtoToString(response));
        });
}

void UserProfileService::UserProfileRequest(std::int64_t userId,
                                            net::Callback<const profile::ProfileResponse*> callback) {
    RequestWithDefaultErrorHandling(profile::ProfileRequest{.userId = userId, .locale = LocaleName()}, callback);
}

// For kOwnUser the id is left out of the request instead of being sent as -1. Another player's id
// is sent as it is.
void UserProfileService::UserExperienceRequest(std::int64_t userId,
                                               net::Callback<const profile::UserExperienceResponse*> callback) {
    profile::UserExperienceRequest request;
    if (userId != kOwnUser) request.userId = userId;
    RequestWithDefaultErrorHandling(request, callback);
}

void UserProfileService::UserGameStatisticRequest(std::int64_t userId,
                                                  net::Callback<const profile::UserGameStatisticResponse*> callback) {
    RequestWithDefaultErrorHandling(profile::UserGameStatisticRequest{.userId = userId}, callback);
}

void UserProfileService::UserAvatarsCollectionRequest(net::Callback<std::vector<profile::UserAvatarInfo>> callback) {
    RequestList<profile::UserAvatarsCollectionRequest>(*this, "avatars",
                                                       &profile::UserAvatarsCollectionResponse::avatars, callback);
}

void UserProfileService::UserCardBackCollectionRequest(
    net::Callback<std::vector<profile::UserCardsBackInfo>> callback) {
    RequestList<profile::UserCardsBackCollectionRequest>(
        *this, "Card Backs", &profile::UserCardsBackCollectionResponse::cardBacks, callback);
}

// The profile takes the id from the answer, not from the argument, and takes it before the
// callback runs, so a window that reads the profile there sees the new avatar. A refusal leaves
// the profile as it was but still reaches the callback, which has to check the result itself.
void UserProfileService::SetUserAvatarRequest(int avatarId, net::Callback<profile::SetUserAvatarResponse> callback) {
    Request(profile::SetUserAvatarRequest{.avatarId = avatarId},
            [=, this](const profile::SetUserAvatarResponse& response) {
                if (IsOk(response)) _profile->AvatarId.SetValue(response.avatarId);
                callback(response);
            });
}

void UserProfileService::SetUserCardBackRequest(int cardBackId,
                                                net::Callback<profile::SetUserCardsBackResponse> callback) {
    Request(profile::SetUserCardsBackRequest{.cardBackId = cardBackId},
            [=, this](const profile::SetUserCardsBackResponse& response) {
                // As with the avatar, the server's id is stored, and only after it accepts the
                // change.
                if (IsOk(response)) _profile->CardBackId.SetValue(response.cardBackId);
                callback(response);
            });
}

void UserProfileService::PlatformAccountLinkRequest(
    net::Callback<const profile::PlatformAccountLinkRespose*> callback) {
    // The response type is spelled out here, while the other link requests leave it to be deduced.
    RequestWithDefaultErrorHandling<profile::PlatformAccountLinkRespose>(profile::PlatformAccountLinkRequest{},
                                                                         callback);
}

// Here the token travels as platformToken; in the confirmation below the same parameter travels as
// linkToken. The two requests are not interchangeable, though their arguments look alike.
void UserProfileService::CreatePlatformAccountLinkRequest(
    profile::AccountLinkPlatform platform, std::string token, std::string accountId, std::string nick,
    net::Callback<const profile::CreatePlatformAccountLinkResponse*> callback) {
    RequestWithDefaultErrorHandling(profile::CreatePlatformAccountLinkRequest{.platform = platform,
                                                      .platformToken = std::move(token),
                                                      .platformAccountId = std::move(accountId),
                                                      .platformAccountNickname = std::move(nick)},
            callback);
}

void UserProfileService::ConfirmPlatformAccountLinkRequest(
    profile::AccountLinkPlatform platform, std::string token, std::string accountId, std::string nick, bool isNewLink,
    net::Callback<const profile::ConfirmPlatformAccountLinkResponse*> callback) {
    RequestWithDefaultErrorHandling(profile::ConfirmPlatformAccountLinkRequest{.platform = platform,
                                                       .linkToken = std::move(token),
                                                       .platformAccountId = std::move(accountId),
                                                       .platformAccountNickname = std::move(nick),
                                                       .isNewLink = isNewLink},
            callback);
}

void UserProfileService::ResetPlatformAccountLinkRequest(
    profile::AccountLinkPlatform platform, net::Callback<const profile::ResetPlatformAccountLinkResponse*> callback) {
    RequestWithDefaultErrorHandling(profile::ResetPlatformAccountLinkRequest{.platform = platform}, callback);
}

// A refusal because a review already exists counts like a success, since there is nothing left to
// ask for. After another refusal or a failed request IsAppRated keeps its value. The flag is set
// before the callback, which may read it.
void UserProfileService::SendApplicationReview(int rating, std::string comments,
                                               net::Callback<const profile::AddApplicationReviewResponse*> callback) {
    RequestWithDefaultErrorHandling(
        profile::AddApplicationReviewRequest{.platform = ReviewPlatform(), .rating = rating, .comment = comments},
        [=, this](const profile::AddApplicationReviewResponse* response) {
            if (response && (IsOk(*response) || SaysAlreadyRated(response->result))) _profile->IsAppRated.SetValue(true);
            callback(response);
        });
}

// Passes the answer on without touching IsAppRated. During the login InitApplicationReviewInfo
// draws the conclusion from it.
void UserProfileService::CheckApplicationReview(
    net::Callback<const profile::CheckApplicationReviewResponse*> callback) {
    RequestWithDefaultErrorHandling(profile::CheckApplicationReviewRequest{.platform = ReviewPlatform()}, callback);
}

}  // namespace mg::account
