/*
 * Keeps a list of sign-in platform items in step with the account links that the server reports.
 * Init drops the unavailable items, shows the rest as not linked, and asks the server while the
 * initialization theme is on. Later refreshes go through the same request but leave the theme
 * alone. Init has to come first, because applying links hands the profile service on to each item.
 */
#include "account/windows/link_application_fragment.hpp"

#include <algorithm>

#include "account/profile/user_profile_service.hpp"
#include "account/windows/link_application_item.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "net/hub/app_service.hpp"

namespace mg::account {
namespace {

}  // namespace

MG_COMPONENT(LinkApplicationFragment, Component, _linkApplicationItems, _stateThemeSwitcher);

void LinkApplicationFragment::Init(std::function<void()> onComplete) {
    _userProfileService = &net::AppService::Current().Get<UserProfileService>();
    DestroyNotAvailableLinkApplicationItems();
    if (_linkApplicationItems.empty()) {
        // With no items left nothing is requested: the theme says that the platform is not
        // supported, and the caller is completed at once.
        UpdateStateTheme();
        if (onComplete) onComplete();
        return;
    }
    // Gives the items the profile service and a defined state before the answer comes. If the
    // request fails, they stay shown as not linked.
    ResetLinkApplicationItemsState();
    SetInitializationStatus(true);
    RefreshLinkApplicationItemsState(Bound(this, [this, onComplete] {
        SetInitializationStatus(false);
        if (onComplete) onComplete();
    }));
}

void LinkApplicationFragment::DestroyNotAvailableLinkApplicationItems() {
    for (const Handle<LinkApplicationItem>& item : _linkApplicationItems) {
        if (item && !item->IsAvailable()) item->Object().DestroyNow();
    }
    // The items destroyed above now read as empty handles, so one sweep removes them together with
    // entries that were empty from the start.
    std::erase_if(_linkApplicationItems, [](const Handle<LinkApplicationItem>& item) { return !item; });
}

void LinkApplicationFragment::ResetLinkApplicationItemsState() {
    ApplyLinkApplicationItemsState({});
}

void LinkApplicationFragment::RefreshItems() {
    LogInfo("RefreshItems(): syncing current linkage status with server");
    // Stopping the waiting routine first means that several calls within one frame lead to a
    // single request.
    _refreshAccountLinksCoroutine.Stop();
    _refreshAccountLinksCoroutine = StartRoutine(RefreshNextFrame());
}

Routine LinkApplicationFragment::RefreshNextFrame() {
    co_await NextFrame();
    RefreshLinkApplicationItemsState({});
}

void LinkApplicationFragment::RefreshLinkApplicationItemsState(std::function<void()> onComplete) {
    if (!_userProfileService) {
        if (onComplete) onComplete();
        return;
    }
    _userProfileService->PlatformAccountLinkRequest(
        Bound(this, [this, onComplete](const protocol::profile::PlatformAccountLinkRespose* response) {
            LogInfo("resp: {}", response ? core::ProtoToString(*response) : "");
            // A missing or refused answer leaves the items as they were, yet onComplete still
            // runs, so Init never stays in its initialization theme because of a refusal.
            if (response && protocol::IsOk(*response)) ApplyLinkApplicationItemsState(response->accountLinks.ToVector());
            if (onComplete) onComplete();
        }));
}

void LinkApplicationFragment::ApplyLinkApplicationItemsState(
    const std::vector<protocol::profile::PlatformAccountLinkInfo>& links) {
    for (const Handle<LinkApplicationItem>& item : _linkApplicationItems) {
        if (!item) continue;
        // The first link with the item's platform counts. With links for other platforms only, the
        // search reaches the end and the item gets nullopt, meaning not linked.
        const auto link = std::ranges::find(links, item->GetPlatform(), &protocol::profile::PlatformAccountLinkInfo::platform);
        item->Init(link == links.end() ? std::nullopt : std::optional(*link), *_userProfileService);
    }
}

void LinkApplicationFragment::SetInitializationStatus(bool isInitialization) {
    _isInitialization = isInitialization;
    UpdateStateTheme();
}

void LinkApplicationFragment::UpdateStateTheme() {
    if (!_stateThemeSwitcher) return;
    // Having no items outranks the initialization flag.
    if (_linkApplicationItems.empty()) return _stateThemeSwitcher->ApplyTheme(NotSupportedByPlatformThemeId);
    _stateThemeSwitcher->ApplyTheme(_isInitialization ? InitializationThemeId : InitializationCompleteThemeId);
}

}  // namespace mg::account
