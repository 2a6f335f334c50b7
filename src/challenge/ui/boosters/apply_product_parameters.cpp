/*
 * Turns a booster into the predicates, texts and art that the apply window runs on. Everything
 * hangs on one mapping from effect to card test: the list filter and the select guard both take
 * their test from it, so the cards shown and the cards that may be picked follow the same rule.
 * The tests read the card's data at each call, so the answers follow its health as it changes.
 */
#include "challenge/ui/boosters/apply_product_parameters.hpp"

#include <stdexcept>

#include "challenge/net/data/challenge_card_data.hpp"
#include "challenge/ui/boosters/challenge_product_effect_data.hpp"
#include "challenge/ui/boosters/product_texts.hpp"
#include "challenge/ui/providers/challenge_card_data_providers.hpp"

namespace mg::challenge {

using protocol::challenge::ChallengeProductEffect;
using Provider = SelectableChallengeCardDataProvider;

namespace ChallengeCardTests {
bool IsUnitAlive(const ChallengeCardData& card) {
    return card.Health > 0;
}
bool IsUnitDead(const ChallengeCardData& card) {
    return card.Health < 1;
}
bool IsUnitInjured(const ChallengeCardData& card) {
    // Full health is left out: with a MaxHealth of 10, a unit is injured at 1 to 9, dead at 0, and
    // at 10 no target for heal or cure.
    return card.Health >= 1 && card.Health < card.MaxHealth;
}
bool IsSpellOut(const ChallengeCardData& card) {
    return card.Health < 1;
}
}  // namespace ChallengeCardTests

namespace WindowParametersFactory {
namespace {

using CardTest = bool (*)(const ChallengeCardData&);

// The cards a booster is for; a card it has acted on stays listed.
CardTest TargetTest(ChallengeProductEffect productEffect) {
    switch (productEffect) {
    case ChallengeProductEffect::HEAL:
    case ChallengeProductEffect::CURE: return ChallengeCardTests::IsUnitInjured;
    case ChallengeProductEffect::RESURRECT: return ChallengeCardTests::IsUnitDead;
    case ChallengeProductEffect::RAGE:
    case ChallengeProductEffect::FORTIFY: return ChallengeCardTests::IsUnitAlive;
    case ChallengeProductEffect::RESTORE_SPELL: return ChallengeCardTests::IsSpellOut;
    }
    // An effect without a test fails here, while the parameters are being built, and not later
    // inside the list.
    throw std::out_of_range("productEffect: " + std::to_string(int(productEffect)));
}

// Rage and fortify may be bought again for the same card.
bool IsRepeatable(ChallengeProductEffect productEffect) {
    // The result is dropped on purpose: the call is there for its throw, so that an unknown effect
    // is refused and not reported as unrepeatable.
    TargetTest(productEffect);
    return productEffect == ChallengeProductEffect::RAGE || productEffect == ChallengeProductEffect::FORTIFY;
}

}  // namespace

std::function<bool(const Provider&)> CreateItemsFilterByEffect(ChallengeProductEffect productEffect) {
    return [test = TargetTest(productEffect)](const Provider& item) {
        // The first half keeps a treated card in view. A unit healed from 3 to 10 of 10 no longer
        // passes the test and would otherwise vanish from the list.
        return item.IsActionApplied() || (item.data && test(*item.data));
    };
}

std::function<bool(const Provider&)> CreateItemSelectActionNotAllowedFunc(ChallengeProductEffect productEffect) {
    if (IsRepeatable(productEffect)) return [](const Provider&) { return false; };
    // True means refused. A resurrected unit stays listed by the filter, but its health is above 0
    // now, so it cannot be picked for a second resurrection.
    return [test = TargetTest(productEffect)](const Provider& item) { return !item.data || !test(*item.data); };
}

std::function<bool(const Provider&, const Provider&)> CreateUnitsComparer() {
    return [](const Provider& a, const Provider& b) { return a.data && b.data && a.data->Level > b.data->Level; };
}

ApplyChallengeProductWindowParameters Create(const protocol::challenge::ChallengeProduct& product,
                                             const ChallengeProductEffectData& challengeProductEffectData) {
    // An effect without an entry is no error here: the window then gets an empty template and an
    // empty sprite.
    const auto* look = challengeProductEffectData.GetProductEffectData(product.effect);
    return {.ChallengeProduct = product,
            .TitleLabel = ProductTexts::Title(product),
            .ApplyButtonLabel = "apply_challenge_product_window_btn_apply_product",
            .ItemsFilter = CreateItemsFilterByEffect(product.effect),
            .ItemsComparer = CreateUnitsComparer(),
            .IsItemSelectActionNotAllowedFunc = CreateItemSelectActionNotAllowedFunc(product.effect),
            .ItemsPrefab = look ? look->applyProductItemPrefab : Template(),
            .AllDoneSprite = look ? look->allDoneImage : Sprite()};
}

}  // namespace WindowParametersFactory
}  // namespace mg::challenge
