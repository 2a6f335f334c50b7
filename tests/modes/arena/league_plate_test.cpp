/*
 * Drives a LeaguePlate on a bare object and reads back what it shows: texts, emblem, rows of
 * stars, animator flags and its two league events. InitRank() sets the starting rank, and later
 * changes go through UpdateRank() or IncreaseStarsCount(). Leagues count downwards, so going from
 * 5 to 4 is a rise, 25 is the lowest and 0 the top one, which shows a rating instead of a number.
 * An unanimated update shows at once, while an animated one needs time to pass before it can be
 * read.
 */
#include "modes/arena/league/league_plate.hpp"

#include <gmock/gmock.h>

#include "app/resources/resource_manager.hpp"
#include "engine/animation/animator.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "modes/adventure/window/battle_items.hpp"
#include "support/game_test.hpp"
#include "ui/kit/star.hpp"

namespace mg::modes {
namespace {

using testing::ElementsAre;

// Takes maxStars from the plate's own table, so that the row of stars fits the league. The league
// is used as an index and must therefore be one that the table has.
Rank RankOf(int league, int stars, int rating = 0) {
    return {.leagueNumber = league, .stars = stars, .rating = rating, .maxStars = LeaguePlate::Leagues[league].maxStars};
}

class League : public GameTest {
protected:
    League() : plate(LeaguePlate::At(Spawn(R"(<Object size="600 180"/>)"))) {
        if (!app::ResourceManager::Exists()) app::ResourceManager::Init(Template("app/ResourceManager"));
        plate.OnLeagueIncreasedEvent.Subscribe(&plate, [this] { heard.push_back("up"); });
        plate.OnLeagueLoweredEvent.Subscribe(&plate, [this] { heard.push_back("down"); });
    }

    // The lit stars of each row that shows, as "lit/size".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (StarPlate* row : plate.Object().FindAllInChildren<StarPlate>()) {
            int lit = 0;
            for (ui::Star* star : row->Stars()) lit += star->IsActive();
            rows.push_back(std::to_string(lit) + "/" + std::to_string(row->StarsCount()));
        }
        return rows;
    }
    // Gives "hidden" both for a missing object and for one that is inactive itself or through a
    // parent.
    std::string Shown(std::string_view path) {
        const auto* object = plate.Object().FindChild(path);
        return object && object->ActiveInHierarchy() ? object->Get<Text>().PlainText() : "hidden";
    }
    std::string Emblem() { return plate.Object().FindChild("Emblem/Icon")->Get<Image>().sprite.Name(); }
    bool Animated(std::string_view flag) { return plate.Object().Get<Animator>().GetBool(flag); }

    LeaguePlate& plate;
    std::vector<std::string> heard;
};

TEST_F(League, ShowsTheLeagueItsEmblemAndItsStarsInTheRowThatFits) {
    for (const auto& [league, stars, row] : {std::tuple{12, 3, "3/4"}, {20, 1, "1/3"}, {25, 2, "2/2"}, {3, 4, "4/5"}}) {
        plate.InitRank(RankOf(league, stars));
        EXPECT_THAT(Rows(), ElementsAre(row)) << league;
        EXPECT_EQ(Shown("Info/Default/Title/Number"), std::to_string(league));
        EXPECT_EQ(Emblem(), app::ResourceManager::Instance().GetLeagueIcon(league).Name());
        // Without this the comparison above would also hold if both names were empty.
        EXPECT_NE(Emblem(), "");
    }
    // The top league shows its rating and its own look, and leaves the rest as it was.
    plate.UpdateRank(RankOf(0, 0, 2140), false);
    EXPECT_EQ(Shown("Info/Legendary/Rating/Value"), "2140");
    EXPECT_EQ(Shown("Info/Default/Title/Number"), "hidden");
    EXPECT_TRUE(plate.Object().FindChild("Emblem/Crown")->ActiveInHierarchy());
    // Read directly, since Shown() would only say "hidden": the number is still 3, from the last
    // league of the loop.
    EXPECT_EQ(plate.Object().FindChild("Info/Default/Title/Number")->Get<Text>().PlainText(), "3");
}

