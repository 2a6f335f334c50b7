// How a unit attacks and what its ability does, as the unit's page and the new-unit reward show it.
#pragma once

#include "engine/scene/component.hpp"
#include "game/cards/card_records.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class LockItemManager;
}

namespace mg::game {

class UnitAbilitiesInfo : public Component {
public:
    void Init(const UnitCardInfo& unitCardInfo);

private:
    Handle<Image> _attackTypeIcon;
    Handle<Text> _attackDescription;
    Handle<SceneObject> _abilityPlate;
    Handle<Text> _abilityDescription;
    Handle<ui::LockItemManager> _abilityLockItemManager;  // may be absent
    Handle<app::ThemeSwitcher> _classThemeSwitcher;       // may be absent
};

}  // namespace mg::game
