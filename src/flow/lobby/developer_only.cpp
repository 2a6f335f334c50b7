// Keeps its object only in a development build whose developer options are switched on in the preferences.
#include "app/build_constants.hpp"
#include "app/settings/persistent_storage_service.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"

namespace mg::flow {

class DeveloperOnly : public Component {
public:
    static constexpr std::string_view PREFS_KEY_DEVELOPER_OPTIONS = app::BuildConstants::PREFS_KEY_DEVELOPER_OPTIONS;

private:
    void OnAwake() override {
        if (!app::BuildConstants::IsDevelopmentBuild ||
            !app::PreferenceStorageService().GetBool(PREFS_KEY_DEVELOPER_OPTIONS, false)) {
            Object().SetActive(false);
        }
    }
};
MG_COMPONENT(DeveloperOnly, Component);

}  // namespace mg::flow