TEST_F(League, GoingUpALeagueStartsItsStarsAgainAndTellsTheAnimation) {
    plate.InitRank(RankOf(5, 5));
    plate.UpdateRank(RankOf(4, 0), false);
    EXPECT_THAT(Rows(), ElementsAre("0/5"));
    EXPECT_THAT(heard, ElementsAre("up"));
    EXPECT_TRUE(Animated("IsLeagueIncreased"));
    EXPECT_TRUE(Animated("IsLeagueNumberChanged"));
    EXPECT_FALSE(Animated("IsLeagueLegendary"));

    // From 4 to 7 is a fall although the number grows. The next update stays in league 7 and only
    // loses stars, so it has to clear the changed flag and send no event.
    plate.UpdateRank(RankOf(7, 4), false);
    EXPECT_THAT(Rows(), ElementsAre("4/4"));
    EXPECT_THAT(heard, ElementsAre("up", "down"));
    EXPECT_FALSE(Animated("IsLeagueIncreased"));
    plate.UpdateRank(RankOf(7, 2), false);
    EXPECT_FALSE(Animated("IsLeagueNumberChanged"));
    EXPECT_THAT(heard, ElementsAre("up", "down"));
}

// An animated change shows nothing new until the animation has sent each of its parts.
TEST_F(League, TheAnimationBringsEveryPartOfTheNewRank) {
    plate.InitRank(RankOf(9, 3));
    plate.UpdateRank(RankOf(8, 1), true);
    // Read before any time has passed, so the old league must still be there.
    EXPECT_EQ(Shown("Info/Default/Title/Number"), "9");
    Wait(2);
    EXPECT_EQ(Shown("Info/Default/Title/Number"), "8");
    EXPECT_EQ(Emblem(), app::ResourceManager::Instance().GetLeagueIcon(8).Name());
    EXPECT_THAT(Rows(), ElementsAre("1/4"));

    plate.UpdateRank(RankOf(0, 0, 1200), true);
    Wait(2);
    EXPECT_EQ(Shown("Info/Legendary/Rating/Value"), "1200");
    EXPECT_TRUE(plate.Object().FindChild("Emblem/Crown")->ActiveInHierarchy());

    // It is ready for the next change.
    plate.UpdateRank(RankOf(1, 2), true);
    Wait(2);
    EXPECT_EQ(Shown("Info/Default/Title/Number"), "1");
    EXPECT_THAT(Rows(), ElementsAre("2/5"));
}

// A win on a full row moves up with one star: league 7 with 4 of 4 becomes 6 with 1. A loss on an
// empty row moves down to a full one: 7 with 0 becomes 8 with 4. At the ends the league stays and
// the stars are held within the row: 25 with 0 stays at 0, and the top league with 3 and 4 more
// stops at 5.
TEST_F(League, StarsWonAndLostMoveThePlateAcrossLeaguesButNotPastTheEnds) {
    const struct {
        int league, stars, change;
        int newLeague, newStars;
    } cases[] = {
        {7, 4, 1, 6, 1}, {7, 2, 1, 7, 3}, {7, 0, -1, 8, 4}, {25, 0, -1, 25, 0}, {0, 3, 4, 0, 5}, {24, 2, 3, 23, 1},
    };
    for (const auto& each : cases) {
        plate.InitRank(RankOf(each.league, each.stars, 100));
        plate.IncreaseStarsCount(each.change);
        EXPECT_EQ(plate.ShownRank().leagueNumber, each.newLeague) << each.league << " " << each.change;
        EXPECT_EQ(plate.ShownRank().stars, each.newStars) << each.league << " " << each.change;
        // The rating goes from 100 to 112 in each case, whether stars were won or lost.
        EXPECT_EQ(plate.ShownRank().rating, 112);
    }
    // One past the lowest league: the number is refused with a message in the log.
    plate.ChangeLeagueNumber(26);
    EXPECT_TRUE(Logged("There is no league 26"));
}

// No row has 7 places. The row of 4 that league 12 was showing must go as well, or the plate would
// keep stars that no longer hold.
TEST_F(League, StarsWithNoRowOfTheirOwnShowNoRow) {
    plate.InitRank(RankOf(12, 2));
    plate.UpdateStars(1, 7, false);
    EXPECT_THAT(Rows(), testing::IsEmpty());
}

}  // namespace
}  // namespace mg::modes
