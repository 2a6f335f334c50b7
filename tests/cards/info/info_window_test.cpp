/*
 * Opens the card info window for a player who has entered the game and checks what its unit, spell
 * and hero pages show. The fixture opens a window, keeps a handle to it and finds the pages
 * through that handle, so a test must open before it reads. Scripted text commands steer the
 * server and the interface, while arrows and some buttons are pressed by calling their handlers
 * directly. Tests then compare page records with the collection, requests the server heard, log
 * lines and analytics. Builders of effect lists and skin lists are also called straight, without a
 * window.
 */
#include "account/account_test.hpp"
#include "cards/info/hero_content_info.hpp"
#include "cards/info/info_window.hpp"
#include "cards/info/unit_content_info.hpp"
#include "engine/sdk/local_reports.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/button.hpp"
#include "game/card_views/spell_content_info.hpp"
#include "game/cards/game_card_service.hpp"
#include "ui/kit/buttons.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/timeline/time_machine/time_machine_memory.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::cards {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// Shared ground for the page tests. Every helper that looks at a page goes through the handle set
// by Open, so calling one before the first Open, or after Close without a new Open, has no window
// to look into.
class CardPages : public account::AccountTest {
protected:
    CardPages() { Enter(); }

    static game::CardsManager& Collection() { return game::CardsManager::Current(); }

    // The window arrives through a callback and is held in a handle until the scripted wait
    // confirms that it is up. The parameters must lead to an InfoWindow, since the cast result is
    // dereferenced on return. A second Open points the fixture at the new window, so every helper
    // then reads that one.
    InfoWindow& Open(game::InfoWindowParameters parameters) {
        Handle<ui::Window> made;
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::Info, std::move(parameters),
                                                 [&](ui::Window* window) { made = window; });
        Do("await-window Info");
        _window = dynamic_cast<InfoWindow*>(made.Get());
        return *_window;
    }
    // The half second gives the closing time to run before the test opens another window or looks
    // at what closing caused.
    void Close() {
        ui::WindowsManager::Current().CloseWindow(*_window);
        Wait(0.5);
    }
    // Hidden pages must be included in the search: the helpers ask a page whether it is active,
    // and a search among active objects alone would give nothing to ask.
    UnitContentInfo& UnitPage() { return *_window->Object().FindInChildren<UnitContentInfo>(Inactive::Include); }
    game::SpellContentInfo& SpellPage() {
        return *_window->Object().FindInChildren<game::SpellContentInfo>(Inactive::Include);
    }
    HeroContentInfo& HeroPage() { return *_window->Object().FindInChildren<HeroContentInfo>(Inactive::Include); }
    // The name of the card on the page that is up, or "" for none.
    std::string Shown() {
        // The pages are asked in the order unit, spell, hero, so if two were up at once the unit's
        // name would be returned. An empty string therefore means that none of the three is
        // active.
        if (UnitPage().IsActive()) return UnitPage().CardName();
        if (SpellPage().IsActive()) return game::CardName(*SpellPage().Record());
        if (HeroPage().IsActive()) return game::CardName(*HeroPage().Record());
        return "";
    }
    // Looks at the whole chain of parents, so the notice counts as hidden when something above it
    // is switched off.
    bool MissingShown() { return _window->Object().FindChild("Missing")->ActiveInHierarchy(); }
    ui::LevelUpButton& LevelUp() { return *UnitPage().Object().FindInChildren<ui::LevelUpButton>(Inactive::Include); }
    std::string Memory(std::string_view key) {
        const std::string* value = UnitPage().TimeMachineMemory()->Memory().Find(key);
        return value ? *value : "(none)";
    }
    // The amount is set twice because the server and the client's profile each hold one. With just
    // the first, the page would judge the price by the old sum; with just the second, the server
    // would.
    void SetSilver(int silver) {
        Do(fmt::format("server set silver {}", silver));
        Profile().Silver.SetValue(silver);
    }
    // For a look at the carousels, which no journey reaches yet.
    void Shot(std::string_view name) {
        // Without MG_SHOTS in the environment this does nothing, not even the half second wait, so
        // no check may count on that time having passed.
        if (const char* folder = std::getenv("MG_SHOTS")) Do(fmt::format("wait 0.5\nshot {}/{}.png", folder, name));
    }
    // Returns the text as stored, markup included, which is why the expected strings below contain
    // tags.
    std::string TextOf(std::string_view path) { return _window->Object().FindChild(path)->Get<Text>().text; }

    Handle<InfoWindow> _window;
};

