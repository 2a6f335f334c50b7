// The head of a player's profile: nick, face, level and experience. Someone else's stays as it was shown; the signed-in
// player's follows later changes of nick and avatar.
#pragma once

#include <memory>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "protocol/account/profile_fwd.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::account {

class UserProfile;

class ProfileUserInfo : public Component {
public:
    // isCached keeps it from following the signed-in player.
    void Init(const protocol::profile::UserProfile& profile, bool isCached);
    void SetLevel(int level);
    // Also sets the level. With no range to climb the bar is full.
    void SetExperience(const protocol::profile::UserExperience& exp);

private:
    void OnDestroy() override;
    void ShowAvatar(int avatarId);

    // The nick; "name" is taken by the object itself.
    Handle<Text> _nameLabel, _level, _experience;
    Handle<Image> _avatar, _experienceBar;

    std::shared_ptr<UserProfile> _signedIn;
    Subscription _nicknameChanged, _avatarChanged;
};

}  // namespace mg::account
