// Tells the player, in a window, why the game cannot start, when that is known before anything else has started.
#pragma once

#include <filesystem>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/handle.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::app {

// Loads the screen that says that no progress can be kept in the directory. It needs only the localization, which it
// starts in the system's language, and the world quits when the player has read it.
void ShowUnwritableDataDirectory(const std::filesystem::path& directory);

class StartFailureScreen : public Component {
public:
    void OnQuitClicked();

private:
    void OnStart() override;
    void OnUpdate() override;

    Handle<Text> _message;
};

}  // namespace mg::app
