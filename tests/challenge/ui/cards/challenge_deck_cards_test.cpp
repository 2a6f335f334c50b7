/*
 * Drives the challenge deck builder's card views through real slots and a real state, then reads
 * back what the views hold. In the first group a unit list and a spell list share one state but
 * watch a slot each, so a change of slot or card can be followed to the list it belongs to. The
 * second group sets a hero carousel beside the deck's hero slot and records what the slot
 * announces. State has to be filled before the views are built, and a few steps must pass before
 * they are read.
 */
#include "challenge/net/data/challenge_state.hpp"
#include "challenge/ui/builder/deck_slots.hpp"
#include "challenge/ui/cards/challenge_card_lists.hpp"
#include "challenge/ui/cards/challenge_cards_fixture.hpp"
#include "challenge/ui/cards/challenge_collection_cards_data_source.hpp"
#include "challenge/ui/cards/challenge_heroes.hpp"
#include "challenge/ui/cards/loop_scroll_items.hpp"
#include "game/cards/cards_manager.hpp"
#include "ui/kit/cards/unit_skeleton_container.hpp"

namespace mg::challenge {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Two lists of the deck builder, over one unit slot and one spell slot.
class CollectionLists : public ChallengeCardViews {
protected:
    // The state gets its cards before the lists are built. The subscriptions come after Step(2),
    // so that nothing announced while the lists are being built lands in heard, and a test starts
    // from an empty record.
    CollectionLists() {
        state.ChangeUserUnits({knight, golem});
        state.ChangeUserSpells({spell});
        auto& slots = Spawn(R"(<Object><Object name="Unit"/><Object name="Spell"/></Object>)");
        unitSlot = &slots.FindChild("Unit")->Add<UnitSlot>();
        spellSlot = &slots.FindChild("Spell")->Add<SpellSlot>();
        // The lambda reads the state each time it is called, so the list can ask again after a
        // change instead of keeping the cards it was built with.
        units = Build(CardType::UNIT, unitSlot, "collection_unit_cell", [this] { return state.UserUnits(); });
        spells = Build(CardType::SPELL, spellSlot, "collection_spell_cell", [this] { return state.UserSpells(); });
        Step(2);
        units->OnItemsListChanged.Subscribe(this, [this] { Note("units"); });
        spells->OnItemsListChanged.Subscribe(this, [this] { Note("spells"); });
    }
    // Spawns one list from a template whose cell is named by the caller, and joins it to the
    // state, one card type and one slot. The level serves as the sorting weight.
    Handle<ChallengeCollectionCardsList> Build(CardType type, ChallengeCardSlot* slot, std::string_view cell,
                                               ChallengeCardDataListProvider cards) {
        auto& list = Make<ChallengeCollectionCardsList>(fmt::format(R"(
            <Use template="kit/widgets/recycling_list" size="600 700" cellTemplate="challenge/cards/{}" lanes="0">
              <ChallengeCollectionCardsList scrollList="."/>
            </Use>)", cell));
        // Alive first, then the higher weight.
        const auto comparer = [](const CollectionChallengeCardDataProvider& a, const CollectionChallengeCardDataProvider& b) {
            // Pairs compare their first members first, so life outranks weight: a living card of
            // weight 0 goes before a fallen one of weight 5, because (true, 0) > (false, 5). The
            // strict > leaves equal cards unordered, which a sort's comparer must do.
            return std::pair(a.Data()->IsAlive(), a.SortingWeight()) > std::pair(b.Data()->IsAlive(), b.SortingWeight());
        };
        list.Construct(std::make_shared<ChallengeCollectionCardsDataSource>(
                           state, type, std::move(cards), [](const ChallengeCardData& card) { return card.Level; },
                           std::vector<Handle<ChallengeCardSlot>>{slot}),
                       {}, comparer);
        return &list;
    }
    // Writes each item as the card's name with "+" when it is in the deck and "-" when it is not,
    // so one comparison checks both order and marks.
    static std::vector<std::string> Marks(const ChallengeCollectionCardsList& list) {
        std::vector<std::string> marks;
        for (const auto& item : list.ItemsList()) marks.push_back(item->Data()->Name + (item->InDeck() ? "+" : "-"));
        return marks;
    }
    // Joins the notes with spaces, so a repeated announcement would read "units units". Comparing
    // with "units" therefore also proves that the list spoke once.
    void Note(const std::string& what) { heard += (heard.empty() ? "" : " ") + what; }

    // These records are initialised before the constructor's body runs, which already hands them
    // to the state.
    ChallengeCardDataPtr knight = Card(Owned(CardType::UNIT), CardType::UNIT, 30, 30);
    ChallengeCardDataPtr golem = Card(Owned(CardType::UNIT, 1), CardType::UNIT, 30, 30);
    ChallengeCardDataPtr spell = Card(Owned(CardType::SPELL), CardType::SPELL);
    UnitSlot* unitSlot = nullptr;
    SpellSlot* spellSlot = nullptr;
    Handle<ChallengeCollectionCardsList> units, spells;
    std::string heard;
};

TEST_F(CollectionLists, ACardInADeckSlotIsMarkedInItsOwnListOnly) {
    EXPECT_THAT(Marks(*units), ElementsAre(knight->Name + "-", golem->Name + "-"));
    // A copy of the item pointers from before the change, needed to tell a kept item from a new
    // one with equal contents.
    const auto items = units->ItemsList();
    unitSlot->ChangeData(golem);
    EXPECT_EQ(heard, "units");
    EXPECT_THAT(Marks(*units), ElementsAre(knight->Name + "-", golem->Name + "+"));
    EXPECT_EQ(units->ItemsList()[1], items[1]) << "a rebuild keeps the card's item";
    const auto marked = units->Object().FindAllInChildren<ChallengeCollectionUnitLoopScrollItem>();
    // Looks the cell up by its card, so the test does not depend on the order in which the cells
    // are found.
    const auto golemCell = std::ranges::find_if(marked, [&](auto* cell) { return cell->Provider()->Data() == golem; });
    ASSERT_NE(golemCell, marked.end());
    EXPECT_TRUE((*golemCell)->Object().FindChild("InDeck")->ActiveInHierarchy());

    // The same cell is read again after the slot is emptied, so its mark must go off in place.
    unitSlot->ClearData();
    EXPECT_THAT(Marks(*units), ElementsAre(knight->Name + "-", golem->Name + "-"));
    EXPECT_FALSE((*golemCell)->Object().FindChild("InDeck")->ActiveInHierarchy());
}

TEST_F(CollectionLists, ACardChangeRebuildsTheListOfItsTypeAndSortsTheFallenLast) {
    state.NotifyChallengeCardsChanged({spell});
    // Reads the record and empties it in one go, so that the next check hears only what follows.
    EXPECT_EQ(std::exchange(heard, ""), "spells");
    // The records are shared and changed in place, so the list learns of it through the
    // notification below. Life is compared first, hence knight falls behind golem whatever the two
    // levels are. Two cards in one notification cause one rebuild.
    knight->Health = 0;
    golem->Level = 1;
    state.NotifyChallengeCardsChanged({knight, golem});
    EXPECT_EQ(heard, "units");
    EXPECT_THAT(Marks(*units), ElementsAre(golem->Name + "-", knight->Name + "-"));
}

TEST_F(CollectionLists, ATapThatEndsADragIsNoClick) {
    std::vector<std::string> clicked;
    units->OnItemClick.Subscribe(this, [&](const auto& item) { clicked.push_back(item->Data()->Name); });
    auto* cell = units->Object().FindInChildren<ChallengeCollectionUnitLoopScrollItem>();
    ASSERT_TRUE(cell);
    // The first click comes while the drag is still on and must be dropped; the second, after
    // OnEndDrag, counts. That leaves exactly one name in clicked.
    cell->OnBeginDrag({});
    cell->OnPointerClick({});
    cell->OnEndDrag({});
    cell->OnPointerClick({});
    EXPECT_THAT(clicked, ElementsAre(cell->Provider()->Data()->Name));
}

// The carousel over the player's run heroes, and the deck's hero slot.
class HeroCarousel : public ChallengeCardViews {
protected:
    // Expects the heroes and the saved deck to be in the state already. The slot is listened to
    // before Construct, so a change made by the build itself would show up in changes.
    ChallengeUserHeroesList& Open() {
        SceneObject& root = Spawn(R"(<Object><Object name="Slot"/>
            <Use template="challenge/cards/hero_carousel" name="Heroes"/></Object>)");
        slot = &root.FindChild("Slot")->Add<HeroSlot>();
        slot->OnDataChanged.Subscribe(this, [this](const ChallengeCardDataPtr& hero) {
            changes.push_back(hero ? hero->Name : "none");
        });
        auto& heroes = root.FindChild("Heroes")->Get<ChallengeUserHeroesList>();
        heroes.Construct(state, *slot);
        Step(2);
        return heroes;
    }
    ChallengeHeroesScrollView& View(const ChallengeUserHeroesList& heroes) {
        return heroes.Object().Get<ChallengeHeroesScrollView>();
    }
    // A place of 1 puts the hero in the deck; null saves a deck without one. The heroes are taken
    // from the state, so ChangeUserHeroes has to come first.
    void SaveDeckWith(const ChallengeCardDataPtr& hero) {
        if (hero) hero->PlaceOrIndexInDeck = 1;
        state.UserDeck().UpdateCardsData(state.UserHeroes(), {}, {});
    }

