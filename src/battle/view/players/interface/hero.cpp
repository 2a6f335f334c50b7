#include "battle/view/players/interface/hero.hpp"

#include <fmt/format.h>

#include "battle/engine/core/card_models.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/assets/sprite.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"

namespace mg::battle {

MG_COMPONENT(Hero, Component, _isPlayer, _portrait, _abilityCost, _abilityIcon, _ability, _selection, OnAbilityStart,
             OnAbilityEnd, OnAbilityDrag, OnAbilityUse, OnPointerDown, OnDrag, OnPointerUp, OnPointerClick,
             OnPointerCanceled);

void Hero::Init(const HeroModel& hero) {
    _heroClass = hero.heroClass;
    const std::string name = core::ToStringLower(hero.heroClass);
    if (_portrait) _portrait->sprite = Sprite::Find(fmt::format("heroes/{}_skin0", name));
    if (_abilityIcon) _abilityIcon->sprite = Sprite::Find(fmt::format("abilities/{}_ability", name));
    if (_abilityCost) _abilityCost->SetLiteral(std::to_string(hero.abilityCost));
}

void Hero::SetCanUse(bool canUse) {
    _canUse = canUse;
    if (_selection) _selection->SetActive(CanAim());
    if (!canUse) DeliverAbilityEndIfNeeded();
}

Vec2 Hero::AbilityPosition() const {
    return _ability ? _ability->WorldPosition() : Object().WorldPosition();
}

void Hero::OnPointerDown(Vec2) {
    if (!CanAim() || _wasAbilityStart) return;
    _wasAbilityStart = true;
    OnAbilityStart.Raise();
}

void Hero::OnDrag(Vec2 position) {
    if (!_wasAbilityStart) return;
    OnAbilityDrag.Raise(position);
}

void Hero::OnPointerUp(Vec2 position) {
    if (!_wasAbilityStart) return;
    DeliverAbilityEndIfNeeded();
    OnAbilityUse.Raise(position);
}

void Hero::DeliverAbilityEndIfNeeded() {
    if (!std::exchange(_wasAbilityStart, false)) return;
    OnAbilityEnd.Raise();
}

}  // namespace mg::battle