TEST_F(CardPages, NextAndPreviousWalkRoundTheListAndAListOfOneHasNoArrows) {
    const auto& units = Collection().UnitCards();
    // Three units keep the first, the last and the last but one apart. With exactly three, index
    // -1 opens number 2, next goes to 0, and two steps back go through 2 to 1.
    ASSERT_GE(units.size(), 3u);
    const std::string first = game::CardName(*units.front()), last = game::CardName(*units.back());
    // An index of -1 counts from the end, so the last unit is the one that opens.
    Open(game::InfoWindowParameters::Create(units, -1, true));
    EXPECT_EQ(Shown(), last);
    Do("expect Next");
    _window->OnNextContentButtonPressed();
    EXPECT_EQ(Shown(), first);
    _window->OnPreviousContentButtonPressed();
    _window->OnPreviousContentButtonPressed();
    EXPECT_EQ(Shown(), game::CardName(*units[units.size() - 2]));
    Close();

    Open(game::InfoWindowParameters::Create(Collection().SpellCards()[1], true));
    EXPECT_EQ(Shown(), game::CardName(*Collection().SpellCards()[1]));
    Do("expect-gone Next\nexpect-gone Previous");
}

TEST_F(CardPages, ACardIsShownFromTheCollectionsOwnRecord) {
    // This is a copy, so the false title and level stay out of the collection.
    game::UnitCardInfo stale = *Collection().GetUnitCardInfo("Knight");
    stale.title = "Somebody else";
    stale.level = 9;
    Open(game::InfoWindowParameters::Create(stale, false));
    // Compares pointers and not contents: the page must hold the collection's very record, found
    // by the card's name, whatever the caller's copy says.
    EXPECT_EQ(UnitPage().Record(), Collection().GetUnitCardInfo("Knight"));
    Do("expect Unit/Name Knight");
}

TEST_F(CardPages, NothingToShowLeavesNoPageAndNeverFails) {
    // Two null cards and a start index past the end leave an empty window. That is different from
    // an unknown card: the Missing notice stays off, and the arrow handler must cope with having
    // nowhere to go.
    const std::vector<game::UnitCardPtr> nulls{nullptr, nullptr};
    Open(game::InfoWindowParameters::Create(nulls, 3, true));
    EXPECT_EQ(Shown(), "");
    _window->OnNextContentButtonPressed();
    EXPECT_FALSE(MissingShown());
    Close();

    game::UnitCardInfo unknown;
    // The name is one the collection does not have, which is what brings up the Missing notice for
    // the first card of this list.
    unknown.unitCard.Ensure().name = "NoSuchUnit";
    Open(game::InfoWindowParameters(
        {game::InfoCard(std::make_shared<game::UnitCardInfo>(unknown)),
         game::ChallengeCardData{.Name = "assassin", .CardType = game::CardType::HERO},
         game::ChallengeCardData{.Name = "Cinder", .CardType = game::CardType::SPELL, .Level = 4}},
        0, false));
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(MissingShown());
    _window->OnNextContentButtonPressed();  // a hero of a run has no page, and is not missing either
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(MissingShown());
    _window->OnNextContentButtonPressed();
    EXPECT_EQ(Shown(), "Cinder");
    EXPECT_EQ(SpellPage().Record()->level, 4);
    // The spell of a run gets a record built from the run's own data. It carries level 4 from the
    // list, and being a different object it leaves the collection's Cinder untouched.
    EXPECT_NE(SpellPage().Record(), Collection().GetSpellCardInfo("Cinder"));
}

