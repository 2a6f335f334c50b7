/*
 * Plays the booster windows in the running game, from the list of boosters to the choice of cards
 * and the purchase, with the test giving the server's answers. Run has to come first, since it
 * describes the coins, boosters and cards that the windows show; Apply then opens a booster's
 * window by tapping its row. A tap on the Apply button puts up the progress overlay, and a
 * BuyAndUseProductResponse made by hand, or the request's timeout, takes it down. What the tests
 * follow through this is which cards stay chosen, which are marked, and what the button says. The
 * last test needs no run and checks the effects' configured looks.
 */
#include "challenge/net/data/challenge_data_extensions.hpp"
#include "challenge/net/service/challenge_test.hpp"
#include "challenge/ui/boosters/apply_challenge_product_window.hpp"
#include "challenge/ui/boosters/challenge_product_effect_data.hpp"
#include "challenge/ui/boosters/selectable_card_cells.hpp"
#include "challenge/ui/cards/challenge_card_lists.hpp"
#include "engine/assets/data_asset.hpp"
#include "engine/text/text.hpp"
#include "ui/windows/toast.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::challenge {
namespace {

using wire::ChallengeProductEffect;
using enum wire::ChallengeProductEffect;

class BoosterWindowsTest : public ChallengeTest {
protected:
    // Title and texts are the same for every booster, so rows are told apart by name alone. The
    // amount of 4 is what fills {0} in the description.
    static wire::ChallengeProduct Booster(std::string name, ChallengeProductEffect effect, int cost) {
        return {.name = std::move(name),
                .cost = cost,
                .effect = effect,
                .effectValue = 4,
                .title = R"(Field\nmedic)",
                .description = R"(Gives back {0} health.\nOnce a card.)"};
    }

    // Every unit whole but the second, which is wounded; the first spell spent.
    void Run(std::int64_t coins, protocol::List<wire::ChallengeProduct> products) {
        // The wounded unit, 2 of 9, comes from Running; listing the first spell among the dropouts
        // gives RESTORE_SPELL its one target.
        auto run = Running();
        run.coins = int(coins);
        run.shopProducts = std::move(products);
        run.dropoutsSpells = {Card(spells[0], wire::CardType::SPELL, 0, 0)};
        Describe(run);
    }

