/*
 * Fills the attack and ability fields of a unit's view from one record in a single call, and skips
 * the parts that the view does not have.
 */
#include "game/card_views/unit_abilities_info.hpp"

#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"
#include "ui/kit/lock_item_manager.hpp"

namespace mg::game {

MG_COMPONENT(UnitAbilitiesInfo, Component, _attackTypeIcon, _attackDescription, _abilityPlate, _abilityDescription,
             _abilityLockItemManager, _classThemeSwitcher);

void UnitAbilitiesInfo::Init(const UnitCardInfo& unitCardInfo) {
    // A record without its card is shown with default values.
    const auto& card = unitCardInfo.unitCard.OrDefault();
    if (_attackDescription) _attackDescription->SetText(app::L10n(std::string(EnumName(card.attackType))));
    if (_attackTypeIcon)
        _attackTypeIcon->sprite =
            app::ResourceManager::Instance().GetAttackTypeSprite(CardsManager::IsMelee(card.attackType));
    const int values[] = {card.abilityValue};
    if (_abilityDescription)
        _abilityDescription->SetText(CardHelper::FormatDescription(unitCardInfo.abilityDesc, values));
    const bool hasAbility = card.abilityType != protocol::card::UnitAbilityType::UAB_NONE;
    // The lock goes before the plate: in a view with both, only the lock is set and the plate
    // stays as it is. A unit without an ability is locked in the first case and has its plate
    // hidden in the second.
    if (_abilityLockItemManager) {
        _abilityLockItemManager->SetLocked(!hasAbility);
    } else if (_abilityPlate) {
        _abilityPlate->SetActive(hasAbility);
    }
    if (_classThemeSwitcher) _classThemeSwitcher->ApplyTheme(core::ToLower(core::ToText(card.heroClass)));
}

}  // namespace mg::game
