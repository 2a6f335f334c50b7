/*
 * Checks the views that draw a run's cards: single previews, the factory that makes them and the
 * scrolling lists. A single view is given the run's state by Construct and its card by Init, and
 * later follows the notices the state sends. A list fetches its cards from a data source and draws
 * them again when told to. Cards are shared records, so some tests change one in place while
 * others send a new record for the same card.
 */
#include "challenge/ui/cards/challenge_cards_fixture.hpp"

#include "challenge/ui/cards/card_controllers.hpp"
#include "challenge/ui/cards/card_presenters.hpp"
#include "challenge/ui/cards/challenge_card_data_sources.hpp"
#include "challenge/ui/cards/challenge_card_lists.hpp"
#include "challenge/ui/cards/challenge_card_preview_factory.hpp"
#include "challenge/ui/cards/loop_scroll_items.hpp"

namespace mg::challenge {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A view without a card has the single theme Empty. With a card it has two, one for the kind and
// one for Alive or Dead, depending on whether health is left.
TEST_F(ChallengeCardViews, AViewSwitchesBetweenEmptyFilledAliveAndFallen) {
    auto& unit = Make<UnitChallengeCardController>(R"(<Use template="challenge/cards/unit_preview"/>)");
    auto& spell = Make<SpellChallengeCardController>(R"(<Use template="challenge/cards/spell_preview"/>)");
    unit.Construct(state);
    spell.Construct(state);
    using Ids = app::ThemeSwitcher::Ids;
    struct Row {
        ChallengeCardDataPtr card;
        Ids themes;
    };
    const std::string knight = Owned(CardType::UNIT);
    // One view goes through all the rows, so each also checks that nothing of the row before
    // remains: Fallen shows at health 0 and is hidden again at 12.
    for (const Row& row : {Row{nullptr, Ids{"Empty"}}, Row{Card(knight, CardType::UNIT, 0, 30), Ids{"HasUnit", "Dead"}},
                           Row{Card(knight, CardType::UNIT, 12, 30), Ids{"HasUnit", "Alive"}}}) {
        unit.Init(row.card);
        EXPECT_EQ(unit.Object().Get<app::ThemeSwitcher>().CurrentThemes(), row.themes);
        EXPECT_EQ(Shows(unit, "Fallen"), row.card && !row.card->IsAlive());
    }
    // Reads what the last row left in the view, so the wounded card has to stay last.
    EXPECT_EQ(Label(unit, "Health/Value"), "12 / 30") << "a wounded unit shows its health against its maximum";

    const std::string spellName = Owned(CardType::SPELL);
    // A spell uses health 1 and 0 for ready and spent. The spent one comes last because Spent is
    // checked after the loop.
    for (const Row& row : {Row{nullptr, Ids{"Empty"}}, Row{Card(spellName, CardType::SPELL, 1), Ids{"HasSpell", "Alive"}},
                           Row{Card(spellName, CardType::SPELL, 0), Ids{"HasSpell", "Dead"}}}) {
        spell.Init(row.card);
        EXPECT_EQ(spell.Object().Get<app::ThemeSwitcher>().CurrentThemes(), row.themes);
    }
    EXPECT_TRUE(Shows(spell, "Spent"));
    // The cost is looked up in the collection by name; the run's card record made here does not
    // carry it.
    EXPECT_EQ(Label(spell, "Mana"),
              std::to_string(game::CardsManager::Current().GetSpellCardInfo(spellName)->spellCard.OrDefault().cost));
}

TEST_F(ChallengeCardViews, BoosterViewsShowWhatTheRunHasAddedInGreen) {
    const std::string name = Owned(CardType::UNIT);
    const int attack = game::CardsManager::Current().GetUnitCardInfo(name)->unitCard.OrDefault().attackValue;
    auto card = Card(name, CardType::UNIT, 20, 30);
    // Makes a new view on each call, so a changed card is shown without any notice from the state.
    const auto show = [&](std::string_view preview) {
        auto& view = Make<UnitChallengeCardController>(fmt::format(R"(<Use template="challenge/cards/{}"/>)", preview));
        view.Construct(state);
        view.Init(card);
        return RichLabel(view, "State");
    };
    EXPECT_EQ(show("unit_heal_preview"), "20/30<sprite name=health>");
    EXPECT_EQ(show("unit_fortify_preview"), "30<sprite name=boost_health>");
    EXPECT_EQ(show("unit_rage_preview"), fmt::format("{}<sprite name=attack>", attack));
    // The two boosts are shown differently. MaxHealth stays 30 and is just coloured, so the
    // record's maximum already includes its boost, while AttackBuff is added to the collection's
    // value: attack becomes attack + 2.
    card->MaxHealthBuff = 1;
    card->AttackBuff = 2;
    EXPECT_EQ(show("unit_fortify_preview"), "<color=green>30</color><sprite name=boost_health>");
    EXPECT_EQ(show("unit_rage_preview"), fmt::format("<color=green>{}</color><sprite name=attack>", attack + 2));
}

TEST_F(ChallengeCardViews, AViewFollowsAChangeOfItsOwnCardOnly) {
    auto& factory = Make<ChallengeCardPreviewFactory>(R"(<Object><ChallengeCardPreviewFactory
        heroPreviewPrefab="challenge/cards/hero_preview" unitPreviewPrefab="challenge/cards/unit_preview"
        spellPreviewPrefab="challenge/cards/spell_preview"/></Object>)");
    // The inner catch checks the message and throws again, so that the outer check still sees the
    // exception's type.
    EXPECT_THROW(
        {
            try {
                factory.CreateSpellPreview(Card(Owned(CardType::UNIT), CardType::UNIT), nullptr);
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "Can't create spell, cuz ChallengeCardData.CardType is UNIT");
                throw;
            }
        },
        std::invalid_argument);
    // A null card is accepted, whereas a card of the wrong type throws.
    EXPECT_FALSE(factory.CreateSpellPreview(nullptr, nullptr).ChallengeCard()) << "no card is an empty view";

