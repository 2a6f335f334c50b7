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

// Why no progress can be kept, and where.
struct StartFailure {
    enum class Reason {
        UnwritableDirectory,  // the folder cannot be made or written to
        UnopenableFile,       // a file of the saved progress cannot be opened or written
        InUse                 // another game is playing on the folder
    };
    Reason reason = Reason::UnwritableDirectory;
    std::filesystem::path path;
};

// Loads the screen that says so. It needs only the localization, which it starts in the system's language, and the
// world quits when the player has read it.
void ShowStartFailure(const StartFailure& failure);

class StartFailureScreen : public Component {
public:
    void OnQuitClicked();

private:
    void OnStart() override;
    void OnUpdate() override;

    Handle<Text> _message;
};

}  // namespace mg::app