TEST_F(CardPages, AHeroThatIsNotOwnedLooksLockedAndSaysSoOfItsDefaultLook) {
    // Takes any hero the player lacks, so the test does not hang on a name. The assertion after it
    // guards the dereference.
    const auto unowned = std::ranges::find_if(Collection().HeroCards(), [](const auto& hero) { return !hero->isUserOwned; });
    ASSERT_NE(unowned, Collection().HeroCards().end());
    Open(game::InfoWindowParameters::Create(*unowned, true));
    EXPECT_EQ(Shown(), game::CardName(**unowned));
    EXPECT_TRUE(HeroPage().Object().Get<ui::LockItemManager>().Locked());
    // A result of 0 from rfind with position 0 means that the text starts with this sentence;
    // whatever follows it is left open.
    EXPECT_EQ(TextOf("Hero/SkinInfo/Text").rfind("This hero is not yours yet.", 0), 0u);
    Do("expect-gone Hero/Select");
    Shot("card_info_hero_locked");
}

TEST_F(CardPages, ABoardUnitShowsItsOwnNumbersAndItsEffectsWithTheBonuses) {
    game::BattleUnitCard unit{
        .unitCard = *Collection().GetUnitCardInfo("Golem")->unitCard, .level = 3, .skinNumber = 0};
    // An attack the collection's Golem does not have shows whose numbers the page reads. The unit
    // holds its own copy of the card, and the last check of the test confirms that the collection
    // still says 10.
    unit.unitCard.attackValue = 99;
    unit.activeEffects = {{.id = 4, .effectType = protocol::battle::UnitEffectType::UE_RAGE, .effectValue = 2},
                          {.id = 5, .effectType = protocol::battle::UnitEffectType::UE_POISONED, .effectValue = 3}};
    auto parameters = game::InfoWindowParameters::Create(unit, false);
    parameters.AttackBuff = 5;
    parameters.MaxHealthBuff = 7;
    Open(std::move(parameters));
    // The attack stays at 99 and not 104: the bonus of 5 is told among the effects and is not
    // added to the figure. A unit on the board can be neither levelled up nor switched from here.
    Do("expect Unit/Stats/Attack/Amount 99\nexpect-gone Unit/Buttons/LevelUp\nexpect-gone Unit/Buttons/Switch");
    // The rage of 2 takes in the attack bonus of 5 and reads +7 in its own place. No fortify
    // effect exists to take the health bonus of 7, so that becomes a new line at the front. The
    // poison is left at 3.
    EXPECT_EQ(TextOf("Unit/Effects/Text"),
              "<nobr>Fortified: +7 health</nobr>\n<nobr>Enraged: +7 attack</nobr>\n<nobr>Poisoned: −3 health each turn</nobr>");
    EXPECT_EQ(Collection().GetUnitCardInfo("Golem")->unitCard->attackValue, 10);
}

// A poison laid three times is one poison that takes all three amounts, and the page of a unit under every kind of
// effect still holds them all inside their frame.
TEST_F(CardPages, AnEffectLaidManyTimesReadsOnceWithItsAmountsAddedUp) {
    using enum protocol::battle::UnitEffectType;
    game::BattleUnitCard unit{.unitCard = *Collection().GetUnitCardInfo("Golem")->unitCard, .level = 3};
    // The three poisons add up to 2 + 2 + 2 = 6 and stand where the first of them stood, ahead of
    // the curse. Their durations 1, 3 and 2 are out of order on purpose of the check below: the
    // merged one keeps the longest, 3, and not the last or the sum.
    unit.activeEffects = {{.id = 1, .effectType = UE_POISONED, .effectValue = 2, .duration = 1},
                          {.id = 2, .effectType = UE_CURSE},
                          {.id = 3, .effectType = UE_POISONED, .effectValue = 2, .duration = 3},
                          {.id = 4, .effectType = UE_POISONED, .effectValue = 2, .duration = 2}};
    Open(game::InfoWindowParameters::Create(unit, false));
    EXPECT_EQ(TextOf("Unit/Effects/Text"), "<nobr>Poisoned: −6 health each turn</nobr>\n<nobr>Cursed</nobr>");
    const auto merged = UnitEffectsInfoBuilder::OnePerKind(unit.activeEffects);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].duration, 3);
    Close();

    int id = 0;
    // Each kind is laid once, so nothing merges and the text reaches one line for every kind in
    // the list.
    unit.activeEffects.clear();
    for (const auto type : {UE_FORTIFY, UE_RAGE, UE_WEAKNESS, UE_POISONED, UE_SHIELD, UE_GOD_SHIELD, UE_CURSE,
                            UE_VAMPIRISM, UE_RAGE_ON_MOVE, UE_WEAKNESS_ON_MOVE, UE_COPY_ABILITY, UE_BURNING, UE_BLEEDING}) {
        unit.activeEffects.push_back({.id = ++id, .effectType = type, .effectValue = 12});
    }
    // A wide and a narrower screen shape. The resize comes before Open so that the page is laid
    // out for that size from the start.
    for (const char* size : {"1280x720", "1024x768"}) {
        Do(fmt::format("resize {}", size));
        Open(game::InfoWindowParameters::Create(unit, false));
        Shot(fmt::format("card_info_unit_every_effect_{}", size));
        Do("expect-fit");
        Close();
    }
}

