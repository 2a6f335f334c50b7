/*
 * Checks the boosters' rules for texts, targets and order by calling them directly on values built
 * here, with no window opened and no server asked. The text rules take a product's server text to
 * what the player reads. The target rules come as functions made for one effect: a filter that
 * decides what is listed, a refusal that decides what can be chosen, and comparers that order
 * boosters and units.
 */
#include <gtest/gtest.h>

#include "challenge/net/data/challenge_card_data.hpp"
#include "challenge/ui/boosters/apply_product_parameters.hpp"
#include "challenge/ui/boosters/challenge_product_effect_data.hpp"
#include "challenge/ui/boosters/product_texts.hpp"
#include "challenge/ui/boosters/select_challenge_product_window.hpp"
#include "challenge/ui/providers/challenge_card_data_providers.hpp"

namespace mg::challenge {
namespace {

using protocol::challenge::ChallengeProduct;
using protocol::challenge::ChallengeProductEffect;
using enum ChallengeProductEffect;

// A well-formed text is treated as a format: D2 pads 3 to 03, and doubled braces become single
// ones. Where a placeholder has no value, as {1} here, or a brace has no partner, each whole {0}
// is still replaced and the rest stays as written, so a faulty server text is shown and does not
// throw.
TEST(ChallengeProductTexts, TheAmountFillsTheServersTextAndATextThatIsNoFormatKeepsItsBraces) {
    const struct {
        const char* format;
        const char* shown;
    } cases[] = {
        {"Heals {0} health", "Heals 3 health"},
        {"{0:D2} {{kept}}", "03 {kept}"},
        {"{0} and {1}", "3 and {1}"},
        {"{ {0} }", "{ 3 }"},
        {"no amount", "no amount"},
        {"{0}{0", "3{0"},
    };
    for (const auto& [format, shown] : cases) EXPECT_EQ(ProductTexts::FillEffectValue(format, 3), shown) << format;
}

// The raw strings hold a backslash followed by the letter n, as the server sends them, not a line
// break. Description turns the pair into a real break, Title into a space, and OneLine then makes
// a space of the real break.
TEST(ChallengeProductTexts, TheHelpKeepsTheLineBreaksOfTheEscapedDescriptionAndTheTitleLosesThem) {
    ChallengeProduct product;
    product.title = R"(Field\nmedic)";
    product.description = R"(Gives back {0} health.\nOnce a card.)";
    product.effectValue = 4;
    EXPECT_EQ(ProductTexts::Title(product), "Field medic");
    EXPECT_EQ(ProductTexts::Description(product), "Gives back 4 health.\nOnce a card.");
    EXPECT_EQ(ProductTexts::OneLine(ProductTexts::Description(product)), "Gives back 4 health. Once a card.");
}

// Which of four cards each booster lists and which it lets the player choose.
TEST(ChallengeBoosterTargets, EachEffectListsAndOffersOnlyTheCardsThatItCanActOn) {
    // Each call wraps a new card, so changing one provider's data later leaves the others alone.
    const auto card = [](CardType type, int health, int maxHealth) {
        auto data = std::make_shared<ChallengeCardData>("Knight", type);
        data->Health = health;
        data->MaxHealth = maxHealth;
        return SelectableChallengeCardDataProvider(data);
    };
    SelectableChallengeCardDataProvider cards[] = {card(CardType::UNIT, 8, 8), card(CardType::UNIT, 3, 8),
                                                   card(CardType::UNIT, 0, 8), card(CardType::SPELL, 0, 0)};
    // Each mark stands for the card at the same position, so ".x.." is the wounded unit alone, 3
    // of 8. RAGE and FORTIFY refuse no card, and only the filter keeps the dead unit and the spell
    // from them. RESURRECT and RESTORE_SPELL accept the same two cards, so these functions do not
    // tell units from spells.
    const struct {
        ChallengeProductEffect effect;
        const char* listed;  // for the full, the wounded, the dead unit and the used spell
        const char* allowed;
    } cases[] = {
        {HEAL, ".x..", ".x.."}, {CURE, ".x..", ".x.."},    {RESURRECT, "..xx", "..xx"},
        {RAGE, "xx..", "xxxx"}, {FORTIFY, "xx..", "xxxx"}, {RESTORE_SPELL, "..xx", "..xx"},
    };
    for (const auto& [effect, listed, allowed] : cases) {
        const auto filter = WindowParametersFactory::CreateItemsFilterByEffect(effect);
        const auto refused = WindowParametersFactory::CreateItemSelectActionNotAllowedFunc(effect);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(filter(cards[i]), listed[i] == 'x') << int(effect) << " card " << i;
            EXPECT_EQ(!refused(cards[i]), allowed[i] == 'x') << int(effect) << " card " << i;
        }
    }
    // A card the booster has acted on stays listed.
    cards[1].MarkActionApplied();
    // At 8 of 8 the card is now like the first one, which the heal filter leaves out; the mark
    // alone keeps it listed.
    cards[1].data->Health = 8;
    EXPECT_TRUE(WindowParametersFactory::CreateItemsFilterByEffect(HEAL)(cards[1]));
    // An effect outside the table fails as soon as its filter is made, before a card is looked at.
    EXPECT_THROW(WindowParametersFactory::CreateItemsFilterByEffect(ChallengeProductEffect(9)), std::out_of_range);
}

TEST(ChallengeBoosterTargets, BoostersAreListedByTheirEffectsOrderAndTargetsByLevel) {
    std::vector<ChallengeProduct> products(5);
    // Given out of order and with an effect that has no name, so the sort has to move them and has
    // to place the unknown one, which goes last.
    const ChallengeProductEffect effects[] = {FORTIFY, HEAL, RESTORE_SPELL, ChallengeProductEffect(9), RESURRECT};
    for (std::size_t i = 0; i < products.size(); ++i) products[i].effect = effects[i];
    std::ranges::sort(products, SelectChallengeProductWindow::CreateProductsComparer());
    std::vector<ChallengeProductEffect> sorted;
    for (const auto& product : products) sorted.push_back(product.effect);
    EXPECT_EQ(sorted, (std::vector{RESURRECT, RESTORE_SPELL, HEAL, FORTIFY, ChallengeProductEffect(9)}));

    auto low = std::make_shared<ChallengeCardData>("Archer", CardType::UNIT);
    auto high = std::make_shared<ChallengeCardData>("Golem", CardType::UNIT);
    low->Level = 2;
    high->Level = 5;
    // The comparer answers whether its first card goes before its second, so the unit of level 5
    // precedes the one of level 2 and not the other way round.
    const auto first = WindowParametersFactory::CreateUnitsComparer();
    EXPECT_TRUE(first(SelectableChallengeCardDataProvider(high), SelectableChallengeCardDataProvider(low)));
    EXPECT_FALSE(first(SelectableChallengeCardDataProvider(low), SelectableChallengeCardDataProvider(high)));
}

}  // namespace
}  // namespace mg::challenge
