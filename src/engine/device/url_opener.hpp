#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mg::inline engine {

// Hands addresses to the user's browser or mail program. Many come from the server, so only web and mail addresses and
// the game's own store link are let through. The game's own links (game://...) never leave the game, and the store link
// goes to whatever stands in for the store, where there is one.
class UrlOpener {
public:
    using GameLinkHandler = std::function<void(std::string_view link)>;
    using StoreLinkHandler = std::function<void(std::string_view link)>;
    static constexpr std::string_view kGameScheme = "game";

    static UrlOpener& Current();

    // Without this, as in tests and under the driver, addresses are only recorded.
    void UseDesktop() { _usesDesktop = true; }
    void AllowStoreLink(std::string link) { _storeLink = std::move(link); }
    // Whatever in the game follows its own links. Without one, such a link is logged and dropped.
    void HandleGameLinks(GameLinkHandler handler) { _gameLinkHandler = std::move(handler); }
    // Shows the store link where nothing on the desktop could open it.
    void HandleStoreLink(StoreLinkHandler handler) { _storeLinkHandler = std::move(handler); }

    // False, with a warning, if the address is refused or nothing can open it. A game link goes to the game's handler.
    bool Open(std::string_view url);
    // Whether Open lets it through, to the desktop or to the game.
    bool CanOpen(std::string_view url) const;
    // The same, for a page in the browser: a mail or store address is refused too.
    bool OpenWebPage(std::string_view url);
    // Every address let through to the desktop in this run.
    const std::vector<std::string>& Opened() const { return _opened; }

private:
    bool IsAllowed(std::string_view url) const;
    static bool IsWebPage(std::string_view url);
    static bool IsGameLink(std::string_view url);

    bool _usesDesktop = false;
    std::string _storeLink;
    GameLinkHandler _gameLinkHandler;
    StoreLinkHandler _storeLinkHandler;
    std::vector<std::string> _opened;
};

}  // namespace mg::inline engine
