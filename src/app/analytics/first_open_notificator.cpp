// Reports the very first start of the game, once however often its scene is loaded.
#include "app/analytics/analytics.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"

namespace mg::app {
namespace {

class FirstOpenNotificator : public Component {
    // Kept in the world and not in the component, so that a component made by a later load of the
    // scene finds the flag already set.
    struct Report {
        bool isEventReported = false;
    };

    void OnStart() override {
        bool& isEventReported = World::Current().Local<Report>().isEventReported;
        const bool isFirstOpen = Settings().FirstOpen;
        LogInfo("[FirstOpenNotificator] isFirstOpen={} isEventReported={}", core::ToText(isFirstOpen),
                core::ToText(isEventReported));
        // FirstOpen is only read here, so while it stays true the flag alone prevents a second
        // report.
        if (!isFirstOpen || isEventReported) return;

        LogInfo("[FirstOpenNotificator] Reporting FirstOpen to Analytics");
        Analytics::LogFirstOpen();
        // Written through the reference, and so into the world's own copy.
        isEventReported = true;
    }
};

}  // namespace

MG_COMPONENT(FirstOpenNotificator, Component);

}  // namespace mg::app