    // Only the booster's name and effect are read here. The price and amount in force are those
    // given to Run, so a booster of that name must be in its list.
    ApplyChallengeProductWindow& Apply(const wire::ChallengeProduct& booster) {
        Do("open ChallengeSelectProductToApply\nawait-window ChallengeSelectProductToApply\ntap " + booster.name);
        // RESTORE_SPELL alone opens the window for spells; the other effects work on units.
        Do(booster.effect == RESTORE_SPELL ? "await-window ChallengeApplyProductToSpell"
                                           : "await-window ChallengeApplyProductToUnit");
        return The<ApplyChallengeProductWindow>();
    }
    // The list is looked up anew on each call, so it belongs to the window open at that moment.
    // Tests call this again after an answer or a change of window.
    static const std::vector<ApplyChallengeProductWindow::ProviderPtr>& Targets() {
        return The<SelectableChallengeCardDataList>().ItemsList();
    }
    // Reads "Apply" while nothing is chosen and ends in the total price once something is.
    std::string Button() { return The<Text>("Apply/Label").PlainText(); }
    bool OverlayShown() { return ui::WindowsManager::Current().IsProgressShown(); }
};

TEST_F(BoosterWindowsTest, BoostersAreListedByEffectAndEachOpensTheWindowForItsKindOfCard) {
    // The order given here is not the one expected below, so the rows can only match if the window
    // sorts them by effect.
    Run(100, {Booster("fortify", FORTIFY, 10), Booster("heal", HEAL, 10), Booster("restore", RESTORE_SPELL, 10),
              Booster("rise", RESURRECT, 10), Booster("cure", CURE, 1500)});
    Do("open ChallengeSelectProductToApply\nawait-window ChallengeSelectProductToApply");
    std::vector<std::string> rows;
    for (const auto& row : Visible("Rows").Children()) rows.push_back(row->name);
    EXPECT_EQ(rows, (std::vector<std::string>{"rise", "restore", "cure", "heal", "fortify"}));
    EXPECT_EQ(The<Text>("heal/Title").PlainText(), "Field\nmedic");
    // Each row says what its booster does and what it costs, in coins grouped as all money is.
    EXPECT_EQ(The<Text>("heal/Description").PlainText(), "Gives back 4 health. Once a card.");
    EXPECT_THAT(The<Text>("heal/Cost").PlainText(), testing::EndsWith("10 a card"));
    EXPECT_THAT(The<Text>("cure/Cost").PlainText(), testing::EndsWith("1 500 a card"));
    Do("expect-fit");

    Do("tap restore\nawait-window ChallengeApplyProductToSpell");
    EXPECT_EQ(Targets().size(), 1u);
    Do("key back\nawait-window ChallengeSelectProductToApply\ntap cure\nawait-window ChallengeApplyProductToUnit");
    // The size is asserted because the next line reads the first target. Only the wounded unit
    // qualifies for a cure.
    ASSERT_EQ(Targets().size(), 1u);
    EXPECT_EQ(Targets()[0]->data->Name, units[1]);
    // The description is the server's, with its amount, and the price stands beside it.
    Do("expect Description Gives back 4 health. Once a card.");
    EXPECT_THAT(The<Text>("ApplyChallengeProductWindow/Cost").PlainText(), testing::EndsWith("1 500 a card"));

    // The first step back leaves the cards for the list of boosters and the second closes that
    // list, so that it is opened afresh with the changed products.
    Do("key back\nkey back");
    State().ChangeProductsList({Booster("rage", RAGE, 10)});
    Do("open ChallengeSelectProductToApply\nawait-window ChallengeSelectProductToApply\nawait rage\nexpect-gone heal");
}

TEST_F(BoosterWindowsTest, ThePlayerChoosesAsManyCardsAsTheCoinsPayForAndTheAnswerMarksAndReleasesThem) {
    Run(100, {Booster("rage", RAGE, 30)});
    auto& window = Apply(Booster("rage", RAGE, 30));
    // The fourth target is used below, so fewer than four must stop the test here.
    ASSERT_GE(Targets().size(), 4u);
    EXPECT_EQ(Button(), "Apply");
    // Three cards at 30 make 90 of the 100 coins; a fourth would need 120.
    for (int i = 0; i < 3; ++i) window.TrySelectItem(Targets()[std::size_t(i)]);
    EXPECT_EQ(window.SelectedItemsCount(), 3);
    EXPECT_THAT(Button(), testing::EndsWith(" 90"));
    window.TrySelectItem(Targets()[3]);
    EXPECT_EQ(window.SelectedItemsCount(), 3);
    Do("expect Toast/Message You have too few coins for another card.");

    Do("tap Apply");
    EXPECT_TRUE(OverlayShown());
    // The coins are what is left after the purchase, 100 less 90. The overlay shown above has to
    // go with this answer.
    wire::BuyAndUseProductResponse answer{.result = Result(), .coins = 10, .productName = "rage"};
    for (int i = 0; i < 3; ++i) {
        // The names are taken from the targets that were chosen, since the answer's cards are
        // matched to the listed ones by name. The fourth target is left out and so must stay
        // unmarked.
        auto changed = Card(Targets()[std::size_t(i)]->data->Name, wire::CardType::UNIT, 0, 5, 9);
        changed.attackBuff = 4;
        answer.userCard.push_back(changed);
    }
    Answer(answer);
    EXPECT_FALSE(OverlayShown());
    // Ten coins pay for no card, so the three are released, and each is marked once.
    EXPECT_EQ(window.SelectedItemsCount(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Targets()[std::size_t(i)]->IsActionApplied());
    EXPECT_FALSE(Targets()[3]->IsActionApplied());
    EXPECT_EQ(Button(), "Apply");
    Do("wait 1\nexpect Coins/Amount 10");
}

TEST_F(BoosterWindowsTest, AHealedCardIsReleasedWhileOneStillWoundedStaysChosen) {
    Run(200, {Booster("heal", HEAL, 30)});
    auto& window = Apply(Booster("heal", HEAL, 30));
    ASSERT_EQ(Targets().size(), 1u);
    window.TrySelectItem(Targets()[0]);
    Do("tap Apply");
    // Still wounded after the heal: it may be healed again, and there are coins for it.
    Answer(wire::BuyAndUseProductResponse{
        .result = Result(), .coins = 170, .userCard = {Card(units[1], wire::CardType::UNIT, 3, 6, 9)}});
    // Two conditions keep the choice: at 6 of 9 the unit can still be healed, and the 170 coins
    // left cover another 30.
    EXPECT_EQ(window.SelectedItemsCount(), 1);
    EXPECT_THAT(Button(), testing::EndsWith(" 30"));
    Do("tap Apply");
    Answer(wire::BuyAndUseProductResponse{
        .result = Result(), .coins = 140, .userCard = {Card(units[1], wire::CardType::UNIT, 3, 9, 9)}});
    // At 9 of 9 there is nothing more to heal, so the card is released although 140 coins would
    // pay for it.
    EXPECT_EQ(window.SelectedItemsCount(), 0);
    // It stays listed once the booster has acted on it, but cannot be chosen again.
    ASSERT_EQ(Targets().size(), 1u);
    window.TrySelectItem(Targets()[0]);
    EXPECT_EQ(window.SelectedItemsCount(), 0);
}

TEST_F(BoosterWindowsTest, ARefusedPurchaseMarksNothingAndAnUnansweredOneKeepsTheChoice) {
    Run(100, {Booster("heal", HEAL, 30)});
    auto& window = Apply(Booster("heal", HEAL, 30));
    window.TrySelectItem(Targets()[0]);
    Do("tap Apply");
    // The refusal carries a fully healed card on purpose: the result code must be looked at before
    // the cards, or the unit would show 9 of 9.
    Answer(wire::BuyAndUseProductResponse{.result = Result(Code::FAILED_TO_USE_PRODUCT),
                                          .userCard = {Card(units[1], wire::CardType::UNIT, 3, 9, 9)}});
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(Targets()[0]->IsActionApplied());
    // Still the 2 that Running gave it, so nothing of the refused answer reached the state.
    EXPECT_EQ(ChallengeDataExtensions::FindByName(State().UserUnits(), units[1])->Health, 2);
    EXPECT_EQ(window.SelectedItemsCount(), 1);

    Do("tap Apply");
    EXPECT_TRUE(OverlayShown());
    // No answer is given this time. The error is announced before the wait in which the request
    // runs out.
    ExpectError("Request error (TIMEOUT)");
    Wait(31);
    EXPECT_FALSE(OverlayShown());
    // The choice outlives the timeout, so the player can tap Apply again without choosing anew.
    EXPECT_EQ(window.SelectedItemsCount(), 1);
    // The help page keeps the description's line break, which the booster's row and window flatten
    // to a space.
    Do("tap Help\nawait-window Help");
    EXPECT_EQ(The<Text>("Page/Message").PlainText(), "Gives back 4 health.\nOnce a card.");
    Do("key back\nawait-window ChallengeApplyProductToUnit\nkey back");
    Do("await-window ChallengeSelectProductToApply");
}

TEST_F(BoosterWindowsTest, ABoosterThatCostsNothingSetsNoLimitAndOneWithNoTargetOffersNothingToApply) {
    // With no coins at all, a limit worked out as coins over price would be 0 over 0 for the free
    // booster, so a price of 0 has to be treated apart.
    Run(0, {Booster("fortify", FORTIFY, 0), Booster("rise", RESURRECT, 30)});
    auto& free = Apply(Booster("fortify", FORTIFY, 0));
    // Tapping with nothing chosen only brings up the advice; the window stays open for the choices
    // below.
    Do("tap Apply\nexpect Toast/Message Choose a card first.");
    for (const auto& target : Targets()) free.TrySelectItem(target);
    EXPECT_EQ(free.SelectedItemsCount(), int(Targets().size()));
    Do("key back\nkey back");

    Apply(Booster("rise", RESURRECT, 30));
    // The run has a wounded unit but no fallen one, so a booster that raises the dead finds no
    // target.
    EXPECT_TRUE(Targets().empty());
    Do("expect AllDone/Caption None of your units needs this booster.\nexpect-blocked Apply");
    EXPECT_FALSE(OverlayShown());
}

using ChallengeProductEffects = GameTest;

TEST_F(ChallengeProductEffects, EveryEffectHasItsIconItsAllDonePictureAndACellForItsKindOfCard) {
    const auto looks = DataAsset<ChallengeProductEffectData>::Load("config/challenge/product_effects");
    for (const auto effect : {HEAL, RESURRECT, RAGE, FORTIFY, RESTORE_SPELL, CURE}) {
        const auto* look = looks->GetProductEffectData(effect);
        // Asserted, since the lines below follow the pointer.
        ASSERT_TRUE(look) << int(effect);
        EXPECT_TRUE(look->icon && look->allDoneImage) << int(effect);
        auto& cell = look->applyProductItemPrefab.Instantiate(&World::Current().Root());
        // The kind of cell is told by the component found in it: the spell's for RESTORE_SPELL,
        // the unit's for the other five effects. A cell with neither fails the last check.
        const bool forSpells = cell.Find<SelectableChallengeCollectionCardSpellLoopScrollItem>() != nullptr;
        EXPECT_EQ(forSpells, effect == RESTORE_SPELL) << int(effect);
        EXPECT_TRUE(forSpells || cell.Find<SelectableChallengeCollectionUnitLoopScrollItem>()) << int(effect);
    }
    // An unknown effect gives null here, where the filter for targets throws, so callers have to
    // test the pointer.
    EXPECT_FALSE(looks->GetProductEffectData(ChallengeProductEffect(9)));
}

}  // namespace
}  // namespace mg::challenge