TEST_F(CardPages, BonusesMergeIntoTheEffectsOfTheirKindOrComeFirst) {
    using protocol::battle::UnitEffect;
    using enum protocol::battle::UnitEffectType;
    // Reduces effects to kind and amount, which leaves ids and durations out of the comparison.
    const auto kinds = [](const std::vector<UnitEffect>& effects) {
        std::vector<std::pair<protocol::battle::UnitEffectType, int>> out;
        for (const auto& effect : effects) out.emplace_back(effect.effectType, effect.effectValue);
        return out;
    };
    const std::vector<UnitEffect> own{{.effectType = UE_FORTIFY, .effectValue = 1}, {.effectType = UE_CURSE}};
    using P = std::pair<protocol::battle::UnitEffectType, int>;
    // The second argument is the attack bonus and the third the health bonus. Zero for both adds
    // no entry, not even an empty one.
    EXPECT_THAT(kinds(UnitEffectsInfoBuilder::WithBuffs(own, 0, 0)), ElementsAre(P{UE_FORTIFY, 1}, P{UE_CURSE, 0}));
    // The health bonus of 3 joins the fortify of 1 and gives 4 in place. The attack bonus finds no
    // rage to join, so a new entry goes in front.
    EXPECT_THAT(kinds(UnitEffectsInfoBuilder::WithBuffs(own, 2, 3)),
                ElementsAre(P{UE_RAGE, 2}, P{UE_FORTIFY, 4}, P{UE_CURSE, 0}));
    EXPECT_THAT(kinds(UnitEffectsInfoBuilder::WithBuffs({}, 2, 3)), ElementsAre(P{UE_RAGE, 2}, P{UE_FORTIFY, 3}));
}

