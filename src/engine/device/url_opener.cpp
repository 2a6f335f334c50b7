/*
 * Decides where an address may go. Open tries the game's own links first, then refuses what
 * IsAllowed does not accept, records the rest, and passes it to the store handler or, if the
 * desktop is in use, to SDL. CanOpen applies the same tests without acting, and OpenWebPage puts a
 * narrower test before Open.
 */
#include "engine/device/url_opener.hpp"

#include <algorithm>
#include <cctype>

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>

#include "engine/device/log.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {

UrlOpener& UrlOpener::Current() {
    return World::Current().Local<UrlOpener>();
}

namespace {

bool HasScheme(std::string_view url, std::string_view scheme) {
    const auto lower = [](unsigned char c) { return char(std::tolower(c)); };
    return url.size() > scheme.size() && std::ranges::equal(url.substr(0, scheme.size()), scheme, {}, lower);
}

bool IsPrintable(std::string_view url) {
    // A NUL counts as a control character too; it would cut the address short at c_str().
    return !url.empty() && std::ranges::none_of(url, [](unsigned char c) { return std::iscntrl(c); });
}

}  // namespace

bool UrlOpener::IsWebPage(std::string_view url) {
    return IsPrintable(url) && (HasScheme(url, "https://") || HasScheme(url, "http://"));
}

bool UrlOpener::IsGameLink(std::string_view url) {
    return IsPrintable(url) && HasScheme(url, std::string(kGameScheme) + "://");
}

bool UrlOpener::IsAllowed(std::string_view url) const {
    // The store link must match exactly, case included. While none is set it matches nothing, as
    // IsPrintable refuses an empty address.
    return IsWebPage(url) || (IsPrintable(url) && (HasScheme(url, "mailto:") || url == _storeLink));
}

bool UrlOpener::OpenWebPage(std::string_view url) {
    if (!IsWebPage(url)) {
        LogWarning("Refused to open a page whose address is not for the web");
        return false;
    }
    return Open(url);
}

bool UrlOpener::CanOpen(std::string_view url) const {
    // The desktop is not asked, so Open may still fail after a true answer.
    return IsGameLink(url) ? bool(_gameLinkHandler) : IsAllowed(url);
}

bool UrlOpener::Open(std::string_view url) {
    if (IsGameLink(url)) {
        if (!_gameLinkHandler) {
            LogWarning("Nothing in the game follows the link {}", url);
            return false;
        }
        _gameLinkHandler(url);
        return true;
    }
    if (!IsAllowed(url)) {
        LogWarning("Refused to open an address that is not for the web, mail or the store");
        return false;
    }
    // Recorded before any attempt, so the list also holds store links given to the handler and
    // addresses SDL failed to open. The copy also gives SDL the terminated string that a view does
    // not promise.
    _opened.emplace_back(url);
    if (_storeLinkHandler && url == _storeLink) {
        _storeLinkHandler(url);
        return true;
    }
    // SDL starts the desktop's opener with the address as its one argument, without a shell.
    if (_usesDesktop && SDL_OpenURL(_opened.back().c_str()) != 0) {
        LogWarning("Cannot open an address: {}", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace mg::inline engine
