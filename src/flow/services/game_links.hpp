// The game's own links, which the server puts on the buttons of its adverts: game://store, game://store/GOLD,
// game://adventure.
#pragma once

#include <string_view>

namespace mg::ui {
class WindowsManager;
}

namespace mg::flow {

// Opens the window that the link names. False, with a warning, for a link that names none.
bool FollowGameLink(ui::WindowsManager& windowsManager, std::string_view link);

// From now on the links that the game opens go to this window manager, while it lives.
void FollowGameLinksWith(ui::WindowsManager& windowsManager);

}  // namespace mg::flow
