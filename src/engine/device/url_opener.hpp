#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mg::inline engine {

// Hands addresses to the user's browser or mail program. Many come from the server, so only web and mail addresses and
// the game's own store link are let through.
class UrlOpener {
public:
    static UrlOpener& Current();

    // Without this, as in tests and under the driver, addresses are only recorded.
    void UseDesktop() { _usesDesktop = true; }
    void AllowStoreLink(std::string link) { _storeLink = std::move(link); }

    // False, with a warning, if the address is refused or nothing can open it.
    bool Open(std::string_view url);
    // The same, for a page in the browser: a mail or store address is refused too.
    bool OpenWebPage(std::string_view url);
    // Every address let through in this run.
    const std::vector<std::string>& Opened() const { return _opened; }

private:
    bool IsAllowed(std::string_view url) const;
    static bool IsWebPage(std::string_view url);

    bool _usesDesktop = false;
    std::string _storeLink;
    std::vector<std::string> _opened;
};

}  // namespace mg::inline engine
