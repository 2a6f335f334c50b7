/*
 * Exercises a player's own data through requests: energy, experience, nick, avatar, pictures,
 * collection and decks. Most tests put the player into an exact state with Arrange, send requests,
 * and read the result from the answers or from Saved. Limits and prices come from the content
 * where it has them, so the tests sit right on the boundary, one short and then just enough. Since
 * Arrange empties the inbox, tests about notifications change the player through the server
 * directly.
 */
#include <gmock/gmock.h>

#include "protocol/account/image.hpp"
#include "protocol/account/money.hpp"
#include "protocol/account/profile.hpp"
#include "protocol/cards/cards.hpp"
#include "server/player/account.hpp"
#include "server/server_test.hpp"

namespace mg::server {
namespace {

using namespace protocol::profile;
using namespace protocol::cards;
using testing::ElementsAre;

class Account : public ServerTest {
protected:
    const PlayerId id = LogIn();
    const AccountTerms& terms = content.account;
};

Names UnitsOf(const UserCardsDeck& deck) {
    Names names;
    for (const auto& unit : deck.unitCards) names.push_back(unit.unitCardName);
    return names;
}

TEST_F(Account, EnergyGrowsWithTheClockUpToTheMaximum) {
    const int most = terms.MaxEnergyAt(0);
    Arrange([&](Player& player) { player.energy.points = most - 3; });
    // Two intervals add two points, most - 3 to most - 1, and the 10 seconds left over count
    // towards the next one. That is why the timeout is an interval less 10 seconds.
    Pass(2 * terms.energyInterval + 10s);
    // Growth by the clock sends nothing; the client has to ask.
    EXPECT_EQ(Waiting(), Names{});
    const UserEnergy energy = *Ask(UserEnergyRequest{}).energy;
    EXPECT_EQ(energy.currEnergy, most - 1);
    EXPECT_EQ(Duration(energy.currIncreaseTimeout), terms.energyInterval - 10s);

    // Time spent at the maximum is not saved up.
    Pass(24h);
    Arrange([](Player& player) { --player.energy.points; });
    // One second short of an interval after a point was spent. Had the idle day been saved up, the
    // energy would already be full again.
    Pass(terms.energyInterval - 1s);
    EXPECT_EQ(Ask(UserEnergyRequest{}).energy->currEnergy, most - 1);
}

TEST_F(Account, ALevelUpFillsTheEnergyAndTheTopLevelHasEqualLimits) {
    Arrange([](Player& player) { player.energy.points = 0; });
    // Goes round the fixture's Arrange, which would clear the two notifications that are taken
    // next.
    server->Arrange([&](Call& call) { GainExperience(call.Me(), content, terms.levels[1]); });
    EXPECT_EQ(Take<UserEnergyChangedNotification>().energy->currEnergy, terms.firstMaxEnergy + terms.energyPerLevel);
    // levels[1] is the threshold of level 2, so the player has just reached it: that value is both
    // the points held and the lower limit, and levels[2] is the upper one.
    EXPECT_EQ(*Take<UserExperienceChangedNotification>().exp,
              (UserExperience{2, terms.levels[1], terms.levels[2], terms.levels[1]}));

    const int top = terms.levels.back();
    Arrange([&](Player& player) { player.experience = top + 5; });
    // Past the last threshold both limits are that threshold, and the 5 points above it are still
    // reported.
    EXPECT_EQ(*Ask(UserExperienceRequest{}).exp, (UserExperience{int(terms.levels.size()), top + 5, top, top}));
}

TEST_F(Account, ANickIsFreeOnceThenCostsGoldAndEveryAnswerNamesTheOneHeld) {
    // The gold pays for exactly one change. The first nick is free, "Paid" takes the gold and "Too
    // poor" finds none left, so the order of the steps matters. A refused nick must cost nothing,
    // or "Paid" would fail.
    Arrange([&](Player& player) { player.purse.gold = terms.nickGold; });
    const std::tuple<std::string, std::string_view, std::string_view> steps[] = {
        {"  Мод ", "OK", "Мод"},
        {"x", "INVALID_NICKNAME", "Мод"},
        {"two\nlines", "INVALID_NICKNAME", "Мод"},
        {"cut\xd0", "INVALID_NICKNAME", "Мод"},
        {"Mod\u202Eevil", "INVALID_NICKNAME", "Мод"},
        {"zero\u200Bwidth", "INVALID_NICKNAME", "Мод"},
        {"line\u2028break", "INVALID_NICKNAME", "Мод"},
        {"c1\u0085", "INVALID_NICKNAME", "Мод"},
        {"over\xc1\xbflong", "INVALID_NICKNAME", "Мод"},
        {"\u00A0\u3000", "INVALID_NICKNAME", "Мод"},
        {std::string(25, 'x'), "INVALID_NICKNAME", "Мод"},
        {"\u0301\u0301", "INVALID_NICKNAME", "Мод"},
        {"\u3164\u3164", "INVALID_NICKNAME", "Мод"},
        {"骨门守卫", "INVALID_NICKNAME", "Мод"},
        {"Paid", "OK", "Paid"},
        {"Too poor", "NOT_ENOUGH_CASH_WHILE_CHAGE_NICK", "Paid"},
    };
    for (const auto& [typed, code, held] : steps) {
        const auto answer = Ask(ChangeNickRequest{typed});
        EXPECT_EQ(NameOf(answer.result->resultCode), code) << typed;
        EXPECT_EQ(answer.nick, held) << typed;
    }
    // No gold is left, so the change below succeeds only because the announced waiting time has
    // passed in full.
    Pass(Duration(Ask(ChangeNickInfoRequest{}).timeoutUntilFreeChanging));
    EXPECT_EQ(Try(ChangeNickRequest{"Free again"}), "OK");
}

TEST_F(Account, ARefusedNickIsToldWhyAndOneWithAccentsIsTaken) {
    const std::pair<std::string, std::string_view> refusals[] = {
        {"x", "That nick is too short."},
        {std::string(25, 'x'), "That nick is too long."},
        {"骨门守卫", "That nick has characters that the game cannot show."},
        {"Mod\u202Eevil", "That nick has characters that the game cannot show."},
        {"\u0301\u0301", "That nick shows nothing: it needs a letter, a number or a sign."},
        {"\u3164\u3164", "That nick shows nothing: it needs a letter, a number or a sign."},
    };
    for (const auto& [typed, why] : refusals) EXPECT_EQ(Ask(ChangeNickRequest{typed}).result->resultMsg, why) << typed;
    EXPECT_EQ(Try(ChangeNickRequest{"Zoë Ñandú"}), "OK");
    EXPECT_EQ(Saved().nick, "Zoë Ñandú");
}

TEST_F(Account, PrivateThingsOutliveARestartAndStayPrivate) {
    Ask(ChangeClientCustomDataRequest{R"({"a":true})"});
    EXPECT_EQ(Try(CheckApplicationReviewRequest{ApplicationReviewPlatform::ANDROID}), "OK");
    Ask(AddApplicationReviewRequest{ApplicationReviewPlatform::ANDROID, 5});
    Restart();
    // The restart dropped the session but kept the data directory, and the same device leads back
    // to the same player.
    LogIn();
    EXPECT_EQ(Ask(ProfileRequest{id}).profile->clientCustomData, R"({"a":true})");
    EXPECT_EQ(Try(CheckApplicationReviewRequest{ApplicationReviewPlatform::ANDROID}),
              "APPLICATION_REVIEW_ALREADY_ADDED");

    LogIn("somebody else");
    // A stranger may read the profile, with the custom data blank. The purse is refused as if the
    // player did not exist.
    EXPECT_EQ(Ask(ProfileRequest{id}).profile->clientCustomData, "");
    EXPECT_EQ(Try(protocol::money::UserCashRequest{id}), "USER_NOT_FOUND");
}

TEST_F(Account, AnAvatarIsPaidOnceAndOnlyASubscriberHearsOfIt) {
    // The projection serves as the predicate, so this finds the first avatar whose silver price is
    // not zero. The content must have one.
    const Ornament& forSale = *std::ranges::find_if(terms.avatars, &Ornament::silver);
    Arrange([&](Player& player) { player.purse.silver = forSale.silver - 1; });
    EXPECT_EQ(Try(SetUserAvatarRequest{forSale.id}), "SELECT_AVATAR_FAILED");
    EXPECT_EQ(Try(SetUserCardsBackRequest{terms.cardBacks.back().id}), "CARD_BACK_NOT_IN_COLLECTION");
    // One short plus 8 makes the price plus 7. The direct call keeps the inbox, so the empty list
    // below proves that a player who has not subscribed is not told.
    server->Arrange([](Call& call) { call.Me().purse.silver += 8; });
    EXPECT_EQ(Waiting(), Names{});

    Send(protocol::money::UserCashSubscribe{id});
    Send(SetUserAvatarRequest{forSale.id});
    Send(SetUserAvatarRequest{forSale.id});
    // Two requests for the same avatar bring one cash notification, ahead of the first answer,
    // because the second choice costs nothing. The 7 left over confirms a single payment.
    EXPECT_EQ(Waiting(), (Names{"UserCashNotification", "SetUserAvatarResponse", "SetUserAvatarResponse"}));
    EXPECT_EQ(Take<protocol::money::UserCashNotification>().accountRecord->cashAvailable, 7);
}

TEST_F(Account, OnlyAKnownPictureIsServed) {
    switches.pictures[12] = "png";
    EXPECT_EQ(Ask(protocol::image::ImageRequest{12}).imageData, "png");
    // An id without a picture gets a result code and not an empty image.
    EXPECT_EQ(Try(protocol::image::ImageRequest{-123}), "IMAGE_NOT_FOUND");
}

TEST_F(Account, ANewOneSeesEveryCardAndHasAFullActiveDeck) {
    const auto collection = Ask(CardCollectionRequest{});
    EXPECT_EQ(collection.unitCards.size(), content.catalogue.Units().size());
    // The collection lists cards whether owned or not, so the owned ones are counted over the
    // three kinds and compared with the starter set.
    EXPECT_EQ(std::ranges::count_if(collection.heroCards, &HeroCardInfo::isUserOwned) +
                  std::ranges::count_if(collection.unitCards, &UnitCardInfo::isUserOwned) +
                  std::ranges::count_if(collection.spellCards, &SpellCardInfo::isUserOwned),
              std::ssize(content.catalogue.Starter().cards));

    const auto decks = Ask(CardDecksRequest{}).decks;
    ASSERT_EQ(decks.size(), 12u);
    EXPECT_TRUE(decks[0].isActive);
    EXPECT_THAT(UnitsOf(decks[0]), testing::Each(testing::Ne("")));
    // Places in a deck count from 1, so the eighth entry has index 8.
    EXPECT_EQ(decks[0].spellCards[7].index, 8);
    // Unnamed until the player names it, so that the client can name it in the player's language.
    EXPECT_EQ(decks[0].deckName, "");
    EXPECT_EQ(decks[1].heroCardName, "");
    // The creation times have to differ and to rise with the deck number.
    EXPECT_LT(decks[0].initialTime, decks[1].initialTime);
}

TEST_F(Account, ADeckTakesOwnedCardsThatFitItsHeroEachOnce) {
    const auto& spells = content.catalogue.Spells();
    const SpellEntry& clerics = *std::ranges::find(spells, HeroClass::CLERIC, &CardEntry::heroClass);
    // Indexing alone adds the card with default values, which is enough to own it.
    Arrange([&](Player& player) { player.cards[clerics.name]; });
    // The hero goes in first because the cleric's spell below fits only a deck led by a cleric.
    // The last two numbers are the place and the deck.
    Ask(AddCardDeckRequest{CardType::HERO, "cleric", 0, 2});
    Ask(AddCardDeckRequest{CardType::UNIT, "Knight", 1, 2});
    Ask(AddCardDeckRequest{CardType::UNIT, "Golem", 2, 2});
    // The Knight is already on place 1, so this moves it: the row becomes empty, Golem, Knight,
    // empty. Swapping places 2 and 4 further down then gives empty, empty, Knight, Golem.
    Ask(AddCardDeckRequest{CardType::UNIT, "Knight", 3, 2});
    EXPECT_EQ(Try(AddCardDeckRequest{CardType::SPELL, clerics.name, 8, 2}), "OK");

    const Player before = Saved();
    // Unit places run from 1 to 4, so 0 and 5 both fail. Deck 3 was never given a hero and counts
    // as not found, just like deck 13, which lies past the twelve.
    const std::pair<AddCardDeckRequest, std::string_view> refusals[] = {
        {{CardType::UNIT, "Gatewarden", 1, 2}, "CARD_NOT_FOUND"},
        {{CardType::UNIT, "Cinder", 1, 2}, "CARD_NOT_FOUND"},
        {{CardType::UNIT, "Knight", 5, 2}, "CHANGE_DECK_FAILED"},
        {{CardType::UNIT, "Knight", 0, 2}, "CHANGE_DECK_FAILED"},
        {{CardType::SPELL, clerics.name, 1, 1}, "CHANGE_DECK_FAILED"},
        {{CardType::UNIT, "Knight", 1, 3}, "DECK_NOT_FOUND"},
        {{CardType::HERO, "cleric", 0, 13}, "DECK_NOT_FOUND"},
    };
    for (const auto& [request, code] : refusals) EXPECT_EQ(Try(request), code) << request.cardName;
    // Compares the whole player, so a refusal that changed anything at all would show.
    EXPECT_EQ(Saved(), before);

    EXPECT_THAT(UnitsOf(*Ask(SwapUnitCardsDeckRequest{2, 2, 4}).deck), ElementsAre("", "", "Knight", "Golem"));
    // A change of hero throws out the spells that the new hero cannot use, here the cleric's on
    // place 8.
    EXPECT_EQ(Ask(AddCardDeckRequest{CardType::HERO, "assassin", 0, 2}).deck->spellCards[7].spellCardName, "");
    EXPECT_THAT(UnitsOf(*Ask(RandomizeUserDeckRequest{2, CardType::UNIT}).deck), testing::Each(testing::Ne("")));

    Ask(ClearCardDeckRequest{1});
    // A cleared deck cannot be made active, so deck 2 takes over, and the favourite deck asked for
    // below is the active one.
    EXPECT_EQ(Try(SelectActiveCardDeckRequest{1}), "DECK_NOT_FOUND");
    Ask(SelectActiveCardDeckRequest{2});
    Ask(ChangeDeckNameRequest{2, "Night shift"});
    EXPECT_EQ(Ask(FavoriteCardDeckRequest{id}).deck->deckName, "Night shift");
}

TEST_F(Account, ADeckNameIsRefusedWhenItShowsNothingOrCannotBeShownAndSaysWhy) {
    // A valid name goes in first, so that the check after the refusals can tell that none of them
    // replaced it.
    Ask(ChangeDeckNameRequest{1, "Night shift"});
    const std::pair<std::string, std::string_view> refusals[] = {
        {"", "A deck needs a name."},
        {"   ", "A deck needs a name."},
        {"\u2003\u00A0", "That name shows nothing: it needs a letter, a number or a sign."},
        {"\u0301\u0301", "That name shows nothing: it needs a letter, a number or a sign."},
        {"\u3164\u3164", "That name shows nothing: it needs a letter, a number or a sign."},
        {"骨门守卫", "That name has characters that the game cannot show."},
        {"Night\u202Eshift", "That name has characters that the game cannot show."},
        {"Night\u2066shift", "That name has characters that the game cannot show."},
        {std::string(41, 'x'), "That name is too long."},
    };
    for (const auto& [typed, why] : refusals) {
        const auto answer = Ask(ChangeDeckNameRequest{1, typed});
        EXPECT_EQ(NameOf(answer.result->resultCode), "CHANGE_DECK_FAILED") << typed;
        // Deck refusals give their reason in errorText, whereas a refused nick gives it in
        // resultMsg.
        EXPECT_EQ(answer.result->errorText, why) << typed;
    }
    EXPECT_EQ(Saved().decks.at(1).name, "Night shift");
    EXPECT_EQ(Try(ChangeDeckNameRequest{1, "Zoë Ñandú"}), "OK");
    EXPECT_EQ(Saved().decks.at(1).name, "Zoë Ñandú");
}

TEST_F(Account, AUnitLevelsUpForExperienceAndSilverAndASkinMustBeUnlocked) {
    const UnitLevel& cost = content.catalogue.CostOfLevel(2);
    // Sets the card and the purse afresh on each call, so the attempts do not build on one
    // another.
    const auto tryWith = [&](int level, int points, int silver) {
        Arrange([&](Player& player) {
            player.cards["Golem"] = {.level = level, .points = points};
            player.purse.silver = silver;
        });
        return Try(LevelUpCardRequest{"Golem"});
    };
    EXPECT_EQ(tryWith(1, cost.points - 1, cost.silver), "LEVELUP_FAILED");
    EXPECT_EQ(tryWith(1, cost.points, cost.silver - 1), "LEVELUP_FAILED");
    // Plenty of points and silver do not help at the top level.
    EXPECT_EQ(tryWith(kMaxCardLevel, 1'000'000, 1'000'000), "LEVELUP_FAILED");
    EXPECT_EQ(tryWith(1, cost.points, cost.silver), "OK");
    // The purse held exactly the price, so nothing may remain.
    EXPECT_EQ(Saved().purse.silver, 0);
    // The Golem stands on the second place of the starter deck, and the deck shows its new level
    // without being edited.
    EXPECT_EQ(Ask(CardDecksRequest{}).decks[0].unitCards[1].level, 2);

    // The same skin number is locked for the Golem and open for the Knight on this account.
    EXPECT_EQ(Try(SelectCardSkinRequest{"Golem", CardType::UNIT, 1}), "SKIN_NOT_UNBLOCKED");
    Ask(SelectCardSkinRequest{"Knight", CardType::UNIT, 1});
    EXPECT_TRUE(Ask(CardSkinsRequest{"Knight", CardType::UNIT}).skins[0].isSelected);
}

}  // namespace
}  // namespace mg::server
