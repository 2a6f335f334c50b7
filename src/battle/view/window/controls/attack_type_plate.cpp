/*
 * Shows the plate for a unit or a hero and keeps it off the units that matter. Both public Show
 * methods first choose a place and then pass text and icon to the private one, which fills the
 * labels and plays the opening clip. _isShowing is shared with Hide, so that neither clip starts
 * twice in a row.
 */
#include "battle/view/window/controls/attack_type_plate.hpp"

#include <limits>

#include "app/localization/l10n.hpp"
#include "battle/engine/core/card_models.hpp"
#include "battle/view/units/unit.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"

namespace mg::battle {

MG_COMPONENT(AttackTypePlate, Component, _attackTypeText, _attackTypeIcons, _rangeSprite, _abilityTypeText,
             _attackPlate, _attackWithAbilityPlate, _places);

void AttackTypePlate::Show(const Unit& unit, const std::vector<const Unit*>& targets) {
    PlaceClearOf(targets);
    const bool hasAbility = unit.AbilityType() != UnitAbilityType::UAB_NONE;
    if (hasAbility && _abilityTypeText) {
        _abilityTypeText->SetText(app::L10n(protocol::NameOf(unit.AbilityType()), unit.AbilityValue()));
    }
    Show(app::L10n(protocol::NameOf(unit.AttackType())),
         game::CardsManager::IsMelee(unit.AttackType()) ? Sprite() : _rangeSprite, hasAbility);
}

void AttackTypePlate::Show(const HeroModel& heroModel) {
    PlaceClearOf({});
    Show(app::L10n(fmt::format("battle_window_ability_info_{}", protocol::NameOf(heroModel.heroClass)),
                   heroModel.abilityValue, heroModel.abilityCost),
         Sprite::Find(fmt::format("abilities/{}_ability", core::ToStringLower(heroModel.heroClass))), false);
}

void AttackTypePlate::Show(const std::string& text, Sprite icon, bool hasAbility) {
    if (_attackPlate) _attackPlate->SetActive(!hasAbility);
    if (_attackWithAbilityPlate) _attackWithAbilityPlate->SetActive(hasAbility);
    for (Text* label : _attackTypeText) {
        if (label) label->SetText(text);
    }
    for (Image* image : _attackTypeIcons) {
        if (image) image->overrideSprite = icon;
    }
    // A plate that is already up only changes its contents and place; the clip is not played
    // again.
    if (!std::exchange(_isShowing, true)) {
        Object().SetActive(true);
        if (auto* clips = Object().Find<ClipPlayer>()) clips->Play("ShowAttackTypePlate");
    }
}

void AttackTypePlate::PlaceClearOf(const std::vector<const Unit*>& targets) {
    if (_places.empty()) return;
    Vec2 best = _places.front();
    float least = std::numeric_limits<float>::max();
    for (const Vec2 place : _places) {
        // The plate is really moved to each place, because its world bounds follow its position.
        // An overlap of 10 by 4 counts as 40. With sums of 300, 120 and 120 the second place wins,
        // as a tie keeps the earlier one. Without targets the first place is taken at once.
        Object().position = place;
        const Rect plate = Object().WorldBounds();
        float hidden = 0;
        for (const Unit* target : targets) {
            if (!target) continue;
            const Vec2 common = plate.Intersection(target->Object().WorldBounds()).Size();
            if (common.x > 0 && common.y > 0) hidden += common.x * common.y;
        }
        if (hidden < least) least = hidden, best = place;
        if (hidden == 0) break;
    }
    Object().position = best;
}

void AttackTypePlate::Hide() {
    if (!std::exchange(_isShowing, false)) return;
    auto* clips = Object().Find<ClipPlayer>();
    // If the closing clip plays, the object stays active for it; otherwise it is switched off
    // here.
    if (!clips || !clips->Play("HideAttackTypePlate")) Object().SetActive(false);
}

}  // namespace mg::battle
