// The icon that stands for one of a player's secrets.
#pragma once

#include "battle/engine/core/battle_types.hpp"
#include "engine/scene/component.hpp"

namespace mg::battle {

class SecretUI : public Component {
public:
    SpellStatePtr spellCardState;
};

}  // namespace mg::battle
