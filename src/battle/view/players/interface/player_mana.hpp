// A player's mana, as a number and as a row of crystals.
#pragma once

#include <vector>

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::battle {

// One crystal: lit while the mana reaches it.
class EnergyCrystal : public Component {
public:
    void SetLit(bool isLit);

private:
    Handle<SceneObject> _lit;
};

class PlayerMana : public Component {
public:
    int ManaValue() const { return _manaValue; }
    void SetMana(int mana);

private:
    std::vector<EnergyCrystal*> Crystals() const {
        return Object().FindAllInChildren<EnergyCrystal>(Inactive::Include);
    }

    Handle<Text> _mana;
    int _manaValue = 0;
};

}  // namespace mg::battle
