// Makes the music follow the window on the screen.
#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/component.hpp"

namespace mg::app {

class ISoundService;

// What the window manager, which lives above this folder, tells the music: the name of each window's type.
class IWindowTypeEvents {
public:
    virtual ~IWindowTypeEvents() = default;

    Event<std::string_view> OnWindowTypeShown;
    Event<std::string_view> OnWindowTypeClosed;
};

class BackgroundMusicChanger : public Tracked {
public:
    BackgroundMusicChanger(ISoundService& soundService, IWindowTypeEvents& windowsManager);
};

class BackgroundMusicPlayer : public Component {
    void OnAwake() override;
    void CreateChanger();

    // If unset, the scene's own.
    Handle<IWindowTypeEvents> _windowsManager;
    std::optional<BackgroundMusicChanger> _backgroundMusicChanger;
};

}  // namespace mg::app
