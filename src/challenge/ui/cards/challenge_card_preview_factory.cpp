/*
 * Makes card views from three templates, one for each card type. The public methods differ only in
 * the template, controller, expected type and error text that they pass to Create, which checks
 * the card, instantiates the view and gives it the card through Init. The caller gets a view
 * already drawn, by reference, and the factory keeps no record of it.
 */
#include "challenge/ui/cards/challenge_card_preview_factory.hpp"

#include <stdexcept>

#include <fmt/format.h>

#include "challenge/ui/cards/card_controllers.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/enum_names.hpp"

namespace mg::challenge {

MG_COMPONENT(ChallengeCardPreviewFactory, Component, _heroPreviewPrefab, _unitPreviewPrefab, _spellPreviewPrefab);

namespace {

template <class Controller>
Controller& Create(const Template& prefab, const ChallengeCardDataPtr& card, SceneObject* root, CardType type,
                   fmt::format_string<std::string_view, std::string_view> wrongType) {
    // Checked before anything is instantiated, so a wrong card leaves no stray object in the
    // scene. A null card has no type to check and passes.
    if (card && card->CardType != type) {
        // The two arguments fill the placeholders in order: the record's type name, then the card
        // type that was found.
        throw std::invalid_argument(fmt::format(wrongType, std::string_view("ChallengeCardData"), EnumName(card->CardType)));
    }
    auto& controller = prefab.Instantiate<Controller>(root);
    // Construct isn't called here, so a controller that has no state yet looks for it in the
    // challenge's service during Init.
    controller.Init(card);
    return controller;
}

}  // namespace

HeroChallengeCardController& ChallengeCardPreviewFactory::CreateHeroPreview(const ChallengeCardDataPtr& heroCardData,
                                                                           SceneObject* root) {
    return Create<HeroChallengeCardController>(_heroPreviewPrefab, heroCardData, root, CardType::HERO,
                                               "Can't create hero, cuz {}.CardType is {}");
}

UnitChallengeCardController& ChallengeCardPreviewFactory::CreateUnitPreview(
    const ChallengeCardDataPtr& challengeCardData, SceneObject* root) {
    return Create<UnitChallengeCardController>(_unitPreviewPrefab, challengeCardData, root, CardType::UNIT,
                                               "Can't create unit, cuz {}.CardType is {}");
}

SpellChallengeCardController& ChallengeCardPreviewFactory::CreateSpellPreview(
    const ChallengeCardDataPtr& challengeCardData, SceneObject* root) {
    return Create<SpellChallengeCardController>(_spellPreviewPrefab, challengeCardData, root, CardType::SPELL,
                                                "Can't create spell, cuz {}.CardType is {}");
}

}  // namespace mg::challenge
