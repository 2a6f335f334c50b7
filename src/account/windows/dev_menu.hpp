// The developer panel of the settings window: the servers to log out to, the other main scene, the trailer, and the
// switch of the lobby's developer tools. A release build never shows it.
#pragma once

#include <optional>

#include "app/uri.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class ClipPlayer;
}

namespace mg::net {
class AppService;
}

namespace mg::ui {
class ToggleButton;
}

namespace mg::account {

class DevMenu : public Component {
public:
    // True shows the panel with "ShowDevMenu"; false plays "HideDevMenu", which puts it away.
    void SetActive(bool isActive);

    void OnLogOutButtonPressed();
    void OnLoginDevButtonPressed();
    void OnLoadNewUIToggleButtonStateChanged(bool isActive);
    void ScheduleTrailerStart();
    void OnDeveloperOptionsToggleChanged(bool isActive);

private:
    void OnAwake() override;

    Handle<net::AppService> AppService;
    Handle<ClipPlayer> _animation;
    Handle<ui::ToggleButton> loadNewUIScene;
    Handle<ui::ToggleButton> _developerOptions;
    std::optional<app::Uri> _serverUri;
    bool _awake = false;
};

}  // namespace mg::account
