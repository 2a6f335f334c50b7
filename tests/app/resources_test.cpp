/*
 * Checks how ResourceManager finds sprites, colours and sounds by key, and how Pool reuses its
 * objects. The manager is reached through one static instance, which is set up by Init from a
 * template or by a manager component placed in a scene. A missing sprite raises a warning and not
 * an exception, so the tests look at TakeWarnings beside the results. The first test walks the
 * shipped server data, so a name added there without a picture makes it fail.
 */
#include "app/resources/pool.hpp"
#include "app/resources/resource_manager.hpp"
#include "engine/world_fixture.hpp"
#include "protocol/cards/shop.hpp"
#include "protocol/modes/quest.hpp"
#include "protocol/table/card_model.hpp"
#include "server/catalogue/account_terms.hpp"
#include "server/catalogue/shipped_data.hpp"

namespace mg::app {
namespace {

using Resources = WorldTest;
using protocol::card::HeroClass;

TEST_F(Resources, EverythingThatTheServerNamesHasASprite) {
    ResourceManager::Init(Template("app/ResourceManager"));
    const auto& resources = ResourceManager::Instance();
    const auto& catalogue = server::ShippedCatalogue();

    // An empty Sprite means that nothing was found, so the sprites are gathered first and searched
    // for an empty one at the end.
    std::vector<Sprite> found{resources.GetLockAvatarBackground(),  resources.GetAttackTypeSprite(true),
                              resources.GetAttackTypeSprite(false), resources.GetCardBackSprite(0),
                              resources.GetLeagueIcon(0),           resources.GetUserAvatar(0),
                              resources.GetUserAvatarFrame(0),      resources.GetCoinSprite("GOLD"),
                              resources.GetLocaleSprite("pt"),      resources.GetArtifactIcon({.name = "marrow_key"}),
                              resources.GetRandomLevelSprite()};
    for (const auto& unit : catalogue.Units()) found.push_back(resources.GetUnitAvatar(unit.name));
    for (const auto& spell : catalogue.Spells()) found.push_back(resources.GetSprite(spell.name));
    // A hero needs four pictures under the one name: avatar, ability, class and deck.
    for (const auto& hero : catalogue.Heroes()) {
        found.insert(found.end(), {resources.GetUnitAvatar(hero.name), resources.GetHeroAbilitySprite(hero.name),
                                   resources.GetClassSprite(hero.name), resources.GetDeckAvatarSprite(hero.name)});
    }
    for (const auto& zone : server::ShippedAdventure().zones) found.push_back(resources.GetZonePreview(zone.name));
    // Avatars, frames and card backs go by id and come from the account terms, not from the
    // catalogue.
    const auto terms = server::AccountTerms::Load(server::ShippedDirectory());
    for (const auto& avatar : terms.avatars) found.push_back(resources.GetUserAvatar(avatar.id));
    for (const auto& frame : terms.frames) found.push_back(resources.GetUserAvatarFrame(frame.id));
    for (const auto& back : terms.cardBacks) found.push_back(resources.GetCardBackSprite(back.id));
    // Walking the enum's members brings a newly added safe type or hero class under the check by
    // itself.
    for (const auto type : protocol::MembersOf<protocol::shop::SafeType>())
        found.push_back(resources.GetSafeSprite(type));
    for (const auto heroClass : protocol::MembersOf<HeroClass>()) {
        found.insert(found.end(), {resources.GetAvatarBackground(heroClass), resources.GetInfoBackground(heroClass)});
    }
    EXPECT_THAT(found, testing::Not(testing::Contains(Sprite())));
    // The zero value is no member of the enum: it gives no background, and the check after it
    // shows that it raises no warning either.
    EXPECT_FALSE(resources.GetAvatarBackground(HeroClass{}));
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());

    EXPECT_EQ(resources.GetUnitAvatar("Knight", 1).Name(), "units/knight_skin1");
    // Knight has no skin 2, so the lookup falls back to skin 0 and leaves one warning with the key
    // that was asked for. TakeWarnings emptied the list just before, so nothing older is in it.
    EXPECT_EQ(resources.GetUnitAvatar("Knight", 2), resources.GetSprite("units-knight_skin0"));
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre("Can`t find sprite with key: units-knight_skin2"));
}

TEST_F(Resources, AManagerInASceneLeavesAResidentCopyOfItself) {
    // Keys are the last part of an asset's path and ignore case: DISC overrides disc, good answers
    // to Good, and battle/sword to Sword. The override wins over the sprite that the levels list
    // brings under the same key.
    Make(R"(<Object><ResourceManager levels="ui/disc, ui/halo" overrideSprites="DISC = ui/rays" colors="good = green"
                                     sounds="battle/sword"/></Object>)");
    ASSERT_EQ(world.FindAll<ResourceManager>().size(), 1u);
    auto& resources = ResourceManager::Instance();
    EXPECT_EQ(resources.GetSprite("disc").Name(), "ui/rays");
    EXPECT_EQ(resources.GetColor("Good"), Color::Parse("green"));
    EXPECT_EQ(resources.GetSound("Sword").Name(), "battle/sword");
    // The call moves on before it answers, so the first one gives the second level, and after the
    // last level it starts over.
    EXPECT_EQ(resources.GetNextLevelSprite().Name(), "ui/halo");
    EXPECT_EQ(resources.GetNextLevelSprite().Name(), "ui/disc");
}

TEST_F(Resources, ARepeatedKeyIsAnErrorAndLeavesNoManager) {
    // The two lists share one set of keys, so disc clashes although each list names it once.
    DefineAsset("templates/twice.xml", R"(<Object><ResourceManager sprites="ui/disc" levels="ui/disc"/></Object>)");
    EXPECT_THROW(ResourceManager::Init(Template("twice")), std::invalid_argument);
    // A manager that failed half way must not stay behind as the instance.
    EXPECT_FALSE(ResourceManager::Exists());
}

TEST_F(Resources, APoolHandsOutWhatWasReturnedBeforeItMakesMore) {
    DefineAsset("templates/item.xml", "<Object/>");
    auto& pool = Make(R"(<Object><Pool poolableObject="item"/></Object>)").Get<Pool>();
    SceneObject& list = SceneObject::Create("List");
    SceneObject& first = pool.GetObject(list);
    pool.ReturnToPool(first.Get<PoolableObject>());
    // The returned object comes out again still inactive, so whoever takes it has to activate it.
    EXPECT_EQ(&pool.GetObject(list), &first);
    EXPECT_FALSE(first.Active());
    // The one returned object is out again, so this call has to make another.
    EXPECT_NE(&pool.GetObject(list), &first);
}

}  // namespace

}  // namespace mg::app
