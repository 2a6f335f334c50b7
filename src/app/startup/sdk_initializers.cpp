// The initializers that start the platform's services.
#include <atomic>

#include "app/build_constants.hpp"
#include "app/startup/bootstrap_initializer.hpp"
#include "app/startup/user_permission_requester.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"
#include "engine/sdk/sdks.hpp"

namespace mg::app {
namespace {

using Order = BootstrapInitializePriority;

// Raised from any thread, even after the routine that waits for it has gone.
class Signal {
public:
    // Const, because a lambda that captures a signal by copy holds it as const. The write goes
    // through the pointer to the shared flag, so the member itself stays as it is.
    void Raise() const { *_raised = true; }
    // The condition takes its own copy of the pointer and not this, so it does not depend on the
    // signal object staying alive. It reads a stored flag, so a raise that comes before the wait
    // begins still counts.
    Wait Arrival() const {
        return Until([raised = _raised] { return raised->load(); });
    }

private:
    // Copies of a signal share this one flag, and the last holder frees it. Nothing sets it back
    // to false, so each wait needs a new signal.
    std::shared_ptr<std::atomic<bool>> _raised = std::make_shared<std::atomic<bool>>(false);
};

class EngineServicesInitializer : public SimpleBootstrapInitializer {
    Order InitPriority() const override { return Order::EngineServices; }

    Routine InitAsync() override {
        // The await has to be inside the try, so that a failure that comes later in the routine is
        // caught as well as one at the call.
        try {
            co_await Sdks::Current().onlineServices->Initialize(_environment);
        } catch (const std::exception&) {
            // The game plays just as well without them.
        }
    }

    std::string _environment = "production";
};

class AndroidPushNotificationsPermissionRequestInitializer : public SimpleBootstrapInitializer {
    static constexpr const char* PERMISSION_POST_NOTIFICATIONS = "android.permission.POST_NOTIFICATIONS";

    Order InitPriority() const override { return Order::PushNotificationsPermission; }

    Routine InitAsync() override {
        const Signal answered;
        // If the permission is granted already, the callback runs before Request returns, and the
        // wait below finds the flag raised. The result is ignored: startup goes on after a refusal
        // too.
        UserPermissionRequester::Request(PERMISSION_POST_NOTIFICATIONS,
                                         [answered](PermissionRequestResult) { answered.Raise(); });
        co_await answered.Arrival();
    }
};

class CrashAnalyticsInitializer : public SimpleBootstrapInitializer {
    Order InitPriority() const override { return Order::CrashAnalyticsSdk; }

    Routine InitAsync() override {
        RegisterAsResident();
        const Signal checked;
        Sdks::Current().crashAnalytics->CheckAndFixDependencies([checked](int status) {
            if (status != ICrashAnalyticsSdk::kAvailable) {
                LogError("Could not resolve all dependencies of the crash and analytics platform: {}", status);
            }
            // Raised whatever the status is. A failed check is logged, but it does not hold up the
            // routine.
            checked.Raise();
        });
        co_await checked.Arrival();
    }
};

class AdsSdkInitializer : public SimpleBootstrapInitializer {
    Order InitPriority() const override { return Order::AdsSdk; }

    Routine InitAsync() override {
        RegisterAsResident();
        const Signal finished;
        Sdks::Current().ads->Initialize(
            {.appKey = BuildConstants::AdsAppKey, .verboseLog = true, .autoCacheRewardedVideo = true},
            [finished](const std::vector<std::string>& errors) {
                // Comes before the branch, because both outcomes must end the wait and the
                // successful one returns early.
                finished.Raise();
                if (errors.empty()) return LogInfo("The advertising SDK is initialized");
                LogError("The advertising SDK's initialization failed: {}", core::ToStringAll(errors, ","));
            });
        co_await finished.Arrival();
    }
};

class AssetSystemInitializer : public SimpleBootstrapInitializer {
    Order InitPriority() const override { return Order::AssetSystem; }

    Routine InitAsync() override {
        RegisterAsResident();
        // There is no time limit: the routine lasts until the asset packs report that they are
        // ready.
        co_await Until([] { return Sdks::Current().assetPacks->IsReady(); });
    }
};

class AttributionInitializer : public SimpleBootstrapInitializer {
    Order InitPriority() const override { return Order::Attribution; }

    Routine InitAsync() override {
        RegisterAsResident();
        // Connects once at startup, and the subscription below connects again each time the pause
        // ends.
        AttributionConnect();
        World::Current().OnPause.Subscribe(this, [](bool paused) {
            if (!paused) AttributionConnect();
        });
        // With no co_await in it, this is a plain function. Its work is done during the call, and
        // the empty routine leaves nothing to wait for.
        return {};
    }

    static void AttributionConnect() { Sdks::Current().attribution->Connect(BuildConstants::AttributionApiKey); }
};

}  // namespace

MG_COMPONENT(EngineServicesInitializer, SimpleBootstrapInitializer, _environment);
MG_COMPONENT(AndroidPushNotificationsPermissionRequestInitializer, SimpleBootstrapInitializer);
MG_COMPONENT(CrashAnalyticsInitializer, SimpleBootstrapInitializer);
MG_COMPONENT(AdsSdkInitializer, SimpleBootstrapInitializer);
MG_COMPONENT(AssetSystemInitializer, SimpleBootstrapInitializer);
MG_COMPONENT(AttributionInitializer, SimpleBootstrapInitializer);

}  // namespace mg::app
