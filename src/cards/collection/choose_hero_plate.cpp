/*
 * Fills two widgets of the collection: the plate for choosing a hero and a round level gauge. The
 * plate moves between empty, set by Clear, and filled, set by Init, and its button can be pressed
 * only when filled. The gauge turns one fraction into a ring fill and the place of a marker.
 */
#include "cards/collection/choose_hero_plate.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "ui/kit/buttons.hpp"
#include "ui/kit/cards/unit_skeleton_container.hpp"
#include "ui/kit/widget_extensions.hpp"

namespace mg::cards {

MG_COMPONENT(ChooseHeroPlate, Component, _heroName, _heroContainer, _abilityIcon, _abilityDescription, _chooseButton);
MG_COMPONENT(RoundCollectionLevel, Component, _radius, _levelProgress, _levelText, _moveSerif);

// A null hero leaves the plate as it was. Whether the plate counts as shown is not touched here;
// SetShown and Clear decide that.
void ChooseHeroPlate::Init(const game::HeroCardPtr& heroInfo) {
    if (!heroInfo) return;
    const auto& card = heroInfo->heroCard.OrDefault();
    _heroContainer->Init(card.name, card.heroClass, false, heroInfo->skinNumber);
    _heroName->SetText(heroInfo->title);
    ui::ImageExtensions::SetSprite(*_abilityIcon, app::ResourceManager::Instance().GetHeroAbilitySprite(card.name));
    _abilityDescription->SetText(game::CardHelper::GetHeroCardDescription(*heroInfo));
    _chooseButton->SetInteractable(true);
    _heroCardInfo = heroInfo;
}

// Also runs on awake, so the plate starts with the prompt, no hero and a dead button.
void ChooseHeroPlate::Clear() {
    _heroContainer->Clear();
    _heroName->SetText(app::L10n("collection_window_choose_leader"));
    _abilityDescription->SetText("");
    ui::ImageExtensions::SetSprite(*_abilityIcon, {});
    _chooseButton->SetInteractable(false);
    _heroCardInfo.reset();
    _isShown = false;
}

// The progress is a fraction of the full ring, from 0 to 1.
void RoundCollectionLevel::SetLevelProgress(int level, float levelProgress) {
    _levelProgress->SetFillAmount(levelProgress);
    _levelText->SetText(std::to_string(level));
    const float sign = _levelProgress->fill == Fill::Clockwise ? -1.f : 1.f;
    _moveSerif->rotation = levelProgress * 360 * sign;
    // The angle is counted from the positive y axis, hence sine for x and cosine for y. With a
    // clockwise fill and progress 0.25, the rotation is -90 and theta a quarter turn, which puts
    // the marker at (_radius, 0). The other fill direction mirrors it to (-_radius, 0), and
    // progress 0 gives (0, _radius) for both.
    const float theta = levelProgress * 2 * std::numbers::pi_v<float> * -sign;
    _moveSerif->position = {_radius * std::sin(theta), _radius * std::cos(theta)};
}

}  // namespace mg::cards