    const std::string first = Owned(CardType::UNIT), second = Owned(CardType::UNIT, 1);
    auto& mine = factory.CreateUnitPreview(Card(first, CardType::UNIT, 10, 30), nullptr);
    auto opponents = Card(first, CardType::UNIT, 10, 30);
    // This card has the same name and type as mine and differs in its owner, so the owner alone
    // must keep the notice from reaching it.
    opponents->IsHumanOwned = false;
    auto& theirs = factory.CreateUnitPreview(opponents, nullptr);
    mine.Construct(state);
    mine.Init(mine.ChallengeCard());
    theirs.Construct(state);
    theirs.Init(opponents);

    // The notice names another unit, so the view keeps its 10.
    state.NotifyChallengeCardsChanged({Card(second, CardType::UNIT, 3, 30)});
    EXPECT_EQ(Label(mine, "Health/Value"), "10 / 30");
    const auto healed = Card(first, CardType::UNIT, 30, 30);
    // The new record has the same name and type as the one shown. The view takes over the record
    // itself, as the comparison of pointers shows, and does not just copy the health.
    state.NotifyChallengeCardsChanged({healed});
    EXPECT_EQ(mine.ChallengeCard(), healed);
    EXPECT_EQ(Label(mine, "Health/Value"), "30 / 30");
    EXPECT_EQ(theirs.ChallengeCard(), opponents) << "the opponent's units come from the server alone";
    // Cleaning up takes the card from the view, which is then empty like one made without a card.
    mine.CleanUp();
    EXPECT_FALSE(mine.ChallengeCard());
}

TEST_F(ChallengeCardViews, AListShowsAChangeOfASharedRecordAtTheNextRedraw) {
    auto wounded = Card(Owned(CardType::UNIT), CardType::UNIT, 30, 30);
    auto& list = Make<ChallengeCardDataList>(R"(
        <Use template="kit/widgets/recycling_list" size="600 400" cellTemplate="challenge/cards/unit_cell" lanes="0">
          <ChallengeCardDataList scrollList="."/>
        </Use>)");
    std::vector<ChallengeCardDataPtr> lost{wounded};
    list.Construct(std::make_shared<SimpleChallengeCardsDataSource>(lost), {}, {});
    // The data source has its own list by now, so emptying this one does not empty the view. The
    // card in both lists was the same record, though.
    lost.clear();
    Step(2);
    auto& cell = *list.Object().FindInChildren<ChallengeSimpleUnitLoopScrollItem>();
    EXPECT_EQ(Label(cell, "Health/Value"), "30 / 30");
    // Writing to the record sends no notice. The cell goes from 30 to 7 because RefreshScrollData
    // draws it again from the same record.
    wounded->Health = 7;
    list.RefreshScrollData();
    EXPECT_EQ(Label(cell, "Health/Value"), "7 / 30");
}

// What GetSelected returns is a view that looks at the items when walked, not a copy of the
// selection. It is fetched here before anything is selected and still finds what is toggled later.
TEST_F(ChallengeCardViews, TheSelectionIsReadWhenItIsWalkedAndSurvivesARebuild) {
    auto& list = Make<SelectableChallengeCardDataList>(R"(
        <Use template="kit/widgets/recycling_list" size="600 400" cellTemplate="challenge/cards/unit_cell" lanes="0">
          <SelectableChallengeCardDataList scrollList="."/>
        </Use>)");
    const auto first = Card(Owned(CardType::UNIT), CardType::UNIT, 5, 30);
    const auto second = Card(Owned(CardType::UNIT, 1), CardType::UNIT, 5, 30);
    std::vector<ChallengeCardDataPtr> cards{first, second};
    // The source asks this function for the cards each time it fetches, so assigning to cards is
    // enough to change what the next UpdateItemsData finds.
    list.Construct(std::make_shared<SelectableChallengeCardsDataSource>([&] { return cards; }), {}, {});
    Step(2);
    const auto names = [](auto&& selected) {
        std::vector<std::string> all;
        for (const auto& item : selected) all.push_back(item->Data()->Name);
        return all;
    };
    const auto selected = list.GetSelected();
    list.ItemsList()[1]->ToggleSelected();
    EXPECT_THAT(names(selected), ElementsAre(second->Name));
    list.ItemsList()[1]->ToggleSelected();
    EXPECT_THAT(names(selected), IsEmpty()) << "a second walk looks again";
    // The two toggles before cancelled each other out, so this one leaves the second card selected
    // for the rebuild.
    list.ItemsList()[1]->ToggleSelected();

    // The selected unit moves from index 1 to 0 and gets a new record, and a spell with the same
    // name takes its old index. The selection stays with the unit, so an item is recognised by
    // name and type and not by position or record.
    cards = {Card(second->Name, CardType::UNIT, 30, 30), Card(second->Name, CardType::SPELL)};
    list.UpdateItemsData();
    EXPECT_THAT(names(list.GetSelected()), ElementsAre(second->Name)) << "a card of another type is another item";
    EXPECT_EQ(list.ItemsList()[0]->Data()->Health, 30) << "the kept item has the new record";
}

}  // namespace
}  // namespace mg::challenge
