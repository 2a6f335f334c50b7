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

class EnergyCrystal : public Component {
public:
    bool Active() const { return Object().Active(); }
    // Also drops the selection.
    void SetActive(bool isActive);
    void SetSelected(bool isSelected);

private:
    Handle<Image> _icon;
    Sprite _selectedSprite;
};

class PlayerMana : public Component {
public:
    int ManaValue() const { return _manaValue; }
    void SetMana(int mana);
    // Marks the first so many crystals.
    void SetSelected(int mana);

private:
    std::vector<EnergyCrystal*> Crystals() const {
        return Object().FindAllInChildren<EnergyCrystal>(Inactive::Include);
    }

    Handle<Text> _mana;
    int _manaValue = 0;
};

}  // namespace mg::battle
