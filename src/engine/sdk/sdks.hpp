// The platform's services for this run. They begin as the desktop's forms; a test may put in its own.
#pragma once

#include <memory>

#include "engine/sdk/account_sdk.hpp"
#include "engine/sdk/ads_sdk.hpp"
#include "engine/sdk/analytics_sdk.hpp"
#include "engine/sdk/share_sdk.hpp"
#include "engine/sdk/store_sdk.hpp"
#include "engine/sdk/system_sdk.hpp"

namespace mg::inline engine {

struct Sdks {
    static Sdks& Current();

    Sdks();

    std::shared_ptr<IAdsSdk> ads;
    std::shared_ptr<IStoreSdk> store;  // null where the platform has no store
    std::shared_ptr<IAnalyticsSdk> analytics;  // null where it is not available
    std::shared_ptr<ICrashAnalyticsSdk> crashAnalytics;
    std::shared_ptr<IAttributionSdk> attribution;
    std::shared_ptr<IOnlineServices> onlineServices;
    std::shared_ptr<IPermissions> permissions;
    std::shared_ptr<IAssetPacks> assetPacks;
    std::shared_ptr<IGamesSignIn> gamesSignIn;
    std::shared_ptr<IPushMessaging> pushMessaging;
    std::shared_ptr<IShareSdk> share;  // the mail composer and the share sheet
    Gyroscope gyroscope;
};

}  // namespace mg::inline engine
