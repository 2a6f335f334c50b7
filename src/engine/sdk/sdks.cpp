/*
 * Builds the set of services that the desktop uses and reaches it through the current world. The
 * small classes here answer without any outside service: they write what they are told to
 * LocalReports under a name of their own, or reply at once with a fixed answer. The ads, store,
 * account and share forms come from their own headers.
 */
#include "engine/sdk/sdks.hpp"

#include <fmt/format.h>

#include "engine/assets/asset_files.hpp"
#include "engine/scene/world.hpp"
#include "engine/sdk/local_reports.hpp"
#include "engine/sdk/sandbox_account.hpp"
#include "engine/sdk/sandbox_ads.hpp"
#include "engine/sdk/sandbox_share.hpp"
#include "engine/sdk/sandbox_store.hpp"

namespace mg::inline engine {
namespace {

class LocalAnalytics : public IAnalyticsSdk {
    void ReportEvent(std::string_view name, const std::optional<EventParameters>& parameters) override {
        LocalReports::Current().Add("analytics", name, parameters);
    }
    void ReportRevenue(const Revenue& revenue) override {
        // Only whether there was a receipt is recorded, not its text.
        LocalReports::Current().Add("analytics", "revenue",
                                    EventParameters{{"price", fmt::to_string(revenue.price)},
                                                    {"currency", revenue.currency},
                                                    {"receipt", revenue.receipt ? "yes" : "no"}});
    }
    void SetUserProfileId(std::string_view id) override { LocalReports::Current().SetUser("analytics", id); }
};

class LocalCrashAnalytics : public ICrashAnalyticsSdk {
    // The callback runs inside the call, so whatever it uses must be ready before the caller asks.
    void CheckAndFixDependencies(std::function<void(int)> onChecked) override { onChecked(kAvailable); }
    void SetUserId(std::string_view id) override { LocalReports::Current().SetUser("crashes", id); }
};

class LocalAttribution : public IAttributionSdk {
    void Connect(std::string_view) override { LocalReports::Current().Add("attribution", "connect"); }
};

class LocalOnlineServices : public IOnlineServices {
    Routine Initialize(std::string_view environment) override {
        LocalReports::Current().Add("services", "start", EventParameters{{"environment", std::string(environment)}});
        return {};
    }
};

// A desktop program needs no leave for anything that the game does.
class DesktopPermissions : public IPermissions {
    bool IsGranted(std::string_view) const override { return true; }
    void Request(std::string_view, std::function<void(PermissionRequestResult)> onAnswer) override {
        // Answered before Request returns, without a later callback to wait for.
        onAnswer(PermissionRequestResult::Granted);
    }
};

// Everything is installed beside the program.
class InstalledAssets : public IAssetPacks {
    // Looked up on the disk at each call, so the answer follows the folder. A path that does not
    // exist, or that is a plain file, gives false.
    bool IsReady() const override { return std::filesystem::is_directory(AssetPath()); }
};

}  // namespace

Sdks& Sdks::Current() {
    return World::Current().Local<Sdks>();
}

// Making the set already reaches the disk, as SandboxStore reads its pending file when
// constructed. The members are shared pointers: code that keeps a copy of one goes on using the
// old service after the member is replaced.
Sdks::Sdks()
    : ads(std::make_shared<SandboxAds>()),
      store(std::make_shared<SandboxStore>()),
      analytics(std::make_shared<LocalAnalytics>()),
      crashAnalytics(std::make_shared<LocalCrashAnalytics>()),
      attribution(std::make_shared<LocalAttribution>()),
      onlineServices(std::make_shared<LocalOnlineServices>()),
      permissions(std::make_shared<DesktopPermissions>()),
      assetPacks(std::make_shared<InstalledAssets>()),
      gamesSignIn(std::make_shared<SandboxGamesSignIn>()),
      pushMessaging(std::make_shared<SandboxPushMessaging>()),
      share(std::make_shared<SandboxShare>()) {}

}  // namespace mg::inline engine
