/*
 * Shows each older card view with a reward, takes it and checks the title and the closing. Each
 * case builds its own scene from a template, prefetches before showing, waits for the take button,
 * taps it and expects one callback and a hidden view. The scene is then destroyed, because the
 * next case uses the same object names.
 */
#include "game/rewards/card_reward_views.hpp"

#include "account/account_test.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"

namespace mg::game {
namespace {

// The views that the safe window never picks, each shown on its own with a reward that names a card.
class OlderCardViews : public account::AccountTest {
protected:
    OlderCardViews() { Enter(); }
};

TEST_F(OlderCardViews, ShowTheCollectionsTitleOrTheSentNameAndCloseOnceWhenTaken) {
    // The first four names are known to the collection, which supplies the title, even for
    // "railgun" in lower case. The last two are unknown, so the name sent is shown itself.
    const struct {
        std::string view;
        std::shared_ptr<IReward> reward;
        std::string title;
    } cases[] = {
        {"HeroRewardView", std::make_shared<NewHeroReward>("assassin", 1), "Vesper"},
        {"UnitRewardView", std::make_shared<NewUnitReward>("railgun", 1, 0), "Musketeer"},
        {"SkinRewardView", std::make_shared<SkinCardReward>(RewardType::UnitSkin, "Knight", 1), "Gilded Oath"},
        {"SpellRewardView", std::make_shared<GoldSpellCardReward>("SwarmOfBeetles"), "Swarm of Beetles"},
        {"HeroRewardView", std::make_shared<NewHeroReward>("Stranger", 1), "Stranger"},
        {"SpellRewardView", std::make_shared<NewSpellCardReward>("Riddle", 1), "Riddle"},
    };
    for (const auto& [view, reward, title] : cases) {
        SCOPED_TRACE(view + " " + title);
        // The braces take the view's type as the element name, so one layout serves all cases.
        auto& root = Spawn(fmt::format(R"(<Object anchor="fill"><TimeMachineMemory/>
              <Use template="rewards/view" name="View">
                <{} customClickHandler="true" mainTimeline="Timeline" content="Content" title="Name"/>
                <Text name="Name" style="title" size="760 110"/>
              </Use>
            </Object>)",
                                       view));
        // The view may still be inactive before it is shown, so the search includes inactive
        // objects.
        auto& shown = *root.FindInChildren<IRewardView>(Inactive::Include);
        EXPECT_EQ(shown.GetRewardType(), RewardType::Deprecated);
        int closed = 0;
        shown.Prefetch(*reward);
        shown.Show(*reward, [&closed] { ++closed; });
        Do("await View/Take\nwait 0.8");
        EXPECT_EQ(The<Text>("View/Name").PlainText(), title);
        Do("tap View/Take");
        Step(2);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(IsVisible("View"));
        root.Destroy();
        Step();
    }
}

}  // namespace
}  // namespace mg::game
