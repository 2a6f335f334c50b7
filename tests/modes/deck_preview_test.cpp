/*
 * Puts a deck preview into a small scene made from markup and fills it from each kind of source:
 * the player's deck, another player's deck, an enemy team and the state of a battle opponent. What
 * it shows is read back from the scene as card names, title and skin number. The last test adds
 * the carousel and follows the choice of the active deck both ways, from the carousel to the
 * server and from elsewhere to the carousel. Changes that pass through the server are given a
 * short wait before they are checked.
 */
#include "modes/preview/deck_preview.hpp"

#include "account/account_test.hpp"
#include "app/localization/l10n.hpp"
#include "app/localization/locale_data.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/deck.hpp"
#include "game/cards/game_card_service.hpp"
#include "protocol/modes/adventure.hpp"
#include "protocol/table/battle.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

using game::CardType;
using testing::ElementsAre;

class Previews : public account::AccountTest {
protected:
    Previews() { Enter(); }

    static game::CardsManager& Manager() { return game::CardsManager::Current(); }
    static game::Deck& Starter() { return *Manager().GetDeck(1); }

    // The argument is pasted into the DeckPreview element as further attributes. Left empty, the
    // carousel is still in the scene but the preview is not tied to it. The markup is a format
    // string, so a literal brace in it would have to be doubled.
    DeckPreview& Make(std::string_view carousel = "") {
        return Spawn(fmt::format(R"(
            <Object size="900 700">
              <DeckPreview title="Title" mainUnit="Hero" unitsPreview="Place0, Place2" spellsPreview="Spell1"
                           {}/>
              <Text name="Title" anchor="top" size="600 60"/>
              <UnitSkeletonContainer name="Hero"/>
              <Use template="adventure/unit_slot" name="Place0" place="0" kind="HERO" pos="-200 -250"/>
              <Use template="adventure/unit_slot" name="Place2" place="2" pos="0 -250"/>
              <Use template="adventure/spell_slot" name="Spell1" place="1" pos="200 -250"/>
              <Use template="kit/widgets/carousel" name="Decks" pos="0 100" size="800 300">
                <DeckScrollView scroller="." cellContainer="Cells" cellPrefab="cards/collection/deck_cell"/>
              </Use>
            </Object>)",
                                 carousel))
            .Get<DeckPreview>();
    }
    // The order is hero, unit at place 2, spell, and a slot that shows no card gives an empty
    // string.
    static std::vector<std::string> Slots(const DeckPreview& preview) {
        std::vector<std::string> names;
        for (const char* slot : {"Place0", "Place2"})
            names.push_back(preview.Object().FindChild(slot)->Get<UnitPreview>().CardName());
        names.push_back(preview.Object().FindChild("Spell1")->Get<SpellPreview>().CardName());
        return names;
    }
    static std::string Title(const DeckPreview& preview) {
        return preview.Object().FindChild("Title")->Get<Text>().PlainText();
    }
    static int Skin(const DeckPreview& preview, const char* slot) {
        return preview.Object().FindChild(slot)->Get<UnitPreview>().SkinNumber();
    }
};

TEST_F(Previews, ThePlayersOwnDeckWearsItsSkinsAndAnotherPlayersShowsEveryCardPlain) {
    DeckPreview& preview = Make();
    const std::string second = Starter().UnitAt(2)->unitCardName;
    // The skin is set on the player's card, not on the deck. The same deck then gives skin 1 when
    // shown as the player's own and 0 when shown as another's.
    Manager().GetUnitCardInfo(second)->skinNumber = 1;

    preview.Init(Starter(), true);
    EXPECT_THAT(Slots(preview), ElementsAre("assassin", second, Starter().Spells.front().spellCardName));
    EXPECT_EQ(Title(preview), "Deck 1");
    EXPECT_EQ(Skin(preview, "Place2"), 1);

    preview.Init(Starter(), false, "Rival");
    EXPECT_EQ(Title(preview), "Rival");
    EXPECT_EQ(Skin(preview, "Place2"), 0);
}

TEST_F(Previews, ADeckThePlayerNeverNamedIsTitledInThePlayersLanguageAndANamedOneAsNamed) {
    DeckPreview& preview = Make();
    // Only the first entry spells out std::pair; the others take their type from it.
    for (const auto& [language, title] : {std::pair{"Spanish", "Mazo 1"}, {"Russian", "Колода 1"}, {"Italian", "Mazzo 1"}}) {
        app::LocalizationHelper::LoadLocale(app::LocaleData::Parse(language));
        // The title is made when the preview is filled, so each new language needs another Init
        // before it shows.
        preview.Init(Starter(), true);
        EXPECT_EQ(Title(preview), title) << language;
    }
    // Italian is still loaded at this point, so the title would be "Mazzo 1" if the given name did
    // not come first.
    net::Service<game::GameCardService>().ChangeDeckNameRequest(1, "Marsh Lanterns");
    Wait(0.3);
    preview.Init(Starter(), true);
    EXPECT_EQ(Title(preview), "Marsh Lanterns");
}

