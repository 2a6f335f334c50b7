// A player's mana, as a number and as a row of crystals.
#pragma once

#include <vector>

#include "engine/assets/sprite.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::battle {

// One crystal: lit while the mana reaches it, and marked while that mana is about to be spent.
class EnergyCrystal : public Component {
public:
    // Drops the mark either way.
    void SetLit(bool isLit);
    void SetSelected(bool isSelected);

private:
    Handle<SceneObject> _lit;
    Handle<Image> _icon;  // the lit crystal
    Sprite _selectedSprite;
};

class PlayerMana : public Component {
public:
    int ManaValue() const { return _manaValue; }
    void SetMana(int mana);
    // Marks the crystals that a move would spend.
    void SetSelected(int mana);

private:
    std::vector<EnergyCrystal*> Crystals() const {
        return Object().FindAllInChildren<EnergyCrystal>(Inactive::Include);
    }

    Handle<Text> _mana;
    int _manaValue = 0;
};

}  // namespace mg::battle
