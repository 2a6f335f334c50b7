/*
 * Fills the head's labels, picture and bar from protocol data. Init shows the nick and avatar it
 * is given and, for the signed-in player's own uncached profile, subscribes to the shared
 * UserProfile. Those subscriptions call back into this object, so OnDestroy drops them.
 */
#include "account/windows/profile_user_info.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "protocol/account/profile.hpp"
#include "ui/kit/widget_extensions.hpp"

namespace mg::account {

MG_COMPONENT(ProfileUserInfo, Component, _nameLabel, _level, _experience, _avatar, _experienceBar);

void ProfileUserInfo::Init(const protocol::profile::UserProfile& profile, bool isCached) {
    _nameLabel->SetLiteral(profile.nick);
    ShowAvatar(profile.avatarId);

    // Dropped before the check below, so that after a second Init with someone else's profile the
    // signed-in player's changes no longer overwrite it.
    _nicknameChanged = {};
    _avatarChanged = {};
    _signedIn = UserProfile::Shared();
    if (isCached || profile.id != _signedIn->UserId.Value()) return;
    _nicknameChanged =
        _signedIn->Nickname.OnValueChanged.Subscribe([this](const std::string& nick) { _nameLabel->SetLiteral(nick); });
    _avatarChanged = _signedIn->AvatarId.OnValueChanged.Subscribe([this](int avatarId) { ShowAvatar(avatarId); });
}

void ProfileUserInfo::SetLevel(int level) {
    _level->SetText(std::to_string(level));
}

void ProfileUserInfo::SetExperience(const protocol::profile::UserExperience& exp) {
    SetLevel(exp.level);
    // The figures are running totals, while the bar shows progress within the level: 150 now, with
    // levels at 100 and 300, gives 50 of 200 and a quarter of the bar.
    const auto earned = std::int64_t(exp.currExperience) - exp.currLevelExperience;
    const auto range = std::int64_t(exp.nextLevelExperience) - exp.currLevelExperience;
    if (range <= 0) {
        _experienceBar->fillAmount = 1;
        _experience->SetText(app::L10n("user_info_level_max_points_reached_label"));
        return;
    }
    // The clamp bounds the bar alone; the text below shows the figures as they came.
    _experienceBar->fillAmount = std::clamp(float(double(earned) / double(range)), 0.f, 1.f);
    _experience->SetText(fmt::format("{} / {}", earned, range));
}

// Its labels go before its memory does, and a change meanwhile must not reach them.
void ProfileUserInfo::OnDestroy() {
    _nicknameChanged = {};
    _avatarChanged = {};
}

void ProfileUserInfo::ShowAvatar(int avatarId) {
    ui::ImageExtensions::SetSprite(
        *_avatar, app::ResourceManager::Exists() ? app::ResourceManager::Instance().GetUserAvatar(avatarId) : Sprite());
}

}  // namespace mg::account
