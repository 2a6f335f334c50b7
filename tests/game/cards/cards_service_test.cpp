/*
 * Runs the card service and the cards manager of a logged-in account against a test server. A test
 * edits decks or cards, lets time pass with Settle, then compares what the client holds, which
 * requests the server heard and what the server stored. Deck edits show on the client at once and
 * are confirmed or undone by the answer, so a check before Settle sees the expected result and one
 * after it the settled state. Scripted refusals, dropped requests and pushed messages cover the
 * paths where the two sides disagree.
 */
#include "account/account_test.hpp"
#include "app/services/feature_hooks.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "game/cards/game_card_service.hpp"

namespace mg::game {
namespace {

namespace wire = protocol::cards;
using testing::ElementsAre;
using testing::IsEmpty;
using enum CardType;

class Cards : public account::AccountTest {
protected:
    Cards() { Enter(); }

    static GameCardService& Service() { return net::Service<GameCardService>(); }
    static CardsManager& Manager() { return CardsManager::Current(); }
    // Deck 1 exists from the login on; it holds Knight, Golem, Rocketman and Lamplighter on places
    // 1 to 4 under the hero assassin.
    static Deck& Starter() { return *Manager().GetDeck(1); }

    // Places count from 1 and the walk ends at the first one without an entry, so units behind
    // such a gap are not listed.
    static std::vector<std::string> Units(const Deck& deck) {
        std::vector<std::string> names;
        for (int place = 1; deck.UnitAt(place); ++place) names.push_back(deck.UnitAt(place)->unitCardName);
        return names;
    }
    static std::vector<std::string> Names(const auto& cards) {
        std::vector<std::string> names;
        for (const auto& card : cards) names.push_back(CardName(*card));
        return names;
    }
    // Adding a hero is what creates a deck. The steps between let each creation finish, because a
    // second hero is dropped while one still waits. The closing "server forget" keeps these
    // requests out of later checks.
    void CreateDecks(std::initializer_list<int> numbers) {
        for (const int number : numbers) {
            Manager().AddCardToDeck(*Manager().GetDeck(number), HERO, "cleric", 0);
            Step(2);
        }
        Do("server forget");
    }
    void Settle() { Wait(0.3); }
};

TEST_F(Cards, ALoginActivatesTheOldestDeckOnlyIfNoneIsActiveAndSurvivesARefusal) {
    Do("server await CardCollectionRequest CardDecksRequest");
    EXPECT_THAT(Heard("SelectActive"), IsEmpty());
    EXPECT_EQ(app::FeatureHooks::Current().activeDeckHero(), "assassin");

    CreateDecks({5});
    // Zero on the server stands for no active deck, so the reload has to choose one, and it takes
    // deck 1 rather than 5.
    Arrange([](server::Call& call) { call.Me().activeDeck = 0; });
    Reload(app::SceneLoadingManager::LoadMainScene);
    AwaitData();
    Do("server await CardCollectionRequest CardDecksRequest SelectActiveCardDeckRequest");
    Settle();  // the server has heard the choice; its answer is on the way
    EXPECT_EQ(Manager().ActiveDeck(), &Starter());

    bool completed = false;
    Arrange([](server::Call& call) { call.Me().activeDeck = 0; });
    Do("server refuse SelectActiveCardDeckRequest");
    // The refusal concerns only the activation that follows the update. The caller's callback must
    // run all the same, and no deck is left active on the client.
    Service().UpdateCardDecks([&] { completed = true; });
    Settle();
    EXPECT_TRUE(completed);
    EXPECT_EQ(Manager().ActiveDeck(), nullptr);
}

// The units go from Knight, Golem to RailGun, Golem, then by the swap to Golem, RailGun, and
// Bonebow then replaces Golem. The second swap is ignored while the first is pending; had it
// counted, Golem would stand on place 2 at the end.
TEST_F(Cards, QuickEditsReachTheServerInOrderAndNeverBlinkOut) {
    Do("server forget");
    Manager().AddCardToDeck(Starter(), UNIT, "RailGun", 1);
    Manager().SwapCards(Starter(), 1, 2);
    Manager().SwapCards(Starter(), 1, 2);  // a double tap
    Manager().AddCardToDeck(Starter(), UNIT, "Bonebow", 1);

    const auto expected = ElementsAre("Bonebow", "RailGun", "Rocketman", "Lamplighter");
    int updates = 0;
    // Subscribed after the edits, so it hears only the updates that come with the answers. Each
    // must already show the final units: an early answer may not bring back a state that later
    // edits have replaced.
    const auto listener = Manager().DeckUpdated.Subscribe([&](Deck* deck) {
        EXPECT_THAT(Units(*deck), expected);
        ++updates;
    });
    Settle();
    EXPECT_EQ(updates, 3);
    EXPECT_THAT(Heard("Deck"), ElementsAre("AddCardDeckRequest", "SwapUnitCardsDeckRequest", "AddCardDeckRequest"));
    EXPECT_THAT(OnServer().decks.at(1).units, expected);
}

TEST_F(Cards, ARefusedEditIsUndoneWithoutLosingTheNextOne) {
    std::string saved;
    Do("server refuse SwapUnitCardsDeckRequest");
    Manager().SwapCards(Starter(), 1, 2, [&] { saved += "swap"; });
    Manager().AddCardToDeck(Starter(), UNIT, "RailGun", 4, [&] { saved += "add"; });
    // Both edits are visible before any answer has come.
    EXPECT_THAT(Units(Starter()), ElementsAre("Golem", "Knight", "Rocketman", "RailGun"));
    Settle();
    // Only the swap is taken back. Restoring the whole deck as it was before the swap would also
    // lose RailGun on place 4.
    EXPECT_THAT(Units(Starter()), ElementsAre("Knight", "Golem", "Rocketman", "RailGun"));
    // The callback of a refused edit is not called.
    EXPECT_EQ(saved, "add");
}

TEST_F(Cards, ASecondHeroIsDroppedWhileOneWaitsButTheLastActivationHolds) {
    Manager().AddCardToDeck(*Manager().GetDeck(2), HERO, "cleric", 0);
    Manager().AddCardToDeck(*Manager().GetDeck(3), HERO, "assassin", 0);
    Settle();
    // The starter and deck 2 count; the hero for deck 3 came while deck 2 was still waiting and
    // was dropped.
    EXPECT_EQ(Manager().CreatedDecksCount(), 2);

    // The repeated 2 sends nothing, so the requests are 2, 1, 2 and the last one decides.
    for (const int number : {2, 2, 1, 2}) Manager().SetActiveDeck(number);
    Settle();
    EXPECT_EQ(Heard("SelectActive").size(), 3u);
    EXPECT_EQ(Manager().ActiveDeck()->Number, 2);
    EXPECT_EQ(OnServer().activeDeck, 2);
}

TEST_F(Cards, TheCreatedDecksFormARingAndClearingTheActiveOneActivatesTheOldestLeft) {
    EXPECT_EQ(Manager().GetNextDeck(&Starter()), &Starter());
    // Deck 9 is made before 4, yet the ring runs 1, 4, 9 by number, and clearing deck 1 below
    // activates 4, the lowest number left.
    CreateDecks({9, 4});
    // A deck outside the ring leads to its ends: next gives the first deck, previous the last.
    const Deck stranger;
    EXPECT_EQ(Manager().GetNextDeck(&Starter())->Number, 4);
    EXPECT_EQ(Manager().GetPrevDeck(&Starter())->Number, 9);
    EXPECT_EQ(Manager().GetNextDeck(&stranger)->Number, 1);
    EXPECT_EQ(Manager().GetPrevDeck(&stranger)->Number, 9);

    Service().ClearDeckRequest(1);
    Settle();
    EXPECT_FALSE(Starter().IsCreated());
    EXPECT_EQ(Manager().ActiveDeck()->Number, 4);
    EXPECT_EQ(OnServer().activeDeck, 4);
}

TEST_F(Cards, RefusalsAndFailuresStillReachTheWindows) {
    std::vector<std::string> heard;
    const auto listener = Manager().DeckUpdated.Subscribe([&](Deck* deck) { heard.push_back(deck->Name); });
    const std::string name = Starter().Name;
    // Announced beforehand, since the dropped request will run into its timeout below.
    ExpectError("TIMEOUT");
    Do("server refuse ChangeDeckNameRequest\nserver refuse RandomizeUserDeckRequest\nserver drop LevelUpCardRequest");
    Service().ChangeDeckNameRequest(1, "Other");
    Manager().RandomizeDeck(Starter(), UNIT, [&] { heard.push_back("randomized"); });
    Service().LevelUpCardRequest(
        "Knight", [&](const wire::LevelUpCardResponse* answer) { heard.push_back(answer ? "answer" : "none"); });
    Wait(net::DEFAULT_TIMEOUT + 1);
    // The refused rename raises an update with the old name, the refused shuffle still calls back,
    // and the dropped request calls back with null once it times out.
    EXPECT_THAT(heard, ElementsAre(name, "randomized", "none"));
}

TEST_F(Cards, ALevelPushReordersTheCollectionReachesTheDecksAndKeepsTheSkins) {
    // Lookup ignores case. The pointer keeps the old record alive to show that a push puts a new
    // record in its place: this one stays at level 1.
    const UnitCardPtr before = Manager().GetUnitCardInfo("GOLEM");
    UnitCardInfo pushed = *before;
    pushed.level = 7;
    // The push carries no skins, but those already known must outlive it.
    pushed.skins.clear();
    Receive<GameCardService>(protocol::Wrap(UpdateCardCollectionNotify{.unitCardInfo = pushed}));

    EXPECT_EQ(CardName(*Manager().UnitCards().front()), "Golem");
    EXPECT_EQ(Starter().UnitAt(2)->level, 7);
    EXPECT_EQ(before->level, 1);
    EXPECT_TRUE(Manager().GetUnitCardSkinInfo("Golem", 1));

    // Unlike the lookup, a push must match the name's case, so this one changes nothing and the
    // level stays 7.
    pushed.unitCard->name = "golem";
    pushed.level = 9;
    Receive<GameCardService>(protocol::Wrap(UpdateCardCollectionNotify{.unitCardInfo = pushed}));
    EXPECT_EQ(Manager().UnitCards().front()->level, 7);
}

TEST_F(Cards, ANewSpellReloadsTheDecksAndStaysNewUntilItIsShown) {
    const int newSpells = Manager().NewCardsCount(SPELL);
    Do("server forget\nserver card Venom\nserver await CardDecksRequest");
    EXPECT_EQ(Manager().NewCardsCount(SPELL), newSpells + 1);
    Service().MarkNewCardAsShownRequest("Venom", SPELL);
    Settle();
    EXPECT_EQ(Manager().NewCardsCount(SPELL), newSpells);
}

TEST_F(Cards, SkinsAndLevelTablesAreAskedForOnceAndSkinChoicesGoInTurn) {
    int answers = 0;
    Service().CardSkinRequest("Knight", UNIT,
                              [&](const wire::CardSkinsResponse& knight) { answers += !knight.skins.empty(); });
    // No time has passed, so the skins came from data already held and the callback ran inside the
    // call.
    EXPECT_EQ(answers, 1);
    for (int round = 0; round < 2; ++round) {
        for (const char* name : {"Knight", "Golem"}) Service().LevelTableCardRequest(name, UNIT, [&] { ++answers; });
        Settle();
    }
    // One answer for the skins and four for the level tables, two cards in two rounds. The second
    // round is served without new requests, hence two in all.
    EXPECT_EQ(answers, 5);
    EXPECT_EQ(Heard("LevelTable").size(), 2u);

    for (const int skin : {0, 1, 1}) Service().SelectCardSkinRequest("Knight", UNIT, skin);
    Service().SelectCardSkinRequest("Golem", UNIT, 1);  // locked
    Service().SelectSpellCardSkinRequest("Cinder", true);
    Settle();
    EXPECT_EQ(Heard("SelectCardSkin").size(), 3u);
    EXPECT_EQ(Manager().GetUnitCardInfo("Knight")->skinNumber, 1);
    EXPECT_EQ(Manager().GetUnitCardInfo("Golem")->skinNumber, 0);
    EXPECT_TRUE(Manager().GetSpellCardInfo("Cinder")->isGoldSkinSelected);
}

TEST_F(Cards, TheCollectionIsSortedFilteredAndCountedWithoutItsBrokenRecords) {
    using namespace protocol::card;
    using enum SpellEffectType;
    // Ranged and healing at once, so it belongs to both the ranged and the support list.
    const UnitCard healer{"Healer", UnitAttackType::UAT_RANGED, 1, UnitAbilityType::UAB_HEAL};
    // The empty hero and the unit that has a level but no card are the broken records, and they
    // must not appear in any list.
    const wire::CardCollectionResponse collection{
        .result = wire::OperationResult{wire::ResultCode::OK},
        .heroCards = {{HeroCard{"witch", HeroClass::WITCH}}, {}, {HeroCard{"hunter", HeroClass::HUNTER}}},
        .unitCards = {{.unitCard = UnitCard{"Unowned"}, .level = 5, .points = 9, .levelUpPoints = 9},
                      {.unitCard = healer, .level = 1, .points = 9, .levelUpPoints = 9, .isUserOwned = true},
                      {.level = 9, .isUserOwned = true},
                      {.unitCard = UnitCard{"Topmost"}, .level = 3, .points = 9, .isUserOwned = true}},
        .spellCards = {{SpellCard{.name = "Leech", .effects = {{SE_HEAL}, {SE_HEAL}, {SE_DAMAGE}}}},
                       {SpellCard{.name = "Roar", .heroClass = HeroClass::WITCH, .effects = {{SE_RAGE}}}}}};
    // A manager of its own, so the made-up collection does not replace the account's.
    CardsManager manager(Service());
    manager.InitCollection(collection);

    EXPECT_THAT(Names(manager.HeroCards()), ElementsAre("hunter", "witch"));
    // Owned cards come first, then higher levels: Topmost at 3, Healer at 1, and Unowned last in
    // spite of its level 5.
    EXPECT_THAT(Names(manager.UnitCards()), ElementsAre("Topmost", "Healer", "Unowned"));
    EXPECT_THAT(Names(manager.MeleeUnits()), ElementsAre("Topmost", "Unowned"));
    EXPECT_THAT(Names(manager.RangeUnits()), ElementsAre("Healer"));
    EXPECT_THAT(Names(manager.SupportsUnits()), ElementsAre("Healer"));
    // Two healing effects list Leech once, and its damage effect puts it among the attack cards as
    // well.
    EXPECT_THAT(Names(manager.HealCards()), ElementsAre("Leech"));
    EXPECT_THAT(Names(manager.AttackCards()), ElementsAre("Leech"));
    EXPECT_THAT(Names(manager.BuffCards()), ElementsAre("Roar"));
    // The starter's hero is the assassin, so the witch's Roar is left out.
    EXPECT_THAT(Names(manager.GetSpellCardsByDeck(Starter())), ElementsAre("Leech"));
    // Only Healer counts: Unowned has the points but is not owned, and Topmost has no points goal
    // set.
    EXPECT_EQ(manager.LvlUpUnitCardsCount(), 1);
    EXPECT_EQ(manager.GetCardHeroClass("Roar"), HeroClass::COMMON);
}

}  // namespace
}  // namespace mg::game
