/*
 * Checks the card views of the interface against templates and small pieces of XML. The unit tests
 * drive skeleton containers and stat labels directly. The spell tests put a catalogue of one card
 * into the world first and then compare the whole look of the card as a single string. Several
 * tests reuse one view through many Init calls, because what must not survive from the call before
 * is part of what they check.
 */
#include "protocol/cards/cards.hpp"
#include "battle/engine/core/card_models.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/render/group.hpp"
#include "engine/render/image.hpp"
#include "ui/kit/cards/card_catalog.hpp"
#include "ui/kit/cards/card_skeleton_pools.hpp"
#include "ui/kit/cards/spell_card_view.hpp"
#include "ui/kit/cards/unit_skeleton_container.hpp"
#include "ui/kit/cards/unit_stats.hpp"
#include "ui/kit/kit_fixture.hpp"
#include "ui/kit/lock_item_manager.hpp"

namespace mg::ui {
namespace {

using protocol::card::HeroClass;
using protocol::card::SpellCard;
using protocol::card::UnitCard;
using protocol::cards::SpellCardInfo;
using protocol::cards::UnitCardInfo;

using UnitViews = KitTest;

// The override for "knight" must be found for "Knight", so case does not count. It names no skin
// and serves skin 0 here, while skin 1 has an entry of its own.
TEST_F(UnitViews, AContainerKeepsItsUnitUntilAnotherIsAskedForAndPlacesItBySkin) {
    auto& container = Spawn(R"(
        <UnitSkeletonContainer>
          <unitOffsetOverride unit="knight" offset="1 1"/>
          <unitOffsetOverride unit="Knight" skinNumber="1" offset="2 2"/>
        </UnitSkeletonContainer>)")
                          .Get<UnitSkeletonContainer>();
    // There is no unit yet, and locking and clearing must both cope with that.
    container.SetLocked(true);
    container.Clear();

    container.Init("Knight", HeroClass::COMMON, false, 1);
    container.SetLocked(true);
    // Asks again with the same four arguments. The unit has to keep the colour it had when locked;
    // one made anew would not be the object that was tinted.
    container.Init("Knight", HeroClass::COMMON, false, 1);
    EXPECT_EQ(container.CurrentUnit()->UiSkeleton()->color.r, 0.3f) << "the same unit is not made again";
    EXPECT_EQ(container.CurrentUnit()->Object().position, Vec2(2));

    container.Init("Knight", HeroClass::COMMON, false, 0);
    EXPECT_EQ(container.CurrentUnit()->UiSkeleton()->SkinNumber(), 0);
    EXPECT_EQ(container.CurrentUnit()->Object().position, Vec2(1));

    // No override names this unit, so its place to the left has to come from elsewhere than the
    // container's XML.
    container.Init("RailGun", HeroClass::COMMON, true, 0);
    EXPECT_LT(container.CurrentUnit()->Object().position.x, 0);
    EXPECT_TRUE(container.CurrentUnit()->UiSkeleton()->frozen);
    // After three different looks only the last is still a child: the units before it have left
    // the container.
    EXPECT_EQ(container.Object().ChildCount(), 1);
}

// The group is held by reference across Clear, which works because the skeleton goes back to its
// pool and is not destroyed. If it stayed grey there, the next container to borrow it would show a
// locked unit.
TEST_F(UnitViews, ALockedLookDoesNotFollowAUnitIntoThePool) {
    auto& container = *Template("kit/cards/unit_stand").Instantiate().FindInChildren<UnitSkeletonContainer>();
    container.SetLocked(true);
    container.Init("Golem", HeroClass::WITCH, false, 0);
    const Group& look = container.CurrentUnit()->UiSkeleton()->Object().Get<Group>();
    EXPECT_TRUE(look.grey);
    EXPECT_EQ(The<Image>("Background").Shown().Name(), "info/witch_bg");
    container.Clear();
    EXPECT_FALSE(look.grey);
}

// The prefetched Golem is not the first to be shown: the Knight comes between and must be gone
// once the Golem is asked for.
TEST_F(UnitViews, ARewardWearsItsSkin) {
    auto& reward = Spawn("<UnitRewardSkeletonContainer/>").Get<UnitRewardSkeletonContainer>();
    reward.Prefetch("Golem");
    reward.Init("Knight", 0);
    reward.Init("Golem", 1);
    EXPECT_EQ(The<Skeleton>("Golem").SkinNumber(), 1);
    EXPECT_FALSE(IsVisible("Knight"));
}

TEST_F(UnitViews, StatsAnnounceOnlyWhatTheNextLevelAdds) {
    auto& stats = Template("kit/cards/unit_stats").Instantiate<UnitStats>();
    // Attack stays at 3 and health goes from 5 to 7, so the only gain to announce is +2. The card
    // has no ability, which leaves that amount empty and its item locked.
    UnitCardInfo info{.unitCard = UnitCard{.attackValue = 3, .healthValue = 5},
                      .nextLevelAttackValue = 3,
                      .nextLevelHealthValue = 7,
                      .isUserOwned = true};
    stats.Init(info, true);
    EXPECT_EQ(Label(stats, "NextLevel"), "Next level:  +2");
    EXPECT_EQ(Label(stats, "Ability/Amount"), "");
    EXPECT_TRUE(Part<LockItemManager>(stats, "Ability").Locked());

    EXPECT_EQ(stats.BuildNextLevelStatsLabel(info, false), "");
    info.isUserOwned = false;
    EXPECT_EQ(stats.BuildNextLevelStatsLabel(info, true), "Find this card to train it.");
    // Without a next health value there is no level to announce, and even the hint to find the
    // card disappears.
    info.nextLevelHealthValue = 0;
    EXPECT_EQ(stats.BuildNextLevelStatsLabel(info, true), "");
    // An info that has nothing filled in is refused with an exception.
    EXPECT_THROW(stats.Init(UnitCardInfo{}, true), std::invalid_argument);
}

TEST_F(UnitViews, AUnitWithoutAnAbilityShowsNoStarAndOneWithItShowsItsValue) {
    auto& stats = Template("kit/cards/unit_stats").Instantiate<UnitStats>();
    const SceneObject& star = Part<LockItemManager>(stats, "Ability").Object();
    // The middle number is the ability's: 0 hides the star, 2 shows it with its amount.
    stats.Init(3, 0, 5);
    EXPECT_FALSE(star.Active());
    stats.Init(3, 2, 5);
    EXPECT_TRUE(star.Active());
    EXPECT_EQ(Label(stats, "Ability/Amount"), "2");
}

TEST_F(UnitViews, AStatSparklesWhenItsAnnouncedGainHasCome) {
    auto& stat = Spawn(R"(<Stat statText="Value" levelUpParticles="Sparks"><Text name="Value"/>
                            <ParticleSystem name="Sparks" sprites="particles/star" bursts="3"/></Stat>)")
                     .Get<Stat>();
    stat.UpdateStat(4, 1);
    EXPECT_EQ(Label(stat, "Value"), "4 + 1");
    EXPECT_FALSE(Part<ParticleSystem>(stat, "Sparks").IsPlaying());
    // The gain of 1 announced before has now become part of the value, 4 + 1 = 5, and that is what
    // sets off the sparks. The announcement alone does not.
    stat.UpdateStat(5, 0);
    EXPECT_TRUE(Part<ParticleSystem>(stat, "Sparks").IsPlaying());
    stat.UpdateStat(0, 0);
    EXPECT_FALSE(stat.Object().Active());
}

class SpellCards : public KitTest {
protected:
    // Knows "Hex" and answers null for every other name, which is how a test gets a card the
    // catalogue lacks.
    struct Catalog : ICardCatalog {
        const SpellCardInfo* GetSpellCardInfo(std::string_view name) const override {
            return name == "Hex" ? &hex : nullptr;
        }
        HeroClass GetCardHeroClass(std::string_view) const override { return HeroClass::COMMON; }

