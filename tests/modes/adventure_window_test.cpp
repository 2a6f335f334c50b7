#include "modes/adventure/window/adventure_window.hpp"

#include <gmock/gmock.h>

#include "account/account_test.hpp"
#include "cards/model/cards_manager.hpp"
#include "cards/model/deck.hpp"
#include "modes/adventure/service/game_adventure_service.hpp"
#include "modes/adventure/window/adventure_panels.hpp"
#include "modes/adventure/window/battle_items.hpp"
#include "modes/adventure/window/battle_preview.hpp"
#include "protocol/codec/container.hpp"
#include "protocol/modes/adventure.hpp"
#include "ui/kit/star.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

namespace wire = protocol::adventure;
using ui::WindowType;

class Adventure : public account::AccountTest {
protected:
    static GameAdventureService& Service() { return net::Service<GameAdventureService>(); }
    static void Hear(const wire::GameAdventureServiceMessage& message) { Receive<GameAdventureService>(message); }
    static WindowType Top() { return ui::WindowsManager::Current().GetTopWindow()->Type(); }

    // The commands run once the player is in the lobby.
    void OpenFirstBattle(std::string_view arrange = "wait 0") {
        Enter();
        Do(arrange);
        Do("await-window Lobby\ntap LobbyWindow/Adventure\nawait-window Adventure\ntap Zone1/zone_item\nawait Battles\n"
           "tap Battle1/battle_common\nawait Preview/Start\nwait 1");
    }
    int StartsHeard() {
        const std::string heard = Do("server heard");
        int count = 0;
        for (std::size_t at = heard.find("StartBattleRequest"); at != std::string::npos;
             at = heard.find("StartBattleRequest", at + 1))
            ++count;
        return count;
    }
};

TEST_F(Adventure, TheBackKeyWalksBackOnePanelAtATimeAndALockedZoneStaysShut) {
    Enter();
    Do("await-window Lobby\ntap LobbyWindow/Adventure\nawait-window Adventure\ntap Zone2/zone_item\nwait 0.5");
    EXPECT_TRUE(IsVisible("Zones"));
    EXPECT_FALSE(IsVisible("Battles"));

    Do("tap Zone1/zone_item\nawait Battles\ntap Battle1/battle_common\nawait Preview/Start\nwait 1");
    Do("key back\nawait-gone Preview\nwait 0.5");
    EXPECT_TRUE(IsVisible("Battles"));
    Do("key back\nawait Zones");
    EXPECT_FALSE(IsVisible("Battles"));
    Do("key back\nawait-window Lobby");
}

TEST_F(Adventure, AStartIsSentOnceAndARefusalLeavesThePlayerOnThePreviewWithItsTerms) {
    OpenFirstBattle();
    const int refillCost = Service().EnergyRefillCost();
    ASSERT_GT(refillCost, 0);
    Do("server forget\nserver refuse StartBattleRequest\ntap Preview/Start");
    // Presses during the start animation and while the answer is awaited are ignored.
    auto& preview = The<BattlePreview>();
    preview.OnStartBattleClicked();
    Step(1);
    preview.OnStartBattleClicked();
    Do("wait 2");
    EXPECT_EQ(StartsHeard(), 1);
    EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
    EXPECT_EQ(Top(), WindowType::Adventure);
    EXPECT_TRUE(IsVisible("Preview/Start"));
    // The refusal carries no terms, which leaves the known ones alone.
    EXPECT_EQ(Service().EnergyRefillCost(), refillCost);
    EXPECT_FALSE(Logged("start_adventure_battle"));

    Do("tap Preview/Start\nawait-window Battle");
    EXPECT_TRUE(Logged("item=start_adventure_battle value=3"));
}

TEST_F(Adventure, AnIncompleteSquadGetsItsDialogAndNothingIsSent) {
    OpenFirstBattle();
    cards::Deck& deck = *cards::CardsManager::Current().ActiveDeck();
    deck.Units.front().unitCardName.clear();
    Do("server forget\ntap Preview/Start\nawait-window Dialog");
    EXPECT_EQ(StartsHeard(), 0);
}

TEST_F(Adventure, WithoutEnoughEnergyTheDialogOffersGoldAndAVideo) {
    OpenFirstBattle("server set energy 1\nwait 1");
    Do("tap Preview/Start\nawait-window NotEnoughEnergy\nawait Video\ntap Video\nawait Collect\ntap Collect\n"
       "await-window Battle");
    EXPECT_TRUE(Logged("currency=ads_reward item=start_adventure_battle value=1"));
}

