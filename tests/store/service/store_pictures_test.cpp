// The pictures that the store looks up by name: every safe and amplification has its animation, every pack its icon.
#include "app/resources/resource_manager.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/world_fixture.hpp"
#include "protocol/cards/shop.hpp"
#include "ui/units/skeleton_ui_pool_item.hpp"

namespace mg::store {
namespace {

using StorePictures = WorldTest;

// Goes through the members of the enum itself, so a type that is added without an animation fails
// here.
TEST_F(StorePictures, EverySafeTypeHasItsOwnSafeThatWaitsAndOpens) {
    app::ResourceManager::Init(Template("app/ResourceManager"));
    SceneObject& root = Make("<Object size=\"400 400\"/>");
    std::vector<int> skins;
    for (const auto type : protocol::MembersOf<protocol::shop::SafeType>()) {
        // The enum member's name is also the name of its animation.
        const std::string name = fmt::format("{}", type);
        SceneObject& safe = app::ResourceManager::Instance().GetAnimation(name, root);
        // The assertion ends the test on null, since the lines after it go through the pointer.
        auto* skeleton = safe.Get<ui::SkeletonUIPoolItem>().UiSkeleton();
        ASSERT_NE(skeleton, nullptr) << name;
        EXPECT_EQ(skeleton->GetFigure().Name(), "Safe");
        EXPECT_NE(skeleton->SetAnimation(0, "idle", true), nullptr) << name;
        EXPECT_NE(skeleton->SetAnimation(1, "open", false), nullptr) << name;
        // Collected in the order of the enum, so the list below also shows that no two types share
        // a skin.
        skins.push_back(skeleton->SkinNumber());
    }
    // BONUS to ADVERTISEMENT, each in its own colours.
    EXPECT_THAT(skins, testing::ElementsAre(1, 0, 2, 3, 4, 5));
}

TEST_F(StorePictures, AmplificationsAndPacksHavePictures) {
    app::ResourceManager::Init(Template("app/ResourceManager"));
    SceneObject& root = Make("<Object size=\"240 240\"/>");
    for (const auto type : protocol::MembersOf<protocol::shop::AmplificationType>()) {
        // The icon's name is the member's name in lower case: WEAK gives "amplification_weak".
        EXPECT_EQ(app::ResourceManager::Instance().getAmplificationIcon(type, root).name,
                  "amplification_" + core::ToLower(fmt::format("{}", type)));
    }
    const struct {
        std::string_view prefix;
        std::size_t count;
    } packs[] = {{"store/gold_pack_", 6}, {"store/gem_pack_", 2}, {"store/silver_pack_", 4}};
    // The counts are exact, so one picture too many fails just like a missing one.
    for (const auto& [prefix, count] : packs) EXPECT_EQ(Sprite::WithPrefix(prefix).size(), count) << prefix;
    // The lookups above must not have left a warning behind either.
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
}

}  // namespace
}  // namespace mg::store
