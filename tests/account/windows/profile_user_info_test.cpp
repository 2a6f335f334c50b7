/*
 * Checks the header of a profile: the experience bar, the name and the portrait. Each test spawns
 * the template and feeds it through SetExperience or Init, while the fixture holds the shared
 * UserProfile signed in as player 7. Whether the header goes on following that profile depends on
 * the id and the cached flag given to Init.
 */
#include "account/windows/profile_user_info.hpp"

#include "account/profile/user_profile.hpp"
#include "app/resources/resource_manager.hpp"
#include "engine/assets/template.hpp"
#include "engine/render/image.hpp"
#include "protocol/account/profile.hpp"
#include "support/game_test.hpp"

namespace mg::account {
namespace {

using protocol::profile::UserExperience;

class ProfileHeader : public GameTest {
protected:
    ProfileHeader() {
        // The manager outlives a single test, so it is created by whichever test comes first and
        // reused by the others.
        if (!app::ResourceManager::Exists()) app::ResourceManager::Init(Template("app/ResourceManager"));
        signedIn.UserId.SetValue(7);
        signedIn.Nickname.SetValue("Wren");
    }

    ProfileUserInfo& Make() { return Spawn(R"(<Use template="account/profile_user_info"/>)").Get<ProfileUserInfo>(); }
    // Tells three states apart: an empty string for a hidden portrait, "?" for a visible one
    // without a sprite, and otherwise the sprite's name.
    static std::string AvatarShown() {
        if (!IsVisible("Portrait/Avatar")) return "";
        const Sprite& sprite = The<Image>("Portrait/Avatar").overrideSprite;
        return sprite ? sprite.Name() : "?";
    }

    UserProfile& signedIn = UserProfile::Instance();
};

TEST_F(ProfileHeader, TheBarFillsByTheClimbWithinTheLevelAndIsFullWhenThereIsNoneLeft) {
    // The fill is (now - from) / (to - from), so 30 / 150 = 0.2. When the next threshold is equal
    // to the current one or below it, as with 500 after 600, the bar is full rather than divided
    // by zero or negative.
    const struct {
        int level, from, now, to;
        float fill;
        std::string label;
    } cases[] = {{3, 100, 130, 250, 0.2f, "30 / 150"},
                 {1, 0, 0, 40, 0.f, "0 / 40"},
                 {20, 9000, 9400, 9000, 1.f, "Top level"},
                 {5, 600, 700, 500, 1.f, "Top level"}};
    auto& info = Make();
    for (const auto& [level, from, now, to, fill, label] : cases) {
        // Designated initializers have to follow the order of declaration, which differs from the
        // order of the table's columns.
        info.SetExperience(UserExperience{
            .level = level, .currExperience = now, .nextLevelExperience = to, .currLevelExperience = from});
        EXPECT_FLOAT_EQ(The<Image>("Bar/Fill").fillAmount, fill) << label;
        Do(fmt::format("expect Level {}\nexpect Bar/Value {}", level, label));
    }
}

TEST_F(ProfileHeader, OnlyTheSignedInPlayersLiveProfileFollowsTheirNickAndAvatar) {
    const struct {
        std::int64_t id;
        bool isCached, follows;
    } cases[] = {{7, false, true}, {7, true, false}, {8, false, false}};
    for (const auto& [id, isCached, follows] : cases) {
        // Undoes the "Renamed" left by the round before, so that the later change is a real one.
        signedIn.Nickname.SetValue("Wren");
        auto& info = Make();
        info.Init({.id = id, .nick = "Shown", .avatarId = 2}, isCached);
        Do("expect Name Shown");
        EXPECT_EQ(AvatarShown(), "avatars/avatar_2");

        signedIn.Nickname.SetValue("Renamed");
        signedIn.AvatarId.SetValue(5);
        Do(follows ? "expect Name Renamed" : "expect Name Shown");
        EXPECT_EQ(AvatarShown(), follows ? "avatars/avatar_5" : "avatars/avatar_2") << id << isCached;
        info.Object().DestroyNow();
    }
    // A header that is gone hears nothing.
    signedIn.Nickname.SetValue("Later");
}

TEST_F(ProfileHeader, AnAvatarWithoutAPictureIsHidden) {
    auto& info = Make();
    // No picture exists for 9999, so the portrait is switched off instead of staying visible
    // without a sprite, which would read "?".
    info.Init({.id = 8, .nick = "Shown", .avatarId = 9999}, false);
    EXPECT_EQ(AvatarShown(), "");
}

}  // namespace
}  // namespace mg::account