TEST_F(Adventure, AVideoRefillThatGetsNoAnswerClosesTheDialogAsAFailure) {
    ExpectError("TIMEOUT");
    OpenFirstBattle("server set energy 1\nwait 1");
    Do("tap Preview/Start\nawait-window NotEnoughEnergy\nawait Video\nserver drop RefillEnergyByAdvRequest\n"
       "tap Video\nawait Collect\ntap Collect\nwait 20");
    EXPECT_EQ(Top(), WindowType::Adventure);
    EXPECT_FALSE(Logged("item=start_adventure_battle"));
}

TEST_F(Adventure, AResultKeepsTheHeldProgressWhenItHasNoneAndReachesTheRoadAfterTheZoneIsOpenedAgain) {
    OpenFirstBattle();
    Do("key back\nawait-gone Preview\nkey back\nawait Zones\ntap Zone1/zone_item\nawait Battles");
    const UserProgress before = Service().UserProgress();
    Hear({.battleResultNotify = wire::BattleResultNotify{
              .zoneName = "Zone1", .battleNumber = 1, .isWin = true, .stars = 2, .isBattleAccessible = true}});
    Step(2);
    EXPECT_EQ(Service().UserProgress().zoneName, before.zoneName);
    EXPECT_EQ(Service().UserProgress().battleNumber, before.battleNumber);

    // The second opening of the zone kept its items, and they follow the service.
    Hear({.battleResultNotify = wire::BattleResultNotify{.zoneName = "Zone1",
                                                         .battleNumber = 1,
                                                         .isWin = true,
                                                         .stars = 3,
                                                         .isBattleAccessible = true,
                                                         .progress = wire::UserProgress{"Zone1", 1, 2}}});
    Step(2);
    auto& content = The<BattleContent>();
    ASSERT_EQ(content.Battles().size(), 8u);
    EXPECT_TRUE(content.Battles().front()->Info().isPassed);
    EXPECT_EQ(content.Layout()->RoadProgress(), 2);
}

TEST_F(Adventure, AnExpressRunOfAPassedBattleCostsTheShownGoldAndIsRefusedWithoutIt) {
    Enter();
    Do("server pass 3\nserver set gold 500\nrestart\nawait-window Lobby\ntap LobbyWindow/Adventure\n"
       "await-window Adventure\ntap Zone1/zone_item\nawait Battles\ntap Battle3/battle_advanced\nawait Express/Buy\nwait 1");
    auto& preview = The<BattlePreview>();
    // Every offered count is within the refills left, and the choice wraps round to the first.
    Do("tap Express/Count\ntap Express/Count\ntap Express/Count");
    EXPECT_EQ(preview.CurExpressBattlesNumber(), 10);
    Do("tap Express/Count");
    EXPECT_EQ(preview.CurExpressBattlesNumber(), 1);
    const int price = preview.CurExpressBattleCost();
    ASSERT_GT(price, 0);
    Do("tap Express/Buy\nserver await StartAutoBattleRequest\nwait 1");
    EXPECT_EQ(account::UserProfile::Instance().Gold.Value(), 500 - price);

    // The express run's rewards come in the safe, and the preview is there again after it.
    Do("await-window Safe\ntap SafeWindow/Header/Skip\nawait-window Adventure");
    Do("server set gold 0\nwait 1\nserver forget\ntap Express/Buy\nawait-window NotEnoughMoney");
    EXPECT_EQ(Do("server heard").find("StartAutoBattleRequest"), std::string::npos);
}

TEST_F(Adventure, AStarPlateShowsNoMoreStarsThanItHas) {
    auto& plate = Spawn(R"(<Object><StarPlate/>
        <Use template="kit/widgets/star" name="A"/><Use template="kit/widgets/star" name="B"/></Object>)")
                      .Get<StarPlate>();
    plate.InitStars(5, false);
    EXPECT_TRUE(plate.Stars()[0]->IsActive() && plate.Stars()[1]->IsActive());
    plate.UpdateStars(-1);
    EXPECT_FALSE(plate.Stars()[0]->IsActive() || plate.Stars()[1]->IsActive());
}

}  // namespace
}  // namespace mg::modes
