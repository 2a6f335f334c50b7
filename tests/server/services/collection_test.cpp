/*
 * Plays a client that raises a card's level, reads a unit's level table, chooses skins and clears
 * the new mark. The fixture logs in while it is built, so a test starts with a player. Arrange
 * edits that player directly, requests then go the way a client's would, and Saved or a fresh
 * collection request shows what the server kept.
 */
#include <gmock/gmock.h>

#include "protocol/account/money.hpp"
#include "protocol/cards/cards.hpp"
#include "server/server_test.hpp"

namespace mg::server {
namespace {

using namespace protocol::cards;

class Collection : public ServerTest {
protected:
    const PlayerId id = LogIn();
    const Catalogue& catalogue = content.catalogue;

    // Asks for the whole collection on each call, so the result is the server's present state. The
    // player must hold the named card, as the search result is dereferenced directly.
    UnitCardInfo UnitInCollection(std::string_view name) {
        const auto units = Ask(CardCollectionRequest{}).unitCards;
        return *std::ranges::find(units, name, [](const UnitCardInfo& unit) { return unit.unitCard->name; });
    }
    SpellCardInfo SpellInCollection(std::string_view name) {
        const auto spells = Ask(CardCollectionRequest{}).spellCards;
        return *std::ranges::find(spells, name, [](const SpellCardInfo& spell) { return spell.spellCard->name; });
    }
};

TEST_F(Collection, ALevelUpIsAnsweredFirstAndTheCardAndTheBalanceFollowInPushesOfTheirOwn) {
    const UnitLevel& second = catalogue.CostOfLevel(2);
    Arrange([&](Player& player) {
        // Five points and seven silver more than level 2 costs. Points are running totals that a
        // level up does not spend, so the extra 5 still show in the answer.
        player.cards["Golem"] = {.level = 1, .points = second.points + 5};
        player.purse.silver = second.silver + 7;
    });
    Send(protocol::money::UserCashSubscribe{id});
    Send(LevelUpCardRequest{"Golem"});
    // The two pushes may come in either order; only the answer's place at the front is fixed, by
    // the next check.
    EXPECT_THAT(Waiting(), testing::UnorderedElementsAre("LevelUpCardResponse", "UserCashNotification",
                                                         "UpdateCardCollectionNotify"));
    EXPECT_EQ(Waiting().front(), "LevelUpCardResponse");

    const UnitCardInfo answered = *Take<LevelUpCardResponse>().unitCard;
    EXPECT_EQ(answered.level, 2);
    EXPECT_EQ(answered.points, second.points + 5);
    // At level 2 the threshold reached is that of level 2, while the next price is read from level
    // 3.
    EXPECT_EQ(answered.currLevelPoints, second.points);
    EXPECT_EQ(answered.levelUpPoints, catalogue.CostOfLevel(3).points);
    EXPECT_EQ(answered.levelUpCost, catalogue.CostOfLevel(3).silver);
    EXPECT_EQ(answered.levelUpMoney, "silver");
    Current().inbox.clear();
    EXPECT_EQ(protocol::ProtoHelper::Serialize(UnitInCollection("Golem")), protocol::ProtoHelper::Serialize(answered));

    Arrange([&](Player& player) { player.cards["Golem"].level = kMaxCardLevel; });
    const UnitCardInfo top = UnitInCollection("Golem");
    EXPECT_EQ(top.currLevelPoints, catalogue.CostOfLevel(kMaxCardLevel).points);
    EXPECT_EQ(top.levelUpPoints, 0);
    EXPECT_EQ(top.levelUpCost, 0);
}

TEST_F(Collection, EveryUnitHasARowForEachLevelWithRunningTotalsOfExperience) {
    for (const UnitEntry& unit : catalogue.Units()) {
        const auto rows = Ask(LevelTableCardRequest{CardType::UNIT, unit.name}).unitLevelTable;
        ASSERT_EQ(rows.size(), std::size_t(kMaxCardLevel)) << unit.name;
        for (int level = 1; level <= kMaxCardLevel; ++level) {
            const UnitLevelTableRecord& row = rows[level - 1];
            EXPECT_EQ(row.level, level);
            EXPECT_EQ(row.points, catalogue.CostOfLevel(level).points);
            EXPECT_EQ(row.attack, unit.attack.At(level));
            // Level 1 has no row before it, and its index would be -1.
            if (level > 1) EXPECT_GT(row.points, rows[level - 2].points);
        }
    }
    EXPECT_EQ(Try(LevelTableCardRequest{CardType::UNIT, "assassin"}), "CARD_NOT_FOUND");
}

TEST_F(Collection, SkinChoicesAndShownCardsAreStoredWithoutAPushAndALockedSkinIsRefused) {
    const StarterSet& starter = catalogue.Starter();
    const std::string gold = starter.goldSpells.front();
    // The requests below send CardType::UNIT, so the first name that is a unit is picked.
    const std::string fresh = *std::ranges::find_if(starter.newCards, [&](auto& name) { return catalogue.FindUnit(name); });
    const auto [skinned, skin] = *std::ranges::find_if(starter.skins, [&](auto& s) { return catalogue.FindUnit(s.first); });

    EXPECT_EQ(Try(SelectCardSkinRequest{skinned, CardType::UNIT, skin}), "OK");
    EXPECT_EQ(Try(SelectSpellCardSkinRequest{gold, true}), "OK");
    EXPECT_EQ(Try(MarkNewCardAsShownRequest{fresh, CardType::UNIT}), "OK");
    EXPECT_THAT(Waiting(), testing::IsEmpty());

    // Taken after the accepted choices, so the later comparison shows that the two refusals
    // changed nothing.
    const Player before = Saved();
    // The player must hold the spell but lack skin 1, so that the skin alone causes the refusal.
    const auto lockedSpell = std::ranges::find_if(catalogue.Spells(), [&](const SpellEntry& spell) {
        return before.cards.contains(spell.name) && !before.cards.at(spell.name).HasSkin(1);
    });
    ASSERT_NE(lockedSpell, catalogue.Spells().end());
    EXPECT_EQ(Try(SelectSpellCardSkinRequest{lockedSpell->name, true}), "SKIN_NOT_UNBLOCKED");
    EXPECT_EQ(Try(SelectCardSkinRequest{skinned, CardType::UNIT, 7}), "SKIN_NOT_UNBLOCKED");
    EXPECT_EQ(Saved(), before);

    // After a restart the choices can only come from what was stored.
    Restart();
    LogIn();
    EXPECT_TRUE(SpellInCollection(gold).isGoldSkinSelected);
    EXPECT_EQ(UnitInCollection(skinned).skinNumber, skin);
    EXPECT_FALSE(UnitInCollection(fresh).isNewCard);
}

}  // namespace
}  // namespace mg::server