TEST_F(Previews, ASlotWithoutADeckLeavesThePreviewEmpty) {
    DeckPreview& preview = Make();
    // Filled with a real deck first, so that the empty strings below prove that the old cards were
    // removed and not merely that none were ever set.
    preview.Init(Starter(), true);
    preview.Init(*Manager().GetDeck(7), true);
    EXPECT_THAT(Slots(preview), ElementsAre("", "", ""));
    // A deck without cards is an ordinary case here and must not be logged as a broken one.
    EXPECT_FALSE(Logged("has no hero"));
}

TEST_F(Previews, AnEnemyTeamShowsItsUnitsAndNoSpellsUnderAStandInTitle) {
    DeckPreview& preview = Make();
    BattleInfo battle;
    battle.pictureCardName = "Golem";
    battle.battleCards.push_back({.place = 0, .name = "hunter", .level = 2, .type = protocol::adventure::CardType::HERO});
    battle.battleCards.push_back({.place = 2, .name = "Golem", .level = 3, .type = protocol::adventure::CardType::UNIT});
    // The spell has the same place number as the Spell1 slot, so the empty slot in the result
    // comes from its type and not from a place that does not match.
    battle.battleCards.push_back({.place = 1, .name = "Cinder", .level = 1, .type = protocol::adventure::CardType::SPELL});
    preview.Init(battle);
    EXPECT_EQ(Title(preview), "Enemy team");
    EXPECT_THAT(Slots(preview), ElementsAre("hunter", "Golem", ""));
}

TEST_F(Previews, AnOpponentOfTheBattleShowsItsHeroAndTheUnitsOnTheirPlaces) {
    DeckPreview& preview = Make();
    protocol::battle::PlayerState state;
    // Ensure creates the optional parts on the way down, so the name can be set on a state that
    // starts out empty.
    state.heroState.Ensure().heroCard.Ensure().name = "witch";
    state.heroState.Ensure().skinNumber = 0;
    auto& unit = state.unitStates.emplace_back();
    unit.placeNum = 2;
    unit.unitCard.Ensure().name = "Wisp";
    // The scene has no slot for place 3 either, so this entry has to be passed over without
    // disturbing the others.
    state.unitStates.emplace_back().placeNum = 3;  // a place without a card
    preview.Init(state);
    EXPECT_THAT(Slots(preview), ElementsAre("witch", "Wisp", ""));
    // With no deck name to show, the title is that of the hero's card.
    EXPECT_EQ(Title(preview), Manager().GetHeroCardInfo("witch")->title);
}

TEST_F(Previews, TurningTheCarouselActivatesTheMiddleDeckOnceAndFollowsAChoiceMadeElsewhere) {
    DeckPreview& preview = Make(R"(decksScrollView="Decks")");
    auto& carousel = preview.Object().FindChild("Decks")->Get<DeckScrollView>();
    EXPECT_EQ(carousel.ItemsCount(), 1);
    EXPECT_EQ(carousel.SelectedIndex(), 0);

    // A hero is enough for deck 3 to join the carousel. It becomes the second cell, which is why
    // index 1 stands for deck number 3 below.
    Manager().AddCardToDeck(*Manager().GetDeck(3), CardType::HERO, "cleric", 0);
    Wait(0.3);
    ASSERT_EQ(carousel.ItemsCount(), 2);
    Do("server forget");
    // Selecting the cell must send the choice exactly once; the matcher would also fail on a
    // repeated request.
    carousel.SelectCell(1, true);
    Wait(0.3);
    EXPECT_THAT(Heard("SelectActive"), ElementsAre("SelectActiveCardDeckRequest"));
    EXPECT_EQ(Manager().ActiveDeck()->Number, 3);

    Do("server forget");
    Manager().SetActiveDeck(1);
    Wait(0.3);
    EXPECT_EQ(carousel.SelectedIndex(), 0);
    // The single request is the one made by SetActiveDeck. When the carousel turns to follow it,
    // it must not report the same choice again, or the two would answer each other.
    EXPECT_THAT(Heard("SelectActive"), ElementsAre("SelectActiveCardDeckRequest"));
}

}  // namespace
}  // namespace mg::modes