TEST_F(CardPages, ALevelUpNeedsTheWholePriceAndPlaysTheNewNumbersIn) {
    // Holds on to the record from before the level up. The later checks of level + 1 work because
    // the collection puts in another record; if it changed this one in place, the expected level
    // would rise along with it.
    const game::UnitCardPtr before = Collection().GetUnitCardInfo("RailGun");
    ASSERT_EQ(before->levelUpMoney, "silver");
    const int price = before->levelUpCost;
    ASSERT_TRUE(before->isNewCard);
    // Drops what the server has heard so far, so the lists of requests below start from the
    // opening of this window.
    Do("server forget");
    Open(game::InfoWindowParameters::Create(before, true));
    ASSERT_TRUE(LevelUp().interactable);
    Wait(0.5);
    EXPECT_THAT(Heard("MarkNewCard"), ElementsAre("MarkNewCardAsShownRequest"));
    EXPECT_FALSE(Collection().GetUnitCardInfo("RailGun")->isNewCard);

    // One coin short must end at the offer to buy more, with no request sent.
    SetSilver(price - 1);
    UnitPage().OnUnitLevelUpButtonClicked();
    Do("await-window NotEnoughMoney\nkey back\nawait-window Info");
    EXPECT_THAT(Heard("LevelUp"), IsEmpty());

    // The push of the new card comes first, and the gains are still told against the card that was clicked.
    SetSilver(price);
    // Holding back just the response lets the push with the new card overtake it, the order in
    // which a page comparing with the current collection would find no gain.
    Do("server delay LevelUpCardResponse 0.5");
    UnitPage().OnUnitLevelUpButtonClicked();
    // The button stays off while the request is under way, so a second click cannot pay twice.
    EXPECT_FALSE(LevelUp().interactable);
    Do("await Unit/Celebration/Banner");
    EXPECT_EQ(Memory("NewLevel"), std::to_string(before->level + 1));
    // Read once the banner is up, when the collection must already hold the new numbers.
    const auto& after = *Collection().GetUnitCardInfo("RailGun")->unitCard;
    // Whether attack grows depends on the card's table, so the flag is worked out from both
    // records. Health is expected to grow at this level.
    EXPECT_EQ(Memory("IsNewAttack"), after.attackValue > before->unitCard->attackValue ? "True" : "False");
    EXPECT_EQ(Memory("IsNewHealth"), "True");
    EXPECT_EQ(Memory("NewHealth"), std::to_string(after.healthValue));
    EXPECT_THAT(LocalReports::Current().To("analytics"),
                Contains(fmt::format("spend_currency currency=silver item=upgrade_unit_railgun value={}", price)));
    Do("await-gone Unit/Celebration/Banner");
    EXPECT_EQ(UnitPage().Record()->level, before->level + 1);
    Do(fmt::format("expect Unit/Level/Level {}", before->level + 1));
    // Both lines must appear once and in this order: the record changes during the timeline and is
    // settled at its end. A repeated callback would add a line and break the match.
    EXPECT_THAT(LoggedLines("newUnitCardInfo="),
                ElementsAre(StartsWith("OnUnitUpgradeLevelChangedInTimeline: newUnitCardInfo=UnitCardInfo:"),
                            StartsWith("OnUnitUpgradeTimelineFinished: newUnitCardInfo=UnitCardInfo:")));
}

TEST_F(CardPages, ALevelTableThatComesAfterThePageHasGoneIsDroppedWithAWord) {
    // The answer is due after one second, but the page is closed right away. Half a second passes
    // in Close and 1.5 more after it, so the answer surely lands on a page that is gone.
    Do("server delay LevelTableCardResponse 1");
    Open(game::InfoWindowParameters::Create(Collection().GetUnitCardInfo("Knight"), true));
    Close();
    Wait(1.5);
    EXPECT_THAT(LoggedLines("level stats"),
                ElementsAre("Skipping update level stats, cuz component is already destroyed"));
}

TEST_F(CardPages, ALevelUpPricedInAnythingButGoldOrSilverIsNeverAffordable) {
    // Both balances are far above the price, so a refusal below can come only from the kind of
    // currency. "gem" is the telling case, since the player does own plenty of those.
    Do("server set gems 100000\nserver set silver 100000");
    Profile().Gem.SetValue(100000);
    Profile().Silver.SetValue(100000);
    const game::UnitCardPtr card = Collection().GetUnitCardInfo("RailGun");
    for (const std::string currency : {"gem", "ruby"}) {
        SCOPED_TRACE(currency);
        // Writes into the collection's own record. A changed copy would not do, because the page
        // looks the card up in the collection again.
        card->levelUpMoney = currency;
        Open(game::InfoWindowParameters::Create(card, true));
        // Makes sure the page took the currency over before its refusal is judged.
        ASSERT_EQ(LevelUp().Currency(), currency);
        UnitPage().OnUnitLevelUpButtonClicked();
        Do("await-window NotEnoughMoney\nkey back\nawait-window Info");
        EXPECT_THAT(Heard("LevelUp"), IsEmpty());
        Close();
    }
}

