// The pieces that the arena's windows fill from a record, on their own.
#include <gmock/gmock.h>

#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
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
    static void SetLeague(int league) {
        account::UserProfile::Instance().UserRank.UpdateLeagueRank({.leagueNumber = league, .stars = 1, .maxStars = 4});
    }
    static bool Shown(const SceneObject& row, std::string_view path) {
        const SceneObject* found = row.FindChild(path);
        return found && found->Active();
    }
};

TEST_F(ArenaRows, TheLeagueAwardsAddUpThePlayersLeagueAndEveryOneBelowIt) {
    SetLeague(7);
    auto& awards = Spawn(R"(
      <Object size="700 600">
        <SeasonLeagueAwards totalSilverAward="Silver" totalGoldAward="Gold" scroll="List"
                            leagueAwardItemPrefab="arena/league_award_item"/>
        <Text name="Silver"/><Text name="Gold"/>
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
        leagues.push_back({.leagueNumber = league, .leagueGoldAward = 26 - league, .leagueSilverAward = 1000 - 10 * league});
        if (league >= 7) silver += 1000 - 10 * league, gold += 26 - league;
    }
    awards.Init(leagues);
    Step(2);
    Do(fmt::format("expect Silver +{}\nexpect Gold +{}", silver, gold));
    int marked = 0;
    for (const auto& item : awards.Items()) marked += item->Object().FindChild("Mine")->Active();
    EXPECT_EQ(marked, 1);
    // The player's league comes to the top of the view.
    const Rect view = awards.Object().FindChild("List/View")->WorldBounds();
    const Rect own = awards.Items()[7]->Object().WorldBounds();
    EXPECT_NEAR(own.max.y, view.max.y, 2);

    SetLeague(24);  // the list follows the player down
    Step(2);
    Do(fmt::format("expect Silver +{}", 1000 - 240 + 1000 - 250));
}

TEST_F(ArenaRows, ATableRowShowsTheTopLeaguesRatingOrTheLeagueAndLightsThePlayersOwn) {
    account::UserProfile::Instance().UserId.SetValue(77);
    auto& row = Spawn(R"(<Use template="arena/top_row" size="1600 104"/>)");
    auto& item = row.Get<ArenaTopListItem>();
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
    item.Init(&own);
    Step();
    EXPECT_FALSE(Shown(row, "RatingCell"));
    Do(fmt::format("expect LeagueCell/League {}", app::L10n("arena_top_window_top_list_league", 12)));
    EXPECT_FALSE(row.FindChild("Rank/Top3")->Get<Image>().Enabled());
    EXPECT_TRUE(row.FindChild("Rank/Plain")->Get<Image>().Enabled());
    EXPECT_TRUE(Shown(row, "HighlightBg"));
    EXPECT_FALSE(Shown(row, "DefaultBg"));

    item.Init(nullptr);
    EXPECT_FALSE(item.TopRec());
}

}  // namespace
}  // namespace mg::modes
