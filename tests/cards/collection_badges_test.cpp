/*
 * Checks what number the collection badges and the training badge carry and when they show. The
 * fixture enters an account first; each test then spawns a small scene from markup and compares a
 * component's count with whether an object is active. Changes reach the components through the
 * card service, a server push or the state of the ads controller.
 */
#include "cards/collection/lvl_up_units_count.hpp"

#include "account/account_test.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/game_card_service.hpp"
#include "modes/ads/actions_counter.hpp"
#include "modes/ads/ads_reward_controller.hpp"

namespace mg::cards {
namespace {

class Badges : public account::AccountTest {
protected:
    Badges() { Enter(); }

    // Each call spawns another badge and leaves the earlier ones in the scene.
    LvlUpUnitsCount& Badge(bool heroes, bool units, bool spells) {
        return Spawn(fmt::format(R"(
            <Text>
              <LvlUpUnitsCount countText="." countHeroes="{}" countUnits="{}" countSpells="{}"/>
            </Text>)",
                                 heroes, units, spells))
            .Get<LvlUpUnitsCount>();
    }
    static bool Shown(const LvlUpUnitsCount& badge) { return badge.Object().Active(); }
};

// The starter owns one new unit, which is also ready for its next level, and one new spell.
TEST_F(Badges, EachBadgeCountsItsKindsAndANewUnitReadyForItsLevelCountsTwice) {
    const struct {
        bool heroes, units, spells;
        // The units alone give 1 new + 1 ready = 2, the spells 1, and all kinds together 0 + 2 + 1
        // = 3.
        int count;
    } cases[] = {{true, false, false, 0}, {false, true, false, 2}, {false, false, true, 1}, {true, true, true, 3}};
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("{} {} {}", each.heroes, each.units, each.spells));
        const LvlUpUnitsCount& badge = Badge(each.heroes, each.units, each.spells);
        EXPECT_EQ(badge.Count(), each.count);
        EXPECT_EQ(Shown(badge), each.count != 0);
    }
}

TEST_F(Badges, AHiddenBadgeComesBackWithThePushThatGivesItSomethingToCount) {
    LvlUpUnitsCount& spells = Badge(false, false, true);
    // This was the only new spell, so the count falls to 0 and the badge hides its own object.
    net::Service<game::GameCardService>().MarkNewCardAsShownRequest("Frostbite", game::CardType::SPELL);
    Wait(0.3);
    EXPECT_FALSE(Shown(spells));

    Do("server card Hex");
    Wait(0.3);
    // The badge has to hear the push while its object is inactive, so its listening must not
    // depend on being shown.
    EXPECT_TRUE(Shown(spells));
    EXPECT_EQ(spells.Object().Get<Text>().PlainText(), "1");
}

TEST_F(Badges, TheTrainingBadgeShowsOneOnlyWhileAVideoCanBeWatched) {
    using State = modes::AdsRewardController::State;
    auto& object = Spawn(R"(
        <Object>
          <AdsRewardController adsRewardType="Money"/>
          <ActionsCounter countText="Count" trainUnitForAdsRewardController="." content="Content"/>
          <Object name="Content"><Text name="Count"/></Object>
        </Object>)");
    auto& controller = object.Get<modes::AdsRewardController>();
    const auto& counter = object.Get<modes::ActionsCounter>();
    Step();
    // CanWatchVideo comes twice, so the badge must also return after a wait and go again.
    for (const State state : {State::CanWatchVideo, State::WaitingForVideo, State::CanWatchVideo,
                              State::WaitingForVideoClip, State::Unavailable}) {
        controller.ChangeState(state);
        const bool watchable = state == State::CanWatchVideo;
        EXPECT_EQ(counter.Count(), watchable ? 1 : 0);
        EXPECT_EQ(object.FindChild("Content")->Active(), watchable);
    }
}

}  // namespace
}  // namespace mg::cards
