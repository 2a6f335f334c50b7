// The icon of the amplification that the player has running, if any.
#include "account/profile/user_profile.hpp"
#include "app/resources/resource_manager.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/scene/transform_ext.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::account::widgets {

// Keeps the icon and the theme in step with the profile's amplification, drawing once on awake and
// again at each change.
class ActiveAmplification : public Component {
    void OnAwake() override {
        _profile->Amplification.OnValueChanged.Subscribe(this, &ActiveAmplification::Refresh);
        Refresh();
    }

    void Refresh() {
        const auto& amplification = _profile->Amplification;
        const auto type = amplification.HasActive() ? std::optional(amplification.Value()) : std::nullopt;
        // std::exchange stores the new type and returns the old one, so an event that leaves the
        // type alone doesn't rebuild the icon. Waking with nothing active compares nullopt with
        // nullopt and skips the clearing too.
        if (std::exchange(_shown, type) != type) {
            core::Clear(*_iconRoot);
            if (type) app::ResourceManager::Instance().getAmplificationIcon(*type, *_iconRoot);
        }
        Object().Get<app::ThemeSwitcher>().ApplyTheme(type ? "active" : "");
    }

    Handle<SceneObject> _iconRoot;
    std::optional<protocol::shop::AmplificationType> _shown;
    std::shared_ptr<UserProfile> _profile = UserProfile::Shared();
};
MG_COMPONENT(ActiveAmplification, Component, _iconRoot);

}  // namespace mg::account::widgets