TEST_F(CardPages, ALevelUpAnsweredForAnotherCardOrWithoutTheUnitLeavesThePageAsItIs) {
    SetSilver(5000);
    const game::UnitCardPtr railGun = Collection().GetUnitCardInfo("RailGun");
    // Copied out as a number, so the later comparison holds even if the record itself is changed.
    const int level = railGun->level;
    const std::vector<game::UnitCardPtr> two{railGun, Collection().GetUnitCardInfo("Knight")};
    Open(game::InfoWindowParameters::Create(two, 0, true));

    // The player turns to the Knight while the server thinks.
    Do("server delay LevelUpCardResponse 1");
    UnitPage().OnUnitLevelUpButtonClicked();
    _window->OnNextContentButtonPressed();
    // Longer than the delay of one second, so the answer has come while the Knight is on the page.
    // The RailGun still gains its level in the collection; it is just not celebrated on another
    // card's page.
    Wait(2);
    EXPECT_EQ(UnitPage().CardName(), "Knight");
    Do("expect-gone Unit/Celebration/Banner");
    EXPECT_GT(Collection().GetUnitCardInfo("RailGun")->level, level);
    Close();

    // An answer that agrees but forgets the unit: the page shows the collection's record again.
    Arrange([](server::Call& call) { call.Me().cards.at("Knight").points = 100000; });
    Open(game::InfoWindowParameters::Create(Collection().GetUnitCardInfo("Knight"), true));
    // The server's own answer is thrown away so that the bare one built below is the one the page
    // gets.
    Do("server drop LevelUpCardResponse");
    UnitPage().OnUnitLevelUpButtonClicked();
    Wait(0.5);
    protocol::cards::GameCardsServiceMessage answer;
    // Success with no unit in it. There are no new numbers to play, so no banner may come up, yet
    // the spending is still reported.
    answer.levelUpCardResponse.Ensure().result.Ensure().resultCode = protocol::cards::OperationResult::ResultCode::OK;
    Receive<game::GameCardService>(answer);
    Wait(0.5);
    Do("expect-gone Unit/Celebration/Banner");
    EXPECT_EQ(UnitPage().Record(), Collection().GetUnitCardInfo("Knight"));
    EXPECT_THAT(LocalReports::Current().To("analytics"), Contains(testing::HasSubstr("item=upgrade_unit_knight")));
}

TEST_F(CardPages, ASkinChosenInTheCarouselIsSavedWhenTheWindowGoes) {
    Do("server forget");
    Open(game::InfoWindowParameters::Create(Collection().GetUnitCardInfo("Knight"), true));
    SkinChoice& skins = UnitPage().Skins();
    EXPECT_EQ(Collection().GetUnitCardInfo("Knight")->skinNumber, 0);
    // Choosing a cell marks the skin as selected on the page. The collection goes on saying 0
    // until the window closes, which is what sends the request.
    UnitPage().Object().FindInChildren<game::UnitSkinSwitcherScrollView>()->SelectCell(1, true);
    EXPECT_EQ(skins.selectedSkinNumber, 1);
    EXPECT_TRUE(skins.IsSelectedSkinChanged());
    Do("expect Unit/Select");
    Shot("card_info_unit_skins");
    Close();
    Do("server await SelectCardSkinRequest");
    EXPECT_EQ(Collection().GetUnitCardInfo("Knight")->skinNumber, 1);

    // Without choice only the skin that is worn is offered.
    Open(game::InfoWindowParameters::Create(Collection().GetUnitCardInfo("Knight"), false));
    // Without choice the list has a single item, so position 1 points at nothing and must not
    // count as a change.
    UnitPage().Skins().OnSelectionChanged(1);
    EXPECT_FALSE(UnitPage().Skins().IsSelectedSkinChanged());
}

