/*
 * Splits a link into a window name and an optional detail, and opens the matching window through
 * the windows manager. The handler given to the URL opener feeds links into the same function.
 */
#include "flow/services/game_links.hpp"

#include "engine/device/log.hpp"
#include "engine/device/url_opener.hpp"
#include "ui/windows/seams.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {

bool FollowGameLink(ui::WindowsManager& windowsManager, std::string_view link) {
    constexpr std::string_view prefix = "game://";
    std::string_view place = link.starts_with(prefix) ? link.substr(prefix.size()) : std::string_view{};
    const auto slash = place.find('/');
    const std::string_view window = place.substr(0, slash);
    const std::string_view detail = slash == std::string_view::npos ? std::string_view{} : place.substr(slash + 1);
    if (window == "store") {
        windowsManager.OpenStore(std::string(detail));
        return true;
    }
    if (window == "adventure" && detail.empty()) {
        windowsManager.OpenWindow(ui::WindowType::Adventure, ui::AdventureWindowParameters{});
        return true;
    }
    LogWarning("The game has no place for the link {}", link);
    return false;
}

void FollowGameLinksWith(ui::WindowsManager& windowsManager) {
    UrlOpener::Current().HandleGameLinks(
        [manager = Handle<ui::WindowsManager>(&windowsManager)](std::string_view link) {
            // The handle is tested at each link, since the handler can outlive the manager.
            if (manager) FollowGameLink(*manager, link);
        });
}

}  // namespace mg::flow