        // {0} is filled with the effect's power and {2} with its number of targets, so this card
        // reads "Less 4 on 1".
        SpellCardInfo hex{.spellCard = Card("Hex", 4), .title = "A Hex", .description = "Less {0} on {2}"};
    };

    static SpellCard Card(std::string name, int power) {
        return {.name = std::move(name),
                .cost = 2,
                .heroClass = HeroClass::WITCH,
                .effects = {protocol::card::SpellCardEffect{.primaryEffectValue = power, .targetNumberValue = 1}}};
    }
    // The frame or back, then the words.
    std::string Look() {
        std::string look;
        for (const Image* image : view.Object().FindAllInChildren<Image>()) {
            // The picture behind the cost is skipped. Each other image adds its short name and a
            // space, and each text follows a bar, as in "spell_witch hex |A Hex|Less 4 on 1|2".
            if (image->Object().name != "Cost") look += std::string(image->Shown().ShortName()) + " ";
        }
        for (const Text* text : view.Object().FindAllInChildren<Text>()) look += "|" + text->PlainText();
        return look;
    }
    bool Locked() const { return view.Object().Get<LockItemManager>().Locked(); }

    // Must stay declared before the view: members are initialized in this order, so the catalogue
    // is in the world when the card is instantiated. The reference points into the catalogue, so a
    // test can change the text the card will read.
    SpellCardInfo& hex = static_cast<Catalog&>(World::Current().Provide<ICardCatalog>(std::make_shared<Catalog>())).hex;
    SpellCardView& view = Template("kit/cards/spell_card").Instantiate<SpellCardView>();
};

TEST_F(SpellCards, AGoldCardBorrowsItsAnimatedIconUnlessThePoolIsOff) {
    view.Init(hex);
    EXPECT_EQ(Look(), "spell_witch hex |A Hex|Less 4 on 1|2");
    EXPECT_TRUE(Locked());

    view.forceGoldSkin = true;
    // The flag is set on a view already shown, and the test calls Init again before it looks for
    // gold.
    view.Init(hex);
    EXPECT_THAT(Look(), testing::StartsWith("spell_witch_gold"));
    EXPECT_EQ(The<Skeleton>("GoldIcon").FindSlot("icon")->attachment.Name(), "spells/hex");
    view.InitCardBackOnly(2);
    EXPECT_EQ(Look(), "card_back_2 card_gilding ");

    auto& pool = ScenePool<SpellCardSkeletonUIPool>();
    pool.disabled = true;
    view.Init(hex);
    EXPECT_FALSE(IsVisible("GoldIcon"));
    // The one animated icon that was borrowed is back under the pool's object.
    EXPECT_EQ(pool.Object().ChildCount(), 1);
}

TEST_F(SpellCards, InBattleACardShowsItsOwnNumbersItsBackOrASecret) {
    const auto show = [&](protocol::Ref<SpellCard> card, bool secret) {
        view.Init(battle::SpellCardStateModel({.spellCard = std::move(card)}), secret);
        EXPECT_FALSE(Locked());
        return Look();
    };
    // The battle card's own power of 9 replaces the catalogue's 4, while title and wording still
    // come from the catalogue.
    EXPECT_EQ(show(Card("Hex", 9), false), "spell_witch hex |A Hex|Less 9 on 1|2");
    // An unknown card leaves the look of the one before it and only writes to the log. That entry
    // must not count as an error, as the test announces none.
    EXPECT_EQ(show(Card("Mend", 1), false), "spell_witch hex |A Hex|Less 9 on 1|2");
    EXPECT_TRUE(Logged("CAN`T find card Mend"));
    // With no card to show, the flag decides between a plain back and the card for a secret.
    EXPECT_EQ(show(nullptr, false), "card_back_0 ");
    EXPECT_EQ(show(nullptr, true), "spell_common secret |Secret|Lies in wait for the right moment.|?");

    // No value belongs to {7}. The text must then appear as written, and Init must not throw.
    hex.description = "Broken {7}";
    EXPECT_THAT(show(Card("Hex", 9), false), testing::HasSubstr("Broken {7}"));
}

}  // namespace
}  // namespace mg::ui