TEST_F(CardPages, ASpellOffersItsGoldLookOnlyWhereItMayAndSavesAChangeOnTheNextCard) {
    // Lists the looks on offer as flags: false is the plain one, true the gold. Two entries mean
    // there is a choice, and a lone one means there is none.
    const auto looks = [&] {
        std::vector<bool> gold;
        for (const auto& item : SpellPage().Object().FindInChildren<game::SpellCardSkinSwitcherScrollView>()->Items())
            gold.push_back(item.IsGoldCard);
        return gold;
    };
    const std::vector<game::SpellCardPtr> spells{Collection().GetSpellCardInfo("Cinder"),
                                                 Collection().GetSpellCardInfo("Skyfall"),
                                                 Collection().GetSpellCardInfo("Mend")};
    // The three spells stand for three cases: Cinder's gold look is unblocked, Skyfall's is
    // offered but blocked, and Mend has none to offer.
    ASSERT_TRUE(spells[0]->isGoldSkinUnblocked);
    ASSERT_FALSE(spells[1]->isGoldSkinUnblocked);
    Do("server forget");
    Open(game::InfoWindowParameters::Create(spells, 0, true));
    EXPECT_THAT(looks(), ElementsAre(false, true));
    SpellPage().Object().FindInChildren<game::SpellCardSkinSwitcherScrollView>()->SelectCell(1, true);
    Shot("card_info_gold_look");
    // Turning to the next card is enough to save the choice; the window stays open.
    _window->OnNextContentButtonPressed();
    Do("server await SelectSpellCardSkinRequest\nwait 0.5");
    EXPECT_TRUE(Collection().GetSpellCardInfo("Cinder")->isGoldSkinSelected);

    // A gold look that is not the player's shows how to get it, and is never sent.
    EXPECT_THAT(looks(), ElementsAre(false, true));
    SpellPage().Object().FindInChildren<game::SpellCardSkinSwitcherScrollView>()->SelectCell(1, true);
    EXPECT_FALSE(SpellPage().IsSelectedSkinChanged());
    EXPECT_NE(TextOf("Spell/Unblock/Text"), "");
    _window->OnNextContentButtonPressed();
    EXPECT_THAT(looks(), ElementsAre(false));
    Close();
    // One request for the whole walk: Cinder's. Neither leaving Skyfall with its blocked look
    // chosen nor closing on Mend adds another.
    EXPECT_THAT(Heard("SelectSpell"), ElementsAre("SelectSpellCardSkinRequest"));

    // Without choice, only the look in use.
    Open(game::InfoWindowParameters::Create(spells[0], false));
    // The lone look is the gold one because Cinder was switched to it earlier in this test.
    EXPECT_THAT(looks(), ElementsAre(true));
}

TEST_F(CardPages, SkinListsPutTheDefaultFirstAndKeepOnlyTheWornOneWithoutChoice) {
    protocol::List<game::CardSkinInfo> skins;
    // Skin 2 is listed before skin 1 and the default is not listed at all, so the result 0, 1, 2
    // shows both that the default is added and that the order is put right.
    skins.push_back({.skinNumber = 2, .title = "Two", .isUnblocked = false});
    skins.push_back({.skinNumber = 1, .title = "One", .isUnblocked = true});
    const SkinChoice::Card card{.name = "Knight", .skinNumber = 2, .isUserOwned = false, .additionalDesc = "Win it"};
    const auto numbers = [](const std::vector<game::SkinSwitcherItemData>& items) {
        std::vector<int> out;
        for (const auto& item : items) out.push_back(item.SkinInfo.skinNumber);
        return out;
    };
    EXPECT_THAT(numbers(SkinChoice::BuildItems(card, skins, true)), ElementsAre(0, 1, 2));
    // The card wears skin 2, so that is the one left, even though it is blocked and the card is
    // not owned.
    EXPECT_THAT(numbers(SkinChoice::BuildItems(card, skins, false)), ElementsAre(2));

    const auto text = [](game::CardSkinInfo skin) { return SkinChoice::SkinText("info_window_unit_content", skin); };
    // An owned default look has nothing to explain, so its text is empty. A blocked one gets a
    // fixed sentence followed by its description.
    EXPECT_EQ(text({.skinNumber = 0, .isUnblocked = true}), "");
    EXPECT_EQ(text({.skinNumber = 0, .isUnblocked = false, .desc = "Win it"}), "This unit is not yours yet. Win it");
    EXPECT_EQ(text({.skinNumber = 1, .title = "One", .isUnblocked = true}), "<b>One</b>: yours to wear");
    EXPECT_EQ(text({.skinNumber = 2, .title = "Two", .isUnblocked = false, .desc = "In the arena"}),
              "<b>Two</b>: In the arena");
}

}  // namespace
}  // namespace mg::cards
