// The pieces that the arena's windows fill from a record, on their own.
#include <gmock/gmock.h>

#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "modes/arena/windows/arena_top_window.hpp"
#include "modes/arena/windows/arena_window.hpp"
#include "support/game_test.hpp"

namespace mg::modes {
namespace {

namespace wire = protocol::arena;

class ArenaRows : public GameTest {
protected:
    // Writes to the shared profile, where the award list reads the player's league. A higher
    // number is a lower league.
    static void SetLeague(int league) {
        account::UserProfile::Instance().UserRank.UpdateLeagueRank({.leagueNumber = league, .stars = 1, .maxStars = 4});
    }
    // A path that does not exist counts as not shown, so a false result alone does not prove that
    // the child is there. Only the child's own flag is read, not its parents'.
    static bool Shown(const SceneObject& row, std::string_view path) {
        const SceneObject* found = row.FindChild(path);
        return found && found->Active();
    }
};

// As the local server's do, the lowest leagues give no gold: they show none rather than +0.
TEST_F(ArenaRows, TheLeagueAwardsAddUpThePlayersLeagueAndEveryOneBelowItAndShowOnlyWhatTheyGive) {
    SetLeague(7);
    auto& awards = Spawn(R"(
      <Object size="700 600">
        <SeasonLeagueAwards totalSilverAward="Total/Silver/Amount" totalGoldAward="Total/Gold/Amount" scroll="List"
                            leagueAwardItemPrefab="arena/league_award_item"/>
        <Object name="Total">
          <Object name="Silver"><Text name="Amount"/></Object><Object name="Gold"><Text name="Amount"/></Object>
        </Object>
        <Image name="List" anchor="fill">
          <ScrollView viewport="View" content="View/Rows"/>
          <Mask name="View" anchor="fill">
            <VerticalLayout name="Rows" anchor="fill-top" stretch="true"><ContentFitter height="true"/></VerticalLayout>
          </Mask>
        </Image>
      </Object>)").Get<SeasonLeagueAwards>();
    protocol::List<wire::LeagueAwardInfo> leagues;
    int silver = 0, gold = 0;
    for (int league = 0; league <= 25; ++league) {
        // Gold falls by one per league and stops at 0: league 0 gives 20, league 19 gives 1, and
        // 20 to 25 give nothing.
        const int leagueGold = std::max(0, 20 - league);
        leagues.push_back({.leagueNumber = league, .leagueGoldAward = leagueGold, .leagueSilverAward = 1000 - 10 * league});
        // The player's league and those with higher numbers are added up. From 7 to 25 that is 19
        // leagues: silver 19 000 - 10 * 304 = 15 960, and gold 13 + 12 + ... + 1 = 91.
        if (league >= 7) silver += 1000 - 10 * league, gold += leagueGold;
    }
    awards.Init(leagues);
    Step(2);
    Do(fmt::format("expect Total/Silver/Amount +{}\nexpect Total/Gold/Amount +{}", core::ToStringGrouped(silver), gold));
    // The written-out total guards the sum above, which would otherwise be compared only with
    // itself.
    EXPECT_EQ(core::ToStringGrouped(silver), "15 960");
    int marked = 0;
    for (const auto& item : awards.Items()) marked += item->Object().FindChild("Mine")->Active();
    EXPECT_EQ(marked, 1);
    // Leagues were added from 0 upwards, so an item's index is its league. 19 and 20 are the two
    // sides of the point where gold ends.
    EXPECT_TRUE(awards.Items()[19]->Object().FindChild("Gold")->Active());
    EXPECT_FALSE(awards.Items()[20]->Object().FindChild("Gold")->Active()) << "no +0";
    EXPECT_TRUE(awards.Items()[20]->Object().FindChild("Silver")->Active());
    // The player's league comes to the top of the view.
    const Rect view = awards.Object().FindChild("List/View")->WorldBounds();
    const Rect own = awards.Items()[7]->Object().WorldBounds();
    // The upper edges are compared, with y growing upwards, so the player's item must begin where
    // the view begins.
    EXPECT_NEAR(own.max.y, view.max.y, 2);

    SetLeague(24);  // the list follows the player down, where no league gives gold
    Step(2);
    // Leagues 24 and 25 give 760 + 750 = 1 510 silver and no gold. Init is not called again, so
    // the list has to react to the profile's change by itself.
    Do(fmt::format("expect Total/Silver/Amount +{}", core::ToStringGrouped(1000 - 240 + 1000 - 250)));
    EXPECT_FALSE(awards.Object().FindChild("Total/Gold")->Active());
}

TEST_F(ArenaRows, ATableRowShowsTheTopLeaguesRatingOrTheLeagueAndLightsThePlayersOwn) {
    // The row compares this id with the record's userId to choose its background: 9 gets the
    // default one and 77 the highlight.
    account::UserProfile::Instance().UserId.SetValue(77);
    auto& row = Spawn(R"(<Use template="arena/top_row" size="1600 104"/>)");
    auto& item = row.Get<ArenaTopListItem>();
    // League 0 is the top league, so the row shows the rating, and place 2 falls within the first
    // three. The nick carries tags to show that they stay plain characters.
    const wire::UserRankTopRec legend{.place = 2, .userId = 9, .userNick = "<b>Mara</b>", .leagueNumber = 0, .rating = 3120};
    item.Init(&legend);
    Step();
    EXPECT_TRUE(Shown(row, "RatingCell"));
    EXPECT_FALSE(Shown(row, "LeagueCell"));
    Do("expect RatingCell/Rating 3120\nexpect Rank/Number 2");
    EXPECT_EQ(row.FindChild("Nick")->Get<Text>().PlainText(), "<b>Mara</b>") << "a nick is never markup";
    EXPECT_TRUE(row.FindChild("Rank/Top3")->Get<Image>().Enabled());
    EXPECT_TRUE(Shown(row, "DefaultBg"));

    const wire::UserRankTopRec own{.place = 250, .userId = 77, .userNick = "Me", .leagueNumber = 12};
    // The same row is filled again, so everything the first record switched on has to be switched
    // off: the rating cell, the plate for the first three and the default background.
    item.Init(&own);
    Step();
    EXPECT_FALSE(Shown(row, "RatingCell"));
    Do(fmt::format("expect LeagueCell/League {}", app::L10n("arena_top_window_top_list_league", 12)));
    EXPECT_FALSE(row.FindChild("Rank/Top3")->Get<Image>().Enabled());
    EXPECT_TRUE(row.FindChild("Rank/Plain")->Get<Image>().Enabled());
    EXPECT_TRUE(Shown(row, "HighlightBg"));
    EXPECT_FALSE(Shown(row, "DefaultBg"));

    // A null record is allowed and leaves the row without one.
    item.Init(nullptr);
    EXPECT_FALSE(item.TopRec());
}

}  // namespace
}  // namespace mg::modes