    HeroSlot* slot = nullptr;
    std::vector<std::string> changes;
};

TEST_F(HeroCarousel, ADeckSavedWithoutAHeroTakesTheOneTheCarouselShows) {
    auto hero = Card(Owned(CardType::HERO), CardType::HERO);
    state.ChangeUserHeroes({hero});
    SaveDeckWith(nullptr);
    auto& heroes = Open();
    EXPECT_EQ(View(heroes).SelectedIndex(), 0);
    EXPECT_THAT(changes, IsEmpty()) << "the build itself leaves the slot to the deck";
    // The result tells whether the slot was filled: true here, and false on the second call
    // because the hero is already in.
    EXPECT_TRUE(heroes.FillEmptyHeroSlot());
    EXPECT_THAT(changes, ElementsAre(hero->Name));
    EXPECT_EQ(slot->Data(), hero);
    EXPECT_FALSE(heroes.FillEmptyHeroSlot()) << "a slot with a hero keeps it";

    state.NotifyChallengeCardsChanged({hero});
    EXPECT_EQ(View(heroes).SelectedIndex(), 0) << "a rebuild still finds no saved hero, and nothing breaks";
}

TEST_F(HeroCarousel, APlayerWithoutHeroesKeepsAnEmptySlot) {
    SaveDeckWith(nullptr);
    auto& heroes = Open();
    // With nothing to select the index is -1, and filling has to refuse instead of reaching for a
    // hero.
    EXPECT_EQ(View(heroes).SelectedIndex(), -1);
    EXPECT_FALSE(heroes.FillEmptyHeroSlot());
    EXPECT_TRUE(slot->Empty());
    EXPECT_THAT(changes, IsEmpty());
}

TEST_F(HeroCarousel, TheSavedHeroIsSelectedAndAHeroChangeTakesAnUnsentChoiceBack) {
    auto first = Card(Owned(CardType::HERO), CardType::HERO);
    auto second = Card(Owned(CardType::HERO, 1), CardType::HERO);
    state.ChangeUserHeroes({first, second});
    SaveDeckWith(second);
    auto& heroes = Open();
    slot->ChangeData(second);  // as the deck presenter fills it
    // Drops what filling the slot has just recorded, so that changes holds only the choices made
    // below.
    changes.clear();
    EXPECT_EQ(View(heroes).SelectedIndex(), 1);
    EXPECT_FALSE(heroes.FillEmptyHeroSlot());

    // The choice of the first hero reaches the slot but is never saved. The notification then
    // rebuilds the carousel from the saved deck, so the index goes from 0 back to 1 and the slot
    // hears the second hero again.
    View(heroes).SelectCell(0, true);
    EXPECT_THAT(changes, ElementsAre(first->Name));
    state.NotifyChallengeCardsChanged({second});
    EXPECT_EQ(View(heroes).SelectedIndex(), 1);
    EXPECT_THAT(changes, ElementsAre(first->Name, second->Name));
}

TEST_F(HeroCarousel, TheOpponentsHeroFollowsItsSlot) {
    SceneObject& root = Spawn(R"(<Object><Object name="Slot"/>
        <Use template="challenge/cards/opponent_hero" name="Opponent"/></Object>)");
    auto& opponentSlot = root.FindChild("Slot")->Add<HeroSlot>();
    auto& presenter = root.FindChild("Opponent")->Get<ChallengeOpponentHeroPresenter>();
    presenter.Construct(opponentSlot);
    Step(2);
    auto& figure = root.FindChild("Opponent/Unit")->Get<ui::UnitSkeletonContainer>();
    EXPECT_FALSE(figure.CurrentUnit());
    // No step passes between a change of the slot and the check, so the figure has to appear and
    // vanish within the call itself.
    opponentSlot.ChangeData(Card(Owned(CardType::HERO), CardType::HERO));
    EXPECT_TRUE(figure.CurrentUnit());
    opponentSlot.ClearData();
    EXPECT_FALSE(figure.CurrentUnit());
}

}  // namespace
}  // namespace mg::challenge
